#pragma once

// The renderers that make up one board indicator effect, set by the scene, so the
// board can tint them all by faction.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/RendererComponent.hpp"

#include <vector>

namespace Vesk::VFX {

class IndicatorMeshRendererList : public engine::Component
{
public:
    std::vector<engine::Ref<engine::render::RendererComponent>> MeshRenderers;
};

} // namespace Vesk::VFX
