#include "tests/engine/render/SoftwareFrame.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/sdl/SdlRenderer.hpp"

#include <SDL_image.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace engine;
using namespace engine::render;

constexpr int WIDTH = 320;
constexpr int HEIGHT = 240;

// The software renderer drawing the same frame with and without stretched sprite copies,
// over a store holding one half see-through picture.
class StretchedSpriteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Log::SetConsoleEnabled(false);
        _root = std::filesystem::temp_directory_path() / ("kaldrun-stretch-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_root / "Sprites");
        WriteGlass(_root / "Sprites" / "Glass.png");
        _engine = std::make_unique<Engine>(EngineConfig{_root});
    }
    void TearDown() override
    {
        _engine.reset();
        std::filesystem::remove_all(_root);
        Log::SetConsoleEnabled(true);
    }

    // Alpha rising from 0 at the left edge to 255 at the right, colours changing both ways.
    static void WriteGlass(const std::filesystem::path& file)
    {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 24, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        for (int y = 0; y < surface->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                row[x] =
                    SDL_MapRGBA(surface->format, static_cast<Uint8>(y * 16), 200, static_cast<Uint8>(x * 10),
                                static_cast<Uint8>(x * 255 / (surface->w - 1)));
            }
        }
        ASSERT_EQ(IMG_SavePNG(surface, file.string().c_str()), 0);
        SDL_FreeSurface(surface);
    }

    static DrawCommand Sprite(const char* path, Vector2 center, Vector2 size)
    {
        DrawCommand command;
        command.Kind = DrawKind::Sprite;
        command.Space = DrawSpace::Screen;
        command.Sprite = path;
        command.Position = center;
        command.Size = size;
        return command;
    }

    // Draws the background and the sprites for some frames and reads back the last one.
    std::vector<Uint32> Render(const std::vector<DrawCommand>& sprites, bool copies, int frames,
                               std::size_t* copiesKept = nullptr)
    {
        RendererOptions options = test::Offscreen({WIDTH, HEIGHT});
        options.StretchedSpriteCopies = copies;
        SdlRenderer renderer(options);
        DrawList list;
        DrawCommand background;
        background.Space = DrawSpace::Screen;
        background.Position = {WIDTH / 2.0f, HEIGHT / 2.0f};
        background.Size = {WIDTH, HEIGHT};
        background.Tint = {0.2f, 0.4f, 0.3f, 1.0f};
        list.Add(background);
        for (const DrawCommand& sprite : sprites) {
            list.Add(sprite);
        }
        Camera camera;
        camera.SetScreenSize({WIDTH, HEIGHT});
        for (int i = 0; i < frames; ++i) {
            renderer.Draw(list, camera);
            renderer.Present();
        }
        if (copiesKept != nullptr) {
            *copiesKept = renderer.StretchedCopyCount();
        }
        return test::ReadFrame(renderer, _root / "shot.png");
    }

    std::filesystem::path _root;
    std::unique_ptr<Engine> _engine;
};

struct StretchCase
{
    const char* Name;
    DrawCommand Command;
    // Whether a copy is expected to be made for it.
    bool Copied;
};

DrawCommand With(DrawCommand command, auto change)
{
    change(command);
    return command;
}

TEST_F(StretchedSpriteTest, CopiesDrawExactlyWhatStretchingDraws)
{
    const DrawCommand shrunk = Sprite("Units/Unit1", {60.3f, 50.6f}, {40.0f, 30.0f});
    const DrawCommand glass = Sprite("Sprites/Glass", {160.5f, 120.2f}, {70.0f, 50.0f});
    const std::vector<StretchCase> cases{
        {"shrunk placeholder", shrunk, true},
        {"grown placeholder", Sprite("Units/Unit2", {150.7f, 100.0f}, {150.0f, 110.0f}), true},
        {"tinted",
         With(shrunk,
              [](DrawCommand& c) {
                  c.Tint = {0.5f, 0.8f, 1.0f, 1.0f};
              }),
         true},
        {"faded",
         With(shrunk,
              [](DrawCommand& c) {
                  c.Tint = {1.0f, 1.0f, 1.0f, 0.5f};
              }),
         true},
        {"part filled", With(shrunk, [](DrawCommand& c) { c.FillAmount = 0.6f; }), true},
        {"cut by the screen edge", Sprite("Units/Unit3", {5.0f, 5.0f}, {60.0f, 60.0f}), false},
        {"cut by a clip",
         With(shrunk,
              [](DrawCommand& c) {
                  c.ClipEnabled = true;
                  c.Clip = {40.0f, 40.0f, 30.0f, 30.0f};
              }),
         false},
        {"inside a clip",
         With(shrunk,
              [](DrawCommand& c) {
                  c.ClipEnabled = true;
                  c.Clip = {10.0f, 10.0f, 200.0f, 150.0f};
              }),
         true},
        {"see-through picture (blended unmodulated: never copied)", glass, false},
        {"see-through, tinted and faded",
         With(glass,
              [](DrawCommand& c) {
                  c.Tint = {1.0f, 0.5f, 0.5f, 0.6f};
              }),
         true},
        {"see-through, tinted, grown three times",
         With(Sprite("Sprites/Glass", {100.0f, 100.0f}, {72.0f, 48.0f}),
              [](DrawCommand& c) {
                  c.Tint = {0.9f, 1.0f, 1.0f, 1.0f};
              }),
         true},
        {"flipped (never copied)", With(glass, [](DrawCommand& c) { c.FlipX = true; }), false},
    };
    for (const StretchCase& test : cases) {
        SCOPED_TRACE(test.Name);
        std::size_t copies = 0;
        const std::vector<Uint32> copied = Render({test.Command}, true, 3, &copies);
        const std::vector<Uint32> stretched = Render({test.Command}, false, 1);
        EXPECT_EQ(test::DifferentPixels(copied, stretched, static_cast<std::size_t>(WIDTH * HEIGHT)), 0u);
        EXPECT_EQ(copies, test.Copied ? 1u : 0u);
    }
}

TEST_F(StretchedSpriteTest, SeeThroughPixelsShowTheBackground)
{
    // The left column of the picture has no alpha, the right column is solid.
    const std::vector<Uint32> pixels =
        Render({Sprite("Sprites/Glass", {100.0f, 100.0f}, {72.0f, 48.0f})}, true, 3);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(WIDTH * HEIGHT));
    const int row = HEIGHT - 100;
    EXPECT_EQ(pixels[static_cast<std::size_t>(row * WIDTH + 64)],
              pixels[static_cast<std::size_t>(row * WIDTH + 10)]);
    EXPECT_EQ(pixels[static_cast<std::size_t>(row * WIDTH + 135)] & 0x00FFFFu, (200u << 8) | 230u);
}

TEST_F(StretchedSpriteTest, ASizeThatChangesEveryFrameIsNotCopied)
{
    SdlRenderer renderer(test::Offscreen({WIDTH, HEIGHT}));
    Camera camera;
    camera.SetScreenSize({WIDTH, HEIGHT});
    for (int frame = 0; frame < 6; ++frame) {
        DrawList list;
        const float size = 40.0f + static_cast<float>(frame) * 3.0f;
        list.Add(Sprite("Units/Unit1", {100.0f, 100.0f}, {size, size}));
        renderer.Draw(list, camera);
        renderer.Present();
    }
    EXPECT_EQ(renderer.StretchedCopyCount(), 0u);
}

} // namespace
