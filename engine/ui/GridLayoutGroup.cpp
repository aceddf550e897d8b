#include "engine/ui/GridLayoutGroup.hpp"

#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {

int GridLayoutGroup::ColumnCount() const
{
    if (Columns > 0) {
        return Columns;
    }
    const float width = RectTransform::Of(GetGameObject()).Size().x - Pad.Left - Pad.Right;
    return std::max(1, static_cast<int>(std::floor((width + CellSpacing.x) / (CellSize.x + CellSpacing.x))));
}

void GridLayoutGroup::Arrange()
{
    const int columns = ColumnCount();
    int index = 0;
    for (RectTransform* child : LayoutChildren()) {
        const float column = static_cast<float>(index % columns);
        const float row = static_cast<float>(index / columns);
        Place(
            *child,
            {Pad.Left + column * (CellSize.x + CellSpacing.x), Pad.Top + row * (CellSize.y + CellSpacing.y)},
            CellSize);
        ++index;
    }
}

Vector2 GridLayoutGroup::PreferredSize()
{
    const int count = static_cast<int>(LayoutChildren().size());
    const int columns = std::min(ColumnCount(), std::max(count, 1));
    const int rows = (count + columns - 1) / columns;
    return {Pad.Left + Pad.Right + static_cast<float>(columns) * (CellSize.x + CellSpacing.x) - CellSpacing.x,
            Pad.Top + Pad.Bottom +
                std::max(0.0f, static_cast<float>(rows) * (CellSize.y + CellSpacing.y) - CellSpacing.y)};
}

} // namespace engine::ui
