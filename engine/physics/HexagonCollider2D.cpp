#include "engine/physics/HexagonCollider2D.hpp"

#include <cmath>

namespace engine::physics {

bool HexagonCollider2D::ContainsLocal(Vector2 local) const
{
    // A flat-topped hexagon: |y| within the apothem, and within the slanted sides.
    Vector2 p{std::fabs(local.x), std::fabs(local.y)};
    if (PointyTop) {
        p = {p.y, p.x};
    }
    const float apothem = Radius * 0.8660254f;
    return p.y <= apothem && apothem * p.x + 0.5f * Radius * p.y <= apothem * Radius;
}

} // namespace engine::physics
