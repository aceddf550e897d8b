#include "engine/render/Camera.hpp"

#include "engine/core/Log.hpp"

namespace engine::render {

void Camera::SetOrthographicSize(float size)
{
    if (!(size > 0.0f)) {
        Log::Warning("Camera orthographic size must be positive; keeping " +
                     std::to_string(_orthographicSize));
        return;
    }
    _orthographicSize = size;
}

void Camera::SetZoom(float zoom)
{
    if (!(zoom > 0.0f)) {
        Log::Warning("Camera zoom must be positive; keeping " + std::to_string(_zoom));
        return;
    }
    _zoom = zoom;
}

float Camera::PixelsPerUnit() const
{
    return _screenSize.y * _zoom / (2.0f * _orthographicSize);
}

Vector2 Camera::WorldToScreen(Vector2 world) const
{
    return (world - _position) * PixelsPerUnit() + _screenSize * 0.5f;
}

Vector2 Camera::ScreenToWorld(Vector2 screen) const
{
    return (screen - _screenSize * 0.5f) / PixelsPerUnit() + _position;
}

} // namespace engine::render
