#include "game/Animation/UnitSpriteMaterialAnimationController.hpp"

#include "engine/core/GameObject.hpp"

namespace Vesk::Animation {

void UnitSpriteMaterialAnimationController::Start()
{
    _meshRenderer.Reset(GetGameObject().GetComponent<engine::render::RendererComponent>());
}

bool UnitSpriteMaterialAnimationController::HasTarget()
{
    if (!_meshRenderer) {
        // Called before Start (a view refreshing the frame it was made): find the renderer now.
        _meshRenderer.Reset(GetGameObject().GetComponent<engine::render::RendererComponent>());
    }
    return static_cast<bool>(_meshRenderer);
}

void UnitSpriteMaterialAnimationController::Push()
{
    engine::render::MaterialPropertyBlock block;
    _meshRenderer->GetPropertyBlock(block);
    WriteValues(block);
    _meshRenderer->SetPropertyBlock(block);
}

} // namespace Vesk::Animation
