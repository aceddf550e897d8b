/*
 * Both trades check every condition before they write to the run, so a refused one leaves it
 * untouched.
 */
#include "game/UI/Run/Church/ChurchPayments.hpp"

#include "game/Gameplay/Session.hpp"

namespace Vesk::UI {

bool ChurchPayments::Pray(Gameplay::Session& run)
{
    const int price = run.ReturnBPPurchaseCost();
    if (run.Gold.Value() < price) {
        return false;
    }
    run.Gold.SetValue(run.Gold.Value() - price);
    run.CurrentBP.SetValue(run.CurrentBP.Value() + 1);
    // Counted after the price was read, so this prayer is charged at the old price.
    run.BPPurchasedTime += 1;
    return true;
}

bool ChurchPayments::Offer(Gameplay::Session& run, int bpCost)
{
    // With a cost of 5, a run with 5 BP and threat 1 ends at 0 and 0; a second offering is
    // refused.
    if (run.CurrentBP.Value() < bpCost || run.ThreatLevel.Value() <= 0) {
        return false;
    }
    run.CurrentBP.SetValue(run.CurrentBP.Value() - bpCost);
    run.ThreatLevel.SetValue(run.ThreatLevel.Value() - 1);
    return true;
}

std::string ChurchPayments::PriceText(int price)
{
    std::string text = "-";
    text += std::to_string(price);
    return text;
}

} // namespace Vesk::UI
