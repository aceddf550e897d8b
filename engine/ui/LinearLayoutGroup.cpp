#include "engine/ui/LinearLayoutGroup.hpp"

#include "engine/ui/RectTransform.hpp"

#include <algorithm>

namespace engine::ui {

void LinearLayoutGroup::Arrange()
{
    const Vector2 area = RectTransform::Of(GetGameObject()).Size();
    float along = _vertical ? Pad.Top : Pad.Left;
    for (RectTransform* child : LayoutChildren()) {
        Vector2 size = child->Size();
        if (ExpandAcross) {
            (_vertical ? size.x : size.y) =
                _vertical ? area.x - Pad.Left - Pad.Right : area.y - Pad.Top - Pad.Bottom;
        }
        Place(*child, _vertical ? Vector2{Pad.Left, along} : Vector2{along, Pad.Top}, size);
        along += (_vertical ? size.y : size.x) + Spacing;
    }
}

Vector2 LinearLayoutGroup::PreferredSize()
{
    float along = 0.0f;
    float across = 0.0f;
    const std::vector<RectTransform*> children = LayoutChildren();
    for (RectTransform* child : children) {
        const Vector2 size = child->Size();
        along += _vertical ? size.y : size.x;
        across = std::max(across, _vertical ? size.x : size.y);
    }
    if (!children.empty()) {
        along += Spacing * static_cast<float>(children.size() - 1);
    }
    return _vertical ? Vector2{across + Pad.Left + Pad.Right, along + Pad.Top + Pad.Bottom}
                     : Vector2{along + Pad.Left + Pad.Right, across + Pad.Top + Pad.Bottom};
}

} // namespace engine::ui
