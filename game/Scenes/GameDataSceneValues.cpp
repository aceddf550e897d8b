/*
 * Fills a game-data object from four JSON files, one after another. ApplyFile does the loading,
 * the logging and the catching of JSON errors for each apply function, so a failure in one file
 * does not stop the next. The apply functions write straight into the shared object and touch only
 * the keys their file contains, so whatever it already holds serves as the default. In the sins
 * file order matters: the catalogue has to be filled before the pickable list is drawn from it.
 */
#include "game/Scenes/GameDataSceneValues.hpp"

#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "game/Game/GameData.hpp"

#include <nlohmann/json.hpp>

namespace Vesk {
namespace {

using Json = nlohmann::json;

// Reads a field when the file has it, keeping the default otherwise.
template <class T>
void Read(const Json& file, const char* key, T& target)
{
    if (file.contains(key)) {
        // The conversion finishes before the assignment, so a value of the wrong type throws and
        // leaves the target as it was.
        target = file.at(key).get<T>();
    }
}

// A missing field falls back to zero, false or an empty text. A field of the wrong type throws,
// and since ApplySins does not catch it, the rest of the file is given up.
Gameplay::Sin ReadSin(const Json& row)
{
    Gameplay::Sin sin;
    sin.ID = row.value("ID", 0);
    sin.SinPath = static_cast<Gameplay::SinPath>(row.value("SinPath", 0));
    sin.SinName = row.value("SinName", std::string());
    sin.SinDescription = row.value("SinDescription", std::string());
    sin.SinDescription2 = row.value("SinDescription2", std::string());
    sin.Ability = static_cast<Gameplay::SinAbility>(row.value("Ability", 0));
    sin.Level = row.value("Level", 0);
    sin.Param = row.value("Param", 0);
    sin.UpgradedParam = row.value("UpgradedParam", 0);
    sin.Countable = row.value("Countable", false);
    return sin;
}

// A row that is not a growth record is skipped with an error naming it, so one bad row keeps the rest.
void ApplyGrowthAbilities(Core::GameData& data, const Json& file)
{
    if (!file.contains("GrowthAbilities")) {
        return;
    }
    // Cleared only once the key is known to exist, so a file without the table keeps the current
    // abilities.
    data.GrowthAbilities.clear();
    const Json& rows = file.at("GrowthAbilities");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        try {
            const Json& row = rows.at(i);
            Gameplay::VurorAbility ability;
            // The ID is the one required field: at() throws when it is missing, while the value()
            // calls below fall back to a default.
            ability.ID = row.at("ID").get<int>();
            ability.AbiName = row.value("AbiName", std::string());
            ability.AbiDescription = row.value("AbiDescription", std::string());
            ability.Ability = static_cast<Gameplay::GrowthAbility>(row.value("Ability", 0));
            ability.AppearLevel = row.value("AppearLevel", 0);
            // Added only after every field was read, so a row that throws halfway leaves no
            // partial entry.
            data.GrowthAbilities.push_back(std::move(ability));
        } catch (const Json::exception& error) {
            engine::Log::Error(std::string("Growth ability row ") + std::to_string(i) + " of \"" +
                               Vesk::GameDataSceneValues::CHARACTERS + "\" is skipped: " + error.what());
        }
    }
}

// Fields are read in order with no catch between them: a wrong type in VictoryBonusCrown, for
// example, keeps the values read above it and leaves EnemyStartLP and those after it unchanged.
void ApplyConfig(Core::GameData& data, const Json& file)
{
    Read(file, "StartCP", data.StartCP);
    Read(file, "MC_ID", data.MC_ID);
    Read(file, "BonusGoldPerDifficulty", data.BonusGoldPerDifficulty);
    Read(file, "StartThreatLevelPerDifficulty", data.StartThreatLevelPerDifficulty);
    Read(file, "MobEnemyBlessingCostMultiplierPerDifficulty",
         data.MobEnemyBlessingCostMultiplierPerDifficulty);
    Read(file, "MobEnemyBlessingCostBattleAdditionalPerDifficulty",
         data.MobEnemyBlessingCostBattleAdditionalPerDifficulty);
    Read(file, "MobEnemyArmoryCostMultiplierPerDifficulty", data.MobEnemyArmoryCostMultiplierPerDifficulty);
    Read(file, "VictoryBonusCrown", data.VictoryBonusCrown);
    Read(file, "EnemyStartLP", data.EnemyStartLP);
    Read(file, "EnemyStartBP", data.EnemyStartBP);
    Read(file, "EnemyBonusLPInBattleNode", data.EnemyBonusLPInBattleNode);
    Read(file, "EnemyBonusBPInBattleNode", data.EnemyBonusBPInBattleNode);
    Read(file, "EnemyGoldPerThreatLevel", data.EnemyGoldPerThreatLevel);
    Read(file, "EndingDialog", data.EndingDialog);
    Read(file, "AvailableEnding", data.AvailableEnding);
    if (file.contains("UnitFactionColorByType")) {
        data.UnitFactionColor.clear();
        for (const Json& hex : file.at("UnitFactionColorByType")) {
            // An unreadable colour still takes its place as white, so the colours after it keep
            // their index.
            data.UnitFactionColor.push_back(
                engine::Color::FromHex(hex.get<std::string>()).value_or(engine::Color::White()));
        }
    }
}

void ApplySins(Core::GameData& data, const Json& file)
{
    if (file.contains("AvailableSin")) {
        data.AvailableSin.clear();
        for (const Json& row : file.at("AvailableSin")) {
            data.AvailableSin.push_back(ReadSin(row));
        }
    }
    // The file lists ability numbers, and each is looked up in the catalogue. For [5, 2] the sin
    // with ability 5 comes first; a number that no sin has adds nothing, and two sins sharing one
    // are both added.
    if (file.contains("PickableSin")) {
        data.PickableSin.clear();
        for (const Json& ability : file.at("PickableSin")) {
            const auto wanted = static_cast<Gameplay::SinAbility>(ability.get<int>());
            for (const Gameplay::Sin& sin : data.AvailableSin) {
                if (sin.Ability == wanted) {
                    data.PickableSin.push_back(sin);
                }
            }
        }
    }
    Read(file, "SinBossEventID", data.SinBossEventID);
}

void ApplyFile(Core::GameData& data, const engine::Resources& resources, const char* path,
               void (*apply)(Core::GameData&, const Json&))
{
    const auto file = resources.LoadJson(path);
    if (!file) {
        engine::Log::Warning(std::string("Game data values \"") + path + "\" are missing; the defaults stay");
        return;
    }
    // Only JSON exceptions are caught here, and what apply wrote before one was thrown stays in
    // the object.
    try {
        apply(data, *file);
    } catch (const Json::exception& error) {
        engine::Log::Error(std::string("Game data values \"") + path +
                           "\" could not be read: " + error.what());
    }
}

void ApplyLocations(Core::GameData& data, const Json& file)
{
    Read(file, "NumberOfLocationOnThreatLevel", data.NumberOfLocationOnThreatLevel);
}

} // namespace

void GameDataSceneValues::Apply(Core::GameData& data, const engine::Resources& resources)
{
    ApplyFile(data, resources, CONFIG, ApplyConfig);
    ApplyFile(data, resources, SINS, ApplySins);
    ApplyFile(data, resources, LOCATIONS, ApplyLocations);
    ApplyFile(data, resources, CHARACTERS, ApplyGrowthAbilities);
}

} // namespace Vesk
