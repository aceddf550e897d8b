#pragma once

// Run-screen tests: the shipped content and sin catalogue in the game data, a run to
// spend from, and the run's values as they stand and as a fresh load of the save file
// reads them back.

#include "tests/game/Gameplay/SessionFixture.hpp"

#include "engine/resources/Resources.hpp"
#include "game/Game/Consumable.hpp"
#include "game/Game/Equipment.hpp"
#include "game/Scenes/GameDataSceneValues.hpp"

#include <memory>
#include <string>
#include <vector>

namespace test {

// Content records for shelves: a consumable and an equipment piece of an id and a price.
inline std::shared_ptr<Vesk::Core::Consumable> Potion(int id, int cost = 80)
{
    auto item = std::make_shared<Vesk::Core::Consumable>();
    item->ID = id;
    item->cost = cost;
    return item;
}

inline std::shared_ptr<Vesk::Core::Equipment> Piece(int id, Vesk::Core::Curse curse, int cost = 200)
{
    auto item = std::make_shared<Vesk::Core::Equipment>();
    item->ID = id;
    item->Curse = curse;
    item->cost = cost;
    return item;
}

// "C<id>" for a consumable, "E<id>" for an equipment piece.
inline std::string ItemName(const std::shared_ptr<Vesk::Core::Item>& item)
{
    std::string name = std::dynamic_pointer_cast<Vesk::Core::Equipment>(item) != nullptr ? "E" : "C";
    name += std::to_string(item->ID);
    return name;
}

inline std::string PlayedKey(int node)
{
    std::string key = "NODE_PLAYED_";
    key += std::to_string(node);
    return key;
}

// What a screen may change in a run, compared whole.
struct RunValues
{
    int Gold = 0;
    int BP = 0;
    int MaxLP = 0;
    int CurrentLP = 0;
    int FeastCount = 0;
    int EXP = 0;
    std::vector<int> Deck;
    // ItemName of each, in bag order.
    std::vector<std::string> Items;
    bool NodePlayed = false;

    bool operator==(const RunValues&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const RunValues& v)
{
    out << "gold " << v.Gold << ", BP " << v.BP << ", LP " << v.CurrentLP << "/" << v.MaxLP << ", feasts "
        << v.FeastCount << ", exp " << v.EXP << ", items";
    for (const std::string& item : v.Items) {
        out << " " << item;
    }
    return out << (v.NodePlayed ? ", node played" : ", node open");
}

class RunScreenFixture : public SessionFixture
{
protected:
    static constexpr int NODE = 7;

    void SetUp() override
    {
        SessionFixture::SetUp();
        Boot();
        Vesk::GameDataSceneValues::Apply(*data, Engine().GetResources());
        Vesk::Gameplay::Session& run = Run();
        run.Gold.SetValue(1000);
        run.CurrentBP.SetValue(5);
        run.MaxLP = 15;
        run.CurrentLP.SetValue(15);
        run.CurrentBagSize.SetValue(5);
        run.CurrentNodeID = NODE;
        run.Save("test run");
    }

    RunValues Values() const
    {
        const Vesk::Gameplay::Session& run = data->CurrentSession;
        RunValues values{run.Gold.Value(), run.CurrentBP.Value(), run.MaxLP,         run.CurrentLP.Value(),
                         run.MaxLPUpgradeTime, run.EXP, run.CurrentDeckData.Units, {}, false};
        for (const auto& item : run.Items) {
            values.Items.push_back(ItemName(item));
        }
        values.NodePlayed = save->GetInt(PlayedKey(run.CurrentNodeID)) == 1;
        return values;
    }

    // The values a continued game reads from the save file: the run emptied, then loaded.
    RunValues Reloaded()
    {
        Vesk::Gameplay::Session& run = Run();
        const int node = run.CurrentNodeID;
        run.SetupVersusSession();
        run.EXP = 0;
        run.VurorAbilities.clear();
        EXPECT_TRUE(run.Load());
        EXPECT_EQ(run.CurrentNodeID, node);
        return Values();
    }
};

} // namespace test
