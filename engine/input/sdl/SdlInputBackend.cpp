/*
 * Connects SDL's event queue to the engine's input events. Poll drains the queue, and Translate
 * turns each SDL event into engine events, flipping y because SDL counts downwards. Devices are
 * announced with an Added event before their first input, under ids from separate ranges. Scripted
 * input takes the same path: Inject pushes SDL events for the next Poll to translate. Scripted
 * gamepad lines are the exception: they are kept in _padLines and played by Poll on virtual
 * joysticks.
 */
#include "engine/input/sdl/SdlInputBackend.hpp"

#include "engine/core/Log.hpp"

#include <SDL.h>
#include <algorithm>
#include <optional>
#include <utility>

namespace engine::input {
namespace {

// The size of a window in pixels, or of the focused window when the id names none.
std::pair<int, int> WindowSize(Uint32 windowId)
{
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (window == nullptr) {
        window = SDL_GetMouseFocus();
    }
    // Without any window the result is 1 by 1, so callers can still divide by the size.
    int width = 1;
    int height = 1;
    if (window != nullptr) {
        SDL_GetWindowSize(window, &width, &height);
    }
    return {width, height};
}

// The id ranges must not overlap, since an id alone tells the devices apart: touch devices count
// up from 100, and a gamepad with instance id 3 becomes 1003.
constexpr int KEYBOARD_ID = 1;
constexpr int MOUSE_ID = 2;
constexpr int FIRST_TOUCH_ID = 100;
// Gamepads take their joystick instance id above this.
constexpr int GAMEPAD_ID_BASE = 1000;
constexpr float AXIS_RANGE = 32767.0f;
// The touch device that scripted taps come from.
constexpr SDL_TouchID SCRIPT_TOUCH_ID = 0x5C417;

// Holds the keys outside the runs that KeyFromScancode computes. Both zeros are here because SDL
// places 0 after 9, not before 1.
constexpr std::pair<SDL_Scancode, Key> OTHER_KEYS[] = {
    {SDL_SCANCODE_0, Key::Digit0},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_GRAVE, Key::Backquote},
    {SDL_SCANCODE_MINUS, Key::Minus},
    {SDL_SCANCODE_EQUALS, Key::Equals},
    {SDL_SCANCODE_LEFTBRACKET, Key::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, Key::RightBracket},
    {SDL_SCANCODE_BACKSLASH, Key::Backslash},
    {SDL_SCANCODE_SEMICOLON, Key::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, Key::Quote},
    {SDL_SCANCODE_COMMA, Key::Comma},
    {SDL_SCANCODE_PERIOD, Key::Period},
    {SDL_SCANCODE_SLASH, Key::Slash},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftCtrl},
    {SDL_SCANCODE_RCTRL, Key::RightCtrl},
    {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RALT, Key::RightAlt},
    {SDL_SCANCODE_LGUI, Key::LeftMeta},
    {SDL_SCANCODE_RGUI, Key::RightMeta},
    {SDL_SCANCODE_CAPSLOCK, Key::CapsLock},
    {SDL_SCANCODE_UP, Key::UpArrow},
    {SDL_SCANCODE_DOWN, Key::DownArrow},
    {SDL_SCANCODE_LEFT, Key::LeftArrow},
    {SDL_SCANCODE_RIGHT, Key::RightArrow},
    {SDL_SCANCODE_INSERT, Key::Insert},
    {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_PAGEUP, Key::PageUp},
    {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
    {SDL_SCANCODE_PRINTSCREEN, Key::PrintScreen},
    {SDL_SCANCODE_SCROLLLOCK, Key::ScrollLock},
    {SDL_SCANCODE_PAUSE, Key::Pause},
    {SDL_SCANCODE_NUMLOCKCLEAR, Key::NumLock},
    {SDL_SCANCODE_KP_0, Key::Numpad0},
    {SDL_SCANCODE_KP_DIVIDE, Key::NumpadDivide},
    {SDL_SCANCODE_KP_MULTIPLY, Key::NumpadMultiply},
    {SDL_SCANCODE_KP_MINUS, Key::NumpadMinus},
    {SDL_SCANCODE_KP_PLUS, Key::NumpadPlus},
    {SDL_SCANCODE_KP_ENTER, Key::NumpadEnter},
    {SDL_SCANCODE_KP_PERIOD, Key::NumpadPeriod},
    {SDL_SCANCODE_APPLICATION, Key::ContextMenu},
};

// Letters, 1 to 9, F1 to F12 and keypad 1 to 9 are mapped by their distance from the start of the
// run: SDL_SCANCODE_C is two after A, so it gives the key two after Key::A. This needs the Key
// enumerators of each run to be consecutive and in the same order. Anything else is looked up in
// OTHER_KEYS, and a scancode found nowhere, such as F13, gives no key.
std::optional<Key> KeyFromScancode(SDL_Scancode code)
{
    const auto offset = [](SDL_Scancode from, Key first, SDL_Scancode c) {
        return static_cast<Key>(static_cast<int>(first) + (static_cast<int>(c) - static_cast<int>(from)));
    };
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        return offset(SDL_SCANCODE_A, Key::A, code);
    }
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        return offset(SDL_SCANCODE_1, Key::Digit1, code);
    }
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
        return offset(SDL_SCANCODE_F1, Key::F1, code);
    }
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9) {
        return offset(SDL_SCANCODE_KP_1, Key::Numpad1, code);
    }
    for (const auto& [scancode, key] : OTHER_KEYS) {
        if (scancode == code) {
            return key;
        }
    }
    return std::nullopt;
}

