#pragma once

// The orthographic camera the world is seen through: where it looks, how many world
// units half the screen's height spans, and a zoom factor on top. Screen points are
// pixels from the bottom-left corner, y up.

#include "engine/core/Vector2.hpp"

namespace engine::render {

class Camera
{
public:
    Vector2 Position() const { return _position; }
    void SetPosition(Vector2 position) { _position = position; }
    // Half the visible height in world units, before zoom.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size);
    // Above 1 shows less of the world, larger.
    float Zoom() const { return _zoom; }
    void SetZoom(float zoom);
    Vector2 ScreenSize() const { return _screenSize; }
    void SetScreenSize(Vector2 size) { _screenSize = size; }

    // Screen pixels per world unit.
    float PixelsPerUnit() const;
    Vector2 WorldToScreen(Vector2 world) const;
    Vector2 ScreenToWorld(Vector2 screen) const;

private:
    Vector2 _position;
    float _orthographicSize = 5.0f;
    float _zoom = 1.0f;
    Vector2 _screenSize{1280.0f, 720.0f};
};

} // namespace engine::render
