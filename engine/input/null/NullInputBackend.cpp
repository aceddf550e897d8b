#include "engine/input/null/NullInputBackend.hpp"

namespace engine::input {

void NullInputBackend::Poll(std::vector<InputEvent>& events)
{
    if (_frames.empty()) {
        return;
    }
    events.insert(events.end(), _frames.front().begin(), _frames.front().end());
    _frames.pop_front();
}

void NullInputBackend::Queue(InputEvent event, int framesAhead)
{
    const auto frame = static_cast<std::size_t>(framesAhead < 0 ? 0 : framesAhead);
    if (_frames.size() <= frame) {
        _frames.resize(frame + 1);
    }
    _frames[frame].push_back(std::move(event));
}

int NullInputBackend::AddDevice(DeviceDescription description)
{
    const int id = _nextId++;
    if (description.Kind == DeviceKind::Mouse) {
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
    Vector2& last = _mousePositions[deviceId];
    Queue(InputEvent::PointerMoved(deviceId, position, position - last), framesAhead);
    last = position;
}

void NullInputBackend::WarpPointer(Vector2 position)
{
    // Like a real system cursor, a warp is seen as a move in the next frame.
    _warps.push_back(position);
    for (const auto& [id, last] : _mousePositions) {
        MoveMouse(id, position);
    }
}

} // namespace engine::input
