#include "engine/ui/LayoutGroup.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const
{
    std::vector<RectTransform*> children;
    for (GameObject* child : GetGameObject().Children()) {
        if (child->ActiveSelf()) {
            children.push_back(&RectTransform::Of(*child));
        }
    }
    return children;
}

void LayoutGroup::Place(RectTransform& child, Vector2 offset, Vector2 size) const
{
    child.AnchorMin = {0, 1};
    child.AnchorMax = {0, 1};
    child.SizeDelta = size;
    child.AnchoredPosition =
        Vector2{offset.x + size.x * child.Pivot.x, -offset.y - size.y * (1.0f - child.Pivot.y)};
}

} // namespace engine::ui
