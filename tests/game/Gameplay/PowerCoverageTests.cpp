/*
 * Compares the shipped content with the keys that the battle test tables registered, and fails for
 * each entry without a row. The fixture loads the game data through a scene object. Each test then
 * gathers the keys the content uses and looks them up in the set of its kind. Abilities and tag
 * levels must match a key exactly, consumables and equipment are covered through any piece that
 * shares the same usage, ability or curse, and sins are matched by the start of the name.
 */
#include "tests/game/Gameplay/PowerCoverage.hpp"
#include "tests/support/EngineFixture.hpp"

#include "game/Game/Consumable.hpp"
#include "game/Game/Equipment.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/Synergy/SynergyManager.hpp"
#include "game/Scenes/GameDataSceneValues.hpp"

#include <string>
#include <vector>

namespace test {
namespace {

using Vesk::Gameplay::SinAbility;

// Sins that act on the run screens and the calendar, never in a battle.
const std::set<SinAbility> OUTSIDE_BATTLE_SINS = {SinAbility::CovetousPriceCut, SinAbility::SlaveRansom,
                                                  SinAbility::BanquetOfExcess, SinAbility::ExcessiveDelight,
                                                  SinAbility::EternalProfit};

// The shipped content, read by the game's own loaders.
class PowerCoverageTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        auto& object = Engine().ActiveScene().CreateObject("GameData");
        Data = &object.AddComponent<Vesk::Core::GameData>();
        // The values have to be on the component before the step below, since that is when it
        // reads its tables.
        Vesk::GameDataSceneValues::Apply(*Data, Engine().GetResources());
        Step(); // the tables are read when the object starts
    }

    // Fails naming every entry whose key no table holds.
    static void ExpectCovered(CoverageKind kind, const std::vector<std::pair<std::string, std::string>>& used)
    {
        const auto& covered = CoverageKeys::Of(kind);
        for (const auto& [entry, key] : used) {
            if (!covered.contains(key)) {
                ADD_FAILURE() << entry << ": " << key << " has no row in the outcome tables";
            }
        }
    }

    Vesk::Core::GameData* Data = nullptr;
};

TEST_F(PowerCoverageTest, EveryAbilityRecordOfTheShippedUnitsHasARow)
{
    // With no units the loop would find nothing to check and the test would pass without proving
    // anything.
    ASSERT_FALSE(Data->UnitList.empty());
    std::vector<std::pair<std::string, std::string>> used;
    for (const auto& unit : Data->UnitList) {
        // Units without an effect, or with one of type None, have no ability to cover.
        if (unit->Effect && unit->Effect->Type != Vesk::Gameplay::EffectType::None) {
            used.emplace_back("unit " + std::to_string(unit->ID) + " (" + unit->Name + ")",
                              CoverageKeys::AbilityKey(*unit->Effect));
        }
    }
    ExpectCovered(CoverageKind::Ability, used);
}

TEST_F(PowerCoverageTest, EveryConsumableUsageTypeHasARow)
{
    ASSERT_FALSE(Data->AvailableConsumable.empty());
    // Rows are registered by consumable id, but what must be covered is the usage type. If items 3
    // and 7 share a usage type, a row for 3 covers both.
    const auto& rows = CoverageKeys::Of(CoverageKind::Consumable);
    std::set<std::string> covered;
    for (const auto& item : Data->AvailableConsumable) {
        if (rows.contains(std::to_string(item->ID))) {
            covered.insert(std::to_string(static_cast<int>(item->UsageType)));
        }
    }
    // A second pass is needed because the item with the row may come after another of the same
    // usage type.
    for (const auto& item : Data->AvailableConsumable) {
        const std::string usage = std::to_string(static_cast<int>(item->UsageType));
        EXPECT_TRUE(covered.contains(usage))
            << "consumable " << item->ID << " (" << item->Name << "): usage type " << usage
            << " has no row in the outcome tables";
    }
}

