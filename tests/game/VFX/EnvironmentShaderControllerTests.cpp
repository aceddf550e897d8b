// The scene's look: each group (scenario blend, exposures, ambient and fog) is
// pushed only when its own values changed, and a scenario file named late is
// picked up with everything pushed once more.

#include "tests/support/EngineFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/render/ShaderGlobals.hpp"
#include "engine/render/null/NullRenderer.hpp"
#include "game/VFX/EnvironmentShaderController.hpp"

#include <functional>

namespace test {
namespace {

using engine::Color;
using engine::render::ShaderGlobals;
using Vesk::VFX::EnvironmentShaderController;

const Color MARK{0.123f, 0.456f, 0.789f, 1.0f};
constexpr float MARK_VALUE = -7.0f;
// The shipped night tint, #5F6FA8.
const Color NIGHT = Color::FromBytes(0x5F, 0x6F, 0xA8, 0xFF);

void ExpectNear(const Color& actual, const Color& expected)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

class EnvironmentShaderTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        ShaderGlobals::Values().Clear();
        Render = &Engine().AddService(std::make_unique<engine::render::RenderService>(
            std::make_unique<engine::render::NullRenderer>(engine::Vector2{1280, 720})));
    }
    void TearDown() override
    {
        ShaderGlobals::Values().Clear();
        EngineFixture::TearDown();
    }

    EnvironmentShaderController& Add(const std::string& file = "Data/LightingScenarios")
    {
        auto& controller = engine::GameObject::Create("Environment").AddComponent<EnvironmentShaderController>();
        controller.ScenarioFile = file;
        Step();
        return controller;
    }

    // Overwrites every pushed value with a mark, so a later push shows.
    void Mark()
    {
        for (const char* name : {"GLOBAL_AmbientExposure", "GLOBAL_EmissiveExposure", "GLOBAL_FogExposure"}) {
            ShaderGlobals::SetGlobalFloat(name, MARK_VALUE);
        }
        Render->Lighting().Tint = MARK;
        Render->Lighting().Ambient = MARK;
        Render->Lighting().FogEnd = MARK_VALUE;
    }
    bool ExposuresPushed() const { return ShaderGlobals::GetGlobalFloat("GLOBAL_FogExposure") != MARK_VALUE; }
    bool BlendPushed() const { return Render->Lighting().Tint != MARK; }
    bool FogPushed() const { return Render->Lighting().Ambient != MARK && Render->Lighting().FogEnd != MARK_VALUE; }

    engine::render::RenderService* Render = nullptr;
};

