#pragma once

// A circle collider of a radius around its offset.

#include "engine/physics/Collider2D.hpp"

namespace engine::physics {

class CircleCollider2D final : public Collider2D
{
public:
    float Radius = 0.5f;

protected:
    bool ContainsLocal(Vector2 local) const override { return local.SqrLength() <= Radius * Radius; }
};

} // namespace engine::physics
