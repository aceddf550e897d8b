#pragma once

// The location type of a board tile; None is a plain tile. Stored as its number in
// decks and saves.

#include <cstdint>

namespace Vesk::Gameplay {

enum class TerrainType : std::int32_t
{
    None = 0,
    Fort = 1,
    HangmanTree = 2,
    TrainingArea = 3,
    ThornPath = 4,
    Anthill = 5,
    DeepPit = 6,
    WoodenHorse = 7,
    Altar = 8,
    TangleVines = 9,
    SinkShip = 10,
    LightHouse = 11,
    GoldMine = 12,
    Colosseum = 13,
    EscapeRoute = 14,
    CommandSpire = 15,
    Sanctuary = 16,
    TwilightCavern = 17,
    MagneticField = 18,
    HolyShrine = 19,
    BloodAltar = 20,
    Graveyard = 21,
    MassacreField = 22,
    Onsen = 23,
    PeachTree = 24,
    CharmPavilion = 25,
};
inline constexpr std::int32_t TERRAIN_TYPE_COUNT = 26;

} // namespace Vesk::Gameplay