// Buttons beyond these five give no value, and Translate then drops their events. SdlMouseButton
// searches this mapping for the reverse direction, so a new button must also lie within its loop.
std::optional<MouseButton> MouseButtonFromSdl(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    case SDL_BUTTON_X1:
        return MouseButton::Back;
    case SDL_BUTTON_X2:
        return MouseButton::Forward;
    default:
        return std::nullopt;
    }
}

// Goes by place on the pad: SDL's A is the bottom face button whatever its label, given the hint
// set in the constructor. ApplyPadLines uses the same mapping backwards, so two SDL buttons with
// one result would both be pressed by a script.
std::optional<GamepadButton> GamepadButtonFromSdl(Uint8 button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return GamepadButton::South;
    case SDL_CONTROLLER_BUTTON_B:
        return GamepadButton::East;
    case SDL_CONTROLLER_BUTTON_X:
        return GamepadButton::West;
    case SDL_CONTROLLER_BUTTON_Y:
        return GamepadButton::North;
    case SDL_CONTROLLER_BUTTON_BACK:
        return GamepadButton::Select;
    case SDL_CONTROLLER_BUTTON_START:
        return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return GamepadButton::LeftStickPress;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return GamepadButton::RightStickPress;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return GamepadButton::DpadRight;
    default:
        return std::nullopt;
    }
}

std::optional<GamepadAxis> GamepadAxisFromSdl(Uint8 axis)
{
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
        return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        return GamepadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        return GamepadAxis::RightTrigger;
    default:
        return std::nullopt;
    }
}

// Types not listed, including unknown ones, count as Generic, so every pad gets a family.
GamepadFamily FamilyFromType(SDL_GameControllerType type)
{
    switch (type) {
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5:
        return GamepadFamily::PlayStation;
    case SDL_CONTROLLER_TYPE_XBOX360:
    case SDL_CONTROLLER_TYPE_XBOXONE:
        return GamepadFamily::Xbox;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
        return GamepadFamily::Switch;
    default:
        return GamepadFamily::Generic;
    }
}

// Takes a USB vendor id; one that is not listed gives an empty manufacturer.
std::string ManufacturerFromVendor(Uint16 vendor)
{
    switch (vendor) {
    case 0x054C:
        return "Sony Interactive Entertainment";
    case 0x045E:
        return "Microsoft";
    case 0x057E:
        return "Nintendo";
    default:
        return {};
    }
}

