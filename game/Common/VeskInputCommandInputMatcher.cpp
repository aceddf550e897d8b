/*
 * Answers whether a shortcut command was triggered in the current frame. The command id is
 * resolved to an icon set, the set gives input ids for a device family, each id gives a binding
 * path, and the path is finally read as a wheel turn or as a control on the actual device.
 * Commands, paths and controls are cached in static maps shared by all callers, with no locking.
 * The control cache holds raw pointers, so it is tied to the current input system and trimmed
 * whenever a device changes.
 */
#include "game/Common/VeskInputCommandInputMatcher.hpp"

#include "game/Common/VeskInputManager.hpp"

#include "engine/input/Gamepad.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/input/Mouse.hpp"

#include <algorithm>

namespace Vesk::Common {

using engine::input::InputDevice;

bool VeskInputCommandInputMatcher::WasCommandPressedThisFrame(VeskInputIconSceneCategory category,
                                                              std::string_view commandId,
                                                              const DeviceFilter& isDeviceAllowed)
{
    // Without a database the answer is false and nothing is cached, so a later call can still
    // succeed once the database loads.
    const VeskInputButtonIconDatabase* database = VeskInputButtonIconDatabase::Default();
    if (database == nullptr) {
        return false;
    }
    const auto command = ResolveCommand(*database, category, commandId);
    return command && WasIconSetPressedThisFrame(*database, command->icons, isDeviceAllowed);
}

bool VeskInputCommandInputMatcher::WasWorldMapCommandPressedThisFrame(std::string_view commandId,
                                                                      const DeviceFilter& isDeviceAllowed)
{
    return WasCommandPressedThisFrame(VeskInputIconSceneCategory::WorldMap, commandId, isDeviceAllowed);
}

bool VeskInputCommandInputMatcher::WasBattleCommandPressedThisFrame(std::string_view commandId,
                                                                    const DeviceFilter& isDeviceAllowed)
{
    return WasCommandPressedThisFrame(VeskInputIconSceneCategory::Battle, commandId, isDeviceAllowed);
}

std::optional<VeskInputIconCommand> VeskInputCommandInputMatcher::ResolveCommand(
    const VeskInputButtonIconDatabase& database, VeskInputIconSceneCategory category, std::string_view commandId)
{
    // The database is not part of the key: the first answer for a category and id stands until
    // ResetCaches, even if another database is passed in.
    const std::pair<VeskInputIconSceneCategory, std::string> key{category, std::string(commandId)};
    if (const auto cached = _commandCache.find(key); cached != _commandCache.end()) {
        return cached->second;
    }
    ++_commandLookups;
    const VeskInputIconCommand* found = database.TryGetCommand(category, commandId);
    // The command is copied into the cache, so the entry does not depend on the database staying
    // alive. An unknown id is stored as an empty optional, which the lookup above returns without
    // searching again.
    return _commandCache[key] = found != nullptr ? std::optional(*found) : std::nullopt;
}

bool VeskInputCommandInputMatcher::WasIconSetPressedThisFrame(const VeskInputButtonIconDatabase& database,
                                                              const VeskInputIconSet& icons,
                                                              const DeviceFilter& isDeviceAllowed)
{
    engine::input::InputSystem* input = engine::input::InputSystem::Find();
    if (input == nullptr) {
        return false;
    }
    // The first device that matches ends the search, so the filter may not be asked about the
    // remaining ones.
    if (WasDeviceMappingPressed(database, icons, VeskInputIconDevice::Mouse, input->CurrentMouse(),
                                isDeviceAllowed) ||
        WasDeviceMappingPressed(database, icons, VeskInputIconDevice::Keyboard, input->CurrentKeyboard(),
                                isDeviceAllowed)) {
        return true;
    }
    // Each pad is tested under its own family, so with two different pads connected the same
    // command can be read from different input ids.
    return std::ranges::any_of(input->Gamepads(), [&](engine::input::Gamepad* pad) {
        return WasDeviceMappingPressed(database, icons, ResolveGamepadIconDevice(*pad), pad, isDeviceAllowed);
    });
}

bool VeskInputCommandInputMatcher::WasDeviceMappingPressed(const VeskInputButtonIconDatabase& database,
                                                           const VeskInputIconSet& icons,
                                                           VeskInputIconDevice iconDevice, InputDevice* inputDevice,
                                                           const DeviceFilter& isDeviceAllowed)
{
    // An absent mouse or keyboard arrives here as null and simply does not match; the filter is
    // called only when it holds a function.
    if (inputDevice == nullptr || (isDeviceAllowed && !isDeviceAllowed(*inputDevice))) {
        return false;
    }
    const auto [chord, firstId, secondId] = GetInputIds(icons, iconDevice);
    // An id that is blank or has no usable path ends the test here, so a chord without its first
    // input never matches.
    const auto first = TryGetBindingPath(database, iconDevice, firstId);
    if (!first) {
        return false;
    }
    if (!chord) {
        return WasBindingPressedThisFrame(*inputDevice, *first);
    }
    // A chord counts whichever of its two inputs goes down last.
    const auto second = TryGetBindingPath(database, iconDevice, secondId);
    // Both inputs must be down on this one device, so a chord cannot be split between keyboard and
    // mouse. If the first is held from frame 10 and the second goes down in frame 12, the chord
    // matches in frame 12 but not in 13, where both are held and neither is new.
    if (!second || !IsBindingPressed(*inputDevice, *first) || !IsBindingPressed(*inputDevice, *second)) {
        return false;
    }
    return WasBindingPressedThisFrame(*inputDevice, *first) || WasBindingPressedThisFrame(*inputDevice, *second);
}

std::tuple<bool, std::string, std::string> VeskInputCommandInputMatcher::GetInputIds(const VeskInputIconSet& icons,
                                                                                     VeskInputIconDevice iconDevice)
{
    switch (iconDevice) {
    case VeskInputIconDevice::Mouse:
        return {icons.mouseUseDoubleInput, icons.mouseInputId, icons.mouseSecondInputId};
    case VeskInputIconDevice::Keyboard:
        return {icons.keyboardUseDoubleInput, icons.keyboardInputId, icons.keyboardSecondInputId};
    case VeskInputIconDevice::Xbox:
        return {icons.xboxUseDoubleInput, icons.xboxInputId, icons.xboxSecondInputId};
    case VeskInputIconDevice::PlayStation:
        return {icons.playStationUseDoubleInput, icons.playStationInputId, icons.playStationSecondInputId};
    case VeskInputIconDevice::NintendoSwitch:
        return {icons.nintendoSwitchUseDoubleInput, icons.nintendoSwitchInputId, icons.nintendoSwitchSecondInputId};
    case VeskInputIconDevice::GenericGamepad:
        return {icons.genericGamepadUseDoubleInput, icons.genericGamepadInputId, icons.genericGamepadSecondInputId};
    }
    // Reached only for a value outside the listed families; the empty ids find no option, so such
    // a device never matches.
    return {false, {}, {}};
}

// As with commands, misses are cached and the database is not part of the key. A path of only
// spaces or tabs is treated as missing, so callers never get a blank one.
std::optional<std::string> VeskInputCommandInputMatcher::TryGetBindingPath(const VeskInputButtonIconDatabase& database,
                                                                           VeskInputIconDevice iconDevice,
                                                                           std::string_view inputId)
{
    const std::pair<VeskInputIconDevice, std::string> key{iconDevice, std::string(inputId)};
    if (const auto cached = _bindingPathCache.find(key); cached != _bindingPathCache.end()) {
        return cached->second;
    }
    const VeskInputIconOption* option = database.TryGetInputOption(iconDevice, inputId);
    const bool usable =
        option != nullptr && option->inputBindingPath.find_first_not_of(" \t") != std::string::npos;
    return _bindingPathCache[key] = usable ? std::optional(option->inputBindingPath) : std::nullopt;
}

// The family chosen here decides which ids of the set are read. The generic setting overrides the
// pad's real type, and a pad of unknown type is read as Xbox, matching the glyph the icon mapper
// shows for it.
VeskInputIconDevice VeskInputCommandInputMatcher::ResolveGamepadIconDevice(engine::input::Gamepad& gamepad)
{
    VeskInputManager* manager = VeskInputManager::Instance();
    if (manager == nullptr) {
        return VeskInputIconDevice::Xbox;
    }
    if (manager->ShouldUseGenericGamepadIcons()) {
        return VeskInputIconDevice::GenericGamepad;
    }
    switch (manager->GetDeviceType(&gamepad)) {
    case VeskInputDeviceType::Gamepad_PS:
        return VeskInputIconDevice::PlayStation;
    case VeskInputDeviceType::Gamepad_Switch:
        return VeskInputIconDevice::NintendoSwitch;
    default:
        return VeskInputIconDevice::Xbox;
    }
}

// An empty result means the path is not a wheel path and the caller should look for a button; zero
// means it is one, but the wheel did not turn that way. With a turn of -1, ":down" gives -1, ":up"
// gives 0 and a path with neither ending gives -1.
std::optional<float> VeskInputCommandInputMatcher::TryReadScroll(InputDevice& device, std::string_view bindingPath)
{
    if (device.Kind() != engine::input::DeviceKind::Mouse || bindingPath.find("/scroll") == std::string_view::npos) {
        return std::nullopt;
    }
    // The cast relies on the device kind tested above.
    const float scroll = static_cast<engine::input::Mouse&>(device).Scroll().y;
    if (bindingPath.ends_with(":up")) {
        return std::max(scroll, 0.0f);
    }
    if (bindingPath.ends_with(":down")) {
        return std::min(scroll, 0.0f);
    }
    return scroll;
}

bool VeskInputCommandInputMatcher::WasBindingPressedThisFrame(InputDevice& device, std::string_view bindingPath)
{
    if (const auto scroll = TryReadScroll(device, bindingPath)) {
        return *scroll != 0.0f;
    }
    const engine::input::InputControl* control = TryGetButtonControl(device, bindingPath);
    return control != nullptr && control->WasPressedThisFrame();
}

bool VeskInputCommandInputMatcher::IsBindingPressed(InputDevice& device, std::string_view bindingPath)
{
    // A wheel has no held state, so a turn counts as held for the frame in which it is read. This
    // lets a mouse button and a wheel turn form a chord.
    if (const auto scroll = TryReadScroll(device, bindingPath)) {
        return *scroll != 0.0f;
    }
    const engine::input::InputControl* control = TryGetButtonControl(device, bindingPath);
    return control != nullptr && control->IsPressed();
}

engine::input::InputControl* VeskInputCommandInputMatcher::TryGetButtonControl(InputDevice& device,
                                                                             std::string_view bindingPath)
{
    // Must run before the cache is read, since the stored pointers may belong to an earlier input
    // system.
    EnsureDeviceChangeHook();
    // The device id keeps two pads apart that use the same binding path.
    const std::pair<int, std::string> key{device.Id(), std::string(bindingPath)};
    if (const auto cached = _buttonControlCache.find(key); cached != _buttonControlCache.end()) {
        return cached->second;
    }
    const std::string controlPath = GetControlPath(bindingPath);
    engine::input::InputControl* control = controlPath.empty() ? nullptr : device.FindControl(controlPath);
    // The keyboard's combined shift control is used when the path "shift" finds nothing by name.
    if (control == nullptr && device.Kind() == engine::input::DeviceKind::Keyboard && controlPath == "shift") {
        control = &static_cast<engine::input::Keyboard&>(device).Shift();
    }
    // A control that was not found is cached as null too, and is looked up again only after its
    // device changes or the cache is cleared.
    return _buttonControlCache[key] = control;
}

std::string VeskInputCommandInputMatcher::GetControlPath(std::string_view bindingPath)
{
    if (bindingPath.find_first_not_of(" \t") == std::string_view::npos) {
        return {};
    }
    // "<Keyboard>/leftCtrl:hold" has ">/" at 9, so 11 characters are dropped and the cut at the
    // colon leaves "leftCtrl". Without a colon the rest is kept whole.
    if (const std::size_t device = bindingPath.find(">/"); device != std::string_view::npos) {
        bindingPath.remove_prefix(device + 2);
    }
    return std::string(bindingPath.substr(0, bindingPath.find(':')));
}

void VeskInputCommandInputMatcher::EnsureDeviceChangeHook()
{
    engine::input::InputSystem* input = engine::input::InputSystem::Find();
    if (input == _hookedInputSystem) {
        return;
    }
    // Controls of another input system's devices are not ours to keep.
    _buttonControlCache.clear();
    _hookedInputSystem = input;
    // The kind of change is ignored: whatever happened to the device, its entries go and the next
    // read finds its controls afresh. Entries of other devices stay.
    _deviceChangeHook = input != nullptr ? input->DeviceChanged.Subscribe([](InputDevice& device, auto) {
        std::erase_if(_buttonControlCache, [&](const auto& entry) { return entry.first.first == device.Id(); });
    })
                                         : engine::Subscription();
}

void VeskInputCommandInputMatcher::ResetCaches()
{
    _commandCache.clear();
    _bindingPathCache.clear();
    _buttonControlCache.clear();
    // Cleared together with the subscription: if the old pointer stayed, EnsureDeviceChangeHook
    // would see the same input system, return early and never subscribe again.
    _hookedInputSystem = nullptr;
    _deviceChangeHook = engine::Subscription();
    _commandLookups = 0;
}

} // namespace Vesk::Common
