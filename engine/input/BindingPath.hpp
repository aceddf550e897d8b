#pragma once

// A binding path names a control on a kind of device: "<Keyboard>/space",
// "<Mouse>/scroll/y", "<Gamepad>/leftStick/up", "<Touchscreen>/primaryTouch/press".
// An optional suffix after a
// colon (":up", ":down") is kept apart for callers that read wheel directions.

#include "engine/input/DeviceDescription.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace engine::input {

class InputDevice;

struct BindingPath
{
    // The device part between the angle brackets ("Keyboard").
    std::string Layout;
    // The control's path on the device ("space").
    std::string Control;
    // The text after the colon, without it ("up"); empty when there is none.
    std::string Suffix;

    // Nothing when the text is not of the form "<Layout>/control[:suffix]" or names an unknown layout.
    static std::optional<BindingPath> Parse(std::string_view text);
    // The control part of a path: the text after the first ">/" (all of it without one), cut at the first
    // colon.
    static std::string ControlPathOf(std::string_view text);

    // True when the device is of the kind this path names.
    bool Matches(const InputDevice& device) const;
    std::string ToString() const;
};

} // namespace engine::input
