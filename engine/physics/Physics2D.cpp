#include "engine/physics/Physics2D.hpp"

#include "engine/core/Engine.hpp"

#include <algorithm>

namespace engine::physics {

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 worldPoint, unsigned layerMask, std::string_view tag)
{
    std::vector<RaycastHit2D> hits;
    if (!Engine::HasCurrent()) {
        return hits;
    }
    std::vector<Collider2D*> colliders = Engine::Current().FindObjectsOfType<Collider2D>();
    // The newest collider first among equals, as it is usually drawn last (on top).
    std::reverse(colliders.begin(), colliders.end());
    for (Collider2D* collider : colliders) {
        const GameObject& object = collider->GetGameObject();
        if ((LayerBit(object.GetLayer()) & layerMask) == 0 || (!tag.empty() && !object.CompareTag(tag))) {
            continue;
        }
        if (collider->OverlapPoint(worldPoint)) {
            hits.push_back({collider, worldPoint});
        }
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.Collider->Depth != b.Collider->Depth) {
            return a.Collider->Depth < b.Collider->Depth;
        }
        return a.Collider->SortingOrder > b.Collider->SortingOrder;
    });
    return hits;
}

std::optional<RaycastHit2D> Physics2D::Raycast(Vector2 worldPoint, unsigned layerMask, std::string_view tag)
{
    std::vector<RaycastHit2D> hits = RaycastAll(worldPoint, layerMask, tag);
    if (hits.empty()) {
        return std::nullopt;
    }
    return hits.front();
}

} // namespace engine::physics
