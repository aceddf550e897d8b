#pragma once

// The base of layout groups, which place their active children's rectangles; the
// canvas runs every group and content size fitter below it before it draws,
// children before parents, so a fitted child is placed at its new size.

#include "engine/core/Component.hpp"
#include "engine/core/Vector2.hpp"

#include <vector>

namespace engine::ui {

class RectTransform;

struct Padding
{
    float Left = 0.0f;
    float Right = 0.0f;
    float Top = 0.0f;
    float Bottom = 0.0f;
};

class LayoutGroup : public Component
{
public:
    Padding Pad;
    float Spacing = 0.0f;

    // Places the children now.
    virtual void Arrange() = 0;
    // The size the group needs for its children.
    virtual Vector2 PreferredSize() = 0;

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    // Puts a child's top-left corner at an offset from the group's top-left, with a size.
    void Place(RectTransform& child, Vector2 offset, Vector2 size) const;
};

} // namespace engine::ui
