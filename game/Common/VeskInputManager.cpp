/*
 * Turns raw device activity into one current device kind and keeps the cursor and UI selection in
 * step with it. Input arrives two ways, through performed actions subscribed to in Awake and
 * through the poll in Update, and both end in RegisterDeviceInput. That method filters the input,
 * then updates the keyboard navigation flag and last the device kind, which raises
 * onDeviceTypeChange. Cursor changes pass through a suppression counter, so callers can freeze
 * them for a while and have the state reapplied at the end.
 */
#include "game/Common/VeskInputManager.hpp"

#include "game/Common/VeskUISelection.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/InputSystem.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <typeindex>

namespace Vesk::Common {
namespace {

using engine::input::DeviceKind;
using engine::input::InputDevice;

// Entries must be lower case, because they are searched for in the lower-cased text from
// NormalisedName.
constexpr std::array<std::string_view, 5> PLAYSTATION_WORDS = {"dualsense", "dualshock", "playstation", "ps4",
                                                               "ps5"};
constexpr std::array<std::string_view, 4> SWITCH_WORDS = {"switch", "nintendo", "joy-con", "joycon"};

template <std::size_t N>
bool ContainsAny(const std::string& text, const std::array<std::string_view, N>& words)
{
    return std::ranges::any_of(words, [&](std::string_view word) { return text.find(word) != std::string::npos; });
}

// Every name the device goes by, joined by spaces and lower-cased.
std::string NormalisedName(const InputDevice& device)
{
    const auto& description = device.Description();
    std::string name = description.DisplayName + " " + device.GetName() + " " + description.Product + " " +
                       description.Manufacturer + " " + description.Interface;
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// Movement is compared squared, so the 0.01 threshold becomes 0.0001 and no square root is needed.
// Scrolling of any size counts, while a button counts only in the frame it goes down, so holding
// one does not keep claiming the mouse as the device in use.
bool MouseHasInputThisFrame(const engine::input::Mouse& mouse)
{
    using engine::input::MouseButton;
    constexpr float threshold = VeskInputManager::MouseMoveDeviceSwitchThreshold;
    if (mouse.Delta().SqrLength() > threshold * threshold || mouse.Scroll().SqrLength() > 0.0f) {
        return true;
    }
    return std::ranges::any_of(
        std::array{MouseButton::Left, MouseButton::Right, MouseButton::Middle, MouseButton::Forward,
                   MouseButton::Back},
        [&](MouseButton button) { return mouse.Button(button).WasPressedThisFrame(); });
}

bool KeyboardWentDownThisFrame(const engine::input::Keyboard& keyboard)
{
    return keyboard.AnyButtonPressedThisFrame();
}

} // namespace

VeskInputManager* VeskInputManager::Instance()
{
    if (!engine::Engine::HasCurrent()) {
        return nullptr;
    }
    // The cast relies on Awake storing a VeskInputManager in the slot keyed by this same type.
    return static_cast<VeskInputManager*>(
        engine::Engine::Current().SingletonSlot(typeid(VeskInputManager)).Get());
}

void VeskInputManager::Awake()
{
    engine::Ref<engine::Component>& slot = engine::Engine::Current().SingletonSlot(typeid(VeskInputManager));
    if (slot.IsAlive() && slot.Get() != this) {
        engine::Destroy(*this); // the component only: its object may carry other scene parts
        return;
    }
    // The slot is claimed before anything is subscribed, and a duplicate has already returned by
    // here, so it never adds a second set of handlers.
    slot = engine::Ref<engine::Component>(this);
    engine::Engine::Current().DontDestroyOnLoad(GetGameObject());
    engine::input::InputSystem* input = engine::input::InputSystem::Find();
    if (input == nullptr) {
        return; // without devices every device test is simply false
    }
    ResetDeviceList(*input);
    // The handlers capture this, so their subscriptions are held in a member. The device is
    // registered first, so the multiplayer part runs after the device kind has been settled.
    _subscriptions.push_back(input->ActionPerformed.Subscribe(
        [this](engine::input::InputAction& action, engine::input::InputControl& control) {
            RegisterDeviceInput(&control.Device(), action.Name());
            HandleMultiplayerActionInput(control.Device(), action.Name());
        }));
    // Any change to a device drops its cached kind, and the next GetDeviceType call resolves it
    // afresh.
    _subscriptions.push_back(input->DeviceChanged.Subscribe(
        [this](InputDevice& device, engine::input::DeviceChange) { _deviceTypeCache.erase(device.Id()); }));
    // When there is no input system, the early return above leaves these action pointers null.
    gamepadNavigateInputAction = input->FindAction("Navigate");
    clickSimInputAction = input->FindAction("ClickSimulate");
    deployInputAction = input->FindAction("Deploy");
    cancelInputAction = input->FindAction("CancelOnSelectUnit");
    cancelUnitInputAction = input->FindAction("CancelUnit");
}

void VeskInputManager::ResetDeviceList(engine::input::InputSystem& input)
{
    for (InputDevice* device : input.Devices()) {
        engine::Log::Info("connected device : " + device->DescriptionText());
        input.EnableDevice(*device);
        // The first keyboard and the first mouse in the list win here; ResolveDeviceType later
        // replaces them with whichever one it resolves.
        if (device->Kind() == DeviceKind::Keyboard && !keyboardDevice.IsAlive()) {
            keyboardDevice.Reset(device);
        } else if (device->Kind() == DeviceKind::Mouse && !mouseDevice.IsAlive()) {
            mouseDevice.Reset(device);
        }
    }
}

void VeskInputManager::Update()
{
    // Polling comes first so that battle selection runs with the device kind that this frame's
    // input led to.
    PollLastUsedDevice();
    UpdateGameplaySelection();
}

void VeskInputManager::LateUpdate()
{
    if (!IsCursorUpdateSuppressed()) {
        SyncCursorToCurrentNavigationSelection();
    }
}

void VeskInputManager::PollLastUsedDevice()
{
    engine::input::InputSystem* input = engine::input::InputSystem::Find();
    if (input == nullptr) {
        return;
    }
    // Sticks are sampled at most once every 0.05 seconds. Unscaled time keeps this going when game
    // time is slowed or stopped.
    if (engine::Time::UnscaledTime() >= _nextGamepadAnalogPollTime) {
        _nextGamepadAnalogPollTime = engine::Time::UnscaledTime() + GamepadAnalogPollInterval;
        // Squared to match SqrLength: 0.2 becomes 0.04, so a stick at (0.15, 0.15) gives 0.045 and
        // counts, while (0.15, 0.1) gives 0.0325 and does not.
        constexpr float threshold = GamepadStickDeviceSwitchThreshold * GamepadStickDeviceSwitchThreshold;
        for (engine::input::Gamepad* pad : input->Gamepads()) {
            if (pad->LeftStick().SqrLength() > threshold || pad->RightStick().SqrLength() > threshold) {
                RegisterDeviceInput(pad, "");
                break;
            }
        }
    }
    if (engine::input::Keyboard* keyboard = input->CurrentKeyboard();
        keyboard != nullptr && KeyboardWentDownThisFrame(*keyboard)) {
        // The empty action name means a plain key press selects the keyboard without turning on
        // keyboard navigation, which needs "Navigate".
        RegisterDeviceInput(keyboard, "");
    }
    if (engine::input::Mouse* mouse = input->CurrentMouse(); mouse != nullptr && MouseHasInputThisFrame(*mouse)) {
        if (!SwallowWarpMove()) {
            RegisterDeviceInput(mouse, "Point");
        }
    }
}

void VeskInputManager::RegisterDeviceInput(InputDevice* device, std::string_view actionName)
{
    if (device == nullptr) {
        return;
    }
    // Tested before anything is stored, so input during the bot's turn changes neither the last
    // device nor the current kind.
    if (ShouldIgnoreHumanInputDuringBotTurn()) {
        ClearBlockedPointerUIState(device);
        return;
    }
    const VeskInputDeviceType kind = GetDeviceType(device);
    if (ShouldIgnoreDeviceSwitch(kind, actionName)) {
        return;
    }
    if (ShouldIgnoreInputFromNonCurrentMultiplayerDevice(device)) {
        ClearBlockedPointerUIState(device);
        return;
    }
    _lastInputDevice.Reset(device);
    // This must run before SetCurrentUsedDeviceType, because it compares against the old kind.
    // Going from gamepad to keyboard with "Navigate" only sets the flag here, and the call below
    // raises the event once; in the opposite order both calls would raise it.
    UpdateMouseAndKeyboardNavigationMode(*device, actionName);
    SetCurrentUsedDeviceType(kind);
}

bool VeskInputManager::ShouldIgnoreDeviceSwitch(VeskInputDeviceType kind, std::string_view actionName)
{
    switch (kind) {
    case VeskInputDeviceType::MouseAndKeyboard:
        // The name is tested first because SwallowWarpMove uses up the pending flag, which
        // keyboard input must leave for the pointer movement.
        return actionName == "Point" && SwallowWarpMove();
    case VeskInputDeviceType::Unknow:
        return true;
    default:
        // Scrolling a list with the stick does not count as using the gamepad.
        return actionName == "ScrollWheel";
    }
}

bool VeskInputManager::SwallowWarpMove()
{
    // The warp's movement reaches both the "Point" action and the poll in one frame; both are swallowed.
    if (isPointMoveByGamepadBuffer) {
        isPointMoveByGamepadBuffer = false;
        _warpMoveFrame = engine::Time::FrameCount();
        return true;
    }
    // If the warp arrives in frame 100, the first caller clears the flag and stores 100, the
    // second caller in frame 100 matches here, and frame 101 is treated as real movement again.
    return _warpMoveFrame == engine::Time::FrameCount();
}

void VeskInputManager::UpdateMouseAndKeyboardNavigationMode(InputDevice& device, std::string_view actionName)
{
    const bool pointerKind = currentUsedDeviceType == VeskInputDeviceType::MouseAndKeyboard;
    if (device.Kind() == DeviceKind::Keyboard && actionName == "Navigate") {
        // The old value is kept so that selection and event happen only on the change, not on
        // every repeated "Navigate".
        const bool wasOn = isCurrentMouseAndKeyboardNavigation;
        isCurrentMouseAndKeyboardNavigation = true;
        if (!wasOn && pointerKind) {
            SelectLatestNavigationButton();
            onDeviceTypeChange.Raise();
        }
    } else if (device.Kind() == DeviceKind::Mouse) {
        const bool wasOn = isCurrentMouseAndKeyboardNavigation;
        isCurrentMouseAndKeyboardNavigation = false;
        if (wasOn && pointerKind) {
            VeskUISelection::ClearSelectedObject();
            onDeviceTypeChange.Raise();
        }
    }
}

void VeskInputManager::SetCurrentUsedDeviceType(VeskInputDeviceType kind)
{
    // Gamepad families are separate kinds, so moving from a PlayStation pad to an Xbox pad passes
    // this test and listeners are told.
    if (kind == VeskInputDeviceType::Unknow || kind == currentUsedDeviceType) {
        return;
    }
    currentUsedDeviceType = kind;
    // Listeners see the new kind with the flags as they were.
    onDeviceTypeChange.Raise();
    if (kind == VeskInputDeviceType::MouseAndKeyboard) {
        isCurrentDeviceGamepad = false;
        ShowCursorUnlocked();
        return;
    }
    isCurrentDeviceGamepad = true;
    // Coming back to the keyboard therefore starts in pointer mode, unless the input that brings
    // it back is "Navigate".
    isCurrentMouseAndKeyboardNavigation = false;
    if (isGameplayScene && !isUIActiveInGameplay) {
        ShowCursorUnlocked();
        return;
    }
    // Set before the selection below, which may warp the cursor; without it that movement would
    // count as mouse use and switch the kind straight back.
    isPointMoveByGamepadBuffer = true;
    if (isGameplayScene) {
        SetCursorUnlocked();
    } else {
        ShowCursorUnlocked();
    }
    SelectLatestNavigationButton();
}

VeskInputDeviceType VeskInputManager::GetDeviceType(InputDevice* device)
{
    if (device == nullptr) {
        return VeskInputDeviceType::Unknow;
    }
    // Resolving builds and searches a string, so the result is kept per device id.
    if (const auto cached = _deviceTypeCache.find(device->Id()); cached != _deviceTypeCache.end()) {
        return cached->second;
    }
    const VeskInputDeviceType kind = ResolveDeviceType(*device);
    _deviceTypeCache[device->Id()] = kind;
    return kind;
}

// Besides naming the kind, this records the keyboard or mouse it was given. Because GetDeviceType
// caches, that happens only on a cache miss, not on each input.
VeskInputDeviceType VeskInputManager::ResolveDeviceType(InputDevice& device)
{
    switch (device.Kind()) {
    case DeviceKind::Keyboard:
        keyboardDevice.Reset(&device);
        return VeskInputDeviceType::MouseAndKeyboard;
    case DeviceKind::Mouse:
        mouseDevice.Reset(&device);
        return VeskInputDeviceType::MouseAndKeyboard;
    case DeviceKind::Touchscreen:
        return VeskInputDeviceType::MouseAndKeyboard;
    case DeviceKind::Gamepad:
        break;
    }
    using engine::input::GamepadFamily;
    const std::string name = NormalisedName(device);
    // The order decides mixed cases. PlayStation is tested first, and the Switch words come before
    // the Xbox family, so a pad that reports the Xbox family but has "nintendo" in its name
    // becomes Gamepad_Switch.
    if (device.Description().Family == GamepadFamily::PlayStation || ContainsAny(name, PLAYSTATION_WORDS)) {
        return VeskInputDeviceType::Gamepad_PS;
    }
    if (ContainsAny(name, SWITCH_WORDS)) {
        return VeskInputDeviceType::Gamepad_Switch;
    }
    // Gamepad_Unknow still counts as a gamepad, whereas Unknow makes ShouldIgnoreDeviceSwitch drop
    // the input.
    return device.Description().Family == GamepadFamily::Xbox ? VeskInputDeviceType::Gamepad_XBOX
                                                              : VeskInputDeviceType::Gamepad_Unknow;
}

bool VeskInputManager::IsKeyboardNavigationMode() const
{
    return currentUsedDeviceType == VeskInputDeviceType::MouseAndKeyboard && isCurrentMouseAndKeyboardNavigation;
}

// Not the opposite of IsKeyboardNavigationMode: both are false while a gamepad is in use.
bool VeskInputManager::IsCurrentMousePointerMode() const
{
    return currentUsedDeviceType == VeskInputDeviceType::MouseAndKeyboard && !isCurrentMouseAndKeyboardNavigation;
}

// Raises no event; a caller whose listeners must know raises onDeviceTypeChange itself, as the
// hover path does and the title path does not.
void VeskInputManager::SwitchToPointerMode()
{
    currentUsedDeviceType = VeskInputDeviceType::MouseAndKeyboard;
    isCurrentDeviceGamepad = false;
    isCurrentMouseAndKeyboardNavigation = false;
    ShowCursorUnlocked();
}

void VeskInputManager::SetMousePointerModeFromUIHover()
{
    // Repeated hovering in pointer mode does nothing. Both values are tested because they can
    // disagree, for instance inside a listener that SetCurrentUsedDeviceType calls before it
    // updates isCurrentDeviceGamepad.
    if (!IsCurrentMousePointerMode() || isCurrentDeviceGamepad) {
        SwitchToPointerMode();
        onDeviceTypeChange.Raise();
        VeskUISelection::ClearSelectedObject();
    }
}

void VeskInputManager::SetMouseKeyboardPointerModeForTitle()
{
    SwitchToPointerMode();
    VeskUISelection::ClearSelectionAndMouseHover();
}

bool VeskInputManager::IsMouseAndKeyboardDevice(const InputDevice* device)
{
    // A touchscreen counts as mouse and keyboard here, in line with ResolveDeviceType; null does
    // not.
    return device != nullptr && device->Kind() != DeviceKind::Gamepad;
}

std::string VeskInputManager::GetDeviceDisplayName(const InputDevice* device, std::string_view fallback)
{
    if (device == nullptr) {
        return std::string(fallback);
    }
    return IsMouseAndKeyboardDevice(device) ? "Mouse & Keyboard" : device->DisplayName();
}

void VeskInputManager::SetIsGameplayScene(bool on)
{
    isGameplayScene = on;
    navigationList.clear(); // the remembered selection stays
    isUIActiveInGameplay = false;
    // Entering a gameplay scene leaves the armed state as it was; leaving one disarms it.
    if (!on) {
        _isGamepadGameplayReadyToSelect = false;
    }
    if (on && (isMultiplayerMode || isCurrentDeviceGamepad)) {
        ShowCursorUnlocked();
    }
}

void VeskInputManager::SetIsUIActiveInGameplay(bool on)
{
    isUIActiveInGameplay = on;
    ApplyCursorVisibilityForCurrentState();
}

void VeskInputManager::SetUseGenericGamepadIconsInGameplay(bool on)
{
    useGenericGamepadIconsInGameplay = on;
    // Raised even when the value is unchanged.
    onDeviceTypeChange.Raise();
}

bool VeskInputManager::ShouldUseGenericGamepadIcons() const
{
    return ShouldForceGenericGamepadIconsInGameplay() &&
           currentUsedDeviceType != VeskInputDeviceType::MouseAndKeyboard;
}

bool VeskInputManager::ShouldIgnoreHumanInputDuringBotTurn() const
{
    if (!isGameplayScene) {
        return false;
    }
    const auto* battle = engine::Engine::Current().FindObjectOfType<Gameplay::ViraDuravoGameManager>();
    // A gameplay scene with no battle object, such as one still being set up, does not block
    // input.
    return battle != nullptr && !battle->CanAcceptHumanGameplayInput();
}

bool VeskInputManager::IsBattleAgainstBot() const
{
    const auto* battle = isGameplayScene
                             ? engine::Engine::Current().FindObjectOfType<Gameplay::ViraDuravoGameManager>()
                             : nullptr;
    return battle != nullptr && battle->PlayWithAI;
}

void VeskInputManager::ClearBlockedPointerUIState(InputDevice* device)
{
    if (device == nullptr || device->Kind() != DeviceKind::Mouse) {
        return;
    }
    const auto& left = static_cast<engine::input::Mouse&>(*device).Button(engine::input::MouseButton::Left);
    // The release frame is tested on its own because the button no longer reads as pressed then.
    if (left.WasPressedThisFrame() || left.WasReleasedThisFrame() || left.IsPressed()) {
        VeskUISelection::ClearSelectionAndMouseHover();
    }
}

void VeskInputManager::SetCursorUnlocked() const
{
    if (engine::input::InputSystem* input = engine::input::InputSystem::Find()) {
        input->SetCursorLockMode(engine::input::CursorLockMode::None);
    }
}

void VeskInputManager::ShowCursorUnlocked()
{
    if (IsCursorUpdateSuppressed()) {
        return;
    }
    if (engine::input::InputSystem* input = engine::input::InputSystem::Find()) {
        input->SetCursorVisible(true);
    }
    SetCursorUnlocked();
}

void VeskInputManager::HideCursorLocked()
{
    SetCursorUnlocked();
}

void VeskInputManager::BeginCursorUpdateSuppression()
{
    ++_cursorUpdateSuppressionCount;
    SetCursorUnlocked();
}

void VeskInputManager::EndCursorUpdateSuppression()
{
    // Calls nest: after two Begins, the first End leaves 1 and the cursor stays frozen. The floor
    // at 0 keeps a surplus End from cancelling out the next Begin.
    _cursorUpdateSuppressionCount = std::max(0, _cursorUpdateSuppressionCount - 1);
    if (_cursorUpdateSuppressionCount == 0) {
        // Must follow the decrement, since ShowCursorUnlocked does nothing while suppression is
        // on. The forced sync then catches up with selection changes that LateUpdate skipped.
        ApplyCursorVisibilityForCurrentState();
        ForceSyncCursorToCurrentSelection();
    }
}

void VeskInputManager::ApplyCursorVisibilityForCurrentState()
{
    // This calls the method, not the field isCurrentDeviceGamepad, so with two players the current
    // player's own device decides.
    if (IsCursorUpdateSuppressed() || (IsCurrentDeviceGamepad() && isGameplayScene && isUIActiveInGameplay)) {
        HideCursorLocked();
    } else {
        ShowCursorUnlocked();
    }
}

engine::Vector2 VeskInputManager::GetMousePos() const
{
    const engine::input::InputSystem* input = engine::input::InputSystem::Find();
    if (input == nullptr) {
        return {};
    }
    if (const engine::input::Touchscreen* touch = input->CurrentTouchscreen();
        touch != nullptr && touch->PrimaryTouch().Phase != engine::input::TouchPhase::None) {
        return touch->PrimaryTouch().Position;
    }
    const engine::input::Mouse* mouse = input->CurrentMouse();
    // Without a mouse the result is (0, 0), which callers cannot tell from a pointer really at
    // that position.
    return mouse != nullptr ? SanitizeScreenPosition(mouse->Position()) : engine::Vector2{};
}

engine::Vector2 VeskInputManager::SanitizeScreenPosition(engine::Vector2 position)
{
    // One bad coordinate discards both, so (NaN, 300) becomes (0, 0) and not (0, 300).
    return std::isfinite(position.x) && std::isfinite(position.y) ? position : engine::Vector2{};
}

} // namespace Vesk::Common
