#pragma once

// A polygon collider of corner points relative to its offset.

#include "engine/physics/Collider2D.hpp"

#include <vector>

namespace engine::physics {

class PolygonCollider2D final : public Collider2D
{
public:
    // The corners in order (either winding); fewer than three hit nothing.
    std::vector<Vector2> Points;

protected:
    bool ContainsLocal(Vector2 local) const override;
};

} // namespace engine::physics
