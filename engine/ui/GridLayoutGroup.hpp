#pragma once

// A grid layout group: equal cells in rows from the top-left, a fixed number of
// columns (0 fits as many as the width allows).

#include "engine/ui/LayoutGroup.hpp"

namespace engine::ui {

class GridLayoutGroup final : public LayoutGroup
{
public:
    Vector2 CellSize{100.0f, 100.0f};
    Vector2 CellSpacing;
    int Columns = 0;

    void Arrange() override;
    Vector2 PreferredSize() override;
    int ColumnCount() const;
};

} // namespace engine::ui
