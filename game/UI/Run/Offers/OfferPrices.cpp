/*
 * Computes the reroll price as the base cost less a discount for the permanent level read from the
 * save, with a missing save manager counting as level 0.
 */
#include "game/UI/Run/Offers/OfferPrices.hpp"

#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/GameData.hpp"

#include <algorithm>

namespace Vesk::UI {

int OfferPrices::ReRoll(int reRollCost, int permanentLevel)
{
    // A base of 60 at level 3 costs 60 - 5 * 3 = 45.
    return reRollCost - REROLL_DISCOUNT_PER_LEVEL * std::clamp(permanentLevel, 0, MAX_REROLL_LEVEL);
}

int OfferPrices::CurrentReRoll(const Core::GameData& data)
{
    const auto* save = Common::VeskSaveManager::Instance();
    return ReRoll(data.ReRollCost, save != nullptr ? save->GetInt(PERMANENT_REROLL_KEY, 0) : 0);
}

} // namespace Vesk::UI
