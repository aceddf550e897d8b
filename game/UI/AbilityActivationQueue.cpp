/*
 * Picks a pop-up for an activated ability, fills it and shows it. The colours are worked out
 * first, because they are part of the test for a repeat; a repeat leaves the cursor where it is.
 */
#include "game/UI/AbilityActivationQueue.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "game/Gameplay/FactionColors.hpp"
#include "game/UI/Battle/NotiAbilityActivation.hpp"
#include "game/VFX/AutoDeactivate.hpp"

#include <algorithm>

namespace Vesk::UI {

void AbilityActivationQueue::AbilityActivated(Gameplay::UnitType faction, const std::string& charImage,
                                              const std::string& abiDesc, bool isSin)
{
    const engine::Color frame = Gameplay::FactionColors::Of(faction);
    const engine::Color portrait = isSin ? SinNotificationColor : engine::Color::White();
    if (IsShowing(abiDesc, frame, portrait)) {
        return;
    }
    if (NotiAbilityActivations.empty()) {
        engine::Log::Warning("AbilityActivationQueue: no pop-up to show \"" + abiDesc + "\"");
        return;
    }
    // The remainder keeps the index valid even if the list has become shorter. With three pop-ups,
    // index 2 moves the cursor back to 0.
    const auto index = static_cast<std::size_t>(_currentIndex) % NotiAbilityActivations.size();
    _currentIndex = static_cast<int>((index + 1) % NotiAbilityActivations.size());
    // The cursor has already moved on, so a pop-up that is gone costs one message and does not
    // block the next.
    NotiAbilityActivation* popup = NotiAbilityActivations[index].Get();
    if (popup == nullptr) {
        engine::Log::Warning("AbilityActivationQueue: pop-up " + std::to_string(index) + " is gone; \"" +
                             abiDesc + "\" is not shown");
        return;
    }
    popup->Setup(frame, charImage, abiDesc, portrait);
    VFX::AutoDeactivate::Show(popup->GetGameObject());
}

bool AbilityActivationQueue::IsShowing(const std::string& abiDesc, const engine::Color& frame,
                                       const engine::Color& portrait) const
{
    return std::any_of(NotiAbilityActivations.begin(), NotiAbilityActivations.end(), [&](const auto& entry) {
        const NotiAbilityActivation* popup = entry.Get();
        // Colours are compared approximately, as exact equality of floats could miss a repeat.
        return popup != nullptr && popup->IsShown() && popup->ShownDescription() == abiDesc &&
               popup->ShownFrameColor().Approximately(frame) && popup->ShownPortraitColor().Approximately(portrait);
    });
}

} // namespace Vesk::UI
