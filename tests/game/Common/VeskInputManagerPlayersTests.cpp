/*
 * Runs two-player input through the manager with five simulated devices: keyboard, mouse,
 * touchscreen and two gamepads. A test gives players their devices by confirming on them while the
 * manager waits, then marks the scene as gameplay, changes the current player and checks which
 * devices are enabled, allowed or counted. Two subscriptions record what the manager announces, so
 * a test can also show that nothing was announced. Devices must exist before the manager starts,
 * and players must hold theirs before a turn begins.
 */
#include "tests/game/Common/InputManagerFixture.hpp"

#include <map>

namespace test {
namespace {

using namespace engine::input;
using Vesk::Common::VeskInputDeviceType;

// The order of the values is part of the expectations: _ids is a map sorted by them, so
// EnabledDevices lists the mouse before the Xbox gamepad, and the expected vectors are written in
// that order.
enum class Dev
{
    // Stands for no device: D turns it into a null pointer without looking in _ids, where
    // operator[] would insert an id of 0 for it and give EnabledDevices a sixth entry to visit.
    None,
    Keyboard,
    Mouse,
    Touch,
    PlayStation,
    Xbox
};

class TwoPlayerInputTest : public InputManagerFixture
{
protected:
    void SetUp() override
    {
        InputManagerFixture::SetUp();
        _ids[Dev::Keyboard] = Backend().AddKeyboard();
        _ids[Dev::Mouse] = Backend().AddMouse();
        _ids[Dev::Touch] = Backend().AddTouchscreen();
        _ids[Dev::PlayStation] = Backend().AddDevice({DeviceKind::Gamepad, "Wireless Controller",
                                                      "Wireless Controller", "Sony PLAYSTATION(R)", "Null"});
        _ids[Dev::Xbox] = Backend().AddGamepad("Controller (XBOX 360 For Windows)", GamepadFamily::Xbox);
        StartManager();
        Manager().SetMultiplayerMode(true);
        _assignToken =
            Manager().onMultiplayerAssignInput.Subscribe([this](int index) { _assigned.push_back(index); });
        _kindToken = Manager().onDeviceTypeChange.Subscribe([this] { ++_kindChanges; });
    }

    InputDevice* D(Dev dev) { return dev == Dev::None ? nullptr : &Device(_ids[dev]); }

    // Presses the device's "ConfirmInput" control for one frame.
    void Confirm(Dev dev)
    {
        const int id = _ids[dev];
        switch (dev) {
        case Dev::Keyboard:
            StepWith({InputEvent::KeyChanged(id, Key::Enter, true)});
            StepWith({InputEvent::KeyChanged(id, Key::Enter, false)});
            break;
        case Dev::Mouse:
            StepWith({InputEvent::MouseButtonChanged(id, MouseButton::Left, true)});
            StepWith({InputEvent::MouseButtonChanged(id, MouseButton::Left, false)});
            break;
        case Dev::Touch:
            StepWith({InputEvent::TouchChanged(id, 1, TouchPhase::Began, {5, 5})});
            StepWith({InputEvent::TouchChanged(id, 1, TouchPhase::Ended, {5, 5})});
            break;
        // Both gamepads confirm with South. Press and release take a step each, so the control is
        // up again and a later Confirm is a new press.
        default:
            StepWith({InputEvent::GamepadButtonChanged(id, GamepadButton::South, true)});
            StepWith({InputEvent::GamepadButtonChanged(id, GamepadButton::South, false)});
            break;
        }
    }
    // The confirmation screen's steps: player 1, then player 2, then the step ends.
    void AssignPlayers(Dev p1, Dev p2)
    {
        // Forgets earlier devices first, so that a choice from before cannot block player 1, who
        // may not take the device player 2 holds.
        Manager().ResetMultiplayerInputAssignments();
        Manager().SetMultiplayerWaitForInput(true);
        Confirm(p1);
        // The index moves only after player 1's press has been stepped; the next confirm then
        // belongs to player 2.
        Manager().SetCurrentPlayerIndex(1, false);
        Confirm(p2);
        Manager().SetMultiplayerWaitForInput(false);
    }
    std::vector<Dev> EnabledDevices()
    {
        std::vector<Dev> enabled;
        for (const auto& [dev, id] : _ids) {
            if (Device(id).IsEnabled()) {
                enabled.push_back(dev);
            }
        }
        return enabled;
    }

