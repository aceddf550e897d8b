/*
 * Plays back queued input events one frame at a time. Each entry of _frames is one frame's batch,
 * the front being what the next Poll delivers. Devices, mouse moves, warps and scripted input all
 * end up in Queue, so events of one frame come out in the order they were queued.
 */
#include "engine/input/null/NullInputBackend.hpp"

namespace engine::input {

void NullInputBackend::Poll(std::vector<InputEvent>& events)
{
    if (_frames.empty()) {
        return;
    }
    events.insert(events.end(), _frames.front().begin(), _frames.front().end());
    // Removing the front moves the rest one frame closer: an event queued 2 frames ahead is at
    // index 1 after one Poll.
    _frames.pop_front();
}

void NullInputBackend::Queue(InputEvent event, int framesAhead)
{
    // A negative distance counts as the next frame. The resize fills gaps with empty batches: a
    // distance of 2 on an empty queue makes three frames, with the event in the last.
    const auto frame = static_cast<std::size_t>(framesAhead < 0 ? 0 : framesAhead);
    if (_frames.size() <= frame) {
        _frames.resize(frame + 1);
    }
    _frames[frame].push_back(std::move(event));
}

int NullInputBackend::AddDevice(DeviceDescription description)
{
    // The id can be used at once, as events queued after this call land behind the device's
    // arrival.
    const int id = _nextId++;
    if (description.Kind == DeviceKind::Mouse) {
        // A new mouse starts at the origin, so its first move has a delta equal to its position.
        _mousePositions[id] = {};
    }
    Queue(InputEvent::Added(id, std::move(description)));
    return id;
}

int NullInputBackend::AddGamepad(std::string name, GamepadFamily family)
{
    DeviceDescription description{DeviceKind::Gamepad, std::move(name), "", "", "Null", family};
    description.Product = description.DisplayName;
    return AddDevice(std::move(description));
}

void NullInputBackend::MoveMouse(int deviceId, Vector2 position, int framesAhead)
{
    // After a move to (10, 5), a move to (12, 5) has the delta (2, 0). The order of the calls
    // decides this, not framesAhead.
    Vector2& last = _mousePositions[deviceId];
    Queue(InputEvent::PointerMoved(deviceId, position, position - last), framesAhead);
    last = position;
}

void NullInputBackend::WarpPointer(Vector2 position)
{
    // Like a real system cursor, a warp is seen as a move in the next frame.
    _warps.push_back(position);
    // MoveMouse writes to the map during this loop, but only to the entry of an existing id, so
    // the iteration stays valid.
    for (const auto& [id, last] : _mousePositions) {
        MoveMouse(id, position);
    }
}

void NullInputBackend::Inject(const ScriptedInput& input)
{
    switch (input.Type) {
    case ScriptedInputType::KeyDown:
    case ScriptedInputType::KeyUp:
        Queue(InputEvent::KeyChanged(ScriptedDevice(DeviceKind::Keyboard), static_cast<Key>(input.Code),
                                     input.Type == ScriptedInputType::KeyDown));
        break;
    case ScriptedInputType::Text:
        Queue(InputEvent::TextTyped(ScriptedDevice(DeviceKind::Keyboard), input.Text));
        break;
    case ScriptedInputType::MouseMove:
        MoveMouse(ScriptedDevice(DeviceKind::Mouse), input.Position);
        break;
    case ScriptedInputType::Click:
    case ScriptedInputType::MouseButtonDown:
    case ScriptedInputType::MouseButtonUp: {
        const int mouse = ScriptedDevice(DeviceKind::Mouse);
        if (input.HasPosition) {
            MoveMouse(mouse, input.Position);
        }
        const auto button = static_cast<MouseButton>(input.Code);
        // A Click passes both this test and the next one, giving a press and a release in the same
        // frame.
        if (input.Type != ScriptedInputType::MouseButtonUp) {
            Queue(InputEvent::MouseButtonChanged(mouse, button, true));
        }
        if (input.Type != ScriptedInputType::MouseButtonDown) {
            Queue(InputEvent::MouseButtonChanged(mouse, button, false));
        }
        break;
    }
    case ScriptedInputType::PadButtonDown:
    case ScriptedInputType::PadButtonUp:
        Queue(InputEvent::GamepadButtonChanged(ScriptedDevice(DeviceKind::Gamepad, input.Pad),
                                               static_cast<GamepadButton>(input.Code),
                                               input.Type == ScriptedInputType::PadButtonDown));
        break;
    case ScriptedInputType::PadAxis:
        Queue(InputEvent::GamepadAxisChanged(ScriptedDevice(DeviceKind::Gamepad, input.Pad),
                                             static_cast<GamepadAxis>(input.Code), input.Value));
        break;
    case ScriptedInputType::Wheel:
        Queue(InputEvent::Scrolled(ScriptedDevice(DeviceKind::Mouse), {0.0f, input.Value}));
        break;
    case ScriptedInputType::Touch: {
        const int touchscreen = ScriptedDevice(DeviceKind::Touchscreen);
        Queue(InputEvent::TouchChanged(touchscreen, 0, TouchPhase::Began, input.Position));
        Queue(InputEvent::TouchChanged(touchscreen, 0, TouchPhase::Ended, input.Position));
        break;
    }
    case ScriptedInputType::Screenshot:
    case ScriptedInputType::State:
        break;
    }
}

int NullInputBackend::ScriptedDevice(DeviceKind kind, int pad)
{
    // The 0 is a placeholder that is replaced at once when the entry is new. Only gamepad calls
    // pass a pad index; the other kinds share index 0 and so have one device each.
    const auto [found, added] = _scriptedDevices.try_emplace({kind, pad}, 0);
    if (added) {
        found->second = kind == DeviceKind::Gamepad ? AddGamepad("Scripted Gamepad " + std::to_string(pad))
                        : kind == DeviceKind::Mouse ? AddMouse()
                        : kind == DeviceKind::Touchscreen ? AddTouchscreen()
                                                          : AddKeyboard();
    }
    return found->second;
}

} // namespace engine::input
