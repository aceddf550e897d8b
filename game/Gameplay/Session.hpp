#pragma once

// The one run of a story: resources, deck, items, sins, the place on the world map, the
// calendar, counters and the reward queued for after a battle. One object lives for the
// whole process in the game data; versus play reuses it. Saved under keys that begin
// "TEMPORARY_SAVE".

#include "engine/events/Event.hpp"
#include "engine/events/Observable.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "game/Game/Consequence.hpp"
#include "game/Game/EventEnums.hpp"
#include "game/Game/Item.hpp"
#include "game/Gameplay/BattleEnums.hpp"
#include "game/Gameplay/DeckData.hpp"
#include "game/Gameplay/GameDateTime.hpp"
#include "game/Gameplay/Run/RunScreenHooks.hpp"
#include "game/Gameplay/Sin.hpp"
#include "game/Gameplay/VurorAbility.hpp"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vesk::Gameplay {

class Session
{
public:
    static constexpr std::string_view SAVE_PREFIX = "TEMPORARY_SAVE";
    static constexpr int SIN_COUNT = 7;
    static constexpr double SECONDS_PER_HOUR = 3600.0;
    // Owning either unit unlocks the third in the codex.
    static constexpr int GREED_UNIT_A = 130;
    static constexpr int GREED_UNIT_B = 131;
    static constexpr int GREED_UNLOCK_ID = 132;
    // Node ids 0 to 98 have "played" keys; a map holds no more nodes.
    static constexpr int MAX_NODE_SLOTS = 99;
    static constexpr int MAX_WORLD_MAP_LAYOUT_SLOTS = 10;
    static constexpr std::string_view WORLD_MAP_LAYOUT_SAVE_PREFIX = "WORLDMAP_LAYOUT_";
    static constexpr int DEFAULT_MAX_LP = 10;

    // Paid re-rolls of event choices in this run.
    int EventReRollCount = 0;
    int RetryCount = 0;
    // Per sin path (SinPath - 1): 1 once its sin boss is beaten.
    std::vector<int> SinBossFight = std::vector<int>(SIN_COUNT, 0);
    // The pending battle is the run's last; its end leads to the ending.
    bool EndOfGame = false;
    // An event choice started a battle; cleared on the next arrival on the map.
    bool BattleBegin = false;
    // Seconds played in the run.
    engine::ObservableFloat PlayTime;
    Gameplay::GameDateTime GameDateTime;
    GameTime CurrentGameTime = GameTime::Morning;
    int WorldIndex = 0;
    // The node the marker stood on before the current one.
    int LastedNodeID = 0;
    // The map node the marker stands on; the key of its played mark.
    int CurrentNodeID = 0;
    engine::ObservableInt Gold;
    engine::ObservableInt ThreatLevel;
    int MaxLP = DEFAULT_MAX_LP;
    engine::ObservableInt CurrentBP;
    // The run's life points; refilled to MaxLP whenever MaxLP changes.
    engine::ObservableInt CurrentLP{DEFAULT_MAX_LP};
    // Max-LP purchases at the tavern and BP purchases at the church in this run.
    int MaxLPUpgradeTime = 0;
    int BPPurchasedTime = 0;
    engine::ObservableInt CurrentSquadSize;
    engine::ObservableInt CurrentBagSize;
    DeckData CurrentDeckData;
    std::vector<std::shared_ptr<Core::Item>> Items;
    std::vector<Sin> CurrentSins;
    // Sin experience per sin path; each sin taken of a path adds 1.
    std::vector<int> SinXP = std::vector<int>(SIN_COUNT, 0);
    // The sin path whose boss battle is under way; -1 for none.
    int SinBossBattleID = -1;
    Gameplay::BattleType NextBattleType = BattleType::Fight;
    // A location type forced on the next battle; None when none.
    TerrainType NextBattleTerrainManipulator = TerrainType::None;
    DeckData NextBattleEnemyDeck;
    DeckData NextBattleEnemyDeck2;
    // The calendar on entering the fight, which a retry goes back to.
    bool HasBattleEntryDateTimeSnapshot = false;
    int BattleEntryDay = 0;
    int BattleEntryMonth = 0;
    int BattleEntryYear = 0;
    GameTime BattleEntryGameTime = GameTime::Morning;
    // Crowns earned in this run; they reach the player's total at its end or a surrender.
    int TempCrownReward = 0;
    // The last battle confirmed the queued reward.
    bool VerifiedBattleReward = false;
    // A reward waiting on the battle's result and its value or id (-1 none).
    Core::RewardType RewardTypeInQueue = Core::RewardType::None;
    int RewardValueInQueue = -1;
    // The main character: Valorien 0, TalonTroop 1 (tag synergies), WoodWitch 2 (spells), Vuror 3.
    int Faction = 0;
    int Marriage = 0;
    // 1 while a free sea crossing is held.
    int FreePass = 0;
    // The unit picked for blessing on its card: the deck's unit, its blessed form and its place in the deck.
    int CurrentBlessingID = 0;
    int CurrentBlessedID = 0;
    int CurrentBlessingDeckID = 0;
    // Vuror's level and experience towards the next.
    int LV = 1;
    int EXP = 0;
    int XpPerLevel = 3;
    std::vector<VurorAbility> VurorAbilities;
    // Raised after every advance of the time of day.
    engine::Event<> ProgressGameTimeAction;
    // Raised when the threat-level interval of days completes.
    engine::Event<> OnWeekChange;

