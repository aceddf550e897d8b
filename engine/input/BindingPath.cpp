#include "engine/input/BindingPath.hpp"

#include "engine/input/InputDevice.hpp"

namespace engine::input {
namespace {

bool IsKnownLayout(std::string_view layout)
{
    return layout == "Keyboard" || layout == "Mouse" || layout == "Touchscreen" || layout == "Gamepad";
}

} // namespace

std::optional<BindingPath> BindingPath::Parse(std::string_view text)
{
    if (!text.starts_with('<')) {
        return std::nullopt;
    }
    const std::size_t close = text.find(">/");
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    BindingPath path;
    path.Layout = std::string(text.substr(1, close - 1));
    std::string_view rest = text.substr(close + 2);
    if (const std::size_t colon = rest.find(':'); colon != std::string_view::npos) {
        path.Suffix = std::string(rest.substr(colon + 1));
        rest = rest.substr(0, colon);
    }
    path.Control = std::string(rest);
    if (!IsKnownLayout(path.Layout) || path.Control.empty()) {
        return std::nullopt;
    }
    return path;
}

std::string BindingPath::ControlPathOf(std::string_view text)
{
    if (const std::size_t close = text.find(">/"); close != std::string_view::npos) {
        text = text.substr(close + 2);
    }
    return std::string(text.substr(0, text.find(':')));
}

bool BindingPath::Matches(const InputDevice& device) const
{
    switch (device.Kind()) {
    case DeviceKind::Keyboard:
        return Layout == "Keyboard";
    case DeviceKind::Mouse:
        return Layout == "Mouse";
    case DeviceKind::Touchscreen:
        return Layout == "Touchscreen";
    case DeviceKind::Gamepad:
        return Layout == "Gamepad";
    }
    return false;
}

std::string BindingPath::ToString() const
{
    return "<" + Layout + ">/" + Control + (Suffix.empty() ? "" : ":" + Suffix);
}

} // namespace engine::input
