#pragma once

// The game's named input actions and their bindings, read from a JSON file in
// the resource store (by default "Input/InputActions"):
//
//   { "actions": [
//       { "name": "Click", "type": "Button",
//         "bindings": [ "<Mouse>/leftButton", "<Touchscreen>/primaryTouch/press" ] },
//       { "name": "Navigate", "type": "Vector2",
//         "bindings": [ "<Gamepad>/leftStick",
//                       { "composite": "2DVector", "up": "<Keyboard>/w", "down": "<Keyboard>/s",
//                         "left": "<Keyboard>/a", "right": "<Keyboard>/d" } ] } ] }
//
// Types are "Button", "Float", "Vector2" and "PassThrough". A file that cannot
// be read gives an error line and the built-in set; a bad action or binding
// gives a warning line and is skipped.

#include "engine/input/InputAction.hpp"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
}

namespace engine::input {

class InputActionSet
{
public:
    static constexpr std::string_view DEFAULT_PATH = "Input/InputActions";

    InputActionSet() = default;
    InputActionSet(InputActionSet&&) noexcept = default;
    InputActionSet& operator=(InputActionSet&&) noexcept = default;

    // Reads the set from the resource store; the built-in set (with an error line) when it cannot.
    static InputActionSet Load(const Resources& resources, std::string_view path = DEFAULT_PATH);
    // Reads a set from parsed JSON; nothing when the document has no "actions" list.
    static std::unique_ptr<InputActionSet> FromJson(const nlohmann::json& document);
    // The small set used when the file is missing or broken: pointing, clicking and menu navigation.
    static InputActionSet BuiltIn();

    // An action by its exact name, or null.
    InputAction* Find(std::string_view name) const;
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return _actions; }
    InputAction& Add(std::string name, ActionType type);

private:
    std::vector<std::unique_ptr<InputAction>> _actions;
};

} // namespace engine::input
