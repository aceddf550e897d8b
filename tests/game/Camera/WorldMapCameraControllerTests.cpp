// The world-map camera: the lowest scale from aspect and coverage, position clamps that
// blend with the zoom and keep the viewport covered, zoom about the pointer and where it
// is refused, the drag threshold, a resized window, the mouse-follow drift.

#include "tests/game/Camera/WorldMapCameraFixture.hpp"

#include "engine/ui/Image.hpp"
#include "game/Gameplay/Node/NodeBase.hpp"

namespace test {
namespace {

using engine::Vector2;
using Tuning = WorldMapCameraController::Tuning;

MATCHER_P(Near, expected, "")
{
    return std::abs(arg.x - expected.x) < 1e-2f && std::abs(arg.y - expected.y) < 1e-2f;
}

Tuning Quiet()
{
    Tuning tuning;
    tuning.EnableMouseFollow = false;
    return tuning;
}

Tuning PlainMinimum()
{
    Tuning tuning = Quiet();
    tuning.UseAspectRatioMinScale = false;
    return tuning;
}

class WorldMapCameraControllerTest : public WorldMapCameraFixture
{
protected:
    // A raycast-catching HUD panel over the bottom-left corner of the screen.
    void AddHudPanel()
    {
        engine::GameObject& hud = Engine().ActiveScene().CreateObject("HudPanel");
        hud.SetParent(&Root->GetGameObject());
        hud.AddComponent<engine::ui::Image>();
        auto& rect = engine::ui::RectTransform::Of(hud);
        rect.AnchorMin = rect.AnchorMax = rect.Pivot = {0, 0};
        rect.SizeDelta = {200, 200};
    }
};

TEST_F(WorldMapCameraControllerTest, LowestScaleFollowsAspectAndViewportCoverage)
{
    struct Case
    {
        const char* name;
        Vector2 screen;
        Vector2 canvas;
        bool aspect;
        bool coverage;
        float minimum;
    };
    const Case cases[] = {
        {"16:9 between the two aspects", {1280, 720}, {2000, 1200}, true, true, 1.0f + 0.1f * (16.0f / 9 - 4.0f / 3)},
        {"4:3", {960, 720}, {4000, 3000}, true, true, 1.0f},
        {"21:9", {2520, 1080}, {4000, 3000}, true, true, 1.1f},
        {"wider than 21:9 keeps the 21:9 scale", {3600, 1080}, {8000, 3000}, true, true, 1.1f},
        {"a small canvas must still cover the viewport", {1280, 720}, {1000, 600}, true, true, 1.28f},
        {"coverage alone", {1280, 720}, {2000, 1200}, false, true, 0.64f},
        {"nothing raises the tuned minimum", {1280, 720}, {2000, 1200}, false, false, 0.5f},
    };
    for (const Case& c : cases) {
        Tuning tuning = Quiet();
        tuning.UseAspectRatioMinScale = c.aspect;
        tuning.EnforceViewportCoverageMinScale = c.coverage;
        Build(c.screen, c.canvas, tuning);
        EXPECT_NEAR(Camera->EffectiveMinScale(), c.minimum, 1e-4f) << c.name;
        EXPECT_NEAR(Scale(), std::max(1.0f, c.minimum), 1e-4f) << c.name << ": the woken scale is clamped";
    }
}

TEST_F(WorldMapCameraControllerTest, ClampKeepsTheViewportCoveredInsideZoomBlendedLimits)
{
    struct Case
    {
        const char* name;
        Vector2 canvas;
        float scale;
        Vector2 limits;
        Vector2 zoomedInLimits;
        Vector2 wanted;
        Vector2 clamped;
    };
    const Vector2 wide{-1000, 1000};
    // A 2000x1200 canvas at scale 1 covers the 1280x720 viewport from x -360..360 and y -240..240.
    const Case cases[] = {
        {"inside", {2000, 1200}, 1.0f, wide, wide, {100, -50}, {100, -50}},
        {"past the right and top edges", {2000, 1200}, 1.0f, wide, wide, {500, 900}, {360, 240}},
        {"past the left and bottom edges", {2000, 1200}, 1.0f, wide, wide, {-500, -300}, {-360, -240}},
        // 1280x768 at 0.64: x fits exactly and is centred; y is limited to 100, then coverage allows 24.
        {"the limits at the lowest scale, then coverage", {2000, 1200}, 0.64f, {-100, 100}, {-300, 300}, {500, 500},
         {0, 24}},
        {"limits halfway at half zoom", {2000, 1200}, 1.32f, {-100, 100}, {-300, 300}, {500, -500}, {200, -200}},
        {"a canvas narrower than the viewport stays centred", {1000, 1200}, 1.0f, wide, wide, {300, 100}, {0, 100}},
    };
    for (const Case& c : cases) {
        Tuning tuning = PlainMinimum();
        tuning.EnforceViewportCoverageMinScale = c.canvas.x >= 1280;
        tuning.XPositionLimits = tuning.YPositionLimits = c.limits;
        tuning.ZoomedInXPositionLimits = tuning.ZoomedInYPositionLimits = c.zoomedInLimits;
        Build({1280, 720}, c.canvas, tuning);
        Map->GetGameObject().SetLocalScale({c.scale, c.scale});
        EXPECT_THAT(Camera->ClampPosition(c.wanted), Near(c.clamped)) << c.name;
    }
}

TEST_F(WorldMapCameraControllerTest, NarrowCanvasStaysCentredWhateverTheDrag)
{
    Tuning tuning = PlainMinimum();
    tuning.EnforceViewportCoverageMinScale = false;
    Build({1280, 720}, {1000, 1200}, tuning);
    PointAt(CENTRE);
    Button(true);
    for (const Vector2 at : {Vector2{-20, 0}, Vector2{-300, -100}, Vector2{-500, -200}}) {
        PointAt(CENTRE + at);
    }
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    EXPECT_GT(Position().y, 0.0f) << "the tall axis still pans";
}

TEST_F(WorldMapCameraControllerTest, WheelZoomsAboutThePointerWithinTheScaleBounds)
{
    Build({1280, 720}, {2000, 1200}, PlainMinimum());
    const Vector2 pointer{900, 500};
    PointAt(pointer);
    const Vector2 under = MapPointUnder(pointer);
    Wheel(-100.0f);
    EXPECT_NEAR(Scale(), 1.15f, 1e-4f) << "wheel down zooms in by the tuned speed";
    EXPECT_THAT(MapPointUnder(pointer), Near(under)) << "the point under the pointer stays put";

    Wheel(-10000.0f);
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    Wheel(10000.0f);
    EXPECT_NEAR(Scale(), 0.64f, 1e-4f) << "never below the coverage scale";
    EXPECT_THAT(Position(), Near(Camera->ClampPosition(Position())));
}

TEST_F(WorldMapCameraControllerTest, SavedInversionTurnsTheWheelAround)
{
    Build({1280, 720}, {2000, 1200}, PlainMinimum());
    Vesk::Common::VeskSaveManager::Instance()->SetBool(WorldMapCameraController::InverseWorldMapMouseWheelZoomKey,
                                                       true);
    PointAt(CENTRE);
    Wheel(-100.0f);
    EXPECT_NEAR(Scale(), 0.85f, 1e-4f);
}

TEST_F(WorldMapCameraControllerTest, WheelAndDragOverOtherInterfaceDoNothing)
{
    Build({1280, 720}, {2000, 1200}, PlainMinimum());
    AddHudPanel();
    PointAt({100, 100});
    Wheel(-100.0f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    Button(true);
    PointAt({300, 100});
    PointAt({500, 100});
    EXPECT_FALSE(Camera->IsPanning());
    EXPECT_THAT(Position(), Near(Vector2{}));
}

TEST_F(WorldMapCameraControllerTest, WheelOverANodeZoomsButAPressOnItNeverPans)
{
    Build({1280, 720}, {2000, 1200}, PlainMinimum());
    engine::GameObject& node = Engine().ActiveScene().CreateObject("Node");
    node.SetParent(&Map->GetGameObject());
    auto& rect = engine::ui::RectTransform::Of(node);
    rect.SizeDelta = {120, 120};
    engine::GameObject& icon = Engine().ActiveScene().CreateObject("Icon");
    icon.SetParent(&node);
    engine::ui::RectTransform::Of(icon).Stretch();
    icon.AddComponent<engine::ui::Image>();
    node.AddComponent<Vesk::Gameplay::NodeBase>();

    PointAt(CENTRE);
    Wheel(-100.0f);
    EXPECT_NEAR(Scale(), 1.15f, 1e-4f) << "over the node's icon";
    const Vector2 before = Position();
    Button(true);
    PointAt(CENTRE + Vector2{40, 0});
    PointAt(CENTRE + Vector2{300, 0});
    EXPECT_FALSE(Camera->IsPanning());
    EXPECT_THAT(Position(), Near(before));
}

TEST_F(WorldMapCameraControllerTest, DragPansOnlyPastTheThresholdAndAgainstThePointer)
{
    Build({1280, 720}, {2000, 1200}, PlainMinimum());
    PointAt(CENTRE);
    Button(true);
    PointAt(CENTRE + Vector2{7, 0});
    EXPECT_FALSE(Camera->IsPanning()) << "7 pixels";
    PointAt(CENTRE + Vector2{8, 0});
    EXPECT_TRUE(Camera->IsPanning());
    EXPECT_THAT(Position(), Near(Vector2{})) << "the arming move is not applied";
    PointAt(CENTRE + Vector2{28, 10});
    EXPECT_THAT(Position(), Near(Vector2{-10, -5})) << "half speed, against the drag";
    Button(false);
    EXPECT_FALSE(Camera->IsPanning());
}

TEST_F(WorldMapCameraControllerTest, PanSlowsWithScaleAndSpeedsUpWithTheZoomMultiplier)
{
    struct Case
    {
        float scale;
        float multiplier;
        float travel;
    };
    // min 0.64, max 2: scale 1.32 is half zoom.
    const Case cases[] = {{1.0f, 1.0f, -10.0f}, {2.0f, 1.0f, -5.0f}, {1.32f, 3.0f, -10.0f * 2.0f / 1.32f}};
    for (const Case& c : cases) {
        Tuning tuning = PlainMinimum();
        tuning.ZoomPanSpeedMultiplier = c.multiplier;
        Build({1280, 720}, {2000, 1200}, tuning);
        Map->GetGameObject().SetLocalScale({c.scale, c.scale});
        PointAt(CENTRE);
        Button(true);
        PointAt(CENTRE + Vector2{10, 0});
        PointAt(CENTRE + Vector2{30, 0});
        EXPECT_NEAR(Position().x, c.travel, 1e-3f) << "scale " << c.scale << " multiplier " << c.multiplier;
    }
}

TEST_F(WorldMapCameraControllerTest, ResizedWindowKeepsAFullyZoomedOutMapAtTheNewMinimum)
{
    struct Case
    {
        float scale;
        float after;
    };
    // At 1280x720 the minimum is 1.0444; at 2520x1080 coverage of the 2000x1200 canvas needs 1.26.
    const float minimum = 1.0f + 0.1f * (16.0f / 9 - 4.0f / 3);
    const Case cases[] = {{minimum, 1.26f}, {1.2f, 1.26f}, {1.5f, 1.5f}};
    for (const Case& c : cases) {
        Build({1280, 720}, {2000, 1200}, Quiet());
        Map->GetGameObject().SetLocalScale({c.scale, c.scale});
        Step();
        Renderer->SetScreenSize({2520, 1080});
        Step();
        EXPECT_NEAR(Scale(), c.after, 1e-4f) << "from " << c.scale;
    }
}

TEST_F(WorldMapCameraControllerTest, MouseFollowDriftsAgainstThePointerAndStopsForTheGamepad)
{
    struct Case
    {
        const char* name;
        Vector2 mouse;
        float sensitivity;
        bool gamepad;
        Vector2 offset;
    };
    const Case cases[] = {
        {"top right", {1280, 720}, 1.0f, false, {-30, -20}},
        {"bottom left", {0, 0}, 1.0f, false, {30, 20}},
        {"centre", CENTRE, 1.0f, false, {0, 0}},
        {"off screen is the edge", {5000, -300}, 1.0f, false, {-30, 20}},
        {"half sensitivity", {1280, 720}, 0.5f, false, {-15, -10}},
        {"sensitivity above 1 is 1", {1280, 720}, 4.0f, false, {-30, -20}},
        {"gamepad", {1280, 720}, 1.0f, true, {0, 0}},
    };
    for (const Case& c : cases) {
        Build({1280, 720}, {2000, 1200}, PlainMinimum());
        Tuning tuning = PlainMinimum();
        tuning.EnableMouseFollow = true;
        Camera->SetTuning(tuning);
        Vesk::Common::VeskSaveManager::Instance()->SetFloat(WorldMapCameraController::CameraSensitiveKey,
                                                            c.sensitivity);
        Step(20); // past the setting's refresh interval
        Input->isCurrentDeviceGamepad = c.gamepad;
        PointAt(c.mouse);
        EXPECT_THAT(Camera->MouseFollowOffset(), Near(c.offset)) << c.name;
        EXPECT_THAT(Position(), Near(c.offset)) << c.name << ": applied on top of the manual position";
    }
}

TEST_F(WorldMapCameraControllerTest, ResetReturnsToTheStartAtTheLowestScale)
{
    Build({1280, 720}, {2000, 1200}, PlainMinimum());
    PointAt({900, 500});
    Wheel(-300.0f);
    Button(true);
    PointAt({950, 500});
    PointAt({1100, 600});
    Button(false);
    ASSERT_NE(Position().x, 0.0f);
    Backend->Queue(engine::input::InputEvent::KeyChanged(Keyboard, engine::input::Key::F, true));
    Step(2);
    EXPECT_NEAR(Scale(), 0.64f, 1e-4f);
    EXPECT_THAT(Position(), Near(Vector2{}));
}

} // namespace
} // namespace test