    std::map<Dev, int> _ids;
    std::vector<int> _assigned;
    int _kindChanges = 0;
    // Held as members so that the subscriptions last through the test, and declared after
    // _assigned and _kindChanges, which their callbacks write, so that they are destroyed before
    // them.
    engine::Subscription _assignToken;
    engine::Subscription _kindToken;
};

// One row of the decision table: the manager's state and the device asked about. Dev::None as p1
// or p2 means that player has no device; as asked it means a null pointer.
struct AssignedCase
{
    const char* rule;
    bool waiting;
    Dev p1;
    Dev p2;
    int current;
    Dev asked;
    bool expected;
};

TEST_F(TwoPlayerInputTest, TheFirstMatchingRuleDecidesWhetherADeviceIsTheCurrentPlayers)
{
    // Compare rows to see what decides. With player 1 current on the keyboard, asking about a
    // gamepad gives true when player 2 has the mouse, since both are then on mouse and keyboard,
    // but false when player 2 has the Xbox gamepad.
    const AssignedCase cases[] = {
        {"no device asked", false, Dev::Xbox, Dev::PlayStation, 0, Dev::None, true},
        {"the assignment step runs", true, Dev::Xbox, Dev::PlayStation, 0, Dev::PlayStation, true},
        {"the current player has no device", false, Dev::None, Dev::PlayStation, 0, Dev::PlayStation, true},
        {"both players share one device", false, Dev::Xbox, Dev::Xbox, 1, Dev::PlayStation, true},
        {"both players on mouse and keyboard", false, Dev::Keyboard, Dev::Mouse, 0, Dev::Xbox, true},
        {"mouse, keyboard and touch stand for each other", false, Dev::Keyboard, Dev::Xbox, 0, Dev::Touch,
         true},
        {"a gamepad player's mouse is not theirs", false, Dev::Xbox, Dev::Keyboard, 0, Dev::Mouse, false},
        {"the other player's gamepad", false, Dev::Xbox, Dev::PlayStation, 1, Dev::Xbox, false},
        {"the player's own gamepad", false, Dev::Xbox, Dev::PlayStation, 1, Dev::PlayStation, true},
        {"a keyboard player's gamepad is not theirs", false, Dev::Keyboard, Dev::Xbox, 0, Dev::PlayStation,
         false},
    };
    for (const AssignedCase& c : cases) {
        SCOPED_TRACE(c.rule);
        // The state is written straight into the fields, so no confirm or event plays a part, and
        // each row overwrites all four values.
        Manager().p1Device.Reset(D(c.p1));
        Manager().p2Device.Reset(D(c.p2));
        Manager().isMultiplayerWaitForInput = c.waiting;
        Manager().currentPlayerIndex = c.current;
        EXPECT_EQ(Manager().IsDeviceAssignedToCurrentPlayer(D(c.asked)), c.expected);
    }
    Manager().isMultiplayerWaitForInput = false;
    // The last row leaves player 1 current on the keyboard, for whom a gamepad is not theirs; the
    // true below therefore comes from leaving multiplayer mode.
    Manager().isMultiplayerMode = false;
    EXPECT_TRUE(Manager().IsDeviceAssignedToCurrentPlayer(D(Dev::Xbox))) << "one-player mode";
}

TEST_F(TwoPlayerInputTest, EachPlayerConfirmsADeviceAndPlayerOneCannotTakePlayerTwos)
{
    Manager().SetMultiplayerWaitForInput(true);
    // Only "ConfirmInput" assigns.
    StepWith({InputEvent::GamepadButtonChanged(_ids[Dev::Xbox], GamepadButton::East, true)});
    EXPECT_EQ(Manager().p1Device.Get(), nullptr);

    Confirm(Dev::Xbox);
    Manager().SetCurrentPlayerIndex(1, false);
    Confirm(Dev::Keyboard);
    EXPECT_EQ(Manager().GetPlayerDevice(0), D(Dev::Xbox));
    EXPECT_EQ(Manager().GetPlayerDeviceType(0), VeskInputDeviceType::Gamepad_XBOX);
    EXPECT_EQ(Manager().GetPlayerDevice(1), D(Dev::Keyboard));
    EXPECT_EQ(Manager().GetPlayerDeviceType(1), VeskInputDeviceType::MouseAndKeyboard);
    EXPECT_EQ(_assigned, (std::vector{0, 1}));

    // Starting the step again goes back to player 1, who cannot confirm on player 2's keyboard.
    Manager().SetMultiplayerWaitForInput(true);
    EXPECT_EQ(Manager().GetCurrentPlayerIndex(), 0);
    Confirm(Dev::Keyboard);
    EXPECT_EQ(Manager().GetPlayerDevice(0), D(Dev::Xbox));
    EXPECT_EQ(_assigned.size(), 2U);
    // Player 2 may take player 1's device: both then share it.
    Manager().SetCurrentPlayerIndex(1, false);
    Confirm(Dev::Xbox);
    EXPECT_EQ(Manager().GetPlayerDevice(1), D(Dev::Xbox));
    EXPECT_EQ(_assigned, (std::vector{0, 1, 1}));
}

TEST_F(TwoPlayerInputTest, ResettingForgetsBothPlayersAndEnablesEveryDevice)
{
    AssignPlayers(Dev::Xbox, Dev::Keyboard);
    Manager().SetIsGameplayScene(true);
    // The turn switches off the devices outside player 1's set, so finding all five enabled at the
    // end shows that leaving multiplayer mode turned them on again.
    Manager().SetCurrentPlayerIndex(0, true);
    Manager().SetMultiplayerMode(false);
    EXPECT_EQ(Manager().GetPlayerDevice(0), nullptr);
    EXPECT_EQ(Manager().GetPlayerDevice(1), nullptr);
    EXPECT_EQ(Manager().GetPlayerDeviceType(1), VeskInputDeviceType::Unknow);
    EXPECT_EQ(Manager().LastInputDevice(), nullptr);
    EXPECT_EQ(EnabledDevices().size(), 5U);
}

TEST_F(TwoPlayerInputTest, AnIndexAboveOneOnlyLogs)
{
    AssignPlayers(Dev::Xbox, Dev::Keyboard);
    Manager().SetIsGameplayScene(true);
    Manager().SetCurrentPlayerIndex(1, true);
    const auto enabled = EnabledDevices();
    const int changes = _kindChanges;

    Manager().SetCurrentPlayerIndex(2, true);
    EXPECT_TRUE(Logs().ContainsFragment(engine::LogLevel::Info, "SetCurrentPlayerIndex : 2"));
    EXPECT_EQ(Manager().GetCurrentPlayerIndex(), 1);
    EXPECT_EQ(_kindChanges, changes);
    EXPECT_EQ(EnabledDevices(), enabled);
}

TEST_F(TwoPlayerInputTest, EachBattleTurnEnablesOnlyThatPlayersDevices)
{
    AssignPlayers(Dev::Xbox, Dev::Keyboard);
    Manager().SetIsGameplayScene(true);

    Manager().SetCurrentPlayerIndex(0, true);
    // The gamepad and the mouse that carries its cursor; the touchscreen too is off.
    EXPECT_EQ(EnabledDevices(), (std::vector{Dev::Mouse, Dev::Xbox}));
    EXPECT_EQ(Manager().currentUsedDeviceType, VeskInputDeviceType::Gamepad_XBOX);
    EXPECT_TRUE(Manager().IsCurrentDeviceGamepad());
    EXPECT_FALSE(Manager().IsPointerInputAllowedForCurrentPlayer());
    EXPECT_FALSE(Manager().IsDeviceAllowedForCurrentPlayer(D(Dev::Keyboard)));
    // A press of player 2's keyboard does not reach the game.
    StepWith({InputEvent::KeyChanged(_ids[Dev::Keyboard], Key::Enter, true)});
    EXPECT_FALSE(Action("ConfirmInput").IsPressed());

    Manager().SetCurrentPlayerIndex(1, true);
    // Player 2 confirmed on the keyboard alone, yet gets the mouse as well. The touchscreen stays
    // off but still counts as allowed below: being enabled and being allowed are separate answers.
    EXPECT_EQ(EnabledDevices(), (std::vector{Dev::Keyboard, Dev::Mouse}));
    EXPECT_EQ(Manager().currentUsedDeviceType, VeskInputDeviceType::MouseAndKeyboard);
    EXPECT_FALSE(Manager().IsCurrentDeviceGamepad());
    EXPECT_TRUE(Manager().IsPointerInputAllowedForCurrentPlayer());
    EXPECT_TRUE(Manager().IsDeviceAllowedForCurrentPlayer(D(Dev::Touch)));
    EXPECT_FALSE(Manager().IsDeviceAllowedForCurrentPlayer(D(Dev::Xbox)));
    // Player 1's gamepad does not even switch the device kind.
    const int changes = _kindChanges;
    // Called directly because the gamepad is disabled in this turn: the call goes past that and
    // shows that the manager itself turns away the other player's device.
    Manager().RegisterDeviceInput(D(Dev::Xbox), "");
    EXPECT_EQ(Manager().currentUsedDeviceType, VeskInputDeviceType::MouseAndKeyboard);
    EXPECT_NE(Manager().LastInputDevice(), D(Dev::Xbox));
    EXPECT_EQ(_kindChanges, changes);
}

TEST_F(TwoPlayerInputTest, ATouchscreenPlayerKeepsTheTouchscreen)
{
    AssignPlayers(Dev::Touch, Dev::PlayStation);
    EXPECT_EQ(Manager().GetPlayerDevice(0), D(Dev::Touch));
    Manager().SetIsGameplayScene(true);

    Manager().SetCurrentPlayerIndex(0, true);
    // A touchscreen player gets three devices, where a keyboard player gets only the keyboard and
    // the mouse.
    EXPECT_EQ(EnabledDevices(), (std::vector{Dev::Keyboard, Dev::Mouse, Dev::Touch}));
    EXPECT_TRUE(Manager().IsPointerInputAllowedForCurrentPlayer());
    StepWith({InputEvent::TouchChanged(_ids[Dev::Touch], 1, TouchPhase::Began, {5, 5})});
    EXPECT_TRUE(Action("Click").IsPressed());
    StepWith({InputEvent::TouchChanged(_ids[Dev::Touch], 1, TouchPhase::Ended, {5, 5})});

    Manager().SetCurrentPlayerIndex(1, true);
    EXPECT_EQ(EnabledDevices(), (std::vector{Dev::Mouse, Dev::PlayStation}));
    EXPECT_EQ(Manager().currentUsedDeviceType, VeskInputDeviceType::Gamepad_PS);
    EXPECT_FALSE(Manager().IsDeviceAllowedForCurrentPlayer(D(Dev::Touch)));
}

TEST_F(TwoPlayerInputTest, ActionsCountOnlyFromTheCurrentPlayersDevices)
{
    AssignPlayers(Dev::Xbox, Dev::PlayStation);
    Manager().SetIsGameplayScene(true);
    Manager().SetCurrentPlayerIndex(1, true);
    InputAction& click = Action("ClickSimulate");
    // Nothing has been pressed, so there is no control to trace to a device; such an action counts
    // as the current player's.
    EXPECT_TRUE(Manager().IsActionFromCurrentPlayer(&click)) << "no active control";
    StepWith({InputEvent::GamepadButtonChanged(_ids[Dev::PlayStation], GamepadButton::South, true)});
    EXPECT_TRUE(Manager().WasActionPressedThisFrameForCurrentPlayer(&click));
    EXPECT_EQ(Manager().GetCurrentPlayerGamepad(), D(Dev::PlayStation));
    // South is not released before this, so ClickSimulate is still held for the last check.
    StepWith({InputEvent::GamepadButtonChanged(_ids[Dev::PlayStation], GamepadButton::RightShoulder, true)});
    EXPECT_TRUE(Manager().IsWorldMapShortcutModifierHeldForCurrentPlayer());
    // Player 1's press, were the gamepad still on, is not player 2's.
    Manager().currentPlayerIndex = 0;
    // The index was written to the field, so the devices stay as they are and South is still down
    // on the PlayStation gamepad. With player 1 current, who has the Xbox one, the same press no
    // longer counts.
    EXPECT_FALSE(Manager().IsActionPressedForCurrentPlayer(&click));
}

} // namespace
} // namespace test
