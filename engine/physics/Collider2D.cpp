#include "engine/physics/Collider2D.hpp"

#include "engine/core/GameObject.hpp"

#include <cmath>

namespace engine::physics {

bool Collider2D::OverlapPoint(Vector2 world) const
{
    const Vector2 scale = GetGameObject().LossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f) {
        return false; // a flattened object has no area to hit
    }
    return ContainsLocal(GetGameObject().InverseTransformPoint(world) - Offset);
}

} // namespace engine::physics
