#pragma once

// The one game-data object of the process (GameData::Instance()): the content tables,
// the economy constants, the obtained-content lists with their unlocks, unit skins, the
// five custom decks, music, and the current run. It reads the difficulty, crowns and
// obtained lists when it wakes (the save manager must be awake first) and the content
// tables and custom decks when it starts.

#include "engine/core/Color.hpp"
#include "engine/core/Singleton.hpp"
#include "engine/events/Observable.hpp"
#include "game/Game/ContentLists.hpp"
#include "game/Game/GameEventDataConfig.hpp"
#include "game/Gameplay/Session.hpp"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Vesk::Core {

class GameData : public engine::Singleton<GameData>, public ContentLists
{
public:
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr int CHANCE_MAX = 100;
    static constexpr int CUSTOM_DECK_COUNT = 5;
    // Units that share another unit's skins.
    static const std::map<int, int>& SkinGroupLeader();
    // Where tests catch achievements; unset, they go to the achievement manager.
    static inline std::function<void(const std::string&, int)> AchievementRecorder;
    // Counts one step of an achievement: the recorder when set, else AchievementManager::Record.
    static void RecordAchievement(const std::string& id);

    GameData();

    // --- content set with the object in its scene
    std::vector<int> MC_ID;
    std::vector<Gameplay::Sin> AvailableSin;
    std::vector<Gameplay::Sin> PickableSin;
    std::vector<int> SinBossEventID;
    std::vector<int> NumberOfLocationOnThreatLevel;
    std::vector<int> BonusGoldPerDifficulty;
    std::vector<int> StartThreatLevelPerDifficulty;
    std::vector<int> VictoryBonusCrown;
    std::vector<std::string> EndingDialog;
    // Ending pictures by ending id, as resource paths.
    std::vector<std::string> AvailableEnding;
    std::vector<Gameplay::VurorAbility> GrowthAbilities;
    std::vector<float> MobEnemyBlessingCostMultiplierPerDifficulty;
    std::vector<float> MobEnemyBlessingCostBattleAdditionalPerDifficulty;
    std::vector<float> MobEnemyArmoryCostMultiplierPerDifficulty;
    // Side colours indexed by UnitType.
    std::vector<engine::Color> UnitFactionColor;
    std::array<Gameplay::DeckData, CUSTOM_DECK_COUNT> CustomDeck;
    engine::ObservableInt Crown;
    int StartCP = 0;

    // --- economy constants
    int ReRollCost = 150;
    int EventReRollCost = 3;
    int CrownCostPerRetryCount = 10;
    int NumberOfDayToIncreaseThreatLevel = 7;
    int UpgradeEquipmentCostMultiplier = 2;
    int AdditionalLPPerThreatLV = 5;
    int PurgeCostBP = 100;
    int MaxCP = 7;
    int MaxCPByThreatLevel = 9;
    int MaxLPVersusMode = 30;
    int LPDividerItemCost = 75;
    int ConfessBpGain = 3;
    int SinLevelToMeetBoss = 5;
    int ItemSalePriceDivider = 2;
    int StartCoin = 1000;
    int StartLP = 15;
    int StartBP = 5;
    int StartSquadSize = 10;
    int StartBagSize = 5;
    int CoinRewardBase = 200;
    int CoinRewardByBattlePower = 50;
    int BPPurchaseCost = 25;
    int LPPurchaseCost = 50;
    int BaseRecruitCost = 100;
    int RecruitCostPerTier = 50;
    int EnemyStartLP = 3;
    int EnemyStartBP = 2;
    int EnemyBonusLPInBattleNode = 2;
    int EnemyBonusBPInBattleNode = 1;
    int EnemyGoldPerThreatLevel = 1000;
    int CoinPerPermanentUpgradeLV = 250;
    int HPPerPermanentUpgradeLV = 5;
    int BPPerPermanentUpgradeLV = 1;
    int SquadSizePerPermanentUpgradeLV = 1;
    int BagPerPermanentUpgradeLV = 1;
    int CrownPerPermanentUpgrade = 3;

