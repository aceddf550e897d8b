/*
 * Plays a reroll as one timed sequence over callbacks supplied by the caller, and can be cut short
 * by Settle. _pending tells whether a reroll is still unfinished, and _applied keeps ApplyOffers
 * to one call whether the sequence or Settle gets there first. Both endings clear _pending before
 * they call Finish.
 */
#include "game/UI/Run/Offers/OfferReroll.hpp"

#include "engine/core/Component.hpp"

namespace Vesk::UI {
namespace {

void Call(const std::function<void()>& step)
{
    if (step) {
        step();
    }
}

} // namespace

void OfferReroll::Start(engine::Component& owner, Steps steps)
{
    // An earlier reroll must end with its own callbacks, so this comes before _steps is replaced.
    Settle();
    _steps = std::move(steps);
    _pending = true;
    _applied = false;
    _handle = owner.StartSequence(Run());
}

void OfferReroll::Settle()
{
    if (!_pending) {
        return;
    }
    // Stopped first, or the sequence could go on to reveal cards and call Finish a second time.
    _handle.Stop();
    ApplyOnce();
    _pending = false;
    Call(_steps.Finish);
}

void OfferReroll::ApplyOnce()
{
    if (!_applied) {
        _applied = true;
        Call(_steps.ApplyOffers);
    }
}

engine::Sequence OfferReroll::Run()
{
    for (int slot = 0; slot < _steps.SlotCount; ++slot) {
        if (_steps.HideCard) {
            _steps.HideCard(slot);
        }
        co_await engine::WaitSeconds(CARD_INTERVAL, engine::Clock::Unscaled);
    }
    Call(_steps.OnHidden);
    co_await engine::WaitSeconds(_steps.WaitAfterHide, engine::Clock::Unscaled);
    ApplyOnce();
    co_await engine::WaitSeconds(WAIT_BEFORE_REVEAL, engine::Clock::Unscaled);
    for (int slot = 0; slot < _steps.SlotCount; ++slot) {
        if (_steps.IsUnsold && !_steps.IsUnsold(slot)) {
            // A sold slot costs no wait: three unsold cards out of four take 3 * 0.2 = 0.6 s.
            continue;
        }
        if (_steps.RevealCard) {
            _steps.RevealCard(slot);
        }
        co_await engine::WaitSeconds(CARD_INTERVAL, engine::Clock::Unscaled);
    }
    co_await engine::WaitSeconds(WAIT_AFTER_REVEAL, engine::Clock::Unscaled);
    _pending = false;
    Call(_steps.Finish);
}

} // namespace Vesk::UI
