#pragma once

// A regular hexagon collider of a corner radius, flat-topped or pointy-topped.

#include "engine/physics/Collider2D.hpp"

namespace engine::physics {

class HexagonCollider2D final : public Collider2D
{
public:
    float Radius = 0.5f;
    bool PointyTop = false;

protected:
    bool ContainsLocal(Vector2 local) const override;
};

} // namespace engine::physics
