#pragma once

// The base of UI components that draw into their rectangle (images and texts). A
// graphic with RaycastTarget set catches the pointer for the event system.

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/Material.hpp"
#include "engine/ui/RectTransform.hpp"

#include <memory>

namespace engine::ui {

struct UiDrawContext
{
    render::DrawList& List;
    float ScaleFactor = 1.0f;
    float Alpha = 1.0f;
    int Layer = 0;
    bool ClipEnabled = false;
    Rect Clip;
    // The drawn object's rectangle in screen pixels and its laid-out size in canvas units.
    Rect Screen;
    Vector2 Size;
};

class Graphic : public Component
{
public:
    Color Tint = Color::White();
    bool RaycastTarget = true;
    // Set by selectables to show their state; multiplies the colour.
    Color StateTint = Color::White();
    // The material the graphic is drawn with; none draws it plainly.
    std::shared_ptr<render::Material> Material;

    RectTransform& Rect() { return RectTransform::Of(GetGameObject()); }
    // Adds this graphic's draw commands in screen space.
    virtual void Draw(UiDrawContext& context) = 0;

protected:
    // A screen-space command with the context's layer, clip and alpha applied.
    render::DrawCommand Prepare(const UiDrawContext& context, render::DrawKind kind) const;
};

} // namespace engine::ui
