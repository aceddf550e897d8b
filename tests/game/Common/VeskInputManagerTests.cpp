/*
 * Drives one input manager with simulated devices and checks which device kind it settles on,
 * where it puts the pointer and what it does with the cursor. Events and direct calls go in, steps
 * let the manager poll the mouse and the sticks, and its state and the recorded changes are read
 * back. The kind after the start is MouseAndKeyboard, so a test of switching back to the mouse
 * presses a gamepad first. A parameterised suite checks how a device description becomes a kind.
 */
#include "tests/game/Common/InputManagerFixture.hpp"

#include "engine/input/Gamepad.hpp"

#include <limits>

namespace test {
namespace {

using namespace engine::input;
using Vesk::Common::VeskInputDeviceType;
using Vesk::Common::VeskInputManager;

class VeskInputManagerTest : public InputManagerFixture
{
protected:
    void SetUp() override
    {
        InputManagerFixture::SetUp();
        _keyboard = Backend().AddKeyboard();
        _mouse = Backend().AddMouse();
        _touch = Backend().AddTouchscreen();
        _playStation = Backend().AddDevice(
            {DeviceKind::Gamepad, "Wireless Controller", "Wireless Controller", "Sony PLAYSTATION(R)", "Null"});
        _xbox = Backend().AddGamepad("Controller (XBOX 360 For Windows)", GamepadFamily::Xbox);
        StartManager();
        // Subscribed after the start, so _changes holds only what the test itself causes. The
        // callback reads both values at the moment of the event, before the gamepad flag has
        // followed the kind.
        _token = Manager().onDeviceTypeChange.Subscribe([this] {
            _changes.emplace_back(Manager().currentUsedDeviceType, Manager().isCurrentDeviceGamepad);
        });
    }

    void PressPad(int pad, GamepadButton button = GamepadButton::South)
    {
        StepWith({InputEvent::GamepadButtonChanged(pad, button, true)});
        StepWith({InputEvent::GamepadButtonChanged(pad, button, false)});
    }
    // Steps until the manager polls the sticks again (they are looked at every 0.05 s).
    void StepPastStickPoll() { Step(4); }