// Finds the reverse mapping by trying every scancode on KeyFromScancode, so there is no second
// table to keep in step. A key without a scancode gives SDL_SCANCODE_UNKNOWN, which Translate
// ignores when the event comes back.
SDL_Scancode ScancodeFromKey(Key key)
{
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        if (KeyFromScancode(static_cast<SDL_Scancode>(code)) == key) {
            return static_cast<SDL_Scancode>(code);
        }
    }
    return SDL_SCANCODE_UNKNOWN;
}

Uint8 SdlMouseButton(MouseButton button)
{
    // Covers SDL's button numbers from left to X2, which are consecutive. A button without a match
    // falls back to the left one.
    for (Uint8 code = SDL_BUTTON_LEFT; code <= SDL_BUTTON_X2; ++code) {
        if (MouseButtonFromSdl(code) == button) {
            return code;
        }
    }
    return SDL_BUTTON_LEFT;
}

// The window scripted input goes to: the focused one, else the first.
SDL_Window* ScriptWindow()
{
    if (SDL_Window* focused = SDL_GetKeyboardFocus()) {
        return focused;
    }
    // SDL numbers windows from 1. The lookup gives null when that window does not exist, so
    // callers have to handle null.
    return SDL_GetMouseFocus() != nullptr ? SDL_GetMouseFocus() : SDL_GetWindowFromID(1);
}

Uint32 ScriptWindowId()
{
    SDL_Window* window = ScriptWindow();
    // 0 names no window, which makes WindowSize try the window under the mouse.
    return window != nullptr ? SDL_GetWindowID(window) : 0;
}

// A screen position (y up) in SDL's window pixels (y down).
std::pair<int, int> WindowPixels(Vector2 position)
{
    // In a window 720 high, (100, 700) becomes (100, 20). Fractions are cut off.
    const float height = static_cast<float>(WindowSize(ScriptWindowId()).second);
    return {static_cast<int>(position.x), static_cast<int>(height - position.y)};
}

void Push(SDL_Event& event)
{
    // SDL copies the event into its queue, so callers may pass a local. Only a negative result is
    // an error; 0 means that an event filter dropped it.
    if (SDL_PushEvent(&event) < 0) {
        Log::Warning("A scripted input could not be queued: " + std::string(SDL_GetError()));
    }
}

// Pushes the text in pieces that fit SDL's text event, never splitting a character.
void PushText(std::string_view text)
{
    // One byte stays free for the terminating zero that readers of the event's text rely on.
    constexpr std::size_t room = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;
    while (!text.empty()) {
        std::size_t size = std::min(text.size(), room);
        // In UTF-8, bytes of the form 10xxxxxx continue a character, so the cut moves back until
        // it stands before a first byte. With room for 31 bytes and a three-byte character
        // starting at index 30, text[31] is a continuation byte, so 30 bytes are sent and the
        // character opens the next piece.
        while (size < text.size() && size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) {
            --size;
        }
        // Zeroing the event also supplies the terminator, as copy below does not write one.
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = ScriptWindowId();
        text.copy(event.text.text, size);
        Push(event);
        text.remove_prefix(size);
    }
}

// Building a std::string from a null pointer is undefined, and SDL's name functions may return
// null.
std::string TextOrEmpty(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

} // namespace

SdlInputBackend::SdlInputBackend()
{
    // Face buttons by position, so that "south" is the bottom button on every pad.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    // On failure _ready stays false, which turns Poll and the destructor into no-ops.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error("SDL input could not start: " + TextOrEmpty(SDL_GetError()));
        return;
    }
    _ready = true;
}

