// The battle camera on the shipped battle scene's rig: the drag threshold, the pan
// limits and the aim point, the zoom clamps and the wheel's tuning, the gestures it
// ignores, the commanding and bot-turn gates, the focus move and the reset.

#include "tests/game/Gameplay/PointerBattleFixture.hpp"

#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/Camera/BattleCameraController.hpp"
#include "game/Camera/BattleCameraFraming.hpp"
#include "game/Camera/BattleCameraResetButton.hpp"
#include "game/Scenes/BattleHudLook.hpp"
#include "game/UI/ObjectFollowMousePosition.hpp"

namespace test {
namespace {

using engine::Vector2;
using engine::input::GamepadAxis;
using engine::input::InputEvent;
using Vesk::VFX::BattleCameraController;

MATCHER_P(Near, expected, "")
{
    return std::abs(arg.x - expected.x) < 1e-3f && std::abs(arg.y - expected.y) < 1e-3f;
}

class BattleCameraControllerTest : public PointerBattleFixture
{
protected:
    void SetUp() override
    {
        PointerBattleFixture::SetUp();
        Controller = Engine().FindObjectOfType<BattleCameraController>(true);
        ASSERT_NE(Controller, nullptr);
        Aim = Controller->GetGameObject().GetComponentInChildren<Vesk::UI::ObjectFollowMousePosition>(true);
        ASSERT_NE(Aim, nullptr);
        Step();
    }

    engine::input::NullInputBackend& Backend()
    {
        return static_cast<engine::input::NullInputBackend&>(engine::input::InputSystem::Find()->Backend());
    }
    int MouseId() { return engine::input::InputSystem::Find()->CurrentMouse()->Id(); }
    engine::render::Camera& Camera() { return engine::render::RenderService::Find()->MainCamera(); }
    Vector2 Root() const { return Controller->GetGameObject().Position(); }

    void StepWith(std::initializer_list<InputEvent> events)
    {
        for (const InputEvent& event : events) {
            Backend().Queue(event);
        }
        Step();
    }
    void Scroll(float notches)
    {
        Backend().Queue(InputEvent::Scrolled(MouseId(), {0.0f, notches}));
        Step();
    }
    // Presses at a screen point and drags by the steps, a frame each; the button stays down.
    void PressAndDrag(Vector2 start, std::initializer_list<Vector2> steps)
    {
        PointAtScreen(start);
        Button(true);
        Vector2 at = start;
        for (const Vector2 step : steps) {
            at = at + step;
            PointAtScreen(at);
        }
    }
    // The world point under a screen point.
    Vector2 WorldUnder(Vector2 screen) { return Camera().ScreenToWorld(screen); }
    // Changes the tuning of the running controller.
    void Tune(const std::function<void(BattleCameraController::Tuning&)>& change)
    {
        BattleCameraController::Tuning tuning = Controller->GetTuning();
        change(tuning);
        Controller->SetTuning(tuning);
    }

