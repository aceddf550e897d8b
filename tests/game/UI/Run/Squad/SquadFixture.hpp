#pragma once

// Squad screen tests: a saved run on the shipped content with its sin catalogue, an event
// system, unit cards with the bless and remove controls, and the achievements recorded.

#include "tests/game/support/RunContentFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Text.hpp"
#include "game/Game/GameData.hpp"
#include "game/Scenes/GameDataSceneValues.hpp"
#include "game/UI/Cards/RecruitButton.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {

class SquadFixture : public RunContentFixture
{
protected:
    static constexpr int UNKNOWN_ID = 9999;

    void SetUp() override
    {
        RunContentFixture::SetUp();
        Vesk::GameDataSceneValues::Apply(Data(), Engine().GetResources());
        Data().HaveSession = true;
        Vesk::Core::GameData::AchievementRecorder = [this](const std::string& id, int) {
            achievements.push_back(id);
        };
        engine::GameObject::Create("EventSystem").AddComponent<engine::ui::EventSystem>();
        Step();
    }

    void TearDown() override
    {
        Vesk::Core::GameData::AchievementRecorder = nullptr;
        RunContentFixture::TearDown();
    }

    // The first shipped base form of the tier whose blessed form exists.
    int BaseOfTier(Vesk::Core::UnitTier tier)
    {
        for (const auto& unit : Data().UnitList) {
            if (unit != nullptr && unit->tier == tier && unit->EvoToID != 0 && Data().FindUnit(unit->EvoToID)) {
                return unit->ID;
            }
        }
        ADD_FAILURE() << "no base form of tier " << static_cast<int>(tier);
        return 0;
    }

    int BlessedOf(int id) { return Data().FindUnit(id)->EvoToID; }

    // The deck as the save keeps it: ids that name no unit are not written.
    std::vector<int> Saved(std::vector<int> deck)
    {
        std::erase_if(deck, [this](int id) { return Data().FindUnit(id) == nullptr; });
        return deck;
    }

    void OwnSlaveRansom(int level)
    {
        auto& sins = Run().CurrentSins;
        sins.clear();
        if (level > 0) {
            auto sin = *Vesk::Gameplay::Session::GetSinByAbility(Vesk::Gameplay::SinAbility::SlaveRansom);
            sin.Level = level;
            sins.push_back(sin);
        }
    }

    // What a continued run reads: the one run, emptied, loaded from the save.
    Vesk::Gameplay::Session& Continue()
    {
        Vesk::Gameplay::Session& run = Run();
        run.SetupVersusSession();
        EXPECT_TRUE(run.Load());
        return run;
    }

    // A unit card with labels, the buy, bless and remove buttons and the sale price tag.
    Vesk::UI::RecruitButton& MakeCard(const std::string& name, engine::GameObject* parent = nullptr)
    {
        engine::GameObject& root = engine::GameObject::Create(name, parent);
        auto& card = root.AddComponent<Vesk::UI::RecruitButton>();
        card._contentCanvasGroup.Reset(&root.AddComponent<engine::ui::CanvasGroup>());
        for (auto* label : {&card._name, &card._tier, &card._enhanceCost, &card.PriceText}) {
            label->Reset(&engine::GameObject::Create("Label", &root).AddComponent<engine::ui::Text>());
        }
        card.PriceTag.Reset(&engine::GameObject::Create("PriceTag", &root));
        card.RemoveText.Reset(&engine::GameObject::Create("RemoveText", &root));
        for (auto* button : {&card.BuyButton, &card.EnhanceButton, &card.RemoveButton}) {
            button->Reset(&engine::GameObject::Create("Button", &root).AddComponent<engine::ui::Button>());
        }
        return card;
    }

    std::vector<std::string> achievements;
};

} // namespace test