SdlInputBackend::~SdlInputBackend()
{
    if (!_ready) {
        return;
    }
    // The handles belong to the subsystem, so they are closed before it is shut down. A virtual
    // pad that could not be made is stored as null and skipped.
    for (const auto& [id, controller] : _controllers) {
        SDL_GameControllerClose(controller);
    }
    for (const auto& [index, joystick] : _virtualPads) {
        if (joystick != nullptr) {
            SDL_JoystickClose(joystick);
        }
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

// The order matters: devices are announced first, then missing virtual pads are attached, then the
// queue is drained. Only after that are the scripted pad lines applied, because the drain is what
// opens a new pad as a controller. The second drain picks up the changes those lines caused, so
// they arrive in the same call.
void SdlInputBackend::Poll(std::vector<InputEvent>& events)
{
    if (!_ready) {
        return;
    }
    if (!_announced) {
        // SDL has no keyboard or mouse arrival events; one of each is assumed.
        _announced = true;
        // SDL starts with text input on; it stays off until an input field asks for it.
        SDL_StopTextInput();
        events.push_back(InputEvent::Added(KEYBOARD_ID, {DeviceKind::Keyboard, "Keyboard", "", "", "SDL"}));
        events.push_back(InputEvent::Added(MOUSE_ID, {DeviceKind::Mouse, "Mouse", "", "", "SDL"}));
        // A touch device that SDL does not list yet is announced later, by its first finger event.
        for (int i = 0; i < SDL_GetNumTouchDevices(); ++i) {
            TouchDeviceId(SDL_GetTouchDevice(i), events);
        }
    }
    for (const ScriptedInput& line : _padLines) {
        VirtualPad(line.Pad); // a new pad's arrival comes in this drain, before its input
    }
    Drain(events);
    if (!_padLines.empty()) {
        ApplyPadLines();
        Drain(events);
    }
}

void SdlInputBackend::Drain(std::vector<InputEvent>& events)
{
    SDL_Event event;
    // SDL_PollEvent also pumps the system's events and updates the joysticks, which is how state
    // set on a virtual pad turns into events here.
    while (SDL_PollEvent(&event) != 0) {
        Translate(event, events);
    }
}

// Appends zero or more engine events for one SDL event. Keys, buttons and axes without an engine
// counterpart add nothing, and a finger on a new touch device adds the device's arrival as well.
void SdlInputBackend::Translate(const SDL_Event& event, std::vector<InputEvent>& events)
{
    switch (event.type) {
    case SDL_QUIT:
        events.push_back(InputEvent::Quit());
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat is skipped, so a held key gives one press; repeated characters still arrive
        // as text events.
        if (event.key.repeat == 0) {
            if (const auto key = KeyFromScancode(event.key.keysym.scancode)) {
                events.push_back(InputEvent::KeyChanged(KEYBOARD_ID, *key, event.type == SDL_KEYDOWN));
            }
        }
        break;
    case SDL_TEXTINPUT:
        events.push_back(InputEvent::TextTyped(KEYBOARD_ID, event.text.text));
        break;
    case SDL_MOUSEMOTION:
        // SDL also reports touches as mouse events under this id. They are dropped here and below,
        // or a finger would act as both a touch and a mouse.
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            // Screen positions grow upwards from the bottom-left corner; SDL's grow downwards.
            const float height = static_cast<float>(WindowSize(event.motion.windowID).second);
            // In a window 720 high, SDL's y of 20 becomes 700, and a move of 5 downwards becomes a
            // delta of -5.
            events.push_back(InputEvent::PointerMoved(
                MOUSE_ID, {static_cast<float>(event.motion.x), height - static_cast<float>(event.motion.y)},
                {static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel)}));
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID) {
            if (const auto button = MouseButtonFromSdl(event.button.button)) {
                events.push_back(
                    InputEvent::MouseButtonChanged(MOUSE_ID, *button, event.type == SDL_MOUSEBUTTONDOWN));
            }
        }
        break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID) {
            // With a flipped wheel direction SDL reports the opposite sign, and this turns it
            // back.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            events.push_back(
                InputEvent::Scrolled(MOUSE_ID, Vector2{event.wheel.preciseX, event.wheel.preciseY} * flip));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        TranslateTouch(event, events);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // For an arrival, which is a device index that can change as pads come and go; for a
        // removal below it is the instance id. The two methods therefore take different numbers.
        OpenController(event.cdevice.which, events);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        CloseController(event.cdevice.which, events);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const auto button = GamepadButtonFromSdl(event.cbutton.button)) {
            events.push_back(InputEvent::GamepadButtonChanged(GAMEPAD_ID_BASE + event.cbutton.which, *button,
                                                              event.type == SDL_CONTROLLERBUTTONDOWN));
        }
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (const auto axis = GamepadAxisFromSdl(event.caxis.axis)) {
            // SDL's axes run from -32768 to 32767, so the lowest value divides to slightly below
            // -1 and needs the clamp.
            float value = std::clamp(static_cast<float>(event.caxis.value) / AXIS_RANGE, -1.0f, 1.0f);
            // SDL's stick y grows downwards; ours grows upwards.
            if (*axis == GamepadAxis::LeftY || *axis == GamepadAxis::RightY) {
                value = -value;
            }
            events.push_back(
                InputEvent::GamepadAxisChanged(GAMEPAD_ID_BASE + event.caxis.which, *axis, value));
        }
        break;
    default:
        break;
    }
}

