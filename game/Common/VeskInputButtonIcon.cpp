#include "game/Common/VeskInputButtonIcon.hpp"

#include "game/Common/VeskInputManager.hpp"

namespace Vesk::Common {

void VeskInputButtonIcon::OnEnable()
{
    TryRegisterDeviceChange();
    OnDeviceTypeChange();
}

void VeskInputButtonIcon::OnDisable()
{
    _deviceTypeChange = engine::Subscription();
    _isRegistered = false;
}

void VeskInputButtonIcon::TryRegisterDeviceChange()
{
    VeskInputManager* manager = VeskInputManager::Instance();
    if (_isRegistered || manager == nullptr) {
        return;
    }
    _deviceTypeChange = manager->onDeviceTypeChange.Subscribe([this] { OnDeviceTypeChange(); });
    _isRegistered = true;
}

void VeskInputButtonIcon::OnDeviceTypeChange()
{
    const VeskInputIconFallbacks fallbacks{mouseAndKeyboardIconString, gamepadPSIconString, gamepadSwitchIconString,
                                           gamepadXBoxOrUnknowIconString};
    const std::string text = overrideDefaultIconMapping
                                 ? VeskInputButtonIconMapper::GetGamepadIconText(overrideIcons, fallbacks)
                                 : VeskInputButtonIconMapper::GetGamepadIconText(inputIconCategory, inputCommandId,
                                                                                 fallbacks);
    if (iconText.IsAlive() && text != _lastIconText) {
        iconText->SetText(text);
        _lastIconText = text;
    }
}

} // namespace Vesk::Common
