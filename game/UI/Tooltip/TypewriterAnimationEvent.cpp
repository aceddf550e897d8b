/*
 * Forwards an index to the matching typewriter's disappearing effect; a bad index or an empty slot
 * only logs a warning.
 */
#include "game/UI/Tooltip/TypewriterAnimationEvent.hpp"

#include "engine/core/Log.hpp"
#include "engine/ui/Typewriter.hpp"

#include <string>

namespace Vesk::UI {

void TypewriterAnimationEvent::StartDisappearing(int index)
{
    // The sign is tested first because the index is cast to an unsigned type below.
    if (index < 0 || index >= static_cast<int>(typewriters.size())) {
        engine::Log::Warning("Invalid Typewriter index: " + std::to_string(index));
        return;
    }
    engine::ui::Typewriter* typewriter = typewriters[static_cast<std::size_t>(index)].Get();
    if (typewriter == nullptr) {
        engine::Log::Warning("Typewriter at index " + std::to_string(index) + " is missing");
        return;
    }
    typewriter->StartDisappearing();
}

} // namespace Vesk::UI