    // Numbers each fight entered from the map; a retry keeps the number.
    int FightId = 0;
    // The fight that already paid the lasting blessing gain of PridefulAscent.
    int PridefulAscentPaidFightId = -1;

    // The experience the next level needs: XpPerLevel to the power LV, in float as the level-up screen counts it.
    int ExpForNextLevel() const;

    // Writes the run to the save manager, sets "HaveSaved" to 1 and saves the file.
    // The trigger only labels the save in the log.
    void Save(std::string_view saveTrigger);
    // Reads the run written by Save; false when no run is saved.
    bool Load();
    // The level of the run's sin with the ability; 0 when the run has none.
    int GetSinLevel(SinAbility ability) const;
    // The catalogue's parameter of the ability for a level (1 or 2); 0 otherwise.
    static int GetSinParam(SinAbility ability, int sinLevel);

    // Advances the run's time of day one step; after LateNight the next day's Morning.
    void ProgressGameTime();

    // Adds the value to the maximum LP and refills the current LP to the new maximum.
    void SetupMaxLP(int value);
    // Marks the current map node as played in the save file; the label only names the caller.
    void SaveNodePlayed(std::string_view label);
    // Records the fight about to be entered; a fight from the map takes a calendar snapshot and a
    // new fight number, a retry passes its stored fight back without one. A reward of None empties
    // the queue for a new fight and leaves it for a retry.
    void SetupFight(BattleType battleType, const DeckData& enemyDeck, const DeckData& enemyDeck2,
                    bool finalNode, Core::RewardType rewardAfterBattle, int rewardId, bool captureBattleEntryDateTime);
    // Copies the date and time of day into the battle-entry snapshot.
    void CaptureBattleEntryDateTimeSnapshot();
    // Puts the calendar back to the snapshot, when one was taken.
    void RestoreBattleEntryDateTimeSnapshot();
    // Drops the snapshot.
    void ClearBattleEntryDateTimeSnapshot();

    // ===== Run state, calendar, save and load (Session.cpp, SessionSins.cpp, SessionCalendar.cpp, SessionSave.cpp)
    // Difficulties 0 to 6, main characters 0 to 3, times of day 0 to 5; saved values outside are clamped.
    static constexpr int MAX_DIFFICULTY = 6;
    static constexpr int MAX_FACTION = 3;
    static constexpr int VUROR_FACTION = 3;
    static constexpr int WOODWITCH_FACTION = 2;
    static constexpr int TIME_SLOT_COUNT = 6;
    // A save holding this much gold earns achievement "17".
    static constexpr int RICH_GOLD = 10000;

