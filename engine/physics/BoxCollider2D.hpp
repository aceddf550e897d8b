#pragma once

// A rectangle collider of a size centred on its offset.

#include "engine/physics/Collider2D.hpp"

namespace engine::physics {

class BoxCollider2D final : public Collider2D
{
public:
    Vector2 Size{1.0f, 1.0f};

protected:
    bool ContainsLocal(Vector2 local) const override;
};

} // namespace engine::physics
