#include "game/Game/GameData.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/resources/Resources.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Common/VeskUtils.hpp"
#include "game/Game/AchievementManager.hpp"
#include "game/Game/ContentTables.hpp"
#include "game/Game/UnitCodexOrderConfig.hpp"

#include <algorithm>

namespace Vesk::Core {
namespace {

using Common::VeskSaveManager;
using Common::VeskUtils;

bool Contains(const std::vector<int>& list, int id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

} // namespace

const std::map<int, int>& GameData::SkinGroupLeader()
{
    static const std::map<int, int> leaders = {{7, 6}, {109, 108}, {111, 110}};
    return leaders;
}

GameData::GameData()
{
    MusicClips = {"Music/Title",  "Music/Intro",         "Music/WorldMap",
                  "Music/Battle", "Music/IntenseBattle", "Music/Result"};
}

void GameData::AwakeInstance()
{
    engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    for (std::size_t i = 0; i < MusicClips.size(); ++i) {
        _musicClips[static_cast<MusicType>(i)] = MusicClips[i];
    }
    if (auto* save = VeskSaveManager::Instance()) {
        CurrentDifficulty = save->GetInt("CURRENT_DIFFICULTY", 0);
        Crown.SetValue(save->GetInt("CROWN", 0));
    } else {
        engine::Log::Warning("GameData woke before the save manager; progress is not read");
    }
    LoadObtainedLists();
}

void GameData::Start()
{
    if (!IsDuplicate()) {
        LoadContent();
    }
}

void GameData::LoadContent()
{
    ContentTables::LoadAll(engine::Engine::Current().GetResources(), *this);
    LoadCsvToEvent();
    LoadCustomDeck();
    for (std::size_t i = 0; i < AvailableSin.size(); ++i) {
        AvailableSin[i].ID = static_cast<int>(i);
    }
}

// --- obtained content

std::vector<int> GameData::LoadObtainedIds(std::string_view key)
{
    std::vector<int> ids;
    const auto* save = VeskSaveManager::Instance();
    const std::string text = save ? save->GetString(key, "") : std::string();
    if (text.empty()) {
        return ids;
    }
    for (std::string_view piece : VeskUtils::Split(text, ',')) {
        if (const auto id = VeskUtils::TryParseInt(piece)) {
            ids.push_back(*id);
        }
    }
    return ids;
}

void GameData::SaveObtainedIds(std::string_view key, const std::vector<int>& ids, bool writeFile)
{
    if (auto* save = VeskSaveManager::Instance()) {
        save->SetString(key, VeskUtils::JoinInts(ids, ','));
        if (writeFile) {
            save->Save();
        }
    }
}

const std::array<GameData::ObtainedList, static_cast<std::size_t>(GameData::Obtained::Count)>
    GameData::OBTAINED_LISTS = {{
        {"ObtainedUnits", &GameData::_obtainedUnitIds, "Unit"},
        {"ObtainedSins", &GameData::_obtainedSins, "Sin"},
        {"ObtainedEquipments", &GameData::_obtainedEquipments, "Equipment"},
        {"ObtainedConsumables", &GameData::_obtainedConsumables, "Consumeable"},
        {"ObtainedEndings", &GameData::_obtainedEnding, "Ending"},
        {"ObtainedSkins", &GameData::_obtainedSkinIds, "Skin"},
    }};

void GameData::LoadObtainedLists()
{
    for (const ObtainedList& obtained : OBTAINED_LISTS) {
        std::vector<int>& list = this->*obtained.List;
        list = LoadObtainedIds(obtained.Key);
        engine::Log::Info(std::string("Obtained ") + obtained.Label +
                          " Count = " + std::to_string(list.size()));
    }
}

void GameData::Unlock(Obtained which, int id, bool check, bool writeFile)
{
    const ObtainedList& obtained = OBTAINED_LISTS[static_cast<std::size_t>(which)];
    std::vector<int>& list = this->*obtained.List;
    if (!Contains(list, id)) {
        list.push_back(id);
        SaveObtainedIds(obtained.Key, list, writeFile);
    }
    if (check) {
        CheckAllUnlockedAndRecord();
    }
}

void GameData::UnlockUnit(int unitId)
{
    UnlockUnit(unitId, true);
}

void GameData::UnlockUnit(int unitId, bool writeFile)
{
    Unlock(Obtained::Units, unitId, true, writeFile);
}

void GameData::UnlockSin(int sinId)
{
    UnlockSin(sinId, true);
}

void GameData::UnlockSin(int sinId, bool writeFile)
{
    Unlock(Obtained::Sins, sinId, true, writeFile);
}

void GameData::UnlockConsumable(int itemId)
{
    UnlockConsumable(itemId, true);
}

void GameData::UnlockConsumable(int itemId, bool writeFile)
{
    Unlock(Obtained::Consumables, itemId, true, writeFile);
}

void GameData::UnlockEquipment(int itemId)
{
    UnlockEquipment(itemId, true);
}

void GameData::UnlockEquipment(int itemId, bool writeFile)
{
    Unlock(Obtained::Equipments, itemId, true, writeFile);
}

void GameData::UnlockEnding(int endingId)
{
    Unlock(Obtained::Endings, endingId, true);
}

void GameData::UnlockSkin(int skinId)
{
    Unlock(Obtained::Skins, skinId, false);
}

void GameData::RecordAchievement(const std::string& id)
{
    if (AchievementRecorder) {
        AchievementRecorder(id, 1);
    } else if (auto* achievements = AchievementManager::Instance()) {
        achievements->Record(id, 1);
    }
}

void GameData::CheckAllUnlockedAndRecord()
{
    if (AreAllVisibleCodexUnitsUnlocked() && _obtainedSins.size() >= AvailableSin.size() &&
        _obtainedConsumables.size() >= AvailableConsumable.size() &&
        _obtainedEquipments.size() >= AvailableEquipment.size()) {
        RecordAchievement("22");
    }
}

bool GameData::AreAllVisibleCodexUnitsUnlocked() const
{
    if (UnitList.empty()) {
        return false;
    }
    std::map<int, std::vector<const UnitData*>> groups;
    for (const auto& unit : UnitList) {
        groups[unit->WikiID].push_back(unit.get());
    }
    const std::set<int> hidden = GetHiddenCodexUnitIds();
    for (const auto& [wikiId, members] : groups) {
        const auto lowest =
            std::min_element(members.begin(), members.end(),
                             [](const UnitData* a, const UnitData* b) { return a->ID < b->ID; });
        if (hidden.contains((*lowest)->ID)) {
            continue;
        }
        const bool obtained = std::any_of(members.begin(), members.end(), [this](const UnitData* unit) {
            return Contains(_obtainedUnitIds, unit->ID);
        });
        if (!obtained) {
            return false;
        }
    }
    return true;
}

std::set<int> GameData::GetHiddenCodexUnitIds() const
{
    const auto config = UnitCodexOrderConfig::Load(engine::Engine::Current().GetResources());
    return config ? std::set<int>(config->HiddenUnitIds.begin(), config->HiddenUnitIds.end())
                  : std::set<int>();
}

// --- skins

int GameData::GetSkinGroupLeaderId(int unitId)
{
    const auto it = SkinGroupLeader().find(unitId);
    return it == SkinGroupLeader().end() ? unitId : it->second;
}

bool GameData::IsSkinUnlocked(int skinId) const
{
    return Contains(_obtainedSkinIds, skinId);
}

std::string GameData::GetSkinResourcePath(int unitId, int skinIndex)
{
    return skinIndex < 1 ? "Gameplay/Units/" + std::to_string(unitId)
                         : "Gameplay/Units/Skins/" + std::to_string(unitId) + "_" + std::to_string(skinIndex);
}

std::string GameData::GetSkinPortraitPath(int unitId, int skinIndex)
{
    return GetSkinResourcePath(unitId, skinIndex) + "P";
}

int GameData::GetSelectedSkinIndex(int unitId)
{
    const auto* save = VeskSaveManager::Instance();
    return save ? save->GetInt("skin_sel_" + std::to_string(GetSkinGroupLeaderId(unitId)), 0) : 0;
}

void GameData::SetSelectedSkinIndex(int unitId, int skinIndex)
{
    if (auto* save = VeskSaveManager::Instance()) {
        save->SetInt("skin_sel_" + std::to_string(GetSkinGroupLeaderId(unitId)), skinIndex);
        save->Save();
    }
}

std::vector<int> GameData::GetUnlockedSkinIndices(int unitId) const
{
    std::vector<int> indices{0};
    const int leader = GetSkinGroupLeaderId(unitId);
    for (int skinId : _obtainedSkinIds) {
        if (SkinUnitId(skinId) == leader) {
            indices.push_back(SkinIndex(skinId));
        }
    }
    return indices;
}

// --- prices and the run

int GameData::ReturnRecruitCost(int tier) const
{
    const int cost = BaseRecruitCost + tier * RecruitCostPerTier;
    const int level = CurrentSession.GetSinLevel(Gameplay::SinAbility::CovetousPriceCut);
    if (level <= 0) {
        return cost;
    }
    return cost - cost * Gameplay::Session::GetSinParam(Gameplay::SinAbility::CovetousPriceCut, level) / 100;
}

void GameData::AddVurorAbility(const Gameplay::VurorAbility& ability)
{
    CurrentSession.VurorAbilities.push_back(ability);
    CurrentSession.EXP = 0;
    CurrentSession.LV += 1;
    CurrentSession.Save("Add Vuror Ability");
}

void GameData::AddSin(const Gameplay::Sin& sin, bool saveGame)
{
    engine::Log::Info("Sin was added: " + sin.SinName);
    RecordAchievement("3");
    if (sin.SinName.empty()) {
        return;
    }
    auto& owned = CurrentSession.CurrentSins;
    const auto it = std::find(owned.begin(), owned.end(), sin);
    if (it == owned.end()) {
        Gameplay::Sin added = sin;
        added.Level = 1;
        owned.push_back(added);
    } else {
        it->Level = 2;
        const auto pickable = std::find(PickableSin.begin(), PickableSin.end(), sin);
        if (pickable != PickableSin.end()) {
            PickableSin.erase(pickable);
        }
    }
    if (saveGame) {
        // Each sin taken counts towards its path; a sin restored from the save (no save) was counted then.
        CurrentSession.AddSinXP(static_cast<int>(sin.SinPath) - 1, 1);
        CurrentSession.Save("Add Sin");
    }
}

void GameData::RemoveSin(const Gameplay::Sin& sin, bool saveGame)
{
    if (sin.SinName.empty()) {
        return;
    }
    auto& owned = CurrentSession.CurrentSins;
    const auto it = std::find(owned.begin(), owned.end(), sin);
    if (it != owned.end()) {
        owned.erase(it);
    }
    RecordAchievement("9");
    if (saveGame) {
        CurrentSession.Save("Removed Sin");
    }
}

bool GameData::ReturnSuccessChance(int chance)
{
    const int roll = engine::Random::Range(0, CHANCE_MAX);
    engine::Log::Info("randChance" + std::to_string(roll) + " in " + std::to_string(chance));
    const bool success = roll < chance;
    engine::Log::Info(success ? "Random Successful" : "Random fail");
    return success;
}

std::shared_ptr<Gameplay::DeckData> GameData::RandomBossDeck() const
{
    const int world = CurrentSession.WorldIndex;
    const DeckList& decks = world == 0   ? BossDeckDataWorld1
                            : world == 2 ? BossDeckDataWorld3
                                         : BossDeckDataWorld2;
    if (decks.empty()) {
        engine::Log::Warning("No boss deck for world index " + std::to_string(world) +
                             "; no boss deck was drawn");
        return nullptr;
    }
    return decks[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(decks.size())))];
}

