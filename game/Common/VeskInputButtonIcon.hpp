#pragma once

// Shows the glyph of one shortcut command in a UI text: the mapper's text for the
// device kind in use, written when enabled and whenever the kind changes.

#include "game/Common/VeskInputButtonIconMapper.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/events/Subscription.hpp"
#include "engine/ui/Text.hpp"

#include <string>

namespace Vesk::Common {

class VeskInputButtonIcon final : public engine::Component
{
public:
    engine::Ref<engine::ui::Text> iconText;
    VeskInputIconSceneCategory inputIconCategory = VeskInputIconSceneCategory::TitleScreen;
    std::string inputCommandId;
    bool overrideDefaultIconMapping = false;
    std::string mouseAndKeyboardIconString;
    std::string gamepadPSIconString;
    std::string gamepadSwitchIconString;
    std::string gamepadXBoxOrUnknowIconString;
    VeskInputIconSet overrideIcons;

    // Glyphs are shown on this platform, so icon components stay.
    static bool ShouldDestroyOnThisPlatform() { return false; }
    void TryRegisterDeviceChange();
    void OnDeviceTypeChange();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _isRegistered = false;
    std::string _lastIconText;
    engine::Subscription _deviceTypeChange;
};

} // namespace Vesk::Common
