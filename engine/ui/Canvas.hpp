#pragma once

// A screen-space UI canvas: it lays out and draws the UI objects below it in
// hierarchy order, over the world, sorted against other canvases by its sorting
// order. With scale-with-screen on, canvas units follow a reference resolution,
// matched to the screen's width, height or a blend of both.

#include "engine/core/Rect.hpp"
#include "engine/render/RendererComponent.hpp"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
}

namespace engine::ui {

struct UiDrawContext;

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

private:
    // What the walks need from one object's components, kept as indices into its
    // component list and trusted while the ids of that list are unchanged.
    struct Parts
    {
        std::vector<std::int64_t> Ids;
        std::vector<std::size_t> Groups;
        std::vector<std::size_t> Graphics;
        int RectIndex = -1;
        int FitterIndex = -1;
        int LayoutIndex = -1;
        bool HasMask = false;
        long Seen = 0;
    };
    // An object scale between a rectangle and the canvas, applied about a pivot.
    struct ScaleStep
    {
        Vector2 Pivot;
        Vector2 Scale;
    };
    // Where a parent leaves its children: its rectangle and the scales above them.
    struct Frame
    {
        bool HasRect = false;
        Rect Area;
        std::size_t FirstStep = 0;
    };

    Parts& PartsOf(const GameObject& object);
    // Runs the fitters and groups of a subtree, children first.
    void Rebuild(GameObject& object, bool isRoot);
    void DrawTree(GameObject& object, UiDrawContext context, const Frame& parent, bool isRoot);
    void ForgetUnseen();

    std::unordered_map<std::int64_t, Parts> _parts;
    std::vector<ScaleStep> _steps;
    long _walk = 0;
    std::size_t _seenThisWalk = 0;
};

} // namespace engine::ui
