// Materials read from resource files, and what the UI shader's values do to a draw.

#include "engine/core/Log.hpp"
#include "engine/render/MaterialEffects.hpp"
#include "engine/render/MaterialLibrary.hpp"
#include "engine/resources/Resources.hpp"

#include <gtest/gtest.h>

namespace {

using namespace engine::render;
using engine::Color;

TEST(MaterialLibrary, ReadsTheShaderAndEveryKindOfValue)
{
    const auto resources = engine::Resources::InMemory({{"Materials/glow.json", R"({
        "Shader": "UI/Universal",
        "Properties": {"_ColBrightness": 2, "_TintColor": "#FF000080", "_DimColor": [0.25, 0.5, 0.75, 1],
                       "_MainTex": "Sprites/glow"}})"}});
    const auto material = MaterialLibrary::Load(resources, "Materials/glow");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->Shader, "UI/Universal");
    EXPECT_EQ(material->Properties.GetFloat("_ColBrightness"), 2.0f);
    EXPECT_EQ(material->Properties.GetColor("_TintColor"), Color::FromBytes(255, 0, 0, 128));
    EXPECT_EQ(material->Properties.GetColor("_DimColor"), (Color{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(material->Properties.GetTexture("_MainTex"), "Sprites/glow");
}

TEST(MaterialLibrary, ABrokenValueIsLeftOutAndAMissingFileGivesNone)
{
    const engine::LogCapture logs;
    const auto resources = engine::Resources::InMemory(
        {{"Materials/odd.json", R"({"Shader": "UI/Universal", "Properties": {"_TintColor": "#GG", "_DimIntensity": 0.5}})"},
         {"Materials/bare.json", R"({"Properties": {}})"}});
    const auto odd = MaterialLibrary::Load(resources, "Materials/odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_FALSE(odd->Properties.Has("_TintColor"));
    EXPECT_EQ(odd->Properties.GetFloat("_DimIntensity"), 0.5f);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning,
                              "Material \"Materials/odd\": the value of _TintColor cannot be read; it is left out"));
    EXPECT_EQ(MaterialLibrary::Load(resources, "Materials/bare"), nullptr);
    EXPECT_EQ(MaterialLibrary::Load(resources, "Materials/none"), nullptr);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning,
                              "Material \"Materials/none\" is missing or has no shader; nothing uses it"));
}

struct UiShaderCase
{
    const char* Name;
    ShaderProperties Values;
    Color Expected;
};

ShaderProperties With(std::initializer_list<std::pair<const char*, ShaderValue>> values)
{
    ShaderProperties properties;
    for (const auto& [name, value] : values) {
        properties.Set(name, value);
    }
    return properties;
}

class UiShader : public ::testing::TestWithParam<UiShaderCase>
{};

// The draw starts at a grey of 0.5 with full alpha.
TEST_P(UiShader, TheValuesChangeTheDrawnColour)
{
    auto material = Material::Create("ui", MaterialEffects::UI_SHADER);
    material->Properties = GetParam().Values;
    DrawCommand command;
    command.Tint = {0.5f, 0.5f, 0.5f, 1.0f};
    MaterialEffects::Apply({}, material.get(), command);
    EXPECT_NEAR(command.Tint.r, GetParam().Expected.r, 1e-5f);
    EXPECT_NEAR(command.Tint.g, GetParam().Expected.g, 1e-5f);
    EXPECT_NEAR(command.Tint.b, GetParam().Expected.b, 1e-5f);
    EXPECT_NEAR(command.Tint.a, GetParam().Expected.a, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Values, UiShader,
    ::testing::Values(
        UiShaderCase{"Defaults", {}, {0.5f, 0.5f, 0.5f, 1.0f}},
        UiShaderCase{"Tint", With({{"_TintColor", Color{1.0f, 0.5f, 0.0f, 0.5f}}}), {0.5f, 0.25f, 0.0f, 0.5f}},
        UiShaderCase{"Brightness", With({{"_ColBrightness", 1.5f}}), {0.75f, 0.75f, 0.75f, 1.0f}},
        UiShaderCase{"BrightnessClamps", With({{"_ColBrightness", 4.0f}}), {1.0f, 1.0f, 1.0f, 1.0f}},
        UiShaderCase{"LerpColours",
                     With({{"_LerpColor1", Color{0.2f, 0.0f, 0.0f, 1.0f}}, {"_LerpColor2", Color{1.0f, 0.0f, 1.0f, 1.0f}}}),
                     {0.6f, 0.0f, 0.5f, 1.0f}},
        UiShaderCase{"FullDim", With({{"_DimIntensity", 0.0f}}), {0.25f, 0.25f, 0.25f, 1.0f}},
        UiShaderCase{"HalfDim", With({{"_DimIntensity", 0.5f}, {"_DimColor", Color{0.0f, 0.0f, 0.0f, 1.0f}}}),
                     {0.25f, 0.25f, 0.25f, 1.0f}},
        UiShaderCase{"FlickerBetweenEqualBounds",
                     With({{"_FlickerFrequency", 3.0f}, {"_FlickerMin", 0.25f}, {"_FlickerMax", 0.25f}}),
                     {0.5f, 0.5f, 0.5f, 0.25f}}),
    [](const auto& row) { return std::string(row.param.Name); });

} // namespace