    // --- process state
    Gameplay::Session CurrentSession;
    bool HaveSession = false;
    bool StoryMode = true;
    bool PlayWithBot = false;
    Gameplay::DeckData P1VersusDeckData;
    Gameplay::DeckData P2VersusDeckData;
    int CurrentDifficulty = 0;
    int CurrentCustomDeckSelectID = 0;
    bool isDebugMode = false;

    // --- obtained content
    const std::vector<int>& ObtainedUnitIds() const { return _obtainedUnitIds; }
    const std::vector<int>& ObtainedSins() const { return _obtainedSins; }
    const std::vector<int>& ObtainedConsumables() const { return _obtainedConsumables; }
    const std::vector<int>& ObtainedEquipmentss() const { return _obtainedEquipments; }
    const std::vector<int>& ObtainedEnding() const { return _obtainedEnding; }
    const std::vector<int>& ObtainedSkinIds() const { return _obtainedSkinIds; }
    // The integer pieces of the text saved under the key, split at ",".
    static std::vector<int> LoadObtainedIds(std::string_view key);
    // Stores the ids joined by "," and saves the file.
    static void SaveObtainedIds(std::string_view key, const std::vector<int>& ids, bool writeFile = true);
    void UnlockUnit(int unitId);
    void UnlockSin(int sinId);
    void UnlockConsumable(int itemId);
    void UnlockEquipment(int itemId);
    void UnlockEnding(int endingId);
    void UnlockSkin(int skinId);
    // Records achievement "22" when every visible codex entry and as many sins and items as exist are
    // obtained.
    void CheckAllUnlockedAndRecord();
    bool AreAllVisibleCodexUnitsUnlocked() const;
    std::set<int> GetHiddenCodexUnitIds() const;

    // --- skins: a skin id is the group leader's id times 1000 plus the skin index
    static int GetSkinGroupLeaderId(int unitId);
    static int MakeSkinId(int unitId, int skinIndex)
    {
        return GetSkinGroupLeaderId(unitId) * 1000 + skinIndex;
    }
    static int SkinUnitId(int skinId) { return skinId / 1000; }
    static int SkinIndex(int skinId) { return skinId % 1000; }
    bool IsSkinUnlocked(int skinId) const;
    static std::string GetSkinResourcePath(int unitId, int skinIndex);
    static std::string GetSkinPortraitPath(int unitId, int skinIndex);
    static int GetSelectedSkinIndex(int unitId);
    static void SetSelectedSkinIndex(int unitId, int skinIndex);
    std::vector<int> GetUnlockedSkinIndices(int unitId) const;

    // --- prices
    int ReturnRecruitCost(int tier) const;
    int ReturnSaleCost(int tier) const { return BaseRecruitCost + tier * RecruitCostPerTier; }
    static int ReturnRecruitCostWithBP(int tier) { return tier; }
    static int ReturnRecruitCostWithLP(int tier) { return tier; }

    // --- the run
    void AddVurorAbility(const Gameplay::VurorAbility& ability);
    void AddSin(const Gameplay::Sin& sin, bool saveGame);
    void RemoveSin(const Gameplay::Sin& sin, bool saveGame);

    // --- unit definitions
    // The definition whose ID is the id; null, with a warning naming the id, when the units table has none
    // (a skipped row, an id from a peer or an old save).
    std::shared_ptr<UnitData> FindUnit(int id) const;

    // --- chance and decks
    // True when a draw of 0 to 99 is below the chance.
    static bool ReturnSuccessChance(int chance);
    // A random boss deck of the run's world; nothing (with a warning) when that list is empty.
    std::shared_ptr<Gameplay::DeckData> RandomBossDeck() const;

    // --- custom decks, stored under "CUSTOM_DECK_0" to "CUSTOM_DECK_4" as ids joined by "^"
    void LoadCustomDeck();
    void SaveCustomDeck(int cDeckID);

