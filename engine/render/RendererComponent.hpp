#pragma once

// The base of every component that draws: its sorting layer and order, its shared
// material, and its property block of own shader values. Every frame the render
// service asks each active one to submit its draw commands.

#include "engine/core/Component.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/Material.hpp"

#include <memory>

namespace engine::render {

class RendererComponent : public Component
{
public:
    int SortingLayer = 0;
    int SortingOrder = 0;

    // The shared material (null draws with plain values).
    const std::shared_ptr<Material>& SharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }
    // This renderer's own copy of its material, made on first use.
    Material& OwnMaterial();
    // Copies the property block out, as a caller edits and writes it back.
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = _block; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { _block = block; }
    const MaterialPropertyBlock& PropertyBlock() const { return _block; }

    // Adds this frame's draw commands.
    virtual void Submit(DrawList& list) = 0;

protected:
    // Stamps sorting and source on a command, applies the material effects and adds it.
    void Emit(DrawList& list, DrawCommand command) const;

private:
    std::shared_ptr<Material> _material;
    bool _ownsMaterial = false;
    MaterialPropertyBlock _block;
};

} // namespace engine::render
