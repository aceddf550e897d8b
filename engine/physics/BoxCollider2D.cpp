#include "engine/physics/BoxCollider2D.hpp"

#include <cmath>

namespace engine::physics {

bool BoxCollider2D::ContainsLocal(Vector2 local) const
{
    return std::fabs(local.x) <= Size.x * 0.5f && std::fabs(local.y) <= Size.y * 0.5f;
}

} // namespace engine::physics
