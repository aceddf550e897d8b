#pragma once

// The unit look of a card picture, side icon or equipment badge, pushed into the
// property block of the renderer on its object, so renderers that share a material
// stay independent.

#include "engine/core/Ref.hpp"
#include "engine/render/RendererComponent.hpp"
#include "game/Animation/UnitMaterialAnimationController.hpp"

namespace Vesk::Animation {

class UnitSpriteMaterialAnimationController : public UnitMaterialAnimationController
{
protected:
    void Start() override;
    bool HasTarget() override;
    void Push() override;

private:
    engine::Ref<engine::render::RendererComponent> _meshRenderer;
};

} // namespace Vesk::Animation
