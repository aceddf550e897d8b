#include "game/Gameplay/Session.hpp"

#include "engine/core/Log.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/GameData.hpp"

#include <algorithm>
#include <cmath>

namespace Vesk::Gameplay {
namespace {

std::vector<std::int32_t> ToInts(const auto& values)
{
    std::vector<std::int32_t> ints;
    ints.reserve(values.size());
    for (const auto& value : values) {
        ints.push_back(static_cast<std::int32_t>(value));
    }
    return ints;
}

} // namespace

int Session::ExpForNextLevel() const
{
    return static_cast<int>(std::pow(static_cast<float>(XpPerLevel), static_cast<float>(LV)));
}

void Session::Save(std::string_view saveTrigger)
{
    auto* save = Common::VeskSaveManager::Instance();
    if (save == nullptr) {
        engine::Log::Warning("Session not saved (" + std::string(saveTrigger) + "): no save manager");
        return;
    }
    std::vector<std::int32_t> abilities;
    std::vector<std::int32_t> levels;
    for (const Sin& sin : CurrentSins) {
        abilities.push_back(static_cast<std::int32_t>(sin.Ability));
        levels.push_back(sin.Level);
    }
    save->SetInt("TEMPORARY_SAVE_GOLD", Gold.Value());
    save->SetInt("TEMPORARY_SAVE_LV", LV);
    save->SetInt("TEMPORARY_SAVE_EXP", EXP);
    save->SetInt("TEMPORARY_SAVE_WORLD_INDEX", WorldIndex);
    save->SetInt("TEMPORARY_SAVE_MAXLP", MaxLP);
    save->SetInt("TEMPORARY_SAVE_CURRENTNODE", CurrentNodeID);
    save->SetDataList("TEMPORARY_SAVE_DECK", ToInts(CurrentDeckData.Units));
    save->SetDataList("TEMPORARY_SAVE_SIN_ABILITIES", abilities);
    save->SetDataList("TEMPORARY_SAVE_SIN_LEVELS", levels);
    save->SetDataList("TEMPORARY_SAVE_VUROR_ABILITIES", ToInts(VurorAbilities));
    save->SetInt("HaveSaved", 1);
    save->Save();
}

bool Session::Load()
{
    auto* save = Common::VeskSaveManager::Instance();
    if (save == nullptr || save->GetInt("HaveSaved", 0) != 1) {
        return false;
    }
    Gold.SetValue(save->GetInt("TEMPORARY_SAVE_GOLD", 0));
    LV = save->GetInt("TEMPORARY_SAVE_LV", 1);
    EXP = save->GetInt("TEMPORARY_SAVE_EXP", 0);
    WorldIndex = save->GetInt("TEMPORARY_SAVE_WORLD_INDEX", 0);
    // A loaded run starts with full life points.
    MaxLP = save->GetInt("TEMPORARY_SAVE_MAXLP", MaxLP);
    CurrentLP.SetValue(MaxLP);
    CurrentNodeID = save->GetInt("TEMPORARY_SAVE_CURRENTNODE", 0);
    CurrentDeckData.Units = save->GetDataList<std::int32_t>("TEMPORARY_SAVE_DECK");
    const auto abilities = save->GetDataList<std::int32_t>("TEMPORARY_SAVE_SIN_ABILITIES");
    const auto levels = save->GetDataList<std::int32_t>("TEMPORARY_SAVE_SIN_LEVELS");
    CurrentSins.clear();
    for (std::size_t i = 0; i < abilities.size() && i < levels.size(); ++i) {
        if (abilities[i] <= 0 || abilities[i] >= SIN_ABILITY_COUNT) {
            engine::Log::Warning("Saved sin ability " + std::to_string(abilities[i]) +
                                 " is unknown and was skipped");
            continue;
        }
        Sin sin;
        sin.Ability = static_cast<SinAbility>(abilities[i]);
        sin.Level = std::clamp(levels[i], 1, 2);
        CurrentSins.push_back(sin);
    }
    VurorAbilities.clear();
    for (std::int32_t ability : save->GetDataList<std::int32_t>("TEMPORARY_SAVE_VUROR_ABILITIES")) {
        VurorAbilities.push_back(static_cast<VurorAbility>(ability));
    }
    return true;
}

int Session::GetSinLevel(SinAbility ability) const
{
    for (const Sin& sin : CurrentSins) {
        if (sin.Ability == ability) {
            return sin.Level;
        }
    }
    return 0;
}

int Session::GetSinParam(SinAbility ability, int sinLevel)
{
    const auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return 0;
    }
    for (const Sin& sin : data->AvailableSin) {
        if (sin.Ability == ability) {
            return sinLevel == 1 ? sin.Param : sinLevel == 2 ? sin.UpgradedParam : 0;
        }
    }
    return 0;
}

void Session::ProgressGameTime()
{
    if (CurrentGameTime == GameTime::LateNight) {
        CurrentGameTime = GameTime::Morning;
        ++CalendarDay;
        return;
    }
    CurrentGameTime = static_cast<GameTime>(static_cast<int>(CurrentGameTime) + 1);
}

void Session::SetupMaxLP(int value)
{
    MaxLP += value;
    CurrentLP.SetValue(MaxLP);
}

void Session::SaveNodePlayed(std::string_view label)
{
    auto* save = Common::VeskSaveManager::Instance();
    if (save == nullptr) {
        engine::Log::Warning("Played node not saved (" + std::string(label) + "): no save manager");
        return;
    }
    save->SetInt("NODE_PLAYED_" + std::to_string(CurrentNodeID), 1);
    save->Save();
}

void Session::SetupFight(BattleType battleType, const DeckData& enemyDeck, const DeckData& enemyDeck2,
                         bool finalNode, int rewardAfterBattle, int rewardId, bool captureBattleEntryDateTime)
{
    if (captureBattleEntryDateTime) {
        CaptureBattleEntryDateTimeSnapshot();
        ++FightId;
    }
    EndOfGame = finalNode;
    NextBattleType = battleType;
    NextBattleEnemyDeck = enemyDeck;
    NextBattleEnemyDeck2 = enemyDeck2;
    NextBattleTerrainManipulator = enemyDeck.ManipulateTerrain;
    if (rewardAfterBattle != 0) {
        RewardTypeInQueue = rewardAfterBattle;
        RewardValueInQueue = rewardId;
    }
}

void Session::CaptureBattleEntryDateTimeSnapshot()
{
    HasBattleEntryDateTimeSnapshot = true;
    BattleEntryDay = CalendarDay;
    BattleEntryGameTime = CurrentGameTime;
}

void Session::RestoreBattleEntryDateTimeSnapshot()
{
    if (HasBattleEntryDateTimeSnapshot) {
        CalendarDay = BattleEntryDay;
        CurrentGameTime = BattleEntryGameTime;
    }
}

void Session::ClearBattleEntryDateTimeSnapshot()
{
    HasBattleEntryDateTimeSnapshot = false;
    BattleEntryDay = 0;
    BattleEntryGameTime = GameTime::Morning;
}

} // namespace Vesk::Gameplay
