// The software renderer leaves out its clear when the first thing drawn hides the
// whole screen; whatever it draws must still look as if it had cleared.

#include "tests/engine/render/SoftwareFrame.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/sdl/SdlRenderer.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace engine;
using namespace engine::render;

constexpr float WIDTH = 160;
constexpr float HEIGHT = 120;

DrawCommand ScreenRectangle(Vector2 center, Vector2 size, Color tint)
{
    DrawCommand command;
    command.Space = DrawSpace::Screen;
    command.Position = center;
    command.Size = size;
    command.Tint = tint;
    return command;
}

struct CoverCase
{
    const char* Name;
    DrawCommand First;
};

DrawCommand With(DrawCommand command, auto change)
{
    change(command);
    return command;
}

class ClearSkipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Log::SetConsoleEnabled(false);
        _root = std::filesystem::temp_directory_path() / ("kaldrun-clear-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_root);
        _engine = std::make_unique<Engine>(EngineConfig{_root});
    }
    void TearDown() override
    {
        _engine.reset();
        std::filesystem::remove_all(_root);
        Log::SetConsoleEnabled(true);
    }

    // The last of some frames: each a list drawn one after the other by one renderer.
    std::vector<Uint32> Frames(const std::vector<DrawList>& frames)
    {
        SdlRenderer renderer(test::Offscreen({WIDTH, HEIGHT}));
        Camera camera;
        camera.SetScreenSize({WIDTH, HEIGHT});
        for (const DrawList& list : frames) {
            renderer.Draw(list, camera);
            renderer.Present();
        }
        return test::ReadFrame(renderer, _root / "shot.png");
    }

    std::filesystem::path _root;
    std::unique_ptr<Engine> _engine;
};

TEST_F(ClearSkipTest, AFrameNeverShowsThePreviousOne)
{
    const DrawCommand cover =
        ScreenRectangle({WIDTH / 2, HEIGHT / 2}, {WIDTH, HEIGHT}, {0.1f, 0.3f, 0.9f, 1});
    const std::vector<CoverCase> cases{
        {"opaque over the whole screen", cover},
        {"larger than the screen", With(cover,
                                        [](DrawCommand& c) {
                                            c.Size = {WIDTH + 9, HEIGHT + 7};
                                        })},
        {"see-through", With(cover, [](DrawCommand& c) { c.Tint.a = 0.5f; })},
        {"one pixel short", With(cover, [](DrawCommand& c) { c.Size.x = WIDTH - 1; })},
        {"off to one side", With(cover, [](DrawCommand& c) { c.Position.y += 2; })},
        {"clipped", With(cover,
                         [](DrawCommand& c) {
                             c.ClipEnabled = true;
                             c.Clip = {0, 0, WIDTH / 2, HEIGHT};
                         })},
        {"turned", With(cover, [](DrawCommand& c) { c.Rotation = 10; })},
        {"an outline", With(cover, [](DrawCommand& c) { c.Filled = false; })},
        {"a circle", With(cover, [](DrawCommand& c) { c.Kind = DrawKind::Circle; })},
    };
    DrawList bright;
    bright.Add(ScreenRectangle({WIDTH / 2, HEIGHT / 2}, {WIDTH, HEIGHT}, {1, 0.8f, 0.2f, 1}));
    for (const CoverCase& test : cases) {
        SCOPED_TRACE(test.Name);
        DrawList list;
        list.Add(test.First);
        list.Add(ScreenRectangle({40, 30}, {20, 10}, {0, 1, 0, 0.5f}));
        EXPECT_EQ(test::DifferentPixels(Frames({list}), Frames({bright, list}),
                                        static_cast<std::size_t>(WIDTH * HEIGHT)),
                  0u);
    }
}

} // namespace
