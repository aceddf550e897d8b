#pragma once

// What the two icon components share: the settings of one command's glyph, and
// writing the mapper's text into the text element when enabled and whenever the
// device kind changes.

#include "game/Common/VeskInputButtonIconMapper.hpp"
#include "game/Common/VeskInputManager.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/events/Subscription.hpp"

#include <string>

namespace Vesk::Common {

template <class TextElement>
class VeskInputButtonIconBase : public engine::Component
{
public:
    engine::Ref<TextElement> iconText;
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

    void TryRegisterDeviceChange()
    {
        VeskInputManager* manager = VeskInputManager::Instance();
        if (_isRegistered || manager == nullptr || !MayRegister()) {
            return;
        }
        _deviceTypeChange = manager->onDeviceTypeChange.Subscribe([this] { OnDeviceTypeChange(); });
        _isRegistered = true;
    }

    void OnDeviceTypeChange()
    {
        const VeskInputIconFallbacks fallbacks{mouseAndKeyboardIconString, gamepadPSIconString,
                                               gamepadSwitchIconString, gamepadXBoxOrUnknowIconString};
        const std::string text =
            overrideDefaultIconMapping
                ? VeskInputButtonIconMapper::GetGamepadIconText(overrideIcons, fallbacks)
                : VeskInputButtonIconMapper::GetGamepadIconText(inputIconCategory, inputCommandId, fallbacks);
        if (iconText.IsAlive() && text != _lastIconText) {
            iconText->SetText(text);
            _lastIconText = text;
        }
    }

protected:
    // Whether the component may listen for kind changes now.
    virtual bool MayRegister() const { return true; }

    void OnEnable() override
    {
        TryRegisterDeviceChange();
        OnDeviceTypeChange();
    }

    void OnDisable() override
    {
        _deviceTypeChange = engine::Subscription();
        _isRegistered = false;
    }

private:
    bool _isRegistered = false;
    std::string _lastIconText;
    engine::Subscription _deviceTypeChange;
};

} // namespace Vesk::Common
