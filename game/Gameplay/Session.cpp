#include "game/Gameplay/Session.hpp"

#include "engine/core/Log.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Common/VeskUtils.hpp"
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

// Consumables as their ids; equipment as "id_upgraded_cursed"; each list "^"-joined.
void SaveItems(Common::VeskSaveManager& save, const std::vector<std::shared_ptr<Core::Item>>& items)
{
    std::vector<std::int32_t> consumables;
    std::string equipment;
    for (const auto& item : items) {
        if (std::dynamic_pointer_cast<Core::Consumable>(item) != nullptr) {
            consumables.push_back(item->ID);
        } else if (const auto piece = std::dynamic_pointer_cast<Core::Equipment>(item)) {
            if (!equipment.empty()) {
                equipment += '^';
            }
            equipment += std::to_string(piece->ID);
            equipment += piece->Upgraded ? "_true" : "_false";
            equipment += piece->Curse != Core::Curse::None ? "_true" : "_false";
        }
    }
    save.SetString("TEMPORARY_SAVE_ITEM_C", Common::VeskUtils::JoinInts(consumables, '^'));
    save.SetString("TEMPORARY_SAVE_ITEM_EQ", equipment);
}

// The table entry with the id, or null.
template <class Entry>
std::shared_ptr<Entry> FindById(const std::vector<std::shared_ptr<Entry>>& table, int id)
{
    const auto found = std::find_if(table.begin(), table.end(), [id](const auto& entry) { return entry->ID == id; });
    return found == table.end() ? nullptr : *found;
}

// The table's consumables are shared; a saved equipment is a clone with its own state.
std::vector<std::shared_ptr<Core::Item>> LoadItems(const Common::VeskSaveManager& save)
{
    std::vector<std::shared_ptr<Core::Item>> items;
    const auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return items;
    }
    const std::string consumables = save.GetString("TEMPORARY_SAVE_ITEM_C");
    for (std::string_view piece : Common::VeskUtils::Split(consumables, '^')) {
        // Ids are never negative, so an unreadable piece matches nothing.
        const int id = Common::VeskUtils::TryParseInt(piece).value_or(-1);
        if (const auto found = FindById(data->AvailableConsumable, id)) {
            items.push_back(found);
        } else if (!piece.empty()) {
            engine::Log::Warning("Saved consumable \"" + std::string(piece) + "\" is unknown and was skipped");
        }
    }
    const std::string equipment = save.GetString("TEMPORARY_SAVE_ITEM_EQ");
    for (std::string_view piece : Common::VeskUtils::Split(equipment, '^')) {
        const auto parts = Common::VeskUtils::Split(piece, '_');
        const int id = parts.size() >= 3 ? Common::VeskUtils::TryParseInt(parts[0]).value_or(-1) : -1;
        const auto found = FindById(data->AvailableEquipment, id);
        if (found == nullptr) {
            if (!piece.empty()) {
                engine::Log::Warning("Saved equipment \"" + std::string(piece) + "\" is unknown and was skipped");
            }
            continue;
        }
        auto clone = found->Clone();
        clone->Upgraded = parts[1] == "true";
        if (parts[2] == "false") {
            clone->Curse = Core::Curse::None;
        }
        items.push_back(std::move(clone));
    }
    return items;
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
    save->SetInt("TEMPORARY_SAVE_Faction", Faction);
    save->SetInt("TEMPORARY_SAVE_BP", CurrentBP.Value());
    save->SetInt("TEMPORARY_SAVE_TL", ThreatLevel.Value());
    SaveItems(*save, Items);
    save->SetInt("HaveSaved", 1);
    save->Save();
}

bool Session::Load()
{
    auto* save = Common::VeskSaveManager::Instance();
    auto* data = Core::GameData::Instance();
    if (save == nullptr || data == nullptr || save->GetInt("HaveSaved", 0) != 1) {
        return false;
    }
    // A continued run is a story against the bot.
    data->isDebugMode = false;
    data->HaveSession = true;
    data->StoryMode = true;
    data->PlayWithBot = true;
    Faction = save->GetInt("TEMPORARY_SAVE_Faction", 0);
    CurrentBP.SetValue(save->GetInt("TEMPORARY_SAVE_BP", 0));
    ThreatLevel.SetValue(save->GetInt("TEMPORARY_SAVE_TL", 0));
    Items = LoadItems(*save);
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
        ++GameDateTime.Day;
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
                         bool finalNode, Core::RewardType rewardAfterBattle, int rewardId, bool captureBattleEntryDateTime)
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
    if (rewardAfterBattle != Core::RewardType::None) {
        SetupRewardAfterBattle(rewardAfterBattle, rewardId);
    } else if (captureBattleEntryDateTime) {
        // A new fight without a reward drops one a lost battle left queued; a retry keeps it.
        SetupRewardAfterBattle(Core::RewardType::None, -1);
    }
    LoadBattleScene();
}

void Session::CaptureBattleEntryDateTimeSnapshot()
{
    HasBattleEntryDateTimeSnapshot = true;
    BattleEntryDay = GameDateTime.Day;
    BattleEntryMonth = GameDateTime.Month;
    BattleEntryYear = GameDateTime.Year;
    BattleEntryGameTime = CurrentGameTime;
}

void Session::RestoreBattleEntryDateTimeSnapshot()
{
    if (HasBattleEntryDateTimeSnapshot) {
        GameDateTime = {BattleEntryDay, BattleEntryMonth, BattleEntryYear};
        CurrentGameTime = BattleEntryGameTime;
    }
}

void Session::ClearBattleEntryDateTimeSnapshot()
{
    HasBattleEntryDateTimeSnapshot = false;
    BattleEntryDay = 0;
    BattleEntryMonth = 0;
    BattleEntryYear = 0;
    BattleEntryGameTime = GameTime::Morning;
}

} // namespace Vesk::Gameplay