TEST_F(EnvironmentShaderTest, StartingPushesEveryGroup)
{
    auto& controller = Add();
    const auto& lighting = Render->Lighting();
    ExpectNear(lighting.Tint, Color::Lerp(Color::White(), NIGHT, 0.5f));
    EXPECT_EQ(lighting.Ambient, controller.AmbientColor);
    EXPECT_TRUE(lighting.Fog);
    EXPECT_EQ(lighting.FogColor, (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(lighting.FogStart, 20.0f);
    EXPECT_EQ(lighting.FogEnd, 60.0f);
    EXPECT_EQ(ShaderGlobals::GetGlobalFloat("GLOBAL_AmbientExposure"), 1.0f);
    EXPECT_EQ(ShaderGlobals::GetGlobalFloat("GLOBAL_EmissiveExposure"), 1.0f);
    EXPECT_EQ(ShaderGlobals::GetGlobalFloat("GLOBAL_FogExposure"), 1.0f);
    EXPECT_TRUE(Logs().Lines().empty());
}

struct GroupCase
{
    const char* Name;
    std::function<void(EnvironmentShaderController&)> Change;
    bool Blend;
    bool Exposures;
    bool Fog;
};

class EnvironmentShaderGroups : public EnvironmentShaderTest, public ::testing::WithParamInterface<GroupCase>
{};

TEST_P(EnvironmentShaderGroups, OnlyTheChangedGroupIsPushed)
{
    auto& controller = Add();
    Mark();
    GetParam().Change(controller);
    Step();
    EXPECT_EQ(BlendPushed(), GetParam().Blend);
    EXPECT_EQ(ExposuresPushed(), GetParam().Exposures);
    EXPECT_EQ(FogPushed(), GetParam().Fog);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, EnvironmentShaderGroups,
    ::testing::Values(
        GroupCase{"Nothing", [](EnvironmentShaderController&) {}, false, false, false},
        GroupCase{"FogDistanceEnd", [](EnvironmentShaderController& c) { c.FogDistanceEnd = 80.0f; }, false, false,
                  true},
        GroupCase{"FogDistanceStart", [](EnvironmentShaderController& c) { c.FogDistanceStart = 5.0f; }, false,
                  false, true},
        GroupCase{"AmbientColour", [](EnvironmentShaderController& c) { c.AmbientColor.g = 0.2f; }, false, false,
                  true},
        GroupCase{"FogColourBelowTheColourEpsilon", [](EnvironmentShaderController& c) { c.FogColor.r += 4e-6f; },
                  false, false, false},
        GroupCase{"BlendByATenMillionth", [](EnvironmentShaderController& c) { c.blendingFactor = 0.5000001f; },
                  false, false, false},
        GroupCase{"BlendToNight", [](EnvironmentShaderController& c) { c.blendingFactor = 1.0f; }, true, false,
                  false},
        GroupCase{"CellsPerFrame", [](EnvironmentShaderController& c) { c.numberOfCellsBlendedPerFrame = 4; }, false,
                  false, false},
        GroupCase{"AmbientExposure", [](EnvironmentShaderController& c) { c.AmbientExposure = 2.0f; }, false, true,
                  false},
        GroupCase{"EmissiveExposure", [](EnvironmentShaderController& c) { c.EmissiveExposure = 0.5f; }, false,
                  true, false},
        GroupCase{"FogExposure", [](EnvironmentShaderController& c) { c.FogExposure = 0.0f; }, false, true, false}),
    [](const auto& row) { return std::string(row.param.Name); });

TEST_F(EnvironmentShaderTest, TheBlendFollowsTheFactorFromDayToNight)
{
    auto& controller = Add();
    controller.blendingFactor = 0.0f;
    Step();
    EXPECT_EQ(Render->Lighting().Tint, Color::White());
    controller.blendingFactor = 1.0f;
    Step();
    ExpectNear(Render->Lighting().Tint, NIGHT);
    controller.scenario02 = "Dusk";
    controller.blendingFactor = 0.75f;
    Step();
    EXPECT_EQ(Render->Lighting().Tint, Color::White());
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Warning,
                                "Lighting scenario \"Dusk\" is not in Data/LightingScenarios; it lights white"));
}

TEST_F(EnvironmentShaderTest, WithoutScenariosTheRestIsPushedAndALateFilePushesEverythingOnce)
{
    auto& controller = Add("Data/NoSuchLighting");
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Warning,
                                "Lighting scenarios \"Data/NoSuchLighting\" are missing; the world keeps its tint"));
    EXPECT_EQ(Render->Lighting().Tint, Color::White());
    EXPECT_EQ(Render->Lighting().FogEnd, 60.0f);
    EXPECT_EQ(ShaderGlobals::GetGlobalFloat("GLOBAL_FogExposure"), 1.0f);

    Mark();
    Step();
    EXPECT_FALSE(BlendPushed() || ExposuresPushed() || FogPushed()) << "a missing file is not read every frame";

    controller.ScenarioFile = "Data/LightingScenarios";
    Step();
    EXPECT_TRUE(BlendPushed());
    EXPECT_TRUE(ExposuresPushed());
    EXPECT_TRUE(FogPushed());
    Mark();
    Step();
    EXPECT_FALSE(BlendPushed() || ExposuresPushed() || FogPushed()) << "once only";
}

} // namespace
} // namespace test
