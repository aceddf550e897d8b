#pragma once

// The one run of a story: the deck, the sins, the main character's growth and the
// counters the game-data object changes. This holds only what content and saving need
// now; the world map adds the rest. It is saved under keys that begin "TEMPORARY_SAVE".

#include "engine/events/Observable.hpp"
#include "game/Gameplay/DeckData.hpp"
#include "game/Gameplay/Sin.hpp"
#include "game/Gameplay/VurorAbility.hpp"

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
};

} // namespace Vesk::Gameplay
