#include "engine/render/MaterialEffects.hpp"

#include "engine/render/ShaderGlobals.hpp"

#include <algorithm>
#include <array>

namespace engine::render {
namespace {

class Lookup
{
public:
    Lookup(const ShaderProperties& block, const Material* material) : _block(block), _material(material) {}

    template <class T>
    std::optional<T> Get(std::string_view name) const
    {
        const std::array<const ShaderProperties*, 3> layers{
            &_block, _material ? &_material->Properties : nullptr, &ShaderGlobals::Values()};
        for (const ShaderProperties* layer : layers) {
            if (layer == nullptr) {
                continue;
            }
            if (const ShaderValue* value = layer->Find(name); value && std::holds_alternative<T>(*value)) {
                return std::get<T>(*value);
            }
        }
        return std::nullopt;
    }

private:
    const ShaderProperties& _block;
    const Material* _material;
};

} // namespace

void MaterialEffects::Apply(const ShaderProperties& block, const Material* material, DrawCommand& command)
{
    if (block.IsEmpty() && (material == nullptr || material->Properties.IsEmpty()) &&
        ShaderGlobals::Values().IsEmpty()) {
        return;
    }
    const Lookup values(block, material);
    Color color = command.Tint * values.Get<Color>("_Color").value_or(Color::White());
    const float tint = std::clamp(values.Get<float>("_Tint_Amount").value_or(0.0f), 0.0f, 1.0f);
    if (tint > 0.0f) {
        const Color target = values.Get<Color>("_Tint_Color").value_or(Color::White());
        const float brightness = values.Get<float>("_Tint_Brightness").value_or(1.0f);
        const Color bright{target.r * brightness, target.g * brightness, target.b * brightness, color.a};
        color = Color::Lerp(color, bright, tint).WithAlpha(color.a);
    }
    const float grey = std::clamp(values.Get<float>("_Greyscale_Amount").value_or(0.0f), 0.0f, 1.0f);
    if (grey > 0.0f) {
        const float luminance = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
        color = Color::Lerp(color, Color{luminance, luminance, luminance, color.a}, grey);
    }
    const float dim = 1.0f - std::clamp(values.Get<float>("_Dim_Amount").value_or(0.0f), 0.0f, 1.0f);
    const float opacity = std::clamp(values.Get<float>("_Opacity").value_or(1.0f), 0.0f, 1.0f);
    const float dissolve =
        1.0f - std::clamp(values.Get<float>("_Dissolve_Amount").value_or(0.0f), 0.0f, 1.0f);
    command.Tint = Color{color.r * dim, color.g * dim, color.b * dim, color.a * opacity * dissolve};
    if (values.Get<float>("_UnitFlipFaction").value_or(1.0f) < 0.0f) {
        command.FlipX = !command.FlipX;
    }
    if (command.Kind == DrawKind::Sprite) {
        if (auto texture = values.Get<std::string>("_MainTex"); texture && !texture->empty()) {
            command.Sprite = std::move(*texture);
        }
    }
}

} // namespace engine::render
