#pragma once

// The church's trades without a window: a prayer buys one BP for gold at a price that rises
// with every prayer of the run, and an offering spends BP to lower the threat level by one.
// Neither saves: the run keeps them until its next save point.

#include <string>

namespace Vesk::Gameplay {
class Session;
}

namespace Vesk::UI {

class ChurchPayments
{
public:
    static constexpr int DEFAULT_OFFERING_BP_COST = 5;

    // Pays the prayer price for one BP; false, changing nothing, when the gold is short.
    static bool Pray(Gameplay::Session& run);
    // Pays the BP for one threat level less; false, changing nothing, when the BP is short or
    // there is no threat left to lower.
    static bool Offer(Gameplay::Session& run, int bpCost);
    // A price as its label shows it: "-" and the amount.
    static std::string PriceText(int price);
};

} // namespace Vesk::UI
