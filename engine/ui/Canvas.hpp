#pragma once

// A screen-space UI canvas: it lays out and draws the UI objects below it in
// hierarchy order, over the world, sorted against other canvases by its sorting
// order. With scale-with-screen on, canvas units follow a reference resolution,
// matched to the screen's width, height or a blend of both.

#include "engine/render/RendererComponent.hpp"

namespace engine::ui {

class Canvas : public render::RendererComponent
{
public:
    bool ScaleWithScreen = true;
    Vector2 ReferenceResolution{1920.0f, 1080.0f};
    // 0 matches the width, 1 the height.
    float MatchWidthOrHeight = 0.5f;

    // True unless another canvas sits above it (a nested canvas shares its parent's space).
    bool IsRoot() const;
    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas's extent in canvas units.
    Vector2 CanvasSize() const;
    static Vector2 ScreenSize();

    void Submit(render::DrawList& list) override;
};

} // namespace engine::ui