// --- unit definitions

std::shared_ptr<UnitData> GameData::FindUnit(int id) const
{
    // Ids follow the table's lines; a skipped row leaves every later unit below its id in the list.
    if (id >= 0 && static_cast<std::size_t>(id) < UnitList.size()) {
        const auto& atIndex = UnitList[static_cast<std::size_t>(id)];
        if (atIndex != nullptr && atIndex->ID == id) {
            return atIndex;
        }
    }
    const auto it = std::find_if(UnitList.begin(), UnitList.end(),
                                 [id](const auto& unit) { return unit != nullptr && unit->ID == id; });
    if (it != UnitList.end()) {
        return *it;
    }
    engine::Log::Warning("Unit id " + std::to_string(id) + " is not in the units table");
    return nullptr;
}

// --- custom decks

void GameData::LoadCustomDeck()
{
    const auto* save = VeskSaveManager::Instance();
    for (int slot = 0; slot < CUSTOM_DECK_COUNT; ++slot) {
        const std::string key = "CUSTOM_DECK_" + std::to_string(slot);
        const std::string text = save ? save->GetString(key, "") : std::string();
        if (text.empty()) {
            continue;
        }
        for (std::string_view piece : VeskUtils::Split(text, '^')) {
            if (const auto id = VeskUtils::TryParseInt(piece)) {
                CustomDeck[static_cast<std::size_t>(slot)].Units.push_back(*id);
            } else {
                engine::Log::Warning("Custom deck " + std::to_string(slot) + ": the stored piece '" +
                                     std::string(piece) + "' is not a unit id and was skipped");
            }
        }
    }
}

void GameData::SaveCustomDeck(int cDeckID)
{
    if (cDeckID < 0 || cDeckID >= CUSTOM_DECK_COUNT) {
        engine::Log::Warning("SaveCustomDeck: there is no custom deck slot " + std::to_string(cDeckID));
        return;
    }
    if (auto* save = VeskSaveManager::Instance()) {
        save->SetString("CUSTOM_DECK_" + std::to_string(cDeckID),
                        VeskUtils::JoinInts(CustomDeck[static_cast<std::size_t>(cDeckID)].Units, '^'));
        save->Save();
    }
}

void GameData::OpenStoreURL() const
{
    if (StoreURL.empty()) {
        engine::Log::Warning("No store page is set");
    } else if (UrlOpener) {
        UrlOpener(StoreURL);
    } else {
        engine::Log::Info("Store page: " + StoreURL);
    }
}

// --- music

void GameData::ChangeMusic(MusicType musicType)
{
    if (const auto it = _musicClips.find(musicType); it != _musicClips.end()) {
        _currentClip = it->second;
    }
    _musicPlaying = true;
}

void GameData::PlayUISFX(bool isPositive)
{
    LastUISFX = isPositive ? PositiveUISFX : NegativeUISFX;
}

} // namespace Vesk::Core
