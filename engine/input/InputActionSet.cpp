/*
 * Builds input actions from JSON and finds them by name. Load fetches a document and hands it to
 * FromJson, which passes each entry of the "actions" list to ReadAction; that helper checks the
 * entry, adds the action, then fills in its bindings. A binding that does not parse is skipped
 * alone, and an entry without a name or a known type is skipped whole. An unreadable document, or
 * one without the list, sends Load to the built-in JSON, which runs through the same parsing.
 */
#include "engine/input/InputActionSet.hpp"

#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"

#include <nlohmann/json.hpp>
#include <optional>

namespace engine::input {
namespace {

constexpr std::string_view BUILT_IN = R"({ "actions": [
    { "name": "Point", "type": "PassThrough",
      "bindings": [ "<Mouse>/position", "<Touchscreen>/primaryTouch/position" ] },
    { "name": "Click", "type": "Button",
      "bindings": [ "<Mouse>/leftButton", "<Touchscreen>/primaryTouch/press" ] },
    { "name": "Navigate", "type": "Vector2",
      "bindings": [ "<Gamepad>/leftStick", "<Gamepad>/dpad",
                    { "composite": "2DVector", "up": "<Keyboard>/upArrow", "down": "<Keyboard>/downArrow",
                      "left": "<Keyboard>/leftArrow", "right": "<Keyboard>/rightArrow" } ] },
    { "name": "Submit", "type": "Button", "bindings": [ "<Keyboard>/enter", "<Gamepad>/buttonSouth" ] },
    { "name": "Cancel", "type": "Button", "bindings": [ "<Keyboard>/escape", "<Gamepad>/buttonEast" ] },
    { "name": "ScrollWheel", "type": "Vector2", "bindings": [ "<Mouse>/scroll" ] }
] })";

// The match is exact and case-sensitive, so "button" gives no type and ReadAction skips the
// action.
std::optional<ActionType> ParseType(std::string_view text)
{
    if (text == "Button") {
        return ActionType::Button;
    }
    if (text == "Float") {
        return ActionType::Float;
    }
    if (text == "Vector2") {
        return ActionType::Vector2;
    }
    if (text == "PassThrough") {
        return ActionType::PassThrough;
    }
    return std::nullopt;
}

std::optional<BindingPath> ParsePath(const nlohmann::json& value)
{
    return value.is_string() ? BindingPath::Parse(value.get<std::string>()) : std::nullopt;
}

// A plain entry is taken as one control path; an object must be a "2DVector" composite.
std::optional<InputBinding> ParseBinding(const nlohmann::json& entry)
{
    if (!entry.is_object()) {
        const auto path = ParsePath(entry);
        return path ? std::optional(InputBinding::Single(*path)) : std::nullopt;
    }
    if (entry.value("composite", std::string()) != "2DVector") {
        return std::nullopt;
    }
    std::array<BindingPath, 4> parts;
    // This order must match the up, down, left, right order of InputBinding::Parts, since the
    // index is shared.
    const char* names[] = {"up", "down", "left", "right"};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto path = entry.contains(names[i]) ? ParsePath(entry[names[i]]) : std::nullopt;
        // One missing or bad direction rejects the whole composite, so a binding never has only
        // some of its four parts.
        if (!path) {
            return std::nullopt;
        }
        parts[i] = *path;
    }
    return InputBinding::Composite(std::move(parts));
}

void ReadAction(InputActionSet& set, const nlohmann::json& entry, std::size_t index)
{
    // Counted from 1 for the log, so index 0 reads as "#1".
    const std::string label = "Input action #" + std::to_string(index + 1);
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
        entry["name"].get<std::string>().empty()) {
        Log::Warning(label + " has no name; skipped");
        return;
    }
    const std::string name = entry["name"].get<std::string>();
    // An entry without a "type" becomes a Button action.
    const std::string typeText = entry.value("type", std::string("Button"));
    const auto type = ParseType(typeText);
    if (!type) {
        Log::Warning("Input action \"" + name + "\" has the unknown type \"" + typeText + "\"; skipped");
        return;
    }
    // Checked before Add, which does not look for duplicates itself.
    if (set.Find(name) != nullptr) {
        Log::Warning("Input action \"" + name + "\" is listed twice; the first one is kept");
        return;
    }
    // The action joins the set before its bindings are read, so it stays findable even if none of
    // them is usable. A missing "bindings" key counts as an empty list and gives no warning; a
    // value of another kind does.
    InputAction& action = set.Add(name, *type);
    const nlohmann::json bindings = entry.value("bindings", nlohmann::json::array());
    if (!bindings.is_array()) {
        Log::Warning("Input action \"" + name + "\" has no binding list");
        return;
    }
    for (const nlohmann::json& binding : bindings) {
        if (auto parsed = ParseBinding(binding)) {
            action.AddBinding(std::move(*parsed));
        } else {
            Log::Warning("Input action \"" + name + "\": binding " + binding.dump() +
                         " is not a control path; skipped");
        }
    }
}

} // namespace

InputActionSet InputActionSet::Load(const Resources& resources, std::string_view path)
{
    if (const auto document = resources.LoadJson(path)) {
        // An empty "actions" list still yields a set, so it gives a set with no actions and not
        // the built-in one.
        if (auto set = FromJson(*document)) {
            return std::move(*set);
        }
    }
    Log::Error("Input bindings \"" + std::string(path) + "\" could not be read; using the built-in bindings");
    return BuiltIn();
}

std::unique_ptr<InputActionSet> InputActionSet::FromJson(const nlohmann::json& document)
{
    if (!document.is_object() || !document.contains("actions") || !document["actions"].is_array()) {
        return nullptr;
    }
    auto set = std::make_unique<InputActionSet>();
    const nlohmann::json& actions = document["actions"];
    for (std::size_t i = 0; i < actions.size(); ++i) {
        ReadAction(*set, actions[i], i);
    }
    return set;
}

// The parse result is dereferenced unchecked, so BUILT_IN must stay valid JSON with a top-level
// "actions" array.
InputActionSet InputActionSet::BuiltIn()
{
    return std::move(*FromJson(nlohmann::json::parse(BUILT_IN)));
}

InputAction* InputActionSet::Find(std::string_view name) const
{
    for (const auto& action : _actions) {
        if (action->Name() == name) {
            return action.get();
        }
    }
    return nullptr;
}

// Each action has its own heap allocation, so the returned reference stays valid when the vector
// grows or the set is moved.
InputAction& InputActionSet::Add(std::string name, ActionType type)
{
    _actions.push_back(std::make_unique<InputAction>(std::move(name), type));
    return *_actions.back();
}

} // namespace engine::input
