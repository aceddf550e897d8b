#pragma once

// Materials kept as resources: "<path>.json" holds the shader's name and its
// values, e.g. {"Shader": "UI/Universal", "Properties": {"_TintColor": "#FFFFFFFF",
// "_ColBrightness": 1}}. A value is a number, a colour ("#RRGGBB[AA]" or four
// numbers), or a texture's resource path. Callers that change values take a copy.

#include "engine/render/Material.hpp"

#include <memory>
#include <string_view>

namespace engine {
class Resources;
}

namespace engine::render {

class MaterialLibrary
{
public:
    // The material at the resource path (no extension), or null with a warning when it is missing or broken.
    static std::shared_ptr<const Material> Load(const Resources& resources, std::string_view path);
};

} // namespace engine::render
