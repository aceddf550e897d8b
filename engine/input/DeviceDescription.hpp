#pragma once

// What a backend knows about a device when it is added: its kind, names and,
// for a gamepad, the controller family.

#include <string>

namespace engine::input {

enum class DeviceKind
{
    Keyboard,
    Mouse,
    Touchscreen,
    Gamepad
};

enum class GamepadFamily
{
    Generic,
    PlayStation,
    Xbox,
    Switch
};

struct DeviceDescription
{
    DeviceKind Kind = DeviceKind::Keyboard;
    std::string DisplayName;
    std::string Product;
    std::string Manufacturer;
    // How the device is attached ("SDL", "Null").
    std::string Interface;
    GamepadFamily Family = GamepadFamily::Generic;
};

} // namespace engine::input
