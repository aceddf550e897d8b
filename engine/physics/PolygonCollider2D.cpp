#include "engine/physics/PolygonCollider2D.hpp"

#include <cmath>

namespace engine::physics {

bool PolygonCollider2D::ContainsLocal(Vector2 local) const
{
    if (Points.size() < 3) {
        return false;
    }
    // Crossing count of a ray towards +x.
    bool inside = false;
    for (std::size_t i = 0, j = Points.size() - 1; i < Points.size(); j = i++) {
        const Vector2 a = Points[i];
        const Vector2 b = Points[j];
        if ((a.y > local.y) != (b.y > local.y)) {
            const float crossX = a.x + (local.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (local.x <= crossX) {
                inside = !inside;
            }
        }
    }
    return inside;
}

} // namespace engine::physics
