/*
 * Keeps shader values in one map by name; setting a name again replaces its value, even with one
 * of another kind, and Find gives null for an unknown name.
 */
#include "engine/render/ShaderProperties.hpp"

namespace engine::render {

const ShaderValue* ShaderProperties::Find(std::string_view name) const
{
    const auto it = _values.find(name);
    return it == _values.end() ? nullptr : &it->second;
}

void ShaderProperties::Set(std::string_view name, ShaderValue value)
{
    const auto it = _values.find(name);
    if (it != _values.end()) {
        it->second = std::move(value);
    } else {
        _values.emplace(std::string(name), std::move(value));
    }
}

} // namespace engine::render