    static constexpr Vector2 CENTRE{640.0f, 360.0f};
    BattleCameraController* Controller = nullptr;
    Vesk::UI::ObjectFollowMousePosition* Aim = nullptr;
};

TEST_F(BattleCameraControllerTest, DragShorterThanTheThresholdNeverMovesAndTheArmingFrameDoesNot)
{
    const Vector2 start = Root();
    PressAndDrag(CENTRE, {{3.0f, 0.0f}, {4.0f, 0.0f}});
    EXPECT_THAT(Root(), Near(start)) << "7 pixels";
    PointAtScreen(CENTRE + Vector2{8.0f, 0.0f});
    EXPECT_THAT(Root(), Near(start)) << "the frame that reaches 8 pixels only arms the pan";
    EXPECT_TRUE(Controller->IsPanning());
    PointAtScreen(CENTRE + Vector2{20.0f, 0.0f});
    EXPECT_LT(Root().x, start.x) << "dragging right moves the view left";
    Button(false);
    EXPECT_FALSE(Controller->IsPanning());
}

TEST_F(BattleCameraControllerTest, BoardFollowsThePointerOneToOneAtTheInitialZoom)
{
    PressAndDrag(CENTRE, {{10.0f, 0.0f}});
    const Vector2 grabbed = WorldUnder(CENTRE + Vector2{10.0f, 0.0f});
    PointAtScreen(CENTRE + Vector2{70.0f, -40.0f});
    Step(); // the virtual camera follows the root at the end of the frame
    EXPECT_THAT(WorldUnder(CENTRE + Vector2{70.0f, -40.0f}), Near(grabbed));
}

TEST_F(BattleCameraControllerTest, PanStopsAtTheLimitAndTheAimPointMovesOnlyAsFarAsTheRoot)
{
    Tune([](auto& t) { t.XPositionLimits = {-0.5f, 0.5f}; });
    const Vector2 aimBefore = Aim->constantWorldPosition;
    PressAndDrag(CENTRE, {{-10.0f, 0.0f}, {-600.0f, 0.0f}});
    EXPECT_NEAR(Root().x, 0.5f, 1e-4f);
    EXPECT_THAT(Aim->constantWorldPosition, Near(aimBefore + Vector2{0.5f, 0.0f}));
    PointAtScreen(CENTRE + Vector2{-700.0f, 0.0f});
    EXPECT_THAT(Aim->constantWorldPosition, Near(aimBefore + Vector2{0.5f, 0.0f})) << "pinned at the limit";
}

TEST_F(BattleCameraControllerTest, SameDragPansTwiceAsFarAtTwiceTheDistance)
{
    auto travel = [this](float distance) {
        Controller->ResetCameraToInitialState();
        Controller->GetGameObject().GetComponentInChildren<Vesk::VFX::BattleCameraFraming>(true)->CameraDistance =
            distance;
        PressAndDrag(CENTRE, {{0.0f, 10.0f}, {0.0f, 30.0f}});
        Button(false);
        return Root().y;
    };
    const float near = travel(7.0f);
    const float far = travel(14.0f);
    EXPECT_LT(near, 0.0f);
    EXPECT_NEAR(far, near * 2.0f, 1e-4f);
}

TEST_F(BattleCameraControllerTest, ZoomClampsAndOneWheelNotchIsTheTunedDistance)
{
    struct Case
    {
        float Notches;
        float Distance;
    };
    // The scene tunes one notch to 1.8; up moves away, within 7 and 14.
    const Case cases[] = {{1.0f, 11.8f}, {1.0f, 13.6f}, {1.0f, 14.0f}, {-3.0f, 8.6f}, {-1.0f, 7.0f}, {0.005f, 7.0f}};
    for (const Case& c : cases) {
        Scroll(c.Notches);
        EXPECT_NEAR(Controller->CameraDistance(), c.Distance, 1e-4f) << c.Notches;
    }
}

TEST_F(BattleCameraControllerTest, OrthographicSizeFollowsTheDistance)
{
    const float atTen = Camera().OrthographicSize();
    Scroll(-1.0f);
    Step();
    EXPECT_NEAR(Camera().OrthographicSize(), atTen * 8.2f / 10.0f, 1e-4f);
}

TEST_F(BattleCameraControllerTest, PressOnAUnitOrOverTheInterfaceNeverPans)
{
    // A unit on the board is caught through its tile; one off the board through its own collider.
    const TerrainTile& tile = PlayableTile();
    Put(2, UnitType::Blue, tile.TileID);
    TileUnit& loose = NewUnit(3, UnitType::Blue);
    loose.GetGameObject().SetPosition(WorldUnder({1000.0f, 600.0f}));
    loose.GetGameObject().AddComponent<engine::physics::BoxCollider2D>();
    Step();
    const Vector2 start = Root();
    for (const Vector2 press : {ScreenOf(tile.GetGameObject().Position()), Vector2{1000.0f, 600.0f}}) {
        PressAndDrag(press, {{-40.0f, 0.0f}, {-40.0f, 0.0f}, {-40.0f, 0.0f}});
        Button(false);
        EXPECT_THAT(Root(), Near(start)) << "pressed on a unit at " << press.x;
    }

    engine::GameObject& canvas = Vesk::CreateBattleCanvas(Engine().ActiveScene(), "CameraTestCanvas");
    const Vesk::HudPlacement corner{{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {200.0f, 200.0f}, {}};
    Vesk::CreateHudPanel(canvas, "Panel", corner, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    Step();
    PressAndDrag({50.0f, 50.0f}, {{40.0f, 0.0f}, {40.0f, 0.0f}, {40.0f, 0.0f}});
    Button(false);
    EXPECT_THAT(Root(), Near(start)) << "pressed on the interface";
    Scroll(1.0f);
    EXPECT_NEAR(Controller->CameraDistance(), 10.0f, 1e-4f) << "wheel over the interface";
}

TEST_F(BattleCameraControllerTest, CommandingBlocksWheelAndNewDragsButNotTheLeftStick)
{
    const int pad = Backend().AddGamepad("Pad");
    Step();
    Manager->CurrentCommandUnit.Reset(&NewUnit(2, UnitType::Blue));
    const Vector2 start = Root();
    Scroll(1.0f);
    PressAndDrag(CENTRE, {{20.0f, 0.0f}, {20.0f, 0.0f}});
    Button(false);
    StepWith({InputEvent::GamepadAxisChanged(pad, GamepadAxis::RightX, 1.0f)});
    Step(5);
    EXPECT_THAT(Root(), Near(start));
    EXPECT_NEAR(Controller->CameraDistance(), 10.0f, 1e-4f);
    StepWith({InputEvent::GamepadAxisChanged(pad, GamepadAxis::RightX, 0.0f),
              InputEvent::GamepadAxisChanged(pad, GamepadAxis::LeftY, 1.0f)});
    Step(5);
    EXPECT_LT(Controller->CameraDistance(), 10.0f) << "stick up brings the camera closer, even while commanding";
    Manager->CurrentCommandUnit.Reset();
    StepWith({InputEvent::GamepadAxisChanged(pad, GamepadAxis::LeftY, 0.0f),
              InputEvent::GamepadAxisChanged(pad, GamepadAxis::RightX, 1.0f)});
    EXPECT_GT(Root().x, start.x) << "the right stick pans once the command ends";
}

TEST_F(BattleCameraControllerTest, BotTurnFreezesTheCameraAndDropsAPanInProgress)
{
    PressAndDrag(CENTRE, {{20.0f, 0.0f}});
    ASSERT_TRUE(Controller->IsPanning());
    Manager->PlayWithAI = true;
    Manager->SetCurrentPlayerTurnIndex(1);
    const Vector2 start = Root();
    PointAtScreen(CENTRE + Vector2{80.0f, 0.0f});
    Scroll(1.0f);
    EXPECT_FALSE(Controller->IsPanning());
    EXPECT_THAT(Root(), Near(start));
    EXPECT_NEAR(Controller->CameraDistance(), 10.0f, 1e-4f);
    Manager->SetCurrentPlayerTurnIndex(0);
    PointAtScreen(CENTRE + Vector2{120.0f, 0.0f});
    EXPECT_THAT(Root(), Near(start)) << "the held drag does not come back after the bot's turn";
}

TEST_F(BattleCameraControllerTest, FocusMovesToTheClampedPointWithTheAimPoint)
{
    Tune([](auto& t) { t.XPositionLimits = {-2.0f, 2.0f}; });
    const Vector2 aimBefore = Aim->constantWorldPosition;
    Controller->FocusOnWorldPosition({5.0f, 1.0f}, false);
    StepSeconds(0.1);
    EXPECT_GT(Root().x, 0.0f);
    EXPECT_LT(Root().x, 2.0f);
    StepSeconds(0.3);
    EXPECT_THAT(Root(), Near(Vector2{2.0f, 1.0f}));
    EXPECT_THAT(Aim->constantWorldPosition, Near(aimBefore + Vector2{2.0f, 1.0f}));
    Controller->FocusOnWorldPosition({-1.0f, 0.0f}, true);
    EXPECT_THAT(Root(), Near(Vector2{-1.0f, 0.0f}));
    EXPECT_THAT(Aim->constantWorldPosition, Near(aimBefore + Vector2{-1.0f, 0.0f}));
}

TEST_F(BattleCameraControllerTest, ResetDuringAFocusStaysAtTheInitialView)
{
    const Vector2 start = Root();
    const Vector2 aimStart = Aim->constantWorldPosition;
    Scroll(2.0f);
    Controller->FocusOnWorldPosition({3.0f, 2.0f}, false);
    StepSeconds(0.1);
    Controller->GetGameObject().AddComponent<Vesk::VFX::BattleCameraResetButton>().ResetBattleCamera();
    StepSeconds(0.3);
    EXPECT_THAT(Root(), Near(start));
    EXPECT_THAT(Aim->constantWorldPosition, Near(aimStart));
    EXPECT_NEAR(Controller->CameraDistance(), 10.0f, 1e-4f);
}

TEST_F(BattleCameraControllerTest, ManagerResetsTheViewWhenAPlayingPhaseBeginsAndOnResetView)
{
    Controller->FocusOnWorldPosition({3.0f, 2.0f}, true);
    Manager->ChangePhase(Vesk::Gameplay::Phase::Playing);
    EXPECT_THAT(Root(), Near(Vector2{}));
    Controller->FocusOnWorldPosition({3.0f, 2.0f}, true);
    Manager->ResetCameraForTurnStart();
    EXPECT_THAT(Root(), Near(Vector2{}));
}

TEST(BattleCameraTuningTest, MaximumsBelowTheirMinimumsAreRaised)
{
    BattleCameraController::Tuning tuning;
    tuning.MinZoomDistance = 9.0f;
    tuning.MaxZoomDistance = 4.0f;
    tuning.XPositionLimits = {3.0f, -3.0f};
    tuning.ZPositionLimits = {-1.0f, 2.0f};
    const auto valid = BattleCameraController::Validated(tuning);
    EXPECT_EQ(valid.MaxZoomDistance, 9.0f);
    EXPECT_EQ(valid.XPositionLimits, (Vector2{3.0f, 3.0f}));
    EXPECT_EQ(valid.ZPositionLimits, (Vector2{-1.0f, 2.0f}));
}

} // namespace
} // namespace test
