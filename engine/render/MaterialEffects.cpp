#include "engine/render/MaterialEffects.hpp"

#include "engine/core/Time.hpp"
#include "engine/render/ShaderGlobals.hpp"

#include <algorithm>
#include <array>
#include <cmath>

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

constexpr float TWO_PI = 6.2831853f;

void ApplyUiShader(const ShaderProperties& values, DrawCommand& command)
{
    Color color = command.Tint * values.GetColor("_TintColor").value_or(Color::White());
    const float brightness = values.GetFloat("_ColBrightness").value_or(1.0f);
    const Color low = values.GetColor("_LerpColor1").value_or(Color{0.0f, 0.0f, 0.0f, 1.0f});
    const Color high = values.GetColor("_LerpColor2").value_or(Color::White());
    const Color dim = Color::Lerp(values.GetColor("_DimColor").value_or(Color{0.5f, 0.5f, 0.5f, 1.0f}), Color::White(),
                           std::clamp(values.GetFloat("_DimIntensity").value_or(1.0f), 0.0f, 1.0f));
    const auto channel = [&](float value, float from, float to, float dimmed) {
        return std::clamp((from + (to - from) * value * brightness) * dimmed, 0.0f, 1.0f);
    };
    color = {channel(color.r, low.r, high.r, dim.r), channel(color.g, low.g, high.g, dim.g),
             channel(color.b, low.b, high.b, dim.b), color.a};
    if (const float frequency = values.GetFloat("_FlickerFrequency").value_or(0.0f); frequency > 0.0f) {
        const float minimum = values.GetFloat("_FlickerMin").value_or(0.0f);
        const float maximum = values.GetFloat("_FlickerMax").value_or(1.0f);
        const auto phase = static_cast<float>(Time::TimeSinceStart()) * frequency * TWO_PI;
        color.a *= std::clamp(minimum + (maximum - minimum) * (0.5f + 0.5f * std::sin(phase)), 0.0f, 1.0f);
    }
    command.Tint = color;
}

} // namespace

void MaterialEffects::Apply(const ShaderProperties& block, const Material* material, DrawCommand& command)
{
    if (material != nullptr && material->Shader == UI_SHADER) {
        ApplyUiShader(material->Properties, command);
        return;
    }
    if (material != nullptr && material->Shader == PORTRAIT_SHADER) {
        // The colour carries the lighting, not a hue: its green says how lit the picture is.
        command.Silhouette = 1.0f - std::clamp(command.Tint.g, 0.0f, 1.0f);
        command.Tint = Color::White().WithAlpha(command.Tint.a);
    }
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
    const float dissolve = std::clamp(values.Get<float>("_Dissolve_Amount").value_or(0.0f), 0.0f, 1.0f);
    float fade = 1.0f;
    if (command.Kind == DrawKind::Sprite) {
        // A picture greys and dissolves pixel by pixel; the uniform colour alone cannot show it.
        command.Greyscale = grey;
        command.Dissolve = dissolve;
        command.DissolveEdge =
            dissolve > 0.0f ? std::clamp(values.Get<float>("_Dissolve_Edge_Size").value_or(0.0f), 0.0f, 1.0f)
                            : 0.0f;
    } else {
        fade = 1.0f - dissolve;
    }
    command.Tint = Color{color.r * dim, color.g * dim, color.b * dim, color.a * opacity * fade};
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
