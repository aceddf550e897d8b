/*
 * Forwards a reward or sin pick to its registered screen, or runs the close action at once without
 * one, so a caller's chain continues either way.
 */
#include "game/Gameplay/Run/RunScreenHooks.hpp"

namespace Vesk::Gameplay {
namespace {

void ContinueNow(const RunScreenHooks::Continue& onClosed)
{
    if (onClosed) {
        onClosed();
    }
}

} // namespace

void RunScreenHooks::ShowReward(Core::RewardType type, int id, const Continue& onClosed) const
{
    if (RewardPanel) {
        // An empty action becomes a no-op, because calling an empty std::function throws.
        RewardPanel(type, id, onClosed ? onClosed : Continue([] {}));
    } else {
        ContinueNow(onClosed);
    }
}

void RunScreenHooks::OpenSinPicker(int sinIndex, const Continue& onClosed) const
{
    if (SinPicker) {
        SinPicker(sinIndex, onClosed ? onClosed : Continue([] {}));
    } else {
        ContinueNow(onClosed);
    }
}

} // namespace Vesk::Gameplay
