// The unit look on a flat screen: what the material values make of a draw command
// (as the null renderer's draw list keeps it), and what the software renderer then
// puts on screen for greyscale, dissolve and the portrait's silhouette.

#include "tests/engine/render/SoftwareFrame.hpp"
#include "tests/engine/ui/UiTestFixture.hpp"

#include "engine/render/MaterialEffects.hpp"
#include "engine/render/ShaderGlobals.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"

#include <unistd.h>

namespace {

using namespace engine;
using namespace engine::render;

struct LookCase
{
    const char* Name;
    std::vector<std::pair<const char*, ShaderValue>> Values;
    // The sprite is drawn in this colour before the values apply.
    Color Start;
    Color Tint;
    float Greyscale = 0.0f;
    float Dissolve = 0.0f;
    float DissolveEdge = 0.0f;
    bool FlipX = false;
};

class UnitLook : public test::UiTest, public ::testing::WithParamInterface<LookCase>
{
protected:
    void TearDown() override
    {
        ShaderGlobals::Values().Clear();
        UiTest::TearDown();
    }

    static MaterialPropertyBlock Block(const LookCase& row)
    {
        MaterialPropertyBlock block;
        for (const auto& [name, value] : row.Values) {
            block.Set(name, value);
        }
        return block;
    }

