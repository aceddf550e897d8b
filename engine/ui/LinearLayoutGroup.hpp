#pragma once

// A horizontal or vertical layout group: children one after another from the
// top-left, keeping their sizes, or stretched across the other axis when asked.

#include "engine/ui/LayoutGroup.hpp"

namespace engine::ui {

class LinearLayoutGroup : public LayoutGroup
{
public:
    explicit LinearLayoutGroup(bool vertical) : _vertical(vertical) {}
    // Stretches each child across the group's other axis.
    bool ExpandAcross = false;

    void Arrange() override;
    Vector2 PreferredSize() override;

private:
    bool _vertical;
};

class HorizontalLayoutGroup final : public LinearLayoutGroup
{
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public LinearLayoutGroup
{
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

} // namespace engine::ui
