#pragma once

// A material: a shader name and its parameter values. Renderers share materials
// through shared pointers; a renderer that needs its own values takes a copy or
// sets a property block.

#include "engine/render/ShaderProperties.hpp"

#include <memory>
#include <string>

namespace engine::render {

struct Material
{
    std::string Name;
    std::string Shader;
    ShaderProperties Properties;

    static std::shared_ptr<Material> Create(std::string name, std::string shader = "Sprites/Default")
    {
        return std::make_shared<Material>(Material{std::move(name), std::move(shader), {}});
    }
};

} // namespace engine::render