    static void ExpectColor(const Color& actual, const Color& expected)
    {
        EXPECT_NEAR(actual.r, expected.r, 1e-5f);
        EXPECT_NEAR(actual.g, expected.g, 1e-5f);
        EXPECT_NEAR(actual.b, expected.b, 1e-5f);
        EXPECT_NEAR(actual.a, expected.a, 1e-5f);
    }
};

TEST_P(UnitLook, ASpriteCarriesEachValueToTheBackend)
{
    const LookCase& row = GetParam();
    auto& sprite = GameObject::Create("Unit").AddComponent<SpriteRenderer>();
    sprite.Sprite = "Gameplay/Units/1";
    sprite.Tint = row.Start;
    sprite.SetPropertyBlock(Block(row));
    Step();
    const DrawCommand* drawn = _render->LastFrame().FindSprite("Gameplay/Units/1");
    ASSERT_NE(drawn, nullptr);
    ExpectColor(drawn->Tint, row.Tint);
    EXPECT_FLOAT_EQ(drawn->Greyscale, row.Greyscale);
    EXPECT_FLOAT_EQ(drawn->Dissolve, row.Dissolve);
    EXPECT_FLOAT_EQ(drawn->DissolveEdge, row.DissolveEdge);
    EXPECT_EQ(drawn->FlipX, row.FlipX);
    EXPECT_FLOAT_EQ(drawn->Silhouette, 0.0f);
}

const Color WHITE = Color::White();
const Color RED{1.0f, 0.0f, 0.0f, 1.0f};

INSTANTIATE_TEST_SUITE_P(
    Values, UnitLook,
    ::testing::Values(
        LookCase{"Nothing", {}, RED, RED},
        LookCase{"Opacity", {{"_Opacity", 0.4f}}, WHITE, {1.0f, 1.0f, 1.0f, 0.4f}},
        LookCase{"OpacityClamps", {{"_Opacity", 3.0f}}, WHITE, WHITE},
        LookCase{"Dim", {{"_Dim_Amount", 0.25f}}, WHITE, {0.75f, 0.75f, 0.75f, 1.0f}},
        LookCase{"TintHalfway", {{"_Tint_Amount", 0.5f}, {"_Tint_Color", Color{0.0f, 0.0f, 1.0f, 1.0f}}}, WHITE,
                 {0.5f, 0.5f, 1.0f, 1.0f}},
        LookCase{"TintBrightened",
                 {{"_Tint_Amount", 1.0f}, {"_Tint_Color", Color{0.25f, 0.5f, 0.0f, 0.0f}}, {"_Tint_Brightness", 2.0f}},
                 WHITE,
                 {0.5f, 1.0f, 0.0f, 1.0f}},
        // The colour greys with the picture, so a tinted sprite ends grey too.
        LookCase{"Greyscale", {{"_Greyscale_Amount", 1.0f}}, RED, {0.299f, 0.299f, 0.299f, 1.0f}, 1.0f},
        LookCase{"GreyscaleClamps", {{"_Greyscale_Amount", -2.0f}}, RED, RED, 0.0f},
        // A sprite dissolves by its pixels, not by fading.
        LookCase{"Dissolve", {{"_Dissolve_Amount", 0.5f}, {"_Dissolve_Edge_Size", 0.25f}}, WHITE, WHITE, 0.0f, 0.5f,
                 0.25f},
        LookCase{"EdgeWithoutDissolve", {{"_Dissolve_Edge_Size", 0.25f}}, WHITE, WHITE, 0.0f, 0.0f, 0.0f},
        LookCase{"Flip", {{"_UnitFlipFaction", -1.0f}}, WHITE, WHITE, 0.0f, 0.0f, 0.0f, true},
        LookCase{"Together",
                 {{"_Greyscale_Amount", 0.5f}, {"_Dim_Amount", 0.5f}, {"_Opacity", 0.5f}, {"_Dissolve_Amount", 0.2f}},
                 WHITE,
                 {0.5f, 0.5f, 0.5f, 0.5f},
                 0.5f,
                 0.2f}),
    [](const auto& row) { return std::string(row.param.Name); });

TEST_F(UnitLook, AShapeWithoutPixelsFadesAsItDissolves)
{
    auto& shape = GameObject::Create("Marker").AddComponent<ShapeRenderer>();
    MaterialPropertyBlock block;
    block.SetFloat("_Dissolve_Amount", 0.75f);
    block.SetFloat("_Greyscale_Amount", 1.0f);
    shape.Tint = RED;
    shape.SetPropertyBlock(block);
    Step();
    const auto drawn = _render->LastFrame().FromSource(shape.GetInstanceID());
    ASSERT_EQ(drawn.size(), 1u);
    ExpectColor(drawn.front()->Tint, {0.299f, 0.299f, 0.299f, 0.25f});
    EXPECT_FLOAT_EQ(drawn.front()->Dissolve, 0.0f);
    EXPECT_FLOAT_EQ(drawn.front()->Greyscale, 0.0f);
}

TEST_F(UnitLook, APortraitsGreenChannelSaysHowLitItIs)
{
    struct Case
    {
        float Green;
        float Silhouette;
    };
    auto portrait = Material::Create("Portrait", MaterialEffects::PORTRAIT_SHADER);
    portrait->Properties.SetTexture("_MainTex", "Gameplay/Units/26");
    engine::ui::Image& image = *Box("Portrait", {100, 100}, {64, 64}).GetComponent<engine::ui::Image>();
    image.Material = portrait;
    for (const Case c : {Case{1.0f, 0.0f}, Case{0.0f, 1.0f}, Case{0.25f, 0.75f}}) {
        image.Tint = {0.3f, c.Green, 0.6f, 0.8f};
        Step();
        const DrawCommand* drawn = _render->LastFrame().FindSprite("Gameplay/Units/26");
        ASSERT_NE(drawn, nullptr) << "the material's picture stands in for the image's";
        EXPECT_FLOAT_EQ(drawn->Silhouette, c.Silhouette);
        ExpectColor(drawn->Tint, {1.0f, 1.0f, 1.0f, 0.8f});
    }
}

constexpr int WIDTH = 96;
constexpr int HEIGHT = 64;
constexpr int SIDE = 48;
const Color BACKGROUND{0.0f, 0.0f, 1.0f, 1.0f};

// The software renderer drawing one opaque red-brown picture over blue, at its own size.
class UnitLookPixels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Log::SetConsoleEnabled(false);
        _root = std::filesystem::temp_directory_path() / ("kaldrun-look-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_root / "Sprites");
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, SIDE, SIDE, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 60, 20, 255));
        ASSERT_EQ(IMG_SavePNG(surface, (_root / "Sprites" / "Unit.png").string().c_str()), 0);
        SDL_FreeSurface(surface);
        _engine = std::make_unique<Engine>(EngineConfig{_root});
    }
    void TearDown() override
    {
        _engine.reset();
        std::filesystem::remove_all(_root);
        Log::SetConsoleEnabled(true);
    }

    // The picture's pixels as drawn with the change applied to its command.
    std::vector<Uint32> Picture(const std::function<void(DrawCommand&)>& change)
    {
        SdlRenderer renderer(test::Offscreen({WIDTH, HEIGHT}));
        DrawList list;
        DrawCommand background;
        background.Space = DrawSpace::Screen;
        background.Position = {WIDTH / 2.0f, HEIGHT / 2.0f};
        background.Size = {WIDTH, HEIGHT};
        background.Tint = BACKGROUND;
        list.Add(background);
        DrawCommand sprite;
        sprite.Kind = DrawKind::Sprite;
        sprite.Space = DrawSpace::Screen;
        sprite.Sprite = "Sprites/Unit";
        sprite.Position = {WIDTH / 2.0f, HEIGHT / 2.0f};
        sprite.Size = {SIDE, SIDE};
        change(sprite);
        list.Add(sprite);
        Camera camera;
        camera.SetScreenSize({WIDTH, HEIGHT});
        renderer.Draw(list, camera);
        const std::vector<Uint32> frame = test::ReadFrame(renderer, _root / "shot.png");
        std::vector<Uint32> picture;
        const int left = (WIDTH - SIDE) / 2;
        const int top = (HEIGHT - SIDE) / 2;
        for (int y = top; y < top + SIDE && !frame.empty(); ++y) {
            picture.insert(picture.end(), frame.begin() + y * WIDTH + left, frame.begin() + y * WIDTH + left + SIDE);
        }
        return picture;
    }

    static std::size_t CountOf(const std::vector<Uint32>& pixels, Uint32 colour)
    {
        return static_cast<std::size_t>(std::count(pixels.begin(), pixels.end(), colour));
    }

    static Uint32 Argb(int r, int g, int b) { return 0xFF000000u | Uint32(r) << 16 | Uint32(g) << 8 | Uint32(b); }

    std::filesystem::path _root;
    std::unique_ptr<Engine> _engine;
};

