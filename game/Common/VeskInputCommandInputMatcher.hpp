#pragma once

// Whether a named shortcut command of a scene category was pressed this frame,
// read from the button-icon database: each device family's input of the command
// (or a chord of two) is tested on the mouse, the keyboard and every gamepad
// under its own family. Answers are cached for the whole process, misses too.

#include "game/Common/VeskInputButtonIconDatabase.hpp"

#include "engine/events/Subscription.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace engine::input {
class InputSystem;
class Gamepad;
class InputControl;
class InputDevice;
} // namespace engine::input

namespace Vesk::Common {

class VeskInputCommandInputMatcher
{
public:
    // Accepts or refuses a device; an empty filter accepts every device.
    using DeviceFilter = std::function<bool(const engine::input::InputDevice&)>;

    static bool WasCommandPressedThisFrame(VeskInputIconSceneCategory category, std::string_view commandId,
                                           const DeviceFilter& isDeviceAllowed = {});
    static bool WasWorldMapCommandPressedThisFrame(std::string_view commandId, const DeviceFilter& isDeviceAllowed = {});
    static bool WasBattleCommandPressedThisFrame(std::string_view commandId, const DeviceFilter& isDeviceAllowed = {});
    static std::optional<VeskInputIconCommand> ResolveCommand(const VeskInputButtonIconDatabase& database,
                                                      VeskInputIconSceneCategory category, std::string_view commandId);
    static bool WasIconSetPressedThisFrame(const VeskInputButtonIconDatabase& database, const VeskInputIconSet& icons,
                                           const DeviceFilter& isDeviceAllowed);
    static bool WasDeviceMappingPressed(const VeskInputButtonIconDatabase& database, const VeskInputIconSet& icons,
                                        VeskInputIconDevice iconDevice, engine::input::InputDevice* inputDevice,
                                        const DeviceFilter& isDeviceAllowed);
    // The chord flag, first and second input ids of a device family in the set.
    static std::tuple<bool, std::string, std::string> GetInputIds(const VeskInputIconSet& icons,
                                                                  VeskInputIconDevice iconDevice);
    static std::optional<std::string> TryGetBindingPath(const VeskInputButtonIconDatabase& database,
                                                        VeskInputIconDevice iconDevice, std::string_view inputId);
    static VeskInputIconDevice ResolveGamepadIconDevice(engine::input::Gamepad& gamepad);
    static bool WasBindingPressedThisFrame(engine::input::InputDevice& device, std::string_view bindingPath);
    static bool IsBindingPressed(engine::input::InputDevice& device, std::string_view bindingPath);
    // The mouse wheel's vertical turn for a scroll path (":up" keeps only turns up, ":down" only down).
    static std::optional<float> TryReadScroll(engine::input::InputDevice& device, std::string_view bindingPath);
    static engine::input::InputControl* TryGetButtonControl(engine::input::InputDevice& device,
                                                            std::string_view bindingPath);
    // The control's path on its device: after the first ">/", cut before the first colon.
    static std::string GetControlPath(std::string_view bindingPath);
    // How often the database was searched for a command (misses are searched once).
    static int CommandLookups() { return _commandLookups; }
    // Forgets every cached answer (test reset).
    static void ResetCaches();

private:
    static void EnsureDeviceChangeHook();

    static inline std::map<std::pair<VeskInputIconSceneCategory, std::string>, std::optional<VeskInputIconCommand>,
                           std::less<>>
        _commandCache;
    static inline std::map<std::pair<VeskInputIconDevice, std::string>, std::optional<std::string>, std::less<>>
        _bindingPathCache;
    static inline std::map<std::pair<int, std::string>, engine::input::InputControl*, std::less<>> _buttonControlCache;
    // The input system whose device changes empty the control cache.
    static inline const engine::input::InputSystem* _hookedInputSystem = nullptr;
    static inline engine::Subscription _deviceChangeHook;
    static inline int _commandLookups = 0;
};

} // namespace Vesk::Common