    // Starts a story run with the chosen deck and main character; clears the played nodes and layouts.
    void SetupSession(DeckData chosenDeck, int choosenFaction);
    // Resets the run for a versus match; nothing is saved.
    void SetupVersusSession();
    // The first sin definition with the ability.
    static std::optional<Sin> GetSinByAbility(SinAbility ability);
    // Adds experience to a sin path (index SinPath - 1); out-of-range indices and non-positive amounts do nothing.
    void AddSinXP(int sinIndex, int amount);
    bool HaveAllSin() const;
    // True when no path has exactly one experience.
    bool HaveNoSin() const;
    // Repairs SinBossFight to one entry per path.
    void EnsureSinBossFightState();
    void MarkSinBossBattleDefeated(int sinIndex);
    // A random path whose boss is due and its boss event; false (both -1) when none is.
    bool TryGetPendingSinBossEvent(int& sinIndex, int& bossEventId);
    int ReturnMaxHPUpCost() const;
    int ReturnBPPurchaseCost() const;
    void VurorGainXP(int value) { EXP += value; }
    bool CanReceiveMarriageReward() const { return Faction == 0 && Marriage <= 0; }
    // Appends the item and saves the run.
    void AddItemToInventory(std::shared_ptr<Core::Item> item);
    // Deletes every node's played mark and the saved layouts, then writes the file.
    static void ClearPlayedNode();
    // Deletes the saved layouts of worlds 0 to 9; the file is not written.
    static void ClearWorldMapLayoutSave();

    // A day passes: EternalProfit pays, and every interval of days the week turns (threat rises in a story).
    void ProgressGameDate();
    // Day 0 of month 1, year 100, Morning.
    void ResetRunCalendarToStartDay();
    // The play time as "hh:mm".
    std::string FormatPlaytime() const;
    // Completed threat intervals of days.
    int Week() const { return _week; }

    // Run keys: the suffix after "TEMPORARY_SAVE".
    static void SaveInt(std::string_view key, int value);
    static void SaveFloat(std::string_view key, float value);
    static void SaveStr(std::string_view key, std::string value);
    static int LoadInt(std::string_view key, int defaultValue);
    static float LoadFloat(std::string_view key, float defaultValue);
    static std::string LoadStr(std::string_view key, std::string_view defaultValue);

    // ===== Scene changes (SessionScenes.cpp)
    // Each covers the screen with the scene fade when there is one, else loads at once; a scene
    // not registered logs an error and the game stays where it is.
    // The story battle (build index 3), played with gameplay input and no menu navigation.
    void LoadBattleScene();
    // "WorldMap" for world 0, else "WorldMap" and the world index.
    void GoToWorldMap();
    // Stops the music and loads the title (build index 1).
    void GoToTitleScene();
    void GoToEnding();
    static std::string WorldMapSceneName(int worldIndex);

    // ===== Rewards and event resolution (SessionRewards.cpp)
    // The step queue waits this long, unscaled, before its first screen.
    static constexpr float EVENT_RESOLVE_START_DELAY = 0.8f;
    // One step of the event-resolve queue; it calls its continue action when its screen is done.
    using EventResolveStep = std::function<void(std::function<void()> onContinue)>;

    // The reward and sin-picker screens and the portrait, filled by the scene's screens.
    RunScreenHooks Screens;

    // The destructor stops a pending queue start; moves stay as they were.
    Session() = default;
    Session(Session&&) = default;
    Session& operator=(Session&&) = default;
    ~Session();
    // Queues the reward for after the coming battle; None clears it.
    void SetupRewardAfterBattle(Core::RewardType rewardAfterBattle, int rewardID);
    // A won or drawn battle confirms the queued reward; a surrender drops it.
    void VerificationBattleReward(bool pass);
    // Pays the confirmed reward on arriving on the world map and clears it; an unconfirmed one stays.
    void CheckAndGainRewardAfterBattle();
    // Marries the main character: the table's units join the deck and the reward screen shows one.
    void MarriageResult(int marriageID, const std::function<void()>& onRewardClosed);
    void SelectEventChoice(const Core::Consequence& consequence);
    // Applies the selected choice: counters now, screens one after another, a battle last.
    void EventResolve();
    void EnqueueEventResolveStep(EventResolveStep step);
    void EnqueuePanelReward(Core::RewardType rewardType, int rewardID);
    void EnqueueSinPicker(int sinIndex);
    void StartEventResolveQueue();
    void ProcessNextEventResolveStep();
    bool IsEventResolveQueueRunning() const { return _isEventResolveQueueRunning; }

private:
    // The value within 0 to max; outside, the nearest bound with a warning naming what it is.
    static int ClampRunValue(int value, int max, std::string_view what);

    int _week = 0;

    Core::Consequence _currentConsequence;
    std::deque<EventResolveStep> _eventResolveQueue;
    bool _isEventResolveQueueRunning = false;
    engine::TweenHandle _eventResolveDelay;
};

} // namespace Vesk::Gameplay
