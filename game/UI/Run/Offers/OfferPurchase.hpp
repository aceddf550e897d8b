#pragma once

// The purchase order of the recruit screen and the shelves: the slot must be unsold, the
// squad or bag must have room, then the price is checked and paid. The caller adds what
// was bought (which saves the run) and shows the outcome with Present.

#include "game/UI/Run/Offers/OfferCurrency.hpp"

#include <string>
#include <string_view>

namespace Vesk::Gameplay {
class Session;
}

namespace Vesk::UI {

class OfferPurchase
{
public:
    static constexpr const char* NO_GOLD_KEY = "Notification_NoGold";
    static constexpr const char* NO_BP_KEY = "Notification_NoBP";
    static constexpr const char* NO_LP_KEY = "Notification_NoLP";

    struct Request
    {
        bool SlotAvailable = false;
        // Units in the squad or items in the bag, and how many it holds.
        int Held = 0;
        int Capacity = 0;
        // Shown when the squad or bag is full: a string-table key.
        std::string_view FullKey;
        OfferCurrency Currency = OfferCurrency::Gold;
        int Price = 0;
    };

    struct Result
    {
        bool Bought = false;
        // The notification to show; empty for none.
        std::string NotificationKey;
        // A refusal of a kind that buys nothing stays silent.
        bool PlaySound = true;
        bool Positive = false;
    };

    // Checks in order and pays on success; a refusal changes nothing.
    static Result TryPay(const Request& request, Gameplay::Session& run);
    // The notification through the scene's notification manager and the interface sound.
    static void Present(const Result& result);
};

} // namespace Vesk::UI
