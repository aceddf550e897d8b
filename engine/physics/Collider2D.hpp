#pragma once

// A 2D collider: a shape on a game object that ray casts at a point can hit.
// Shapes are given in the object's local space, so they follow its position,
// rotation and scale. The object's layer and tag filter ray casts; Depth orders
// hits (nearer first, like a camera looking down the z axis), then SortingOrder
// (higher first).

#include "engine/core/Component.hpp"
#include "engine/core/Vector2.hpp"

namespace engine::physics {

class Collider2D : public Component
{
public:
    // The shape's centre relative to the object, in local units.
    Vector2 Offset{};
    // Lower depths are nearer the viewer and are hit first.
    float Depth = 0.0f;
    // Among equal depths, higher orders are hit first.
    int SortingOrder = 0;

    // True when a world point lies inside the shape (edges included).
    bool OverlapPoint(Vector2 world) const;

protected:
    // True when a point relative to Offset, in local units, lies inside the shape.
    virtual bool ContainsLocal(Vector2 local) const = 0;
};

} // namespace engine::physics
