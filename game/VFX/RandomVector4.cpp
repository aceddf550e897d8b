/*
 * Keeps the renderer found on awake and, at every enable, writes four new random numbers into its
 * property block.
 */
#include "game/VFX/RandomVector4.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"

namespace Vesk::VFX {

void RandomVector4::Awake()
{
    _meshRenderer.Reset(GetGameObject().GetComponent<engine::render::RendererComponent>());
}

void RandomVector4::OnEnable()
{
    // A look, not a rule: the gameplay stream is left alone.
    RandomVector = {engine::CosmeticRandom::Value(), engine::CosmeticRandom::Value(),
                    engine::CosmeticRandom::Value(), engine::CosmeticRandom::Value()};
    if (!_meshRenderer) {
        return;
    }
    // The block is read before it is written, so values already in it go back together with the
    // new vector.
    _meshRenderer->GetPropertyBlock(_propBlock);
    _propBlock.SetVector("_RandomVector", RandomVector);
    _meshRenderer->SetPropertyBlock(_propBlock);
}

} // namespace Vesk::VFX
