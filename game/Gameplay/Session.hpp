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
    DeckData CurrentDeckData;
    std::vector<Sin> CurrentSins;
    std::vector<VurorAbility> VurorAbilities;
    int LV = 1;
    int EXP = 0;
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
    int MaxLP = 15;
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
    // Map nodes marked as played by a battle's end.
    int NodesPlayed = 0;

};

} // namespace Vesk::Gameplay