TEST_F(UnitLookPixels, GreyscaleAndSilhouetteRecolourEveryPixel)
{
    const std::size_t all = SIDE * SIDE;
    EXPECT_EQ(CountOf(Picture([](DrawCommand&) {}), Argb(200, 60, 20)), all);
    // 0.299 x 200 + 0.587 x 60 + 0.114 x 20 = 97.3
    EXPECT_EQ(CountOf(Picture([](DrawCommand& c) { c.Greyscale = 1.0f; }), Argb(97, 97, 97)), all);
    EXPECT_EQ(CountOf(Picture([](DrawCommand& c) { c.Silhouette = 1.0f; }), Argb(20, 23, 31)), all);
    // Half a silhouette: halfway between the picture and the dark shape.
    EXPECT_EQ(CountOf(Picture([](DrawCommand& c) { c.Silhouette = 0.5f; }), Argb(110, 41, 25)), all);
}

TEST_F(UnitLookPixels, DissolveEatsThePictureAwayBehindABurningRim)
{
    const std::size_t all = SIDE * SIDE;
    const Uint32 blue = Argb(0, 0, 255);
    const Uint32 rim = Argb(255, 158, 56);
    const auto none = Picture([](DrawCommand& c) { c.DissolveEdge = 1.0f; });
    EXPECT_EQ(CountOf(none, blue), 0u) << "an edge alone dissolves nothing";
    EXPECT_EQ(CountOf(none, rim), 0u);

    const auto half = Picture([](DrawCommand& c) {
        c.Dissolve = 0.5f;
        c.DissolveEdge = 0.5f;
    });
    EXPECT_GT(CountOf(half, blue), all * 3 / 10);
    EXPECT_LT(CountOf(half, blue), all * 7 / 10);
    EXPECT_GT(CountOf(half, rim), 0u);
    const auto noRim = Picture([](DrawCommand& c) { c.Dissolve = 0.5f; });
    EXPECT_EQ(CountOf(noRim, rim), 0u);
    EXPECT_EQ(CountOf(noRim, blue), CountOf(half, blue)) << "the same blotches go at the same amount";

    EXPECT_EQ(CountOf(Picture([](DrawCommand& c) { c.Dissolve = 1.0f; }), blue), all);
}

} // namespace