void SdlInputBackend::TranslateTouch(const SDL_Event& event, std::vector<InputEvent>& events)
{
    // Comes first because it may append the device's arrival, which has to precede the touch.
    const int deviceId = TouchDeviceId(event.tfinger.touchId, events);
    const auto [width, height] = WindowSize(event.tfinger.windowID);
    // SDL gives finger positions as fractions of the window: (0.25, 0.25) in a window of 1280 by
    // 720 becomes (320, 540).
    const Vector2 position{event.tfinger.x * static_cast<float>(width),
                           (1.0f - event.tfinger.y) * static_cast<float>(height)};
    const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                             : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
    events.push_back(
        InputEvent::TouchChanged(deviceId, static_cast<int>(event.tfinger.fingerId), phase, position));
}

// Looks up the engine id of an SDL touch device and, the first time, assigns one and appends the
// arrival. Ids follow the size of the map, so erasing entries would let a later device receive an
// id already in use.
int SdlInputBackend::TouchDeviceId(std::int64_t touchId, std::vector<InputEvent>& events)
{
    if (const auto found = _touchDevices.find(touchId); found != _touchDevices.end()) {
        return found->second;
    }
    const int id = FIRST_TOUCH_ID + static_cast<int>(_touchDevices.size());
    _touchDevices[touchId] = id;
    std::string name = "Touchscreen";
    // Names can only be asked for by index, hence the search. The scripted touch device is not in
    // SDL's list and keeps the default name.
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i) {
        if (SDL_GetTouchDevice(i) == touchId && SDL_GetTouchName(i) != nullptr) {
            name = SDL_GetTouchName(i);
        }
    }
    events.push_back(InputEvent::Added(id, {DeviceKind::Touchscreen, name, name, "", "SDL"}));
    return id;
}

void SdlInputBackend::OpenController(int joystickIndex, std::vector<InputEvent>& events)
{
    SDL_GameController* controller = SDL_GameControllerOpen(joystickIndex);
    if (controller == nullptr) {
        Log::Warning("A gamepad could not be opened: " + TextOrEmpty(SDL_GetError()));
        return;
    }
    // The instance id stays the same while the pad is connected, and button, axis and removal
    // events carry it, so it is the key here.
    const int instanceId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (_controllers.contains(instanceId)) {
        // SDL counts how often a controller is opened. This gives back the extra reference and
        // leaves the stored handle open.
        SDL_GameControllerClose(controller); // a pad already open, reported again
        return;
    }
    _controllers[instanceId] = controller;
    DeviceDescription description;
    description.Kind = DeviceKind::Gamepad;
    description.DisplayName = TextOrEmpty(SDL_GameControllerName(controller));
    description.Product = description.DisplayName;
    description.Manufacturer = ManufacturerFromVendor(SDL_GameControllerGetVendor(controller));
    description.Interface = "SDL";
    // This call wants the device index, not the instance id.
    description.Family = FamilyFromType(SDL_GameControllerTypeForIndex(joystickIndex));
    events.push_back(InputEvent::Added(GAMEPAD_ID_BASE + instanceId, std::move(description)));
}