    int _keyboard = 0;
    int _mouse = 0;
    int _touch = 0;
    int _playStation = 0;
    int _xbox = 0;
    std::vector<std::pair<VeskInputDeviceType, bool>> _changes;
    engine::Subscription _token;
};

TEST_F(VeskInputManagerTest, StartLogsEveryDeviceAndRemembersTheFirstKeyboardAndMouse)
{
    EXPECT_TRUE(Logs().ContainsFragment(engine::LogLevel::Info, "connected device : Keyboard #1"));
    EXPECT_TRUE(Logs().ContainsFragment(engine::LogLevel::Info, "connected device : Gamepad #5"));
    EXPECT_EQ(Manager().keyboardDevice.Get(), &Device(_keyboard));
    EXPECT_EQ(Manager().mouseDevice.Get(), &Device(_mouse));
    EXPECT_EQ(Manager().currentUsedDeviceType, VeskInputDeviceType::MouseAndKeyboard);
    EXPECT_EQ(VeskInputManager::Instance(), &Manager());
}

TEST_F(VeskInputManagerTest, ADuplicateRemovesOnlyItsComponent)
{
    auto& duplicate = Add<VeskInputManager>("Later scene's manager");
    // Fetched before the step, because the duplicate component is gone after it and the reference
    // to it must not be used then.
    engine::GameObject& object = duplicate.GetGameObject();
    Step();
    EXPECT_EQ(VeskInputManager::Instance(), &Manager());
    EXPECT_EQ(object.GetComponent<VeskInputManager>(), nullptr);
}

TEST_F(VeskInputManagerTest, MouseAndTouchAtStartRaiseNothingAndEachRealChangeRaisesOnce)
{
    Backend().MoveMouse(_mouse, {100, 100});
    StepWith({InputEvent::TouchChanged(_touch, 1, TouchPhase::Began, {5, 5})});
    StepWith({InputEvent::TouchChanged(_touch, 1, TouchPhase::Ended, {5, 5})});
    EXPECT_TRUE(_changes.empty());

    PressPad(_xbox);
    PressPad(_xbox);
    EXPECT_EQ(Manager().LastInputDevice(), &Device(_xbox));
    PressPad(_playStation);
    StepWith({InputEvent::KeyChanged(_keyboard, Key::A, true)});
    // A listener sees the new kind with the gamepad flag as it was.
    EXPECT_THAT(_changes, ::testing::ElementsAre(std::pair{VeskInputDeviceType::Gamepad_XBOX, false},
                                                 std::pair{VeskInputDeviceType::Gamepad_PS, true},
                                                 std::pair{VeskInputDeviceType::MouseAndKeyboard, true}));
    // The last entry still carries true, since the flag was that of the gamepad when the event
    // came; after the step it has followed the kind.
    EXPECT_FALSE(Manager().IsCurrentDeviceGamepad());
}

TEST_F(VeskInputManagerTest, StickSwitchesOnlyAboveTwoTenths)
{
    // The right stick scrolls lists, so only the stick poll can switch to the gamepad. The stick's
    // reading is set as it is: no raw value gives exactly 0.2 through the dead zone.
    InputControl& stick = *Device(_xbox).FindControl("rightStick");
    // A length of exactly 0.2 does not count and 0.21 does: the comparison is strict.
    stick.SetValue(engine::Vector2{0.0f, 0.2f});
    StepPastStickPoll();
    EXPECT_EQ(Manager().currentUsedDeviceType, VeskInputDeviceType::MouseAndKeyboard);

    stick.SetValue(engine::Vector2{0.0f, 0.21f});
    StepPastStickPoll();
    EXPECT_EQ(Manager().currentUsedDeviceType, VeskInputDeviceType::Gamepad_XBOX);
}

TEST_F(VeskInputManagerTest, SticksAreLookedAtEveryFiveHundredthsOfASecond)
{
    Step(); // a poll happens in this frame
    StepWith({InputEvent::GamepadAxisChanged(_xbox, GamepadAxis::RightY, 0.8f)});
    // Frames last 1/60 s, so the event's step and this one reach 2/60 = 0.033 s, short of 0.05.
    // The two steps below reach 4/60 = 0.067 s, and the stick, still held, is seen.
    Step();
    EXPECT_EQ(Manager().currentUsedDeviceType, VeskInputDeviceType::MouseAndKeyboard) << "0.033 s after the poll";
    Step(2);
    EXPECT_EQ(Manager().currentUsedDeviceType, VeskInputDeviceType::Gamepad_XBOX) << "0.067 s after the poll";
}

TEST_F(VeskInputManagerTest, StickScrollingAListIsNotUsingTheGamepad)
{
    Manager().RegisterDeviceInput(&Device(_playStation), "ScrollWheel");
    EXPECT_EQ(Manager().currentUsedDeviceType, VeskInputDeviceType::MouseAndKeyboard);
    Manager().RegisterDeviceInput(&Device(_playStation), "Navigate");
    EXPECT_EQ(Manager().currentUsedDeviceType, VeskInputDeviceType::Gamepad_PS);
}

TEST_F(VeskInputManagerTest, MouseCountsAboveAHundredthOfMovementOrOnAnyScrollOrButton)
{
    // The pointer action would report every movement; only the mouse poll is looked at here.
    Input().FindAction("Point")->SetEnabled(false);
    const auto backOnPad = [&] {
        PressPad(_xbox);
        ASSERT_TRUE(Manager().IsCurrentDeviceGamepad());
        // The gamepad switch has just set this flag, which makes the manager swallow the next
        // mouse movement; clearing it lets the movements below be judged by their length.
        Manager().isPointMoveByGamepadBuffer = false;
    };
    backOnPad();
    // The squared length 0.01 * 0.01 = 0.0001 is the limit itself and does not count. MoveMouse
    // takes a position, so the next movement is 0.0211 - 0.01 = 0.0111, squared about 0.000123,
    // which does.
    Backend().MoveMouse(_mouse, {0.01f, 0.0f});
    Step();
    EXPECT_TRUE(Manager().IsCurrentDeviceGamepad()) << "a movement of squared length 0.0001";
    Backend().MoveMouse(_mouse, {0.0211f, 0.0f});
    Step();
    EXPECT_FALSE(Manager().IsCurrentDeviceGamepad()) << "a slightly longer one";

    backOnPad();
    StepWith({InputEvent::Scrolled(_mouse, {0.0f, -0.001f})});
    EXPECT_FALSE(Manager().IsCurrentDeviceGamepad()) << "scroll";
    for (const MouseButton button :
         {MouseButton::Left, MouseButton::Right, MouseButton::Middle, MouseButton::Forward, MouseButton::Back}) {
        // Each button starts from the gamepad again; otherwise the switch made by the one before
        // would hide a button that does nothing.
        backOnPad();
        StepWith({InputEvent::MouseButtonChanged(_mouse, button, true)});
        StepWith({InputEvent::MouseButtonChanged(_mouse, button, false)});
        EXPECT_FALSE(Manager().IsCurrentDeviceGamepad()) << static_cast<int>(button);
    }
}

TEST_F(VeskInputManagerTest, TheMovementOfAWarpIsSwallowedOnce)
{
    PressPad(_xbox); // outside battle a gamepad switch expects the cursor to be warped
    ASSERT_TRUE(Manager().isPointMoveByGamepadBuffer);
    // The first movement after the switch is taken for the warp: it clears the flag and leaves the
    // gamepad current. The second, 20 units along x, finds the flag clear and switches.
    Backend().MoveMouse(_mouse, {300, 200});
    Step();
    EXPECT_TRUE(Manager().IsCurrentDeviceGamepad());
    EXPECT_FALSE(Manager().isPointMoveByGamepadBuffer);
    Backend().MoveMouse(_mouse, {320, 200});
    Step();
    EXPECT_EQ(Manager().currentUsedDeviceType, VeskInputDeviceType::MouseAndKeyboard);
}

TEST_F(VeskInputManagerTest, KeyboardNavigationTurnsOnWithNavigateAndOffWithTheMouse)
{
    StepWith({InputEvent::KeyChanged(_keyboard, Key::DownArrow, true)});
    EXPECT_TRUE(Manager().IsKeyboardNavigationMode());
    EXPECT_TRUE(Manager().IsCurrentDeviceNavigation());
    Backend().MoveMouse(_mouse, {50, 50});
    Step();
    EXPECT_TRUE(Manager().IsCurrentMousePointerMode());
    // Both events come without a change of device kind, which is MouseAndKeyboard throughout: one
    // for navigation turning on, one for it turning off.
    EXPECT_EQ(_changes.size(), 2u);
}

TEST_F(VeskInputManagerTest, MousePositionIsTheTouchInProgressElseTheMouse)
{
    Backend().MoveMouse(_mouse, {30, 40});
    Step();
    EXPECT_EQ(Manager().GetMousePos(), (engine::Vector2{30, 40})) << "a plain mouse gives its own position";
    PressPad(_xbox);
    // The mouse still stands at (30, 40), but the touch in progress goes first and gives (7, 8).
    StepWith({InputEvent::TouchChanged(_touch, 1, TouchPhase::Began, {7, 8})});
    EXPECT_EQ(Manager().GetMousePos(), (engine::Vector2{7, 8}));
    StepWith({InputEvent::TouchChanged(_touch, 1, TouchPhase::Ended, {7, 8})});
    Step();
    // One coordinate that is not a number is enough to give (0, 0): the valid 40 is not kept. The
    // touch was ended and stepped past first, so that the mouse is what is read.
    Backend().MoveMouse(_mouse, {std::numeric_limits<float>::quiet_NaN(), 40});
    Step();
    EXPECT_EQ(Manager().GetMousePos(), (engine::Vector2{0, 0}));
}

TEST_F(VeskInputManagerTest, TheCursorIsNeverHidden)
{
    PressPad(_xbox);
    Manager().SetIsGameplayScene(true);
    Manager().SetIsUIActiveInGameplay(true);
    Manager().ForceHideCursor();
    Manager().BeginCursorUpdateSuppression();
    Manager().EndCursorUpdateSuppression();
    // One End more than there were Begins: the surplus call leaves the suppression off.
    Manager().EndCursorUpdateSuppression();
    EXPECT_FALSE(Manager().IsCursorUpdateSuppressed());
    EXPECT_TRUE(Backend().CursorVisible());
    EXPECT_EQ(Backend().LockMode(), CursorLockMode::None);
}

// Has its own suite because VeskInputManagerTest adds a mouse and a touchscreen in SetUp; here the
// test adds no device before the manager starts.
class InputManagerNoMouseTest : public InputManagerFixture
{};

TEST_F(InputManagerNoMouseTest, WithoutAMouseOrTouchThePointerIsAtTheOrigin)
{
    StartManager();
    EXPECT_EQ(Manager().GetMousePos(), (engine::Vector2{0, 0}));
}

struct KindCase
{
    DeviceDescription Description;
    VeskInputDeviceType Kind;
};

class DeviceKindTest : public InputManagerFixture, public ::testing::WithParamInterface<KindCase>
{};

TEST_P(DeviceKindTest, ResolvesTheKindFromTheFamilyAndTheNames)
{
    const int id = Backend().AddDevice(GetParam().Description);
    StartManager();
    EXPECT_EQ(Manager().GetDeviceType(&Device(id)), GetParam().Kind) << GetParam().Description.DisplayName;
}

// The gamepad rows show which hint wins. Without a family the texts decide, as for the Switch row.
// The name with PS4 in it gives Gamepad_PS although its family is Switch, so that name outweighs
// the family. A gamepad without a hint is Gamepad_Unknow, not Unknow.
INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceKindTest,
    ::testing::Values(
        KindCase{{DeviceKind::Keyboard, "Keyboard", "", "", "Null"}, VeskInputDeviceType::MouseAndKeyboard},
        KindCase{{DeviceKind::Mouse, "Mouse", "", "", "Null"}, VeskInputDeviceType::MouseAndKeyboard},
        KindCase{{DeviceKind::Touchscreen, "Touch", "", "", "Null"}, VeskInputDeviceType::MouseAndKeyboard},
        KindCase{{DeviceKind::Gamepad, "DualSense", "", "", "SDL", GamepadFamily::PlayStation},
                 VeskInputDeviceType::Gamepad_PS},
        KindCase{{DeviceKind::Gamepad, "Wireless Controller", "", "Sony PlayStation", "SDL"},
                 VeskInputDeviceType::Gamepad_PS},
        KindCase{{DeviceKind::Gamepad, "Pro Controller", "Nintendo Co.", "", "SDL"},
                 VeskInputDeviceType::Gamepad_Switch},
        KindCase{{DeviceKind::Gamepad, "PS4 adapter for Joy-Con", "", "", "SDL", GamepadFamily::Switch},
                 VeskInputDeviceType::Gamepad_PS},
        KindCase{{DeviceKind::Gamepad, "Xbox Wireless Controller", "", "Microsoft", "SDL", GamepadFamily::Xbox},
                 VeskInputDeviceType::Gamepad_XBOX},
        KindCase{{DeviceKind::Gamepad, "USB Gamepad", "", "", "SDL"}, VeskInputDeviceType::Gamepad_Unknow}));

// Null is the case that gives plain Unknow, which no row above expects. Its display name is the
// fallback passed as the second argument.
TEST_F(InputManagerFixture, NoDeviceIsOfNoKnownKind)
{
    StartManager();
    EXPECT_EQ(Manager().GetDeviceType(nullptr), VeskInputDeviceType::Unknow);
    EXPECT_EQ(VeskInputManager::GetDeviceDisplayName(nullptr, "None"), "None");
}

} // namespace
} // namespace test
