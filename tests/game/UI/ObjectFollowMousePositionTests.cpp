// The pointer-following aim point: where it sits for an intensity, when it moves,
// and how soon the saved camera sensitivity reaches it.

#include "tests/game/Common/InputManagerFixture.hpp"

#include "engine/render/RenderService.hpp"
#include "engine/render/null/NullRenderer.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/UI/ObjectFollowMousePosition.hpp"

namespace {

using Vesk::UI::ObjectFollowMousePosition;

// Fixture for the aim point: a null renderer supplies the camera that turns screen pixels into
// world points, a scripted mouse supplies the pointer, and the save manager supplies the
// sensitivity. The resting position is (1, -2) throughout unless a test shifts it.
class ObjectFollowMousePositionTest : public test::InputManagerFixture
{
protected:
    void SetUp() override
    {
        InputManagerFixture::SetUp();
        _render = &Engine().AddService(std::make_unique<engine::render::RenderService>(
            std::make_unique<engine::render::NullRenderer>(engine::Vector2{1280, 720})));
        _mouse = Backend().AddMouse();
        StartManager();
        Save = &Add<Vesk::Common::VeskSaveManager>("VeskSaveManager");
        // At a saved sensitivity of 1 the aim lands on the pointer's world point, so tests that
        // leave it alone can compare the position with WorldAt directly. At 0 it stays at the
        // resting position.
        Save->SetFloat(ObjectFollowMousePosition::CameraSensitiveKey, 1.0f);
        Aim = &Add<ObjectFollowMousePosition>("AimPoint");
        Aim->SetConstantPosition({1.0f, -2.0f});
    }

    void MoveTo(engine::Vector2 screen)
    {
        // The backend takes the move first and the step then runs the frame in which the aim
        // reacts to it.
        Backend().MoveMouse(_mouse, screen);
        Step();
    }
    engine::Vector2 WorldAt(engine::Vector2 screen) { return _render->MainCamera().ScreenToWorld(screen); }
    engine::Vector2 Position() const { return Aim->GetGameObject().Position(); }
    // Within float rounding of the resting position plus the way to the point.
    static bool Near(engine::Vector2 a, engine::Vector2 b) { return (a - b).SqrLength() < 1e-8f; }

    Vesk::Common::VeskSaveManager* Save = nullptr;
    ObjectFollowMousePosition* Aim = nullptr;

private:
    engine::render::RenderService* _render = nullptr;
    int _mouse = 0;
};

TEST_F(ObjectFollowMousePositionTest, ZeroIntensityKeepsTheRestingPosition)
{
    Save->SetFloat(ObjectFollowMousePosition::CameraSensitiveKey, 0.0f);
    for (const engine::Vector2 screen : {engine::Vector2{10, 20}, engine::Vector2{900, 700}}) {
        MoveTo(screen);
        EXPECT_TRUE(Near(Position(), {1.0f, -2.0f}));
    }
}

TEST_F(ObjectFollowMousePositionTest, FollowsOnlyPointerMovesAboveTheThreshold)
{
    MoveTo({100, 100});
    const engine::Vector2 start = Position();
    EXPECT_TRUE(Near(start, WorldAt({100, 100})));
    MoveTo({100.4f, 100});
    // Compared exactly rather than with Near, because a move below the threshold must leave the
    // position untouched.
    EXPECT_EQ(Position(), start) << "0.4 pixels is below the threshold";
    // This is 0.2 pixels from the previous pointer position but 0.6 from (100, 100), where the aim
    // last followed. Small moves therefore add up until they pass the threshold.
    MoveTo({100.6f, 100});
    EXPECT_TRUE(Near(Position(), WorldAt({100.6f, 100}))) << "0.6 pixels from the last update";
}

TEST_F(ObjectFollowMousePositionTest, ShiftedRestingPositionMovesItWithThePointerStill)
{
    Aim->SetMouseIntensity(0.5f);
    // The saved value replaces the component's intensity when it is read, so both are set to 0.5
    // to keep the halfway point stable.
    Save->SetFloat(ObjectFollowMousePosition::CameraSensitiveKey, 0.5f);
    MoveTo({640, 360});
    const engine::Vector2 point = WorldAt({640, 360});
    const engine::Vector2 before = Position();
    EXPECT_TRUE(Near(before, (engine::Vector2{1.0f, -2.0f} + point) * 0.5f));
    // The shift adds to the resting position, giving x = 1 + 2 = 3. At intensity 0.5 the aim moves
    // by half of that, 1 unit.
    Aim->ShiftConstantPosition({2.0f, 0.0f});
    Step();
    EXPECT_TRUE(Near(Position(), (engine::Vector2{3.0f, -2.0f} + point) * 0.5f));
}

TEST_F(ObjectFollowMousePositionTest, SavedSensitivityTakesEffectWithinAQuarterSecond)
{
    MoveTo({300, 300});
    ASSERT_TRUE(Near(Position(), WorldAt({300, 300})));
    Save->SetFloat(ObjectFollowMousePosition::CameraSensitiveKey, 0.0f);
    // The pointer stays at (300, 300), so the return to rest has to come from the refreshed
    // setting and not from a pointer move.
    StepSeconds(ObjectFollowMousePosition::SettingRefreshInterval);
    EXPECT_TRUE(Near(Position(), {1.0f, -2.0f}));
    EXPECT_EQ(Aim->mousePositionIntensity, 0.0f);
    // A saved value out of range is clamped.
    Save->SetFloat(ObjectFollowMousePosition::CameraSensitiveKey, 7.0f);
    StepSeconds(ObjectFollowMousePosition::SettingRefreshInterval);
    EXPECT_EQ(Aim->mousePositionIntensity, 1.0f);
    EXPECT_TRUE(Near(Position(), WorldAt({300, 300})));
}

} // namespace
