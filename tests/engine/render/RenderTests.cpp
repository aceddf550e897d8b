#include "tests/support/EngineFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/render/ShaderGlobals.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextRenderer.hpp"
#include "engine/render/null/NullRenderer.hpp"

#include <limits>

namespace {

using namespace engine;
using namespace engine::render;

class RenderTest : public test::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        ShaderGlobals::Values().Clear();
        _service = &Engine().AddService(
            std::make_unique<RenderService>(std::make_unique<NullRenderer>(Vector2{800, 600})));
    }
    void TearDown() override
    {
        ShaderGlobals::Values().Clear();
        EngineFixture::TearDown();
    }

    SpriteRenderer& AddSprite(const std::string& path, Vector2 where, int order = 0)
    {
        auto& sprite = GameObject::Create(path).AddComponent<SpriteRenderer>();
        sprite.Sprite = path;
        sprite.SortingOrder = order;
        sprite.GetGameObject().SetPosition(where);
        return sprite;
    }

    RenderService* _service = nullptr;
};

TEST_F(RenderTest, LastFrameHoldsWhatWasDrawnSortedByLayerThenOrder)
{
    AddSprite("Gameplay/Units/B", {1, 2}, 5);
    AddSprite("Gameplay/Units/A", {0, 0}, -1);
    auto& hex = GameObject::Create("Tile").AddComponent<ShapeRenderer>();
    hex.Shape = ShapeKind::Hexagon;
    hex.SortingLayer = -1;
    hex.Tint = Color::Green();
    auto& label = GameObject::Create("Label").AddComponent<TextRenderer>();
    label.SetText("<color=#FF0000>Hello</color> there");
    label.SortingLayer = 2;
    Step();

    const auto& commands = _service->LastFrame().Commands();
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands[0].Kind, DrawKind::Hexagon);
    EXPECT_EQ(commands[0].Tint, Color::Green());
    EXPECT_EQ(commands[1].Sprite, "Gameplay/Units/A");
    EXPECT_EQ(commands[2].Sprite, "Gameplay/Units/B");
    EXPECT_EQ(commands[2].Position, (Vector2{1, 2}));
    const DrawCommand* hello = _service->LastFrame().FindText("Hello");
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->Tint, Color::Red());
    ASSERT_NE(_service->LastFrame().FindText("there"), nullptr);
    EXPECT_EQ(_service->LastFrame().FindText("there")->Tint, Color::White());
}

TEST_F(RenderTest, InactiveObjectsAndDisabledRenderersDrawNothing)
{
    AddSprite("a", {}).GetGameObject().SetActive(false);
    AddSprite("b", {}).SetEnabled(false);
    Step();
    EXPECT_EQ(_service->LastFrame().Size(), 0u);
}

TEST_F(RenderTest, CameraMapsWorldToScreenAndBack)
{
    Camera& camera = _service->MainCamera();
    camera.SetPosition({2, 1});
    camera.SetOrthographicSize(3); // 600 px / 6 units = 100 px per unit
    camera.SetScreenSize({800, 600});
    EXPECT_EQ(camera.WorldToScreen({2, 1}), (Vector2{400, 300}));
    EXPECT_EQ(camera.WorldToScreen({3, 0}), (Vector2{500, 200}));
    camera.SetZoom(2);
    EXPECT_EQ(camera.ScreenToWorld({600, 300}), (Vector2{3, 1}));
    camera.SetZoom(0);
    EXPECT_EQ(camera.Zoom(), 2.0f);
    EXPECT_THAT(Logs().Lines(), testing::Contains(LogLine{LogLevel::Warning,
                                                          "Camera zoom must be positive; keeping 2.000000"}));
}

TEST_F(RenderTest, PropertyBlockOverridesMaterialWhichOverridesGlobals)
{
    auto shared = Material::Create("Unit");
    shared->Properties.SetFloat("_Opacity", 0.5f);
    shared->Properties.SetFloat("_Dissolve_Amount", 0.5f);
    ShaderGlobals::SetGlobalFloat("_Opacity", 0.1f);
    ShaderGlobals::SetGlobalFloat("_Dim_Amount", 0.5f);

    SpriteRenderer& first = AddSprite("first", {});
    SpriteRenderer& second = AddSprite("second", {});
    first.SetSharedMaterial(shared);
    second.SetSharedMaterial(shared);
    MaterialPropertyBlock block;
    second.GetPropertyBlock(block);
    block.SetFloat("_Opacity", 1.0f);
    block.SetFloat("_UnitFlipFaction", -1.0f);
    block.SetColor("_UnitFactionColor", Color::Red());
    block.SetTexture("_MainTex", "Gameplay/Icons/Attack");
    second.SetPropertyBlock(block);
    Step();

    const DrawCommand* a = _service->LastFrame().FindSprite("first");
    const DrawCommand* b = _service->LastFrame().FindSprite("Gameplay/Icons/Attack");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(a->Tint.a, 0.5f);
    EXPECT_FLOAT_EQ(a->Dissolve, 0.5f) << "a sprite dissolves by its pixels";
    EXPECT_FLOAT_EQ(a->Tint.r, 0.5f);
    EXPECT_FALSE(a->FlipX);
    EXPECT_FLOAT_EQ(b->Tint.a, 1.0f);
    EXPECT_FLOAT_EQ(b->Dissolve, 0.5f);
    EXPECT_TRUE(b->FlipX);
    EXPECT_EQ(second.PropertyBlock().GetColor("_UnitFactionColor"), Color::Red());
    EXPECT_EQ(first.PropertyBlock().GetColor("_UnitFactionColor"), std::nullopt);
}

TEST_F(RenderTest, OwnMaterialLeavesTheSharedOneAlone)
{
    auto shared = Material::Create("Shared");
    SpriteRenderer& sprite = AddSprite("s", {});
    sprite.SetSharedMaterial(shared);
    sprite.OwnMaterial().Properties.SetColor("_Tint_Color", Color::Blue());
    EXPECT_FALSE(shared->Properties.Has("_Tint_Color"));
    EXPECT_NE(sprite.SharedMaterial(), shared);
}

TEST_F(RenderTest, NullRendererCannotScreenshotAndSaysSo)
{
    _service->RequestScreenshot("/tmp/none.png");
    Step();
    EXPECT_EQ(_service->ScreenshotResult(), false);
    EXPECT_THAT(
        Logs().Lines(),
        testing::Contains(LogLine{
            LogLevel::Warning, "The null renderer draws no pixels; no screenshot written to /tmp/none.png"}));
}


TEST_F(RenderTest, ScreenDpiIsTheReportedOneWhenUsableElseTheDefaultLoggedOnce)
{
    auto& backend = static_cast<NullRenderer&>(_service->Backend());
    EXPECT_FLOAT_EQ(_service->ScreenDpi(), 96.0f);
    backend.SetScreenDpi(144.0f);
    EXPECT_FLOAT_EQ(_service->ScreenDpi(), 144.0f);
    for (const float unusable : {0.0f, -72.0f, std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::infinity(), 1e9f}) {
        backend.SetScreenDpi(unusable);
        EXPECT_FLOAT_EQ(_service->ScreenDpi(), RenderService::DEFAULT_SCREEN_DPI) << unusable;
    }
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 1);
    EXPECT_TRUE(Logs().ContainsFragment(LogLevel::Warning, "The screen's DPI is unknown; using 96"));
}

} // namespace
