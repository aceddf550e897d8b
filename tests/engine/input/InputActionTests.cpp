/*
 * Drives named input actions with queued device events and checks their state frame by frame. The
 * fixture connects one device of each of four kinds, and a test then queues events for the next
 * frame, steps the engine, and reads the action's edges, value or active device. Edges and scroll
 * belong to a single frame, so where the steps fall decides what an assertion sees. The action
 * names and the controls that drive them come from the game's bindings file, so a changed binding
 * there can fail a test here.
 */
#include "tests/engine/input/InputFixture.hpp"

namespace test {
namespace {

using namespace engine::input;

// An action's three per-frame flags as one value, so that an assertion compares them together; a
// tap within one frame gives {true, false, true}.
struct Edges
{
    bool Pressed;
    bool Held;
    bool Released;
    bool operator==(const Edges&) const = default;
};

Edges EdgesOf(const InputAction& action)
{
    return {action.WasPressedThisFrame(), action.IsPressed(), action.WasReleasedThisFrame()};
}

class InputActionTest : public InputFixture
{
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        keyboard = Backend().AddKeyboard();
        mouse = Backend().AddMouse();
        touch = Backend().AddTouchscreen();
        pad = Backend().AddGamepad("Test Pad", GamepadFamily::Xbox);
        // Takes in the four new devices before a test sends its first event.
        Step();
    }

    int keyboard = 0;
    int mouse = 0;
    int touch = 0;
    int pad = 0;
};

TEST_F(InputActionTest, ButtonActionGoesThroughPressedHeldReleasedOnEachDevice)
{
    struct Case
    {
        const char* Name;
        InputEvent Down;
        InputEvent Up;
    };
    const Case cases[] = {
        {"keyboard", InputEvent::KeyChanged(keyboard, Key::Enter, true),
         InputEvent::KeyChanged(keyboard, Key::Enter, false)},
        {"mouse", InputEvent::MouseButtonChanged(mouse, MouseButton::Left, true),
         InputEvent::MouseButtonChanged(mouse, MouseButton::Left, false)},
        {"touch", InputEvent::TouchChanged(touch, 7, TouchPhase::Began, {5, 5}),
         InputEvent::TouchChanged(touch, 7, TouchPhase::Ended, {5, 5})},
        {"gamepad", InputEvent::GamepadButtonChanged(pad, GamepadButton::South, true),
         InputEvent::GamepadButtonChanged(pad, GamepadButton::South, false)},
    };
    InputAction& confirm = Action("ConfirmInput");
    // All cases share one action, so each has to end idle: the last step clears the release edge
    // before the next device presses.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        StepWith({c.Down});
        EXPECT_EQ(EdgesOf(confirm), (Edges{true, true, false}));
        EXPECT_EQ(confirm.ActiveDevice(), Input().FindDevice(c.Down.DeviceId));
        Step();
        EXPECT_EQ(EdgesOf(confirm), (Edges{false, true, false}));
        StepWith({c.Up});
        EXPECT_EQ(EdgesOf(confirm), (Edges{false, false, true}));
        Step();
        EXPECT_EQ(EdgesOf(confirm), (Edges{false, false, false}));
    }
}

TEST_F(InputActionTest, TapInsideOneFrameIsPressedAndReleasedWithItsDevice)
{
    InputAction& submit = Action("Submit");
    StepWith({InputEvent::KeyChanged(keyboard, Key::Space, true),
              InputEvent::KeyChanged(keyboard, Key::Space, false)});
    // Both edges show in the same frame although the key is already up at its end, and the active
    // control still names the key.
    EXPECT_EQ(EdgesOf(submit), (Edges{true, false, true}));
    ASSERT_NE(submit.ActiveControl(), nullptr);
    EXPECT_EQ(submit.ActiveControl()->Path(), "space");
}

TEST_F(InputActionTest, SecondBindingHeldKeepsActionHeldUntilBothRelease)
{
    InputAction& submit = Action("Submit");
    StepWith({InputEvent::KeyChanged(keyboard, Key::Enter, true)});
    StepWith({InputEvent::GamepadButtonChanged(pad, GamepadButton::South, true)});
    // Enter already holds the action, so the second control adds no new press edge; likewise,
    // letting go of Enter gives no release while South is down.
    EXPECT_EQ(EdgesOf(submit), (Edges{false, true, false}));
    StepWith({InputEvent::KeyChanged(keyboard, Key::Enter, false)});
    EXPECT_EQ(EdgesOf(submit), (Edges{false, true, false}));
    StepWith({InputEvent::GamepadButtonChanged(pad, GamepadButton::South, false)});
    EXPECT_EQ(EdgesOf(submit), (Edges{false, false, true}));
}

TEST_F(InputActionTest, NavigateReadsStickDpadAndArrowKeys)
{
    InputAction& navigate = Action("Navigate");
    StepWith({InputEvent::GamepadAxisChanged(pad, GamepadAxis::LeftX, 0.1f)});
    EXPECT_EQ(navigate.ReadVector(), (engine::Vector2{0, 0})) << "inside the dead zone";
    StepWith({InputEvent::GamepadAxisChanged(pad, GamepadAxis::LeftX, 1.0f)});
    EXPECT_EQ(navigate.ReadVector(), (engine::Vector2{1, 0}));
    // The stick is centred in the same frame, so the result comes from the d-pad alone.
    StepWith({InputEvent::GamepadAxisChanged(pad, GamepadAxis::LeftX, 0.0f),
              InputEvent::GamepadButtonChanged(pad, GamepadButton::DpadUp, true)});
    EXPECT_EQ(navigate.ReadVector(), (engine::Vector2{0, 1}));
    StepWith({InputEvent::GamepadButtonChanged(pad, GamepadButton::DpadUp, false),
              InputEvent::KeyChanged(keyboard, Key::LeftArrow, true),
              InputEvent::KeyChanged(keyboard, Key::DownArrow, true)});
    // Left and down together would be (-1, -1) with length 1.414; scaled to length 1, each part is
    // -1 / 1.414 = -0.7071.
    EXPECT_NEAR(navigate.ReadVector().x, -0.7071f, 1e-3f);
    EXPECT_NEAR(navigate.ReadVector().y, -0.7071f, 1e-3f);
    EXPECT_EQ(navigate.ActiveDevice(), Input().FindDevice(keyboard));
}

