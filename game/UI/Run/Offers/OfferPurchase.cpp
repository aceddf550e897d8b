/*
 * Settles a purchase in two separate steps: TryPay checks the request and takes the price from the
 * run, and Present turns the returned Result into a notification and a sound. TryPay returns at
 * the first check that fails, before any balance is written. Present reads nothing but the Result,
 * so it can also show a refusal that a caller built itself.
 */
#include "game/UI/Run/Offers/OfferPurchase.hpp"

#include "engine/core/Engine.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/Session.hpp"
#include "game/UI/Battle/NotificationManager.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

namespace Vesk::UI {
namespace {

OfferPurchase::Result Refused(std::string key)
{
    return {false, std::move(key), true, false};
}

} // namespace

OfferPurchase::Result OfferPurchase::TryPay(const Request& request, Gameplay::Session& run)
{
    if (!request.SlotAvailable) {
        // An empty key leaves out the notification, but the negative sound still plays.
        return Refused("");
    }
    if (request.Held >= request.Capacity) {
        return Refused(std::string(request.FullKey));
    }
    switch (request.Currency) {
    case OfferCurrency::Gold:
        if (run.Gold.Value() < request.Price) {
            return Refused(NO_GOLD_KEY);
        }
        run.Gold.SetValue(run.Gold.Value() - request.Price);
        break;
    case OfferCurrency::BP:
        if (run.CurrentBP.Value() < request.Price) {
            return Refused(NO_BP_KEY);
        }
        run.CurrentBP.SetValue(run.CurrentBP.Value() - request.Price);
        break;
    case OfferCurrency::MaxLP:
        // Max LP is never paid down to 0.
        if (request.Price >= run.MaxLP) {
            return Refused(NO_LP_KEY);
        }
        run.SetupMaxLP(-request.Price);
        break;
    case OfferCurrency::Free:
        break;
    case OfferCurrency::None:
        // Built by hand because Refused would switch the sound on.
        return {false, "", false, false};
    }
    return {true, "", true, true};
}

void OfferPurchase::Present(const Result& result)
{
    if (!result.NotificationKey.empty() && engine::Engine::HasCurrent()) {
        if (auto* notices = engine::Engine::Current().FindObjectOfType<NotificationManager>()) {
            notices->SetupNotification(VeskLocalizeManager::Localize(result.NotificationKey));
        }
    }
    if (result.PlaySound) {
        if (auto* data = Core::GameData::Instance()) {
            data->PlayUISFX(result.Positive);
        }
    }
}

} // namespace Vesk::UI
