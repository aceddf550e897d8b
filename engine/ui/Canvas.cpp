#include "engine/ui/Canvas.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/Mask.hpp"

#include <cmath>

namespace engine::ui {
namespace {

void DrawTree(GameObject& object, UiDrawContext context, bool isRoot)
{
    if (!object.ActiveInHierarchy() || (!isRoot && object.GetComponent<Canvas>() != nullptr)) {
        return;
    }
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (group->IsEnabled()) {
            context.Alpha *= group->Alpha;
        }
    }
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->IsActiveAndEnabled()) {
            graphic->Draw(context);
        }
    }
    if (object.GetComponent<Mask>() != nullptr) {
        const Rect own = RectTransform::Of(object).ScreenRect();
        if (context.ClipEnabled) {
            const float x0 = std::max(own.x, context.Clip.x);
            const float y0 = std::max(own.y, context.Clip.y);
            const float x1 = std::min(own.Max().x, context.Clip.Max().x);
            const float y1 = std::min(own.Max().y, context.Clip.Max().y);
            context.Clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        } else {
            context.Clip = own;
        }
        context.ClipEnabled = true;
    }
    for (GameObject* child : object.Children()) {
        DrawTree(*child, context, false);
    }
}

} // namespace

bool Canvas::IsRoot() const
{
    const GameObject* parent = GetGameObject().GetParent();
    return parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr;
}

Vector2 Canvas::ScreenSize()
{
    const render::RenderService* service = render::RenderService::Find();
    return service ? service->ScreenSize() : Vector2{1280.0f, 720.0f};
}

float Canvas::ScaleFactor() const
{
    if (const GameObject* parent = GetGameObject().GetParent()) {
        if (const Canvas* outer = parent->GetComponentInParent<Canvas>()) {
            return outer->ScaleFactor();
        }
    }
    if (!ScaleWithScreen || ReferenceResolution.x <= 0.0f || ReferenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    // A blend in log space, so that doubling one side and halving the other cancel out.
    const Vector2 screen = ScreenSize();
    const float byWidth = std::log2(screen.x / ReferenceResolution.x);
    const float byHeight = std::log2(screen.y / ReferenceResolution.y);
    return std::exp2(byWidth + (byHeight - byWidth) * std::clamp(MatchWidthOrHeight, 0.0f, 1.0f));
}

Vector2 Canvas::CanvasSize() const
{
    return ScreenSize() / ScaleFactor();
}

void Canvas::Submit(render::DrawList& list)
{
    if (!IsRoot()) {
        return;
    }
    LayoutGroup::RebuildTree(GetGameObject());
    UiDrawContext context{list, ScaleFactor(), 1.0f, SortingOrder, false, {}};
    DrawTree(GetGameObject(), context, true);
}

} // namespace engine::ui
