#pragma once

// One collider under a ray cast point.

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"

namespace engine::physics {

struct RaycastHit2D
{
    Collider2D* Collider = nullptr;
    // The world point that was cast.
    Vector2 Point{};

    GameObject& Object() const { return Collider->GetGameObject(); }
    // A component on the hit object or the nearest of its parents that has one, or null.
    template <class T>
    T* GetComponentInParent() const
    {
        return Collider != nullptr ? Collider->GetGameObject().GetComponentInParent<T>() : nullptr;
    }
};

} // namespace engine::physics