TEST_F(PowerCoverageTest, EveryEquipmentAbilityAndCurseHasARow)
{
    ASSERT_FALSE(Data->AvailableEquipment.empty());
    const auto& rows = CoverageKeys::Of(CoverageKind::Equipment);
    // Abilities and curses share this set; the word in front of the number keeps ability 2 and
    // curse 2 apart.
    std::set<std::string> covered;
    const auto abilityKey = [](const Vesk::Core::Equipment& piece) {
        return "ability " + std::to_string(static_cast<int>(piece.Ability));
    };
    const auto curseKey = [](const Vesk::Core::Equipment& piece) {
        return "curse " + std::to_string(static_cast<int>(piece.Curse));
    };
    for (const auto& piece : Data->AvailableEquipment) {
        if (rows.contains(std::to_string(piece->ID))) {
            // One piece with a row covers its ability and its curse separately, so another piece
            // may find its ability covered by one row and its curse by a different one.
            covered.insert(abilityKey(*piece));
            covered.insert(curseKey(*piece));
        }
    }
    for (const auto& piece : Data->AvailableEquipment) {
        for (const std::string& key : {abilityKey(*piece), curseKey(*piece)}) {
            EXPECT_TRUE(covered.contains(key)) << "equipment " << piece->ID << " (" << piece->Name
                                               << "): " << key << " has no row in the outcome tables";
        }
    }
}

TEST_F(PowerCoverageTest, EveryShippedTagLevelHasARow)
{
    const auto configs = Vesk::Gameplay::SynergyManager::LoadConfigs(Engine().GetResources());
    ASSERT_FALSE(configs.empty());
    std::vector<std::pair<std::string, std::string>> used;
    for (const auto& config : configs) {
        const int thresholds[] = {config.Level1Threshold, config.Level2Threshold, config.Level3Threshold,
                                  config.Level4Threshold};
        for (int level = 1; level <= 4; ++level) {
            // A level whose threshold is zero or less is not in use and needs no row. For tag 5
            // with thresholds 2, 4, 0 and 0, the keys are "Tag 5 Level 1" and "Tag 5 Level 2".
            if (thresholds[level - 1] > 0) {
                const int tag = static_cast<int>(config.Tag);
                used.emplace_back("synergy " + std::to_string(tag), CoverageKeys::TagLevelKey(tag, level));
            }
        }
    }
    ExpectCovered(CoverageKind::TagLevel, used);
}

// A sin row is named after the sin it shows ("DominantForce", "FeastOfPlentySure").
TEST_F(PowerCoverageTest, EveryBattleSinHasARow)
{
    ASSERT_FALSE(Data->AvailableSin.empty());
    const auto& rows = CoverageKeys::Of(CoverageKind::Sin);
    for (const auto& sin : Data->AvailableSin) {
        if (OUTSIDE_BATTLE_SINS.contains(sin.Ability)) {
            continue;
        }
        // The catalogue's name key is "Sin_" + the ability's name + "_Name".
        const std::string& key = sin.SinName;
        // The 9 is the length of "Sin_" (4) plus "_Name" (5). A longer key is required so that the
        // name is not empty, as every row starts with an empty text, and so that the subtraction
        // below cannot wrap.
        const bool named = key.starts_with("Sin_") && key.ends_with("_Name") && key.size() > 9;
        // "Sin_DominantForce_Name" has 22 characters, so 13 are taken from position 4, giving
        // "DominantForce". A key of another shape is used whole.
        const std::string name = named ? key.substr(4, key.size() - 9) : key;
        // Matching the start lets a row carry a suffix: "FeastOfPlentySure" covers
        // "FeastOfPlenty".
        const bool covered =
            std::ranges::any_of(rows, [&name](const std::string& row) { return row.starts_with(name); });
        EXPECT_TRUE(covered)
            << "sin " << sin.ID << " (" << key << "): " << name << " has no row in the outcome tables";
    }
}

} // namespace
} // namespace test
