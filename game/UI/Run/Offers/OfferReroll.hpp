#pragma once

// The timed look of a reroll. The new offers are paid for and rolled before it starts;
// it only hides the old cards one after another, puts the new offers on them, shows the
// unsold ones one after another and gives the reroll button back. A screen closed
// part-way settles at once, so it reopens with the new offers and its reroll enabled.

#include "engine/sequence/Sequence.hpp"
#include "engine/sequence/SequenceHandle.hpp"

#include <functional>

namespace engine {
class Component;
}

namespace Vesk::UI {

class OfferReroll
{
public:
    static constexpr float CARD_INTERVAL = 0.2f;
    static constexpr float WAIT_BEFORE_REVEAL = 0.3f;
    static constexpr float WAIT_AFTER_REVEAL = 1.0f;

    struct Steps
    {
        int SlotCount = 0;
        // After the last card began to hide, before the new offers go on: 1 s on the recruit
        // screen, 1.2 s on a shelf.
        float WaitAfterHide = 1.0f;
        std::function<void(int slot)> HideCard;
        // Once every card began to hide (the positive sound).
        std::function<void()> OnHidden;
        // Puts the rolled offers on the cards, hidden.
        std::function<void()> ApplyOffers;
        std::function<bool(int slot)> IsUnsold;
        std::function<void(int slot)> RevealCard;
        // The reroll button back on.
        std::function<void()> Finish;
    };

    // Runs the steps as a sequence of the owner, on unscaled time.
    void Start(engine::Component& owner, Steps steps);
    // Ends a reroll part-way: the offers go on the cards and Finish runs; nothing when none runs.
    void Settle();
    bool IsPending() const { return _pending; }

private:
    engine::Sequence Run();
    void ApplyOnce();

    Steps _steps;
    bool _pending = false;
    bool _applied = false;
    engine::SequenceHandle _handle;
};

} // namespace Vesk::UI
