/*
 * Runs the input part of each frame: scripted inputs go to the backend, its events are polled and
 * applied to the devices, and then actions and button listeners are told what happened. Device
 * events change the set of devices; most others go to the device with the event's id, and one that
 * counts as use makes it the last used of its kind. The Current methods prefer that device and
 * fall back to the first one added. _devices owns the devices while _deviceViews lists them as
 * plain pointers, so both must change together.
 */
#include "engine/input/InputSystem.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

#include <algorithm>

namespace engine::input {

// A slot shared by the waiting list and the caller's Subscription. Its Alive flag decides whether
// the function may still be called.
struct InputSystem::OnceListener : detail::SlotBase
{
    std::function<void(InputControl&)> Function;
};

InputSystem::InputSystem(std::unique_ptr<InputBackend> backend, InputActionSet actions)
    : _backend(std::move(backend)), _actions(std::move(actions))
{}

InputSystem::~InputSystem() = default;

InputSystem* InputSystem::Find()
{
    return Engine::HasCurrent() ? Engine::Current().GetService<InputSystem>() : nullptr;
}

// The order matters: old edges are cleared before new events arrive, scripted inputs are injected
// before the poll that should deliver them, and actions read the devices only after the frame's
// events are applied. Screenshot and state requests are raised before the poll, so their listeners
// run ahead of this frame's events.
void InputSystem::OnFrameStage(FrameStage stage)
{
    if (stage != FrameStage::Input) {
        return;
    }
    BeginFrame();
    _typedText.clear();
    _events.clear();
    for (const ScriptedInput& input : _script.TakeDue(Time::FrameCount())) {
        if (input.Type == ScriptedInputType::Screenshot) {
            ScreenshotRequested.Raise(input.Text);
        } else if (input.Type == ScriptedInputType::State) {
            StateRequested.Raise(input.Text);
        } else {
            _backend->Inject(input);
        }
    }
    _backend->Poll(_events);
    for (const InputEvent& event : _events) {
        ApplyEvent(event);
    }
    UpdateActions();
    RaiseAnyButton();
}

void InputSystem::BeginFrame()
{
    for (auto& device : _devices) {
        device->BeginFrame();
    }
}

void InputSystem::ApplyEvent(const InputEvent& event)
{
    switch (event.Type) {
    case InputEventType::DeviceAdded:
        AddDevice(event);
        return;
    case InputEventType::DeviceRemoved:
        RemoveDevice(event.DeviceId);
        return;
    case InputEventType::TextInput:
        // Text is dropped while text input is off, and also when its keyboard is unknown or
        // disabled. Several text events in one frame are joined in order of arrival.
        if (const InputDevice* keyboard = FindDevice(event.DeviceId);
            _textInput && keyboard != nullptr && keyboard->IsEnabled()) {
            _typedText += event.Text;
        }
        return;
    case InputEventType::QuitRequested:
        // Listeners hear of it first, so they can still act before the engine is asked to quit.
        QuitRequested.Raise();
        if (Engine::HasCurrent()) {
            Engine::Current().RequestQuit();
        }
        return;
    default:
        break;
    }
    InputDevice* device = FindDevice(event.DeviceId);
    // An unknown id, or an event for which Apply returns false, leaves the last used devices as
    // they were.
    if (device == nullptr || !device->Apply(event)) {
        return;
    }
    _lastUsed.Reset(device);
    switch (device->Kind()) {
    case DeviceKind::Keyboard:
        _lastUsedKeyboard.Reset(device);
        break;
    case DeviceKind::Mouse:
        _lastUsedMouse.Reset(device);
        break;
    case DeviceKind::Touchscreen:
        _lastUsedTouchscreen.Reset(device);
        break;
    case DeviceKind::Gamepad:
        _lastUsedGamepad.Reset(device);
        break;
    }
}

void InputSystem::AddDevice(const InputEvent& event)
{
    if (FindDevice(event.DeviceId) != nullptr) {
        Log::Warning("Input device #" + std::to_string(event.DeviceId) +
                     " was added twice; the second is ignored");
        return;
    }
    std::unique_ptr<InputDevice> device;
    switch (event.Device.Kind) {
    case DeviceKind::Keyboard:
        device = std::make_unique<Keyboard>(event.DeviceId, event.Device);
        break;
    case DeviceKind::Mouse:
        device = std::make_unique<Mouse>(event.DeviceId, event.Device);
        break;
    case DeviceKind::Touchscreen:
        device = std::make_unique<Touchscreen>(event.DeviceId, event.Device);
        break;
    case DeviceKind::Gamepad:
        device = std::make_unique<Gamepad>(event.DeviceId, event.Device);
        break;
    }
    // Taken before the move; the device itself stays at the same heap address, so the reference
    // and the plain pointer stay good.
    InputDevice& added = *device;
    _devices.push_back(std::move(device));
    _deviceViews.push_back(&added);
    Log::Info("Input device added: " + added.DescriptionText());
    // Raised once the device is in both lists, so a listener can already find it by id.
    DeviceChanged.Raise(added, DeviceChange::Added);
}

void InputSystem::RemoveDevice(int id)
{
    InputDevice* device = FindDevice(id);
    if (device == nullptr) {
        return;
    }
    Log::Info("Input device removed: " + device->DescriptionText());
    // Raised while the device is still alive and listed. Listeners must not keep the reference,
    // because the erase from _devices below destroys the device.
    DeviceChanged.Raise(*device, DeviceChange::Removed);
    std::erase(_deviceViews, device);
    std::erase_if(_devices, [&](const auto& owned) { return owned.get() == device; });
}

InputDevice* InputSystem::FindDevice(int id) const
{
    const auto found =
        std::find_if(_deviceViews.begin(), _deviceViews.end(), [&](auto* d) { return d->Id() == id; });
    return found == _deviceViews.end() ? nullptr : *found;
}

template <class T>
T* InputSystem::CurrentOf() const
{
    // The views are in the order of adding, so the first match is the oldest connected device of
    // that type.
    for (InputDevice* device : _deviceViews) {
        if (auto* typed = dynamic_cast<T*>(device)) {
            return typed;
        }
    }
    return nullptr;
}

Keyboard* InputSystem::CurrentKeyboard() const
{
    auto* used = dynamic_cast<Keyboard*>(_lastUsedKeyboard.Get());
    return used != nullptr ? used : CurrentOf<Keyboard>();
}

Mouse* InputSystem::CurrentMouse() const
{
    auto* used = dynamic_cast<Mouse*>(_lastUsedMouse.Get());
    return used != nullptr ? used : CurrentOf<Mouse>();
}

Touchscreen* InputSystem::CurrentTouchscreen() const
{
    auto* used = dynamic_cast<Touchscreen*>(_lastUsedTouchscreen.Get());
    return used != nullptr ? used : CurrentOf<Touchscreen>();
}

Gamepad* InputSystem::LastUsedGamepad() const
{
    return dynamic_cast<Gamepad*>(_lastUsedGamepad.Get());
}

Gamepad* InputSystem::CurrentGamepad() const
{
    Gamepad* used = LastUsedGamepad();
    return used != nullptr ? used : CurrentOf<Gamepad>();
}

std::vector<Gamepad*> InputSystem::Gamepads() const
{
    std::vector<Gamepad*> result;
    for (InputDevice* device : _deviceViews) {
        if (auto* gamepad = dynamic_cast<Gamepad*>(device)) {
            result.push_back(gamepad);
        }
    }
    return result;
}

InputDevice* InputSystem::LastUsedDevice() const
{
    return _lastUsed.Get();
}

// Raises DeviceChanged only when the state really changes, so enabling an enabled device is
// silent. DisableDevice mirrors this.
void InputSystem::EnableDevice(InputDevice& device)
{
    if (!device.IsEnabled()) {
        device.SetEnabled(true);
        DeviceChanged.Raise(device, DeviceChange::Enabled);
    }
}

void InputSystem::DisableDevice(InputDevice& device)
{
    if (device.IsEnabled()) {
        device.SetEnabled(false);
        DeviceChanged.Raise(device, DeviceChange::Disabled);
    }
}

void InputSystem::UpdateActions()
{
    for (const auto& action : _actions.Actions()) {
        if (action->Update(_deviceViews)) {
            // ActiveControl is dereferenced without a test, which relies on it being set whenever
            // Update returns true.
            ActionPerformed.Raise(*action, *action->ActiveControl());
        }
    }
}

// The slot waits in _onceListeners until the next button press, even if it is no longer alive by
// then; RaiseAnyButton skips it and lets it go.
Subscription InputSystem::CallOnceOnAnyButtonPress(std::function<void(InputControl&)> listener)
{
    auto slot = std::make_shared<OnceListener>();
    slot->Function = std::move(listener);
    _onceListeners.push_back(slot);
    return Subscription(slot);
}

void InputSystem::RaiseAnyButton()
{
    // A snapshot, so that listeners may add devices or listeners while they run.
    const std::vector<InputDevice*> devices = _deviceViews;
    for (InputDevice* device : devices) {
        InputControl* button = device->IsEnabled() ? device->FirstButtonPressedThisFrame() : nullptr;
        if (button == nullptr) {
            continue;
        }
        AnyButtonPressed.Raise(*button);
        // The list is emptied before the calls, so a listener that registers again waits for a
        // later press instead of joining this round. If two devices have a press in one frame,
        // AnyButtonPressed is raised twice, but the listeners waiting at the first are used up by
        // it.
        const auto listeners = std::exchange(_onceListeners, {});
        for (const auto& listener : listeners) {
            if (listener->Alive) {
                // Cleared before the call, so the slot is already spent while its function runs.
                listener->Alive = false;
                listener->Function(*button);
            }
        }
    }
}

void InputSystem::SetCursorVisible(bool visible)
{
    _cursorVisible = visible;
    _backend->SetCursorVisible(visible);
}

void InputSystem::SetTextInputActive(bool active)
{
    // The backend is called only on a change, unlike the cursor setters, which pass on each call.
    if (active != _textInput) {
        _textInput = active;
        _backend->SetTextInputActive(active);
    }
}

void InputSystem::SetCursorLockMode(CursorLockMode mode)
{
    _lockMode = mode;
    _backend->SetCursorLockMode(mode);
}

} // namespace engine::input
