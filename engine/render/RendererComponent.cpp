#include "engine/render/RendererComponent.hpp"

#include "engine/render/MaterialEffects.hpp"

namespace engine::render {

Material& RendererComponent::OwnMaterial()
{
    if (!_ownsMaterial) {
        _material =
            _material ? std::make_shared<Material>(*_material) : Material::Create(GetName() + " (Instance)");
        _ownsMaterial = true;
    }
    return *_material;
}

void RendererComponent::Emit(DrawList& list, DrawCommand command) const
{
    command.Layer = SortingLayer;
    command.Order = SortingOrder;
    command.Source = GetInstanceID();
    MaterialEffects::Apply(_block, _material.get(), command);
    list.Add(std::move(command));
}

} // namespace engine::render
