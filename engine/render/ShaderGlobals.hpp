#pragma once

// The global shader values every material reads when neither its renderer's
// property block nor the material itself sets a value.

#include "engine/render/ShaderProperties.hpp"

namespace engine::render {

class ShaderGlobals
{
public:
    static ShaderProperties& Values() { return _values; }
    static void SetGlobalFloat(std::string_view name, float value) { _values.SetFloat(name, value); }
    static void SetGlobalColor(std::string_view name, const Color& value) { _values.SetColor(name, value); }
    static void SetGlobalVector(std::string_view name, const Vector4& value)
    {
        _values.SetVector(name, value);
    }
    static std::optional<float> GetGlobalFloat(std::string_view name) { return _values.GetFloat(name); }
    static std::optional<Color> GetGlobalColor(std::string_view name) { return _values.GetColor(name); }

private:
    static inline ShaderProperties _values;
};

} // namespace engine::render
