/*
 * Checks two ways of choosing a canvas's width-or-height match: one from the screen's aspect
 * ratio, the other from its physical diagonal. The ratio controller is tried first as a plain
 * calculation and then attached to a canvas, where a null renderer plays a screen whose size can
 * change between frames. The physical rescaler needs no renderer, since its test hands it the size
 * and the dpi directly.
 */
#include "tests/game/support/GameFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/render/null/NullRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/UI/CanvasRescalerByPhysicalScreenSize.hpp"
#include "game/UI/CanvasScalerRatioMatchController.hpp"

#include <cmath>

namespace test {
namespace {

using Vesk::UI::CanvasRescalerByPhysicalScreenSize;
using Vesk::UI::CanvasScalerRatioMatchController;

class CanvasScalingTest : public GameFixture
{
protected:
    engine::render::NullRenderer& StartScreen(engine::Vector2 size)
    {
        StartEngine();
        auto backend = std::make_unique<engine::render::NullRenderer>(size);
        // The reference is taken before the pointer is moved into the render service. The service
        // then owns the renderer, so the reference is good only as long as the service keeps it.
        auto& screen = *backend;
        Engine().AddService(std::make_unique<engine::render::RenderService>(std::move(backend)));
        return screen;
    }
};

TEST_F(CanvasScalingTest, TheMatchFollowsTheAspectRatioBetweenFourThirdsAndSixteenNinths)
{
    CanvasScalerRatioMatchController defaults;
    // The match falls from 1 at 4:3 to 0 at 16:9 and is clamped outside. For 1680x1050 the ratio
    // is 1.6, and (1.7778 - 1.6) / (1.7778 - 1.3333) gives 0.4. A height of zero gives 0 instead
    // of a division.
    const struct
    {
        engine::Vector2 Screen;
        float Match;
    } cases[] = {
        {{1024, 768}, 1.0f}, {{1920, 1080}, 0.0f}, {{2560, 1080}, 0.0f}, {{1280, 960}, 1.0f},
        {{1680, 1050}, 0.4f}, {{1080, 1920}, 1.0f}, {{800, 0}, 0.0f},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.Screen.x) + "x" + std::to_string(test.Screen.y));
        EXPECT_NEAR(defaults.TargetMatch(test.Screen), test.Match, 1e-4f);
    }
}

TEST_F(CanvasScalingTest, TheCanvasIsWrittenOnlyWhenTheScreenOrTheTargetChanges)
{
    auto& screen = StartScreen({1920, 1080});
    engine::GameObject& object = Engine().ActiveScene().CreateObject("Canvas");
    // The canvas is added before the controller, which writes to it as soon as it wakes.
    auto& canvas = object.AddComponent<engine::ui::Canvas>();
    auto& controller = object.AddComponent<CanvasScalerRatioMatchController>();
    EXPECT_EQ(canvas.MatchWidthOrHeight, 0.0f) << "applied when it wakes";
    // A value the controller would not compute for this screen, so a needless write in the next
    // frame would show.
    canvas.MatchWidthOrHeight = 0.7f;
    Step();
    EXPECT_EQ(canvas.MatchWidthOrHeight, 0.7f) << "nothing changed, nothing written";
    // A device turned to portrait matches the height in the next frame.
    screen.SetScreenSize({1080, 1920});
    Step();
    EXPECT_EQ(canvas.MatchWidthOrHeight, 1.0f);
    // Edited ratios of zero become 1:1, which makes every landscape screen wide.
    controller._widthMatchAspectRatio = {0.0f, 0.0f};
    screen.SetScreenSize({1280, 960});
    controller.OnValidate();
    EXPECT_EQ(controller._widthMatchAspectRatio.x, 1.0f);
    EXPECT_EQ(canvas.MatchWidthOrHeight, 1.0f) << "4:3 is still at the narrow end";
    canvas.ScaleWithScreen = false;
    canvas.MatchWidthOrHeight = 0.3f;
    // Even a direct Apply leaves 0.3 in place while ScaleWithScreen is off.
    controller.Apply(true);
    EXPECT_EQ(canvas.MatchWidthOrHeight, 0.3f) << "a constant-size canvas keeps its value";
}

TEST_F(CanvasScalingTest, PhonesGetTheRescalerValueAndTabletsAndScreensWithoutDpiKeepTheirs)
{
    StartEngine();
    engine::GameObject& object = Engine().ActiveScene().CreateObject("Canvas");
    auto& canvas = object.AddComponent<engine::ui::Canvas>();
    auto& rescaler = object.AddComponent<CanvasRescalerByPhysicalScreenSize>();
    rescaler.canvasScaler = canvas;
    rescaler.rescalerValue = 0.25f;
    const struct
    {
        const char* Name;
        engine::Vector2 Screen;
        float Dpi;
        float Match;
    } cases[] = {
        {"6.1-inch phone", {2532, 1170}, 460.0f, 0.25f},
        {"10-inch tablet", {2048, 1536}, 256.0f, 0.5f},
        {"no dpi", {2532, 1170}, 0.0f, 0.5f},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        // Reset for each case, so 0.5 afterwards means the rescaler wrote nothing.
        canvas.MatchWidthOrHeight = 0.5f;
        rescaler.Rescale(test.Screen, test.Dpi);
        EXPECT_EQ(canvas.MatchWidthOrHeight, test.Match);
    }
    // The diagonal in pixels divided by the dpi: 2789.25 / 460 is 6.06359 and 2560 / 256 is 10.
    // Three cases leave two messages, because a dpi of zero ends the work before the division and
    // the log.
    EXPECT_THAT(Messages(engine::LogLevel::Info), testing::ElementsAre("diagonalInches : 6.06359", "diagonalInches : 10"));
}

} // namespace
} // namespace test
