#pragma once

// Prices shared by the recruit screen and the shelves.

namespace Vesk::Core {
class GameData;
}

namespace Vesk::UI {

class OfferPrices
{
public:
    static constexpr const char* PERMANENT_REROLL_KEY = "PERMANENT_RE-ROLL_LEVEL";
    static constexpr int REROLL_DISCOUNT_PER_LEVEL = 5;
    // The upgrade screen sells ten levels; a save holding more gives no more.
    static constexpr int MAX_REROLL_LEVEL = 10;

    // The reroll price at a permanent level; the level is clamped to 0..10.
    static int ReRoll(int reRollCost, int permanentLevel);
    // The reroll price from the game data and the saved permanent level.
    static int CurrentReRoll(const Core::GameData& data);
};

} // namespace Vesk::UI
