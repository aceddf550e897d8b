#pragma once

// The run's main character in its selected skin; refreshed when enabled and whenever the
// run says its main character changed.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/events/Subscription.hpp"

namespace engine::ui {
class Image;
}

namespace Vesk::UI {

class MCPortaitDetection final : public engine::Component
{
public:
    engine::Ref<engine::ui::Image> _mcProfile;

    // Shows the run deck's portrait, or hides the image without a valid main unit.
    void UpdateProfileImage();

protected:
    void OnEnable() override;
    void OnDisable() override { _mainCharacterChanged.Reset(); }

private:
    engine::Subscription _mainCharacterChanged;
};

} // namespace Vesk::UI
