#pragma once

// A named set of shader values (floats, colours, vectors and textures by resource
// path). Materials hold one; a renderer's property block is one laid over its
// material; the global shader values are one more under both.

#include "engine/core/Color.hpp"
#include "engine/render/Vector4.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine::render {

using ShaderValue = std::variant<float, Color, Vector4, std::string>;

class ShaderProperties
{
public:
    void SetFloat(std::string_view name, float value) { Set(name, value); }
    void SetColor(std::string_view name, const Color& value) { Set(name, value); }
    void SetVector(std::string_view name, const Vector4& value) { Set(name, value); }
    // A texture by its resource path.
    void SetTexture(std::string_view name, std::string path) { Set(name, std::move(path)); }

    std::optional<float> GetFloat(std::string_view name) const { return Get<float>(name); }
    std::optional<Color> GetColor(std::string_view name) const { return Get<Color>(name); }
    std::optional<Vector4> GetVector(std::string_view name) const { return Get<Vector4>(name); }
    std::optional<std::string> GetTexture(std::string_view name) const { return Get<std::string>(name); }

    bool Has(std::string_view name) const { return _values.find(name) != _values.end(); }
    bool IsEmpty() const { return _values.empty(); }
    void Clear() { _values.clear(); }
    const ShaderValue* Find(std::string_view name) const;

    // A value of any kind (a material read from a file).
    void Set(std::string_view name, ShaderValue value);

private:

    template <class T>
    std::optional<T> Get(std::string_view name) const
    {
        const ShaderValue* value = Find(name);
        if (value != nullptr && std::holds_alternative<T>(*value)) {
            return std::get<T>(*value);
        }
        return std::nullopt;
    }

    std::map<std::string, ShaderValue, std::less<>> _values;
};

// A renderer's own values, laid over its shared material.
using MaterialPropertyBlock = ShaderProperties;

} // namespace engine::render