namespace {

using namespace engine;
using namespace engine::render;

class WorldLightingTest : public test::UiTest
{
protected:
    void TearDown() override
    {
        ShaderGlobals::Values().Clear();
        UiTest::TearDown();
    }
};

TEST_F(WorldLightingTest, TintAmbientAndFogLightTheWorldButNotTheInterface)
{
    auto& sprite = GameObject::Create("Tile").AddComponent<SpriteRenderer>();
    sprite.Sprite = "Gameplay/Tiles/Grass";
    sprite.Tint = {0.5f, 0.5f, 0.5f, 0.8f};
    engine::ui::Image& panel = *Box("Panel", {100, 100}, {50, 50}).GetComponent<engine::ui::Image>();
    panel.Tint = {0.5f, 0.5f, 0.5f, 1.0f};
    WorldLighting& lighting = _render->Lighting();
    lighting.Tint = {0.5f, 1.0f, 1.0f, 1.0f};
    lighting.Ambient = {0.1f, 0.0f, 0.2f, 1.0f};
    ShaderGlobals::SetGlobalFloat("GLOBAL_AmbientExposure", 2.0f);
    Step();
    const DrawCommand* tile = _render->LastFrame().FindSprite("Gameplay/Tiles/Grass");
    ASSERT_NE(tile, nullptr);
    EXPECT_NEAR(tile->Tint.r, 0.45f, 1e-5f); // 0.5 x 0.5 + 0.1 x 2
    EXPECT_NEAR(tile->Tint.g, 0.5f, 1e-5f);
    EXPECT_NEAR(tile->Tint.b, 0.9f, 1e-5f);
    EXPECT_FLOAT_EQ(tile->Tint.a, 0.8f);
    const auto drawnPanel = _render->LastFrame().FromSource(panel.GetInstanceID());
    ASSERT_EQ(drawnPanel.size(), 1u);
    EXPECT_EQ(drawnPanel.front()->Tint, (Color{0.5f, 0.5f, 0.5f, 1.0f}));

    // A camera looking from halfway through the fog takes half the fog's colour.
    lighting = {};
    lighting.Fog = true;
    lighting.FogColor = {1.0f, 1.0f, 1.0f, 1.0f};
    lighting.FogStart = 5.0f;
    lighting.FogEnd = 15.0f;
    ShaderGlobals::SetGlobalFloat("GLOBAL_FogExposure", 0.5f);
    Step();
    tile = _render->LastFrame().FindSprite("Gameplay/Tiles/Grass");
    ASSERT_NE(tile, nullptr);
    EXPECT_NEAR(tile->Tint.r, 0.5f, 1e-5f); // halfway from 0.5 to the fog's 0.5
    lighting.FogColor = {0.0f, 0.0f, 0.0f, 1.0f};
    Step();
    EXPECT_NEAR(_render->LastFrame().FindSprite("Gameplay/Tiles/Grass")->Tint.r, 0.25f, 1e-5f);
}

} // namespace