TEST_F(InputActionTest, PerformedCarriesTheControlAndItsDevice)
{
    std::vector<std::string> seen;
    auto own = Action("RotateRight").Performed.Subscribe([&](InputAction& action, InputControl& control) {
        seen.push_back(action.Name() + " " + control.Path() + " " + control.Device().DisplayName());
    });
    auto all = Input().ActionPerformed.Subscribe([&](InputAction& action, InputControl& control) {
        // The system-wide event reports other actions too, and the same button may drive some of
        // them.
        if (action.Name() == "RotateRight") {
            seen.push_back("global " + control.Path());
        }
    });
    StepWith({InputEvent::GamepadButtonChanged(pad, GamepadButton::RightShoulder, true)});
    // The button stays down for another frame, which must not perform again. The expected order
    // also fixes that the action's own listener runs before the system-wide one.
    Step();
    EXPECT_THAT(seen, ::testing::ElementsAre("RotateRight rightShoulder Test Pad", "global rightShoulder"));
}

TEST_F(InputActionTest, TriggerPastHalfWayPressesButtonAction)
{
    InputAction& endTurn = Action("EndTurnUnit");
    StepWith({InputEvent::GamepadAxisChanged(pad, GamepadAxis::RightTrigger, 0.4f)});
    EXPECT_FALSE(endTurn.IsPressed());
    StepWith({InputEvent::GamepadAxisChanged(pad, GamepadAxis::RightTrigger, 0.6f)});
    EXPECT_TRUE(endTurn.WasPressedThisFrame());
}

TEST_F(InputActionTest, PointFollowsWhicheverPointerMovedLast)
{
    InputAction& point = Action("Point");
    Backend().MoveMouse(mouse, {100, 50});
    Step();
    EXPECT_EQ(point.ReadVector(), (engine::Vector2{100, 50}));
    StepWith({InputEvent::TouchChanged(touch, 1, TouchPhase::Began, {10, 20})});
    EXPECT_EQ(point.ReadVector(), (engine::Vector2{10, 20}));
    EXPECT_EQ(point.ActiveDevice(), Input().FindDevice(touch));
    Step();
    EXPECT_EQ(point.ReadVector(), (engine::Vector2{10, 20})) << "kept while nothing moves";
}

TEST_F(InputActionTest, ScrollIsAValueForOneFrame)
{
    InputAction& rotate = Action("ScrollToRotate");
    int performed = 0;
    auto token = rotate.Performed.Subscribe([&](InputAction&, InputControl&) { ++performed; });
    StepWith({InputEvent::Scrolled(mouse, {0, -1})});
    EXPECT_FLOAT_EQ(rotate.ReadFloat(), -1.0f);
    // The same -1 arrives again with no idle frame between, so counting value changes would give 1
    // instead of 2. The later drop back to 0 performs nothing.
    StepWith({InputEvent::Scrolled(mouse, {0, -1})});
    EXPECT_FLOAT_EQ(rotate.ReadFloat(), -1.0f);
    Step();
    EXPECT_FLOAT_EQ(rotate.ReadFloat(), 0.0f);
    EXPECT_EQ(performed, 2) << "each notch performs, even with the same value";
}

TEST_F(InputActionTest, DisabledDeviceIsIgnoredAndReleasesWhatItHeld)
{
    InputAction& submit = Action("Submit");
    InputDevice& keys = *Input().FindDevice(keyboard);
    std::vector<DeviceChange> changes;
    auto token = Input().DeviceChanged.Subscribe([&](InputDevice&, DeviceChange c) { changes.push_back(c); });

    StepWith({InputEvent::KeyChanged(keyboard, Key::Enter, true)});
    Input().DisableDevice(keys);
    Step();
    // No key-up was sent: the release edge comes from disabling the device while Enter was down.
    EXPECT_EQ(EdgesOf(submit), (Edges{false, false, true}));
    StepWith({InputEvent::KeyChanged(keyboard, Key::Space, true)});
    EXPECT_FALSE(submit.IsPressed());
    EXPECT_FALSE(static_cast<Keyboard&>(keys).IsPressed(Key::Space));

    Input().EnableDevice(keys);
    // Enter is sent as down a second time and counts as a new press, since disabling the device
    // released it.
    StepWith({InputEvent::KeyChanged(keyboard, Key::Enter, true)});
    EXPECT_TRUE(submit.WasPressedThisFrame());
    EXPECT_THAT(changes, ::testing::ElementsAre(DeviceChange::Disabled, DeviceChange::Enabled));
}

TEST_F(InputActionTest, DisabledActionIsIdle)
{
    InputAction& submit = Action("Submit");
    submit.SetEnabled(false);
    StepWith({InputEvent::KeyChanged(keyboard, Key::Enter, true)});
    EXPECT_FALSE(submit.IsPressed());
    submit.SetEnabled(true);
    // No event is queued for this frame, so the press comes from the key still being down.
    Step();
    EXPECT_TRUE(submit.WasPressedThisFrame()) << "a key held while disabled presses on enable";
}

} // namespace
} // namespace test
