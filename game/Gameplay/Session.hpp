#pragma once

// The one run of a story: the deck, the sins, the main character's growth and the
// counters the game-data object changes. This holds only what content and saving need
// now; the world map adds the rest. It is saved under keys that begin "TEMPORARY_SAVE".

#include "engine/events/Observable.hpp"
#include "game/Game/Item.hpp"
#include "game/Gameplay/BattleEnums.hpp"
#include "game/Gameplay/DeckData.hpp"
#include "game/Gameplay/Sin.hpp"
#include "game/Gameplay/VurorAbility.hpp"

#include <memory>
#include <string_view>
#include <vector>

namespace Vesk::Gameplay {

class Session
{
public:
    engine::ObservableInt Gold;
    // Seconds played in the run's battles.
    engine::ObservableFloat PlayTime;
    DeckData CurrentDeckData;
    std::vector<Sin> CurrentSins;
    std::vector<VurorAbility> VurorAbilities;
    int LV = 1;
    int EXP = 0;
    int XpPerLevel = 3;
    // The experience the next level needs: XpPerLevel to the power LV, in float as the level-up screen counts it.
    int ExpForNextLevel() const;
    int WorldIndex = 0;

    // Writes the run to the save manager, sets "HaveSaved" to 1 and saves the file.
    // The trigger only labels the save in the log.
    void Save(std::string_view saveTrigger);
    // Reads the run written by Save; false when no run is saved.
    bool Load();
    // The level of the run's sin with the ability; 0 when the run has none.
    int GetSinLevel(SinAbility ability) const;
    // The catalogue's parameter of the ability for a level (1 or 2); 0 otherwise.
    static int GetSinParam(SinAbility ability, int sinLevel);

    // ===== What a story battle reads of the run and gives back to it
    engine::ObservableInt ThreatLevel;
    engine::ObservableInt CurrentBP;
    DeckData NextBattleEnemyDeck;
    Gameplay::BattleType NextBattleType = BattleType::Fight;
    GameTime CurrentGameTime = GameTime::Morning;
    int CalendarDay = 0;
    // The main character's kind in battle: 1 tag synergies, 2 spells.
    int Faction = 0;
    static constexpr int DEFAULT_MAX_LP = 15;
    int MaxLP = DEFAULT_MAX_LP;
    // The run's life points; refilled to MaxLP whenever MaxLP changes.
    engine::ObservableInt CurrentLP{DEFAULT_MAX_LP};
    std::vector<std::shared_ptr<Core::Item>> Items;
    // Numbers each fight entered from the map; a retry keeps the number.
    int FightId = 0;
    // The fight that already paid the lasting blessing gain of PridefulAscent.
    int PridefulAscentPaidFightId = -1;

    // Advances the run's time of day one step; after LateNight the next day's Morning.
    void ProgressGameTime();

    // ===== What the end of a battle reads and writes
    // Crowns earned in this run; they reach the player's total at its end or a surrender.
    int TempCrownReward = 0;
    int RetryCount = 0;
    bool EndOfGame = false;
    int SinBossBattleID = -1;
    // A reward waiting on the battle's result (0 none) and whether it was confirmed.
    int RewardTypeInQueue = 0;
    bool RewardConfirmed = false;
    // The map node the marker stands on; the key of its played mark.
    int CurrentNodeID = 0;

    // ===== The unit picked for blessing on its card (RecruitButton.cpp)
    // The deck's unit, its blessed form and its place in the deck, read by the blessing panel.
    int CurrentBlessingID = 0;
    int CurrentBlessedID = 0;
    int CurrentBlessingDeckID = 0;

    // ===== The pending fight, as recorded on entering it
    DeckData NextBattleEnemyDeck2;
    // A location type forced on the next battle; None when none.
    TerrainType NextBattleTerrainManipulator = TerrainType::None;
    // The id of the queued reward (-1 none).
    int RewardValueInQueue = -1;
    // The calendar on entering the fight, which a retry goes back to.
    bool HasBattleEntryDateTimeSnapshot = false;
    int BattleEntryDay = 0;
    GameTime BattleEntryGameTime = GameTime::Morning;

    // Adds the value to the maximum LP and refills the current LP to the new maximum.
    void SetupMaxLP(int value);
    // Marks the current map node as played in the save file; the label only names the caller.
    void SaveNodePlayed(std::string_view label);
    // Records the fight about to be entered; a fight from the map takes a calendar snapshot and a
    // new fight number, a retry passes its stored fight back without one. A reward of 0 leaves
    // the queue as it is.
    void SetupFight(BattleType battleType, const DeckData& enemyDeck, const DeckData& enemyDeck2,
                    bool finalNode, int rewardAfterBattle, int rewardId, bool captureBattleEntryDateTime);
    // Copies the day and time of day into the battle-entry snapshot.
    void CaptureBattleEntryDateTimeSnapshot();
    // Puts the calendar back to the snapshot, when one was taken.
    void RestoreBattleEntryDateTimeSnapshot();
    // Drops the snapshot.
    void ClearBattleEntryDateTimeSnapshot();
};

} // namespace Vesk::Gameplay
