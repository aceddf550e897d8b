#include "engine/render/MaterialLibrary.hpp"

#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine::render {
namespace {

std::optional<ShaderValue> ValueFromJson(const nlohmann::json& value)
{
    if (value.is_number()) {
        return value.get<float>();
    }
    if (value.is_array() && value.size() == 4 &&
        std::ranges::all_of(value, [](const nlohmann::json& channel) { return channel.is_number(); })) {
        return Color{value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>()};
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text.starts_with('#')) {
            if (auto color = Color::FromHex(text)) {
                return *color;
            }
            return std::nullopt;
        }
        return text;
    }
    return std::nullopt;
}

} // namespace

std::shared_ptr<const Material> MaterialLibrary::Load(const Resources& resources, std::string_view resourcePath)
{
    const std::string path(resourcePath);
    const auto json = resources.LoadJson(path);
    if (!json || !json->is_object() || !json->contains("Shader") || !(*json)["Shader"].is_string()) {
        Log::Warning("Material \"" + path + "\" is missing or has no shader; nothing uses it");
        return nullptr;
    }
    auto material = Material::Create(path, (*json)["Shader"].get<std::string>());
    if (const auto properties = json->find("Properties"); properties != json->end() && properties->is_object()) {
        for (const auto& [name, value] : properties->items()) {
            const auto parsed = ValueFromJson(value);
            if (!parsed) {
                Log::Warning("Material \"" + path + "\": the value of " + name + " cannot be read; it is left out");
                continue;
            }
            material->Properties.Set(name, *parsed);
        }
    }
    return material;
}

} // namespace engine::render
