#include "engine/ui/Canvas.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/Mask.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

template <class T>
T* At(const GameObject& object, std::size_t index)
{
    // The index was taken from a dynamic_cast on a list whose ids still match.
    return static_cast<T*>(object.Components()[index].get());
}

template <class T>
int FirstIndex(const std::vector<std::unique_ptr<Component>>& components)
{
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (dynamic_cast<T*>(components[i].get()) != nullptr) {
            return static_cast<int>(i);
        }
    }
    return -1;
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

Canvas::Parts& Canvas::PartsOf(const GameObject& object)
{
    Parts& parts = _parts[object.GetInstanceID()];
    if (parts.Seen != _walk) {
        parts.Seen = _walk;
        ++_seenThisWalk;
    }
    const auto& components = object.Components();
    bool same = parts.Ids.size() == components.size();
    for (std::size_t i = 0; same && i < components.size(); ++i) {
        same = parts.Ids[i] == components[i]->GetInstanceID();
    }
    if (same) {
        return parts;
    }
    parts.Ids.clear();
    parts.Groups.clear();
    parts.Graphics.clear();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        parts.Ids.push_back(component->GetInstanceID());
        if (dynamic_cast<CanvasGroup*>(component) != nullptr) {
            parts.Groups.push_back(i);
        }
        if (dynamic_cast<Graphic*>(component) != nullptr) {
            parts.Graphics.push_back(i);
        }
    }
    parts.RectIndex = FirstIndex<RectTransform>(components);
    parts.FitterIndex = FirstIndex<ContentSizeFitter>(components);
    parts.LayoutIndex = FirstIndex<LayoutGroup>(components);
    parts.HasMask = FirstIndex<Mask>(components) >= 0;
    return parts;
}

void Canvas::Rebuild(GameObject& object, bool isRoot)
{
    if (!(isRoot ? object.ActiveInHierarchy() : object.ActiveSelf())) {
        return;
    }
    for (GameObject* child : object.Children()) {
        Rebuild(*child, false);
    }
    const Parts& parts = PartsOf(object);
    if (parts.FitterIndex >= 0) {
        if (auto* fitter = At<ContentSizeFitter>(object, static_cast<std::size_t>(parts.FitterIndex));
            fitter->IsActiveAndEnabled()) {
            fitter->Fit();
        }
    }
    if (parts.LayoutIndex >= 0) {
        if (auto* group = At<LayoutGroup>(object, static_cast<std::size_t>(parts.LayoutIndex));
            group->IsActiveAndEnabled()) {
            group->Arrange();
        }
    }
}

void Canvas::DrawTree(GameObject& object, UiDrawContext context, const Frame& parent, bool isRoot)
{
    // Below the root the walk only enters active objects, so their own flag is enough.
    if (!(isRoot ? object.ActiveInHierarchy() : object.ActiveSelf())) {
        return;
    }
    // A canvas inside another draws as part of it, as the pointer already finds its graphics.
    const Parts& parts = PartsOf(object);
    for (const std::size_t index : parts.Groups) {
        if (const auto* group = At<const CanvasGroup>(object, index); group->IsEnabled()) {
            context.Alpha *= group->Alpha;
        }
    }
    const bool drawing =
        std::any_of(parts.Graphics.begin(), parts.Graphics.end(), [&object](std::size_t index) {
            return At<Graphic>(object, index)->IsActiveAndEnabled();
        });
    RectTransform* rect =
        parts.RectIndex >= 0 ? At<RectTransform>(object, static_cast<std::size_t>(parts.RectIndex)) : nullptr;
    if (rect == nullptr && (drawing || parts.HasMask)) {
        rect = &RectTransform::Of(object);
    }
    const std::size_t ownSteps = _steps.size();
    Frame children{false, {}, ownSteps};
    if (rect != nullptr) {
        const Vector2 size = CanvasSize();
        const Rect layout = isRoot ? Rect{0, 0, size.x, size.y} : rect->LayoutIn(parent.Area);
        if (object.LocalScale() != Vector2{1, 1}) {
            _steps.push_back({rect->PivotIn(layout), object.LocalScale()});
        }
        // Scales apply from this object outwards, as CanvasRect does.
        Vector2 low = layout.Min();
        Vector2 high = layout.Max();
        for (std::size_t i = _steps.size(); i > parent.FirstStep; --i) {
            RectTransform::ScaleAbout(low, high, _steps[i - 1].Pivot, _steps[i - 1].Scale);
        }
        const float factor = context.ScaleFactor;
        context.Screen = {low.x * factor, low.y * factor, (high.x - low.x) * factor,
                          (high.y - low.y) * factor};
        context.Size = layout.Size();
        children = {true, layout, parent.FirstStep};
    }
    for (const std::size_t index : parts.Graphics) {
        if (Graphic* graphic = At<Graphic>(object, index); graphic->IsActiveAndEnabled()) {
            graphic->Draw(context);
        }
    }
    if (parts.HasMask) {
        const Rect& own = context.Screen;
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
    for (int i = 0; i < object.ChildCount(); ++i) {
        DrawTree(*object.GetChild(i), context, children, false);
    }
    _steps.resize(ownSteps);
}

void Canvas::ForgetUnseen()
{
    // Objects leave the canvas now and then; the table is swept once it has grown well past them.
    if (_parts.size() > 2 * _seenThisWalk + 32) {
        std::erase_if(_parts, [this](const auto& entry) { return entry.second.Seen != _walk; });
    }
}

void Canvas::Submit(render::DrawList& list)
{
    if (!IsRoot()) {
        return;
    }
    ++_walk;
    _seenThisWalk = 0;
    GameObject& root = GetGameObject();
    Rebuild(root, true);
    // The scales of rectangles above the canvas still apply to it.
    _steps.clear();
    for (const GameObject* above = root.GetParent(); above != nullptr; above = above->GetParent()) {
        const RectTransform* rect = above->GetComponent<RectTransform>();
        if (rect == nullptr) {
            break;
        }
        if (above->LocalScale() != Vector2{1, 1}) {
            _steps.push_back({rect->PivotIn(rect->LayoutRect()), above->LocalScale()});
        }
    }
    std::reverse(_steps.begin(), _steps.end());
    UiDrawContext context{list, ScaleFactor(), 1.0f, SortingOrder, false, {}, {}, {}};
    DrawTree(root, context, Frame{}, true);
    ForgetUnseen();
}

} // namespace engine::ui
