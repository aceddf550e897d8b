#pragma once

// Ray casts into the 2D world at a point: every active collider whose shape
// holds the point, nearest first. Layer masks have bit n set for layer n; an
// empty tag accepts every tag.

#include "engine/physics/RaycastHit2D.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace engine::physics {

class Physics2D
{
public:
    static constexpr unsigned ALL_LAYERS = ~0u;

    // Every collider under the point, in depth order (then sorting order, then the newest first).
    static std::vector<RaycastHit2D> RaycastAll(Vector2 worldPoint, unsigned layerMask = ALL_LAYERS,
                                                std::string_view tag = {});
    // The nearest collider under the point, or nothing.
    static std::optional<RaycastHit2D> Raycast(Vector2 worldPoint, unsigned layerMask = ALL_LAYERS,
                                               std::string_view tag = {});
    // The mask of one layer; layers outside 0..31 give an empty mask.
    static constexpr unsigned LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
};

} // namespace engine::physics