    // --- music: clips by name until the audio service plays them
    void ChangeMusic(MusicType musicType);
    void StopMusic() { _musicPlaying = false; }
    void PlayUISFX(bool isPositive);
    const std::string& CurrentMusicClip() const { return _currentClip; }
    bool IsMusicPlaying() const { return _musicPlaying; }
    std::array<std::string, 6> MusicClips;
    std::string PositiveUISFX = "UI/Positive";
    std::string NegativeUISFX = "UI/Negative";
    std::string LastUISFX;

    // The desktop store page; a setting. Links open through UrlOpener, set by the platform layer.
    std::string StoreURL;
    static inline std::function<void(const std::string&)> UrlOpener;
    // Asks the platform to open the store page (an info line when no opener is set).
    void OpenStoreURL() const;

    // ===== Random events (GameDataEvents.cpp)
    // Every row of "EventData" in table order (fixed node events and sin boss events index it),
    // the enabled ones, and the current run's pool of events not yet met.
    std::vector<GameEventDataConfig> AllGameEvent;
    std::vector<GameEventDataConfig> AvailableGameEvent;
    std::vector<GameEventDataConfig> CurrentGameEvents;
    // Reads "EventData" into AllGameEvent and AvailableGameEvent; needs the battle decks loaded.
    void LoadCsvToEvent();
    // Parses the table's text; a short or non-numeric row, or one whose battle deck is not among the
    // decks, is skipped with an error naming it.
    static void ParseEvents(std::string_view text, const DeckList& decks,
                            std::vector<GameEventDataConfig>& all,
                            std::vector<GameEventDataConfig>& available);
    // Starts a run's pool: the enabled events but the first, and every sin as pickable.
    void RefreshEvent();
    // Draws a qualifying event from the pool with the gameplay stream and removes it; nothing when none.
    std::optional<GameEventDataConfig> RandomEvent();
    // Whether the current run meets the condition; deck conditions count the run's deck.
    bool IsConditionMet(ConditionType condition);
    // A reward label: a prefix and a sprite tag; empty when there is nothing to show.
    static std::string FormatReward(RewardType type, int value);
    static std::string GetRewardIconName(RewardType type);
    static std::string GetSinIconName(int sinID);
    // The labels of the gain, the loss and the reward after battle, skipping empty ones.
    static std::vector<std::string> AutomateRewardText(const Consequence& consequence);

    // ===== Run save (SessionSave.cpp)
    // Unlocks whose list waits for the next write of the file: a run's save writes it once, at its end.
    void UnlockUnit(int unitId, bool writeFile);
    void UnlockSin(int sinId, bool writeFile);
    void UnlockConsumable(int itemId, bool writeFile);
    void UnlockEquipment(int itemId, bool writeFile);

    // Reads every content table, the events and the custom decks (what Start does).
    void LoadContent();

protected:
    void AwakeInstance() override;
    void Start() override;

private:
    // One obtained list: where it is saved, the member holding it and the name its count is logged under.
    struct ObtainedList
    {
        const char* Key;
        std::vector<int> GameData::*List;
        const char* Label;
    };
    // Indexes OBTAINED_LISTS, in the order the lists are read on waking.
    enum class Obtained
    {
        Units,
        Sins,
        Equipments,
        Consumables,
        Endings,
        Skins,
        Count
    };
    static const std::array<ObtainedList, static_cast<std::size_t>(Obtained::Count)> OBTAINED_LISTS;

    void LoadObtainedLists();
    void Unlock(Obtained which, int id, bool check, bool writeFile = true);

    std::vector<int> _obtainedUnitIds;
    std::vector<int> _obtainedSins;
    std::vector<int> _obtainedConsumables;
    std::vector<int> _obtainedEquipments;
    std::vector<int> _obtainedEnding;
    std::vector<int> _obtainedSkinIds;
    std::map<MusicType, std::string> _musicClips;
    std::string _currentClip;
    bool _musicPlaying = false;
};

} // namespace Vesk::Core
