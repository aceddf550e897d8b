/*
 * Checks the devices themselves and the input system's view of them: connecting and removing, the
 * last used device, one-frame state such as deltas and edges, lookup of controls by path, and the
 * calls that go back out to the backend. Events queued on the null backend take effect when the
 * engine steps, so a test typically adds devices, steps once, and then fetches them from the input
 * system. State that lasts one frame has to be read before the next step clears it.
 */
#include "tests/engine/input/InputFixture.hpp"

#include "engine/core/Engine.hpp"

namespace test {
namespace {

using namespace engine::input;

class InputDeviceTest : public InputFixture
{};

TEST_F(InputDeviceTest, AddedAndRemovedDevicesAreAnnouncedAndRefsDie)
{
    std::vector<std::string> changes;
    auto token = Input().DeviceChanged.Subscribe([&](InputDevice& device, DeviceChange change) {
        // Calls anything but Added a removal, which is enough here because the test only adds and
        // removes.
        changes.push_back(device.DisplayName() + (change == DeviceChange::Added ? " added" : " removed"));
    });
    const int pad = Backend().AddGamepad("DualSense Wireless Controller", GamepadFamily::PlayStation);
    Step();
    ASSERT_EQ(Input().Gamepads().size(), 1u);
    // Does not keep the device alive: once the removal is processed, the reference reports it
    // dead.
    engine::Ref<InputDevice> kept(Input().FindDevice(pad));
    EXPECT_EQ(Input().Gamepads()[0]->Family(), GamepadFamily::PlayStation);
    EXPECT_TRUE(Logs().ContainsFragment(engine::LogLevel::Info, "Input device added: Gamepad #1"));

    StepWith({InputEvent::Removed(pad)});
    EXPECT_TRUE(Input().Gamepads().empty());
    EXPECT_FALSE(kept.IsAlive());
    EXPECT_THAT(changes, ::testing::ElementsAre("DualSense Wireless Controller added",
                                                "DualSense Wireless Controller removed"));
}

TEST_F(InputDeviceTest, EventsForUnknownDevicesAreDropped)
{
    // No device was added, so the id 42 matches nothing; neither event may create a device or
    // count as use.
    StepWith({InputEvent::KeyChanged(42, Key::A, true), InputEvent::Removed(42)});
    EXPECT_EQ(Input().LastUsedDevice(), nullptr);
    EXPECT_TRUE(Input().Devices().empty());
}

TEST_F(InputDeviceTest, LastUsedDeviceFollowsRealUseOnly)
{
    const int keyboard = Backend().AddKeyboard();
    const int mouse = Backend().AddMouse();
    const int pad = Backend().AddGamepad("Pad");
    Step();
    EXPECT_EQ(Input().LastUsedDevice(), nullptr);

    StepWith({InputEvent::KeyChanged(keyboard, Key::A, true)});
    EXPECT_EQ(Input().LastUsedDevice(), Input().FindDevice(keyboard));
    StepWith({InputEvent::KeyChanged(keyboard, Key::A, false)});
    EXPECT_EQ(Input().LastUsedDevice(), Input().FindDevice(keyboard)) << "a release is no new use";

    // A deflection of 0.15 is too small to count, while 0.9 below does. The pad is connected all
    // along, yet no gamepad counts as last used until then.
    StepWith({InputEvent::GamepadAxisChanged(pad, GamepadAxis::LeftX, 0.15f)});
    EXPECT_EQ(Input().LastUsedDevice(), Input().FindDevice(keyboard)) << "stick noise is no use";
    EXPECT_EQ(Input().LastUsedGamepad(), nullptr);
    StepWith({InputEvent::GamepadAxisChanged(pad, GamepadAxis::LeftX, 0.9f)});
    EXPECT_EQ(Input().LastUsedDevice(), Input().FindDevice(pad));
    EXPECT_EQ(Input().LastUsedGamepad(), Input().FindDevice(pad));

    Backend().MoveMouse(mouse, {3, 4});
    Step();
    EXPECT_EQ(Input().LastUsedDevice(), Input().FindDevice(mouse));
}

TEST_F(InputDeviceTest, MouseDeltaAndScrollLastOneFrame)
{
    const int id = Backend().AddMouse();
    Step();
    Mouse& mouse = *Input().CurrentMouse();
    // Two moves in one frame add up: (10, 10) and then (5, 2) give a delta of (15, 12), which
    // equals the position because the mouse starts at the origin.
    Backend().MoveMouse(id, {10, 10});
    Backend().MoveMouse(id, {15, 12});
    Backend().Queue(InputEvent::Scrolled(id, {0, 1}));
    Backend().Queue(InputEvent::MouseButtonChanged(id, MouseButton::Back, true));
    Step();
    EXPECT_EQ(mouse.Position(), (engine::Vector2{15, 12}));
    EXPECT_EQ(mouse.Delta(), (engine::Vector2{15, 12}));
    EXPECT_EQ(mouse.Scroll(), (engine::Vector2{0, 1}));
    EXPECT_TRUE(mouse.Button(MouseButton::Back).WasPressedThisFrame());
    // An empty frame clears delta and scroll, while the position and the held button stay.
    Step();
    EXPECT_EQ(mouse.Position(), (engine::Vector2{15, 12}));
    EXPECT_EQ(mouse.Delta(), (engine::Vector2{}));
    EXPECT_EQ(mouse.Scroll(), (engine::Vector2{}));
    EXPECT_TRUE(mouse.Button(MouseButton::Back).IsPressed());
}

TEST_F(InputDeviceTest, KeyboardCombinedShiftAndEveryKeyHasAControl)
{
    const int id = Backend().AddKeyboard();
    Step();
    Keyboard& keyboard = *Input().CurrentKeyboard();
    // Relies on the keys being numbered from 0 to Count - 1 without gaps. Each name has to lead to
    // the same control object and back to the same key, so two keys cannot share a name.
    for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
        const auto key = static_cast<Key>(i);
        EXPECT_EQ(keyboard.FindControl(KeyName(key)), &keyboard.KeyControl(key)) << KeyName(key);
        EXPECT_EQ(KeyFromName(KeyName(key)), key);
    }
    StepWith({InputEvent::KeyChanged(id, Key::RightShift, true)});
    EXPECT_TRUE(keyboard.Shift().WasPressedThisFrame());
    // The hold passes from right to left within one frame: the right key has its own release edge,
    // but the combined control stays pressed.
    StepWith({InputEvent::KeyChanged(id, Key::LeftShift, true),
              InputEvent::KeyChanged(id, Key::RightShift, false)});
    EXPECT_TRUE(keyboard.Shift().IsPressed());
    EXPECT_FALSE(keyboard.Shift().WasReleasedThisFrame()) << "one side still holds it";
    EXPECT_TRUE(keyboard.WasReleasedThisFrame(Key::RightShift));
}

TEST_F(InputDeviceTest, TouchPhasesAndPrimaryTouch)
{
    const int id = Backend().AddTouchscreen();
    Step();
    Touchscreen& screen = *Input().CurrentTouchscreen();
    EXPECT_EQ(screen.PrimaryTouch().Phase, TouchPhase::None);

    StepWith({InputEvent::TouchChanged(id, 3, TouchPhase::Began, {10, 10})});
    EXPECT_EQ(screen.PrimaryTouch().Phase, TouchPhase::Began);
    // Touch 3 sends nothing in this frame, so it turns Stationary, and the later touch does not
    // take over as primary.
    StepWith({InputEvent::TouchChanged(id, 4, TouchPhase::Began, {50, 50})});
    EXPECT_EQ(screen.PrimaryTouch().Id, 3);
    EXPECT_EQ(screen.PrimaryTouch().Phase, TouchPhase::Stationary);
    // The delta is measured from the last position: (14 - 10, 13 - 10) = (4, 3).
    StepWith({InputEvent::TouchChanged(id, 3, TouchPhase::Moved, {14, 13})});
    EXPECT_EQ(screen.PrimaryTouch().Phase, TouchPhase::Moved);
    EXPECT_EQ(screen.PrimaryTouch().Delta, (engine::Vector2{4, 3}));
    // Finished touches stay listed for the frame in which they end, so that the end can be seen;
    // the next step removes them.
    StepWith({InputEvent::TouchChanged(id, 3, TouchPhase::Ended, {14, 13}),
              InputEvent::TouchChanged(id, 4, TouchPhase::Canceled, {50, 50})});
    EXPECT_EQ(screen.PrimaryTouch().Phase, TouchPhase::Ended);
    EXPECT_EQ(screen.Touches()[1].Phase, TouchPhase::Canceled);
    Step();
    EXPECT_TRUE(screen.Touches().empty());
    EXPECT_EQ(screen.PrimaryTouch().Phase, TouchPhase::None);
    StepWith({InputEvent::TouchChanged(id, 9, TouchPhase::Began, {1, 1})});
    EXPECT_EQ(screen.PrimaryTouch().Id, 9) << "a new gesture has a new primary touch";
}

TEST_F(InputDeviceTest, GamepadReadsSticksTriggersAndButtonsByPath)
{
    const int id = Backend().AddGamepad("Pad");
    Step();
    Gamepad& pad = *Input().Gamepads()[0];
    StepWith({InputEvent::GamepadAxisChanged(id, GamepadAxis::RightY, -1.0f),
              InputEvent::GamepadAxisChanged(id, GamepadAxis::LeftTrigger, 0.75f),
              InputEvent::GamepadButtonChanged(id, GamepadButton::Select, true),
              InputEvent::GamepadButtonChanged(id, GamepadButton::DpadLeft, true)});
    EXPECT_EQ(pad.RightStick(), (engine::Vector2{0, -1}));
    // The stick's directions also act as buttons: -1 on the vertical axis presses down.
    EXPECT_TRUE(pad.FindControl("rightStick/down")->WasPressedThisFrame());
    EXPECT_FLOAT_EQ(pad.LeftTrigger(), 0.75f);
    EXPECT_TRUE(pad.Button(GamepadButton::Select).IsPressed());
    // Compares addresses: the path and the enum lead to one control, not to two copies.
    EXPECT_EQ(pad.FindControl("dpad/left"), &pad.Button(GamepadButton::DpadLeft));
    EXPECT_EQ(pad.Dpad(), (engine::Vector2{-1, 0}));
}

TEST_F(InputDeviceTest, AnyButtonListenerRunsOnceAndIgnoresMovement)
{
    const int mouse = Backend().AddMouse();
    const int pad = Backend().AddGamepad("Pad");
    Step();
    std::vector<std::string> once;
    int every = 0;
    auto token = Input().CallOnceOnAnyButtonPress([&](InputControl& c) { once.push_back(c.Path()); });
    auto all = Input().AnyButtonPressed.Subscribe([&](InputControl&) { ++every; });

    // A pointer move and a fully pushed stick in one frame are no button press.
    Backend().MoveMouse(mouse, {5, 5});
    StepWith({InputEvent::GamepadAxisChanged(pad, GamepadAxis::LeftX, 1.0f)});
    EXPECT_TRUE(once.empty());
    StepWith({InputEvent::GamepadButtonChanged(pad, GamepadButton::DpadDown, true)});
    StepWith({InputEvent::MouseButtonChanged(mouse, MouseButton::Left, true)});
    // The one-shot listener got the d-pad press and was gone before the click, which the permanent
    // listener counted as its second.
    EXPECT_THAT(once, ::testing::ElementsAre("dpad/down"));
    EXPECT_EQ(every, 2);
}

TEST_F(InputDeviceTest, DroppedAnyButtonTokenCancelsTheListener)
{
    const int keyboard = Backend().AddKeyboard();
    Step();
    bool called = false;
    // Resets the returned token at once, before a key is pressed.
    Input().CallOnceOnAnyButtonPress([&](InputControl&) { called = true; }).Reset();
    StepWith({InputEvent::KeyChanged(keyboard, Key::A, true)});
    EXPECT_FALSE(called);
}

TEST_F(InputDeviceTest, WarpArrivesAsPointerMoveAndCursorStateReachesBackend)
{
    Backend().AddMouse();
    Step();
    Input().WarpPointer({200, 120});
    Step();
    EXPECT_EQ(Input().CurrentMouse()->Position(), (engine::Vector2{200, 120}));
    EXPECT_THAT(Backend().Warps(), ::testing::ElementsAre(engine::Vector2{200, 120}));

    Input().SetCursorVisible(false);
    Input().SetCursorLockMode(CursorLockMode::Confined);
    EXPECT_FALSE(Backend().CursorVisible());
    EXPECT_EQ(Backend().LockMode(), CursorLockMode::Confined);
    EXPECT_FALSE(Input().IsCursorVisible());
}

TEST_F(InputDeviceTest, QuitRequestStopsTheEngine)
{
    bool heard = false;
    auto token = Input().QuitRequested.Subscribe([&] { heard = true; });
    StepWith({InputEvent::Quit()});
    EXPECT_TRUE(heard);
    EXPECT_TRUE(Engine().IsQuitRequested());
}

TEST_F(InputDeviceTest, EventsQueuedAheadArriveInTheirFrame)
{
    const int keyboard = Backend().AddKeyboard();
    // The 2 delays the event by two frames: the first two steps pass without it and the third
    // delivers it.
    Backend().Queue(InputEvent::KeyChanged(keyboard, Key::Z, true), 2);
    Step(2);
    EXPECT_FALSE(Input().CurrentKeyboard()->IsPressed(Key::Z));
    Step();
    EXPECT_TRUE(Input().CurrentKeyboard()->WasPressedThisFrame(Key::Z));
}

} // namespace
} // namespace test
