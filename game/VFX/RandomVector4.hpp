#pragma once

// Gives the renderer on its object a fresh random four-component "_RandomVector"
// each time it is enabled, so effects sharing one material still vary.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/RendererComponent.hpp"
#include "engine/render/Vector4.hpp"

namespace Vesk::VFX {

class RandomVector4 : public engine::Component
{
public:
    engine::render::Vector4 RandomVector;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Ref<engine::render::RendererComponent> _meshRenderer;
    engine::render::MaterialPropertyBlock _propBlock;
};

} // namespace Vesk::VFX