void SdlInputBackend::CloseController(int instanceId, std::vector<InputEvent>& events)
{
    const auto found = _controllers.find(instanceId);
    // A pad that failed to open was never announced, so its removal is not reported either.
    if (found == _controllers.end()) {
        return;
    }
    SDL_GameControllerClose(found->second);
    _controllers.erase(found);
    events.push_back(InputEvent::Removed(GAMEPAD_ID_BASE + instanceId));
}

void SdlInputBackend::WarpPointer(Vector2 position)
{
    SDL_Window* window = SDL_GetMouseFocus();
    // Flips y as Translate does, in the other direction: y 700 in a window 720 high is SDL's 20.
    const int height = window != nullptr ? WindowSize(SDL_GetWindowID(window)).second : 0;
    SDL_WarpMouseInWindow(window, static_cast<int>(position.x), height - static_cast<int>(position.y));
}

void SdlInputBackend::SetCursorVisible(bool visible)
{
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlInputBackend::SetCursorLockMode(CursorLockMode mode)
{
    // Each mode turns on at most one of the two settings and turns the other off, so changing from
    // Locked to Confined needs no step between. The grab applies to the window that has mouse
    // focus at the time of the call; without one it is left as it was.
    SDL_SetRelativeMouseMode(mode == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
    if (SDL_Window* window = SDL_GetMouseFocus()) {
        SDL_SetWindowGrab(window, mode == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
    }
}

// Takes lasting effect only after the first Poll, which switches text input off.
void SdlInputBackend::SetTextInputActive(bool active)
{
    if (active) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

// Builds the SDL events that a real device would cause, undoing the conversions of Translate so
// that the engine receives the scripted values. Nothing reaches the engine before the next Poll.
void SdlInputBackend::Inject(const ScriptedInput& input)
{
    // Fields left at zero matter too: a repeat of 0 gets a key past the auto-repeat check, and a
    // which of 0 is not the touch mouse id.
    SDL_Event event{};
    switch (input.Type) {
    case ScriptedInputType::KeyDown:
    case ScriptedInputType::KeyUp: {
        const bool down = input.Type == ScriptedInputType::KeyDown;
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = ScriptWindowId();
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = ScancodeFromKey(static_cast<Key>(input.Code));
        // Translate reads only the scancode; the symbol is for other readers of SDL's queue.
        event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
        Push(event);
        break;
    }
    case ScriptedInputType::Text:
        PushText(input.Text);
        break;
    case ScriptedInputType::MouseMove:
    case ScriptedInputType::Click:
    case ScriptedInputType::MouseButtonDown:
    case ScriptedInputType::MouseButtonUp: {
        if (input.Type == ScriptedInputType::MouseMove || input.HasPosition) {
            const auto [x, y] = WindowPixels(input.Position);
            // The old position must be read before it is replaced below. Going from (100, 700) to
            // (110, 690) in a window 720 high gives SDL a relative move of (10, 10), which
            // Translate turns into (10, -10).
            const auto [lastX, lastY] = WindowPixels(_scriptedPointer);
            _scriptedPointer = input.Position;
            event.type = SDL_MOUSEMOTION;
            event.motion.windowID = ScriptWindowId();
            event.motion.x = x;
            event.motion.y = y;
            event.motion.xrel = x - lastX;
            event.motion.yrel = y - lastY;
            Push(event);
        }
        if (input.Type != ScriptedInputType::MouseMove) {
            // Without a position of its own, a button event happens where the scripted pointer was
            // last put.
            const auto [x, y] = WindowPixels(_scriptedPointer);
            // A Click sends both events, press first; the other two types skip the one that is not
            // theirs.
            for (const bool down : {true, false}) {
                if ((down && input.Type == ScriptedInputType::MouseButtonUp) ||
                    (!down && input.Type == ScriptedInputType::MouseButtonDown)) {
                    continue;
                }
                SDL_Event button{};
                button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                button.button.windowID = ScriptWindowId();
                button.button.button = SdlMouseButton(static_cast<MouseButton>(input.Code));
                button.button.state = down ? SDL_PRESSED : SDL_RELEASED;
                button.button.clicks = 1;
                button.button.x = x;
                button.button.y = y;
                Push(button);
            }
        }
        break;
    }
    case ScriptedInputType::Touch: {
        // The inverse of TranslateTouch: y 540 in a window 720 high becomes 0.25. Both events
        // carry finger id 0, so the release ends the touch that the press began.
        const auto [width, height] = WindowSize(ScriptWindowId());
        for (const bool down : {true, false}) {
            SDL_Event finger{};
            finger.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
            finger.tfinger.touchId = SCRIPT_TOUCH_ID;
            finger.tfinger.windowID = ScriptWindowId();
            finger.tfinger.x = input.Position.x / static_cast<float>(width);
            finger.tfinger.y = 1.0f - input.Position.y / static_cast<float>(height);
            finger.tfinger.pressure = down ? 1.0f : 0.0f;
            Push(finger);
        }
        break;
    }
    case ScriptedInputType::Wheel:
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = ScriptWindowId();
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        // The whole-number field loses fractions, so 0.5 becomes 0; Translate reads preciseY,
        // which keeps them.
        event.wheel.y = static_cast<Sint32>(input.Value);
        event.wheel.preciseY = input.Value;
        Push(event);
        break;
    case ScriptedInputType::PadButtonDown:
    case ScriptedInputType::PadButtonUp:
    case ScriptedInputType::PadAxis:
        // Pad input is state set on a joystick, not an event to push, so it waits until Poll has
        // made sure that the pad exists.
        _padLines.push_back(input);
        break;
    case ScriptedInputType::Screenshot:
    case ScriptedInputType::State:
        break;
    }
}

// Gives the joystick for a script's pad number, attaching it on first use. A failure is stored as
// null, so it is logged once and not tried again.
SDL_Joystick* SdlInputBackend::VirtualPad(int index)
{
    const auto [found, added] = _virtualPads.try_emplace(index, nullptr);
    if (added) {
        // The axis and button counts are those of SDL's controller enumerations, so ApplyPadLines
        // can use controller numbers as joystick indexes.
        const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                     SDL_CONTROLLER_BUTTON_MAX, 0);
        found->second = device >= 0 ? SDL_JoystickOpen(device) : nullptr;
        if (found->second == nullptr) {
            Log::Warning("Scripted gamepad " + std::to_string(index) +
                         " could not be made: " + TextOrEmpty(SDL_GetError()));
        }
    }
    return found->second;
}

void SdlInputBackend::ApplyPadLines()
{
    for (const ScriptedInput& line : _padLines) {
        SDL_Joystick* pad = VirtualPad(line.Pad);
        // Lines for a pad that could not be made are skipped, and the clear at the end discards
        // them with the rest.
        if (pad == nullptr) {
            continue;
        }
        if (line.Type == ScriptedInputType::PadAxis) {
            for (Uint8 axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis) {
                if (GamepadAxisFromSdl(axis) == static_cast<GamepadAxis>(line.Code)) {
                    // Our stick y grows upwards; SDL's grows downwards.
                    const bool stickY = axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY;
                    const float value = stickY ? -line.Value : line.Value;
                    // The product must fit in 16 bits, so the value has to lie between -1 and 1. A
                    // stick y of 0.5 is stored as -16383, which Translate reads back as just under
                    // 0.5.
                    SDL_JoystickSetVirtualAxis(pad, axis, static_cast<Sint16>(value * AXIS_RANGE));
                }
            }
            continue;
        }
        for (Uint8 button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
            if (GamepadButtonFromSdl(button) == static_cast<GamepadButton>(line.Code)) {
                SDL_JoystickSetVirtualButton(pad, button,
                                             line.Type == ScriptedInputType::PadButtonDown ? SDL_PRESSED
                                                                                           : SDL_RELEASED);
            }
        }
    }
    // Without this, the same lines would be applied again by the next Poll.
    _padLines.clear();
}

} // namespace engine::input
