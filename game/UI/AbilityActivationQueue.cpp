#include "game/UI/AbilityActivationQueue.hpp"

#include "game/Gameplay/FactionColors.hpp"

#include <algorithm>

namespace Vesk::UI {

void AbilityActivationQueue::AbilityActivated(Gameplay::UnitType faction, const std::string& charImage,
                                              const std::string& abiDesc, bool isSin)
{
    const engine::Color frame = Gameplay::FactionColors::Of(faction);
    const engine::Color portrait = isSin ? SinColor : engine::Color{};
    const bool shown = std::any_of(_slots.begin(), _slots.end(), [&](const Slot& slot) {
        return slot.Visible && slot.Text == abiDesc && slot.FrameColor == frame &&
               slot.PortraitColor == portrait;
    });
    if (shown) {
        return;
    }
    _slots[static_cast<std::size_t>(_currentIndex)] = {frame, portrait, charImage, abiDesc, true};
    _currentIndex = (_currentIndex + 1) % static_cast<int>(_slots.size());
}

} // namespace Vesk::UI
