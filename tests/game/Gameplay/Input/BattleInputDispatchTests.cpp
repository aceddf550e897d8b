// The battle's input dispatch: one frame's input and battle state in, the battle
// operations it runs out, through a fake device gate and a recording target.

#include "tests/game/Gameplay/Input/BattleInputFakes.hpp"
#include "tests/support/EngineFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/input/Gamepad.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/input/Mouse.hpp"
#include "engine/input/Touchscreen.hpp"
#include "game/Gameplay/Input/BattleInputDispatch.hpp"
#include "game/Gameplay/Input/BattleInputRunner.hpp"
#include "game/Gameplay/TileUnit.hpp"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::input::DeviceKind;
using Vesk::Gameplay::BattleCommand;
using Vesk::Gameplay::BattleInputDispatch;
using Vesk::Gameplay::BattleInputRunner;
using Vesk::Gameplay::BattleInputSnapshot;
using Vesk::Gameplay::BattleInputState;
using Vesk::Gameplay::BattlePointerHit;
using Vesk::Gameplay::TileUnit;
using Key = BattleInputSnapshot::Key;
using Lines = std::vector<std::string>;

// Public, so that the cases of a table can arrange the frame.
class BattleInputDispatchTest : public test::EngineFixture
{
public:
    // Makes one device of each kind, plus a second gamepad, and puts the default ones into the
    // frame. The second gamepad and the touchscreen stay out until a test asks for them.
    void SetUp() override
    {
        EngineFixture::SetUp();
        Mouse = std::make_unique<engine::input::Mouse>(1, Description(DeviceKind::Mouse));
        Keyboard = std::make_unique<engine::input::Keyboard>(2, Description(DeviceKind::Keyboard));
        Pad1 = std::make_unique<engine::input::Gamepad>(3, Description(DeviceKind::Gamepad));
        Pad2 = std::make_unique<engine::input::Gamepad>(4, Description(DeviceKind::Gamepad));
        Touch = std::make_unique<engine::input::Touchscreen>(5, Description(DeviceKind::Touchscreen));
        ResetInput();
    }

    static engine::input::DeviceDescription Description(DeviceKind kind)
    {
        engine::input::DeviceDescription description;
        description.Kind = kind;
        return description;
    }

    // A frame with a mouse, a keyboard and the current player's first gamepad, nothing pressed.
    void ResetInput()
    {
        // Replaces the whole snapshot, so no press, hit or scroll from an earlier case survives.
        // The battle state, the gate and the dispatcher are left as they are, and tests that need
        // those fresh reset them separately.
        Input = BattleInputSnapshot{};
        Input.Mouse = Mouse.get();
        Input.Keyboard = Keyboard.get();
        Input.Gamepad = Pad1.get();
        Input.HasClick = true;
        // Half a second, which the play-time test expects back as 0.500000.
        Input.UnscaledDeltaTime = 0.5f;
    }

    // Adds a device to the command's list, so one command can come from several devices in a
    // frame. The press stays in later frames until ResetInput, and tests use this to change the
    // state while the input stays the same.
    void Press(BattleCommand command, BattleInputSnapshot::Device device)
    {
        Input.CommandDevices[static_cast<std::size_t>(command)].push_back(device);
    }
    void PressKey(Key key) { Input.KeysPressedThisFrame[static_cast<std::size_t>(key)] = true; }
    // Puts a unit under command at a cost of 2 with 5 points to pay for it. Cases about too few
    // points lower the points afterwards.
    void Command()
    {
        State.CommandUnitCommanding = true;
        State.CommandUnitDeployCost = 2;
        State.CurrentPlayerCommandPoints = 5;
    }

    // The scene owns the unit, and its name is what appears in the recorded lines.
    TileUnit& NewUnit(const std::string& name)
    {
        return Engine().ActiveScene().CreateObject(name).AddComponent<TileUnit>();
    }
    // A hit with a unit but no tile flags counts as a card in the hand.
    static BattlePointerHit HandHit(TileUnit& unit)
    {
        BattlePointerHit hit;
        hit.Object = &unit.GetGameObject();
        hit.Unit = &unit;
        hit.Target = hit.Object;
        return hit;
    }
    // The same hit with both tile flags set, which makes the dispatcher treat the unit as standing
    // on the board.
    static BattlePointerHit BoardHit(TileUnit& unit)
    {
        BattlePointerHit hit = HandHit(unit);
        hit.UnitOnTile = true;
        hit.TileHoldsUnit = true;
        return hit;
    }
    // A hit on a board object without a unit. Each call creates a new object, even under a name
    // that was used before.
    BattlePointerHit TileHit(const std::string& name)
    {
        BattlePointerHit hit;
        hit.Object = &Engine().ActiveScene().CreateObject(name);
        hit.Target = hit.Object;
        return hit;
    }

    // Runs one frame and gives every operation it ran.
    Lines AllOps()
    {
        // The target is new for each frame, so it lists that frame's operations alone. The
        // dispatcher is kept between calls and carries hover and press from one frame to the next.
        test::RecordingBattleInputTarget target;
        BattleInputRunner::Run(Dispatch.Dispatch(Input, State, Gate), target);
        return target.Calls;
    }
    // The frame's operations without the ones every unswallowed frame runs.
    Lines Ops()
    {
        Lines calls = AllOps();
        // Leaves out the two lines that would otherwise repeat in nearly every expectation. Tests
        // of swallowed frames use AllOps, because the absence of these lines is what they check.
        std::erase_if(calls, [](const std::string& line) {
            return line == "TickCombatStateWatchdog" || line == "MarkCommanding";
        });
        return calls;
    }

    // The snapshot and the gate hold plain pointers to these devices, so the fixture keeps them
    // alive for the whole test.
    std::unique_ptr<engine::input::Mouse> Mouse;
    std::unique_ptr<engine::input::Keyboard> Keyboard;
    std::unique_ptr<engine::input::Gamepad> Pad1;
    std::unique_ptr<engine::input::Gamepad> Pad2;
    std::unique_ptr<engine::input::Touchscreen> Touch;
    BattleInputSnapshot Input;
    BattleInputState State;
    test::FakeBattleInputGate Gate;
    // Remembers the hovered and the pressed unit between frames, which makes the order of calls in
    // a test part of what it checks.
    BattleInputDispatch Dispatch;
};

// --- the bot's turn

struct BotTurnCase
{
    const char* Name;
    std::function<void(BattleInputDispatchTest&)> Arrange;
    // The operations on a human turn, without the watchdog and commanding marks.
    Lines Expected;
    // When true the bot's turn must give the same operations, otherwise none at all.
    bool WorksDuringBotTurn;
};

TEST_F(BattleInputDispatchTest, BotTurnBlocksPlayButNotInformationOrSpeed)
{
    const std::vector<BotTurnCase> cases = {
        {"extraDraw",
         [](BattleInputDispatchTest& t) {
             // Both flags are needed: the button has to exist and has to be usable.
             t.State.HasDrawButton = t.State.DrawButtonInteractable = true;
             t.Press(BattleCommand::ExtraDraw, t.Keyboard.get());
         },
         {"ExecuteSpecialDraw paid"},
         false},
        {"endTurn",
         [](BattleInputDispatchTest& t) {
             t.State.EndTurnButtonReady = true;
             t.Press(BattleCommand::EndTurn, t.Pad1.get());
         },
         {"ExecuteCombat"},
         false},
        {"rotateRight while commanding",
         [](BattleInputDispatchTest& t) {
             t.Command();
             t.Press(BattleCommand::RotateRight, t.Keyboard.get());
         },
         {"RotateRight"},
         false},
        {"threatLevel",
         [](BattleInputDispatchTest& t) { t.Press(BattleCommand::ThreatLevel, t.Keyboard.get()); },
         {"ToggleThreatLevelInfo"},
         false},
        {"key V",
         [](BattleInputDispatchTest& t) { t.PressKey(Key::V); },
         {"ToggleMainCharacterAbilityPanel"},
         false},
        {"hand card pressed",
         [](BattleInputDispatchTest& t) {
             // The pointer position and the press are separate inputs. The card is first hovered
             // and then pressed, so all three operations come in one frame.
             t.Input.PointerHits = {HandHit(t.NewUnit("Card"))};
             t.Input.ClickPressedThisFrame = t.Input.ClickHeld = true;
         },
         {"ShowUnitInfo Card", "UnitPointerOver Card", "UnitPointerDown Card"},
         false},
        {"blueDeckPile on the gamepad",
         [](BattleInputDispatchTest& t) { t.Press(BattleCommand::BlueDeckPile, t.Pad1.get()); },
         {"OpenSquadPanel 0"},
         true},
        {"key F2", [](BattleInputDispatchTest& t) { t.PressKey(Key::F2); }, {"OpenSquadPanel 1"}, true},
        {"key F6", [](BattleInputDispatchTest& t) { t.PressKey(Key::F6); }, {"OpenSinPanel 1"}, true},
        {"key F", [](BattleInputDispatchTest& t) { t.PressKey(Key::F); }, {"ResetCameraForTurnStart"}, true},
        {"Shift", [](BattleInputDispatchTest& t) { t.PressKey(Key::Shift); }, {"ToggleGameSpeed"}, true},
        {"gamepad Select",
         [](BattleInputDispatchTest& t) { t.Input.GamepadSelectPressedThisFrame = true; },
         {"ToggleGameSpeed"},
         true},
        {"close over an open panel",
         [](BattleInputDispatchTest& t) {
             t.State.HasOpenBattlePanel = true;
             t.Press(BattleCommand::Close, t.Pad1.get());
         },
         {"TryCloseOpenBattlePanel"},
         true},
    };
    for (const BotTurnCase& c : cases) {
        for (const bool botTurn : {false, true}) {
            ResetInput();
            State = BattleInputState{};
            // A fresh dispatcher for each run, so a card hovered in one case does not add an exit
            // line to the next.
            Dispatch = BattleInputDispatch{};
            // Set before Arrange, which only adds to the state and so leaves the flag in place.
            State.BotTurn = botTurn;
            c.Arrange(*this);
            const Lines expected = !botTurn || c.WorksDuringBotTurn ? c.Expected : Lines{};
            EXPECT_EQ(Ops(), expected) << c.Name << (botTurn ? " during the bot's turn" : " on a human turn");
        }
    }
}

TEST_F(BattleInputDispatchTest, BotTurnEndsTheHoverOfAHandCard)
{
    TileUnit& card = NewUnit("Card");
    Input.PointerHits = {HandHit(card)};
    EXPECT_EQ(Ops(), (Lines{"ShowUnitInfo Card", "UnitPointerOver Card"}));
    State.BotTurn = true;
    // The pointer has not moved; the change of turn alone ends the hover, so a card is not left
    // raised while the bot plays.
    EXPECT_EQ(Ops(), Lines{"UnitPointerExit Card"});
    EXPECT_EQ(Dispatch.HoveredHandUnit(), nullptr);
}

// --- the commanded unit

struct DeployKeyCase
{
    const char* Name;
    // Comes before the last tile: the first row has both and expects a deployment. Without a
    // playable tile the unit returns to its last tile, and without either it retreats.
    bool OnPlayableTile;
    bool HasLastDeployedTile;
    // The frame in which a gamepad picked the unit. The same button press must not deploy it at
    // once, so nothing happens.
    bool GamepadPickFrame;
    Lines Expected;
};

TEST_F(BattleInputDispatchTest, DeployKeyDeploysSendsBackOrRetreats)
{
    const std::vector<DeployKeyCase> cases = {
        {"playable tile", true, true, false, {"ClearCommandSelection", "Deploy"}},
        {"last tile", false, true, false, {"ClearCommandSelection", "CancelRedeployUnit"}},
        {"from the hand", false, false, false, {"ClearCommandSelection", "RetreatUnit"}},
        {"the gamepad's pick frame", true, false, true, {}},
    };
    for (const DeployKeyCase& c : cases) {
        State = BattleInputState{};
        Command();
        State.CommandUnitOnPlayableTile = c.OnPlayableTile;
        State.CommandUnitHasLastDeployedTile = c.HasLastDeployedTile;
        State.SkipGamepadDeployThisFrame = c.GamepadPickFrame;
        ResetInput();
        Press(BattleCommand::Deploy, Pad1.get());
        EXPECT_EQ(Ops(), c.Expected) << c.Name << " by command";
        // Clears the command press, so that the second check sees the Deploy action alone. Both
        // routes must give the same result, including the skipped frame.
        ResetInput();
        Input.Deploy = {true, Keyboard.get()};
        EXPECT_EQ(Ops(), c.Expected) << c.Name << " by the Deploy action";
    }
}

TEST_F(BattleInputDispatchTest, CancelNeedsALastTileAndEscapeFallsBackToRetreat)
{
    Command();
    Press(BattleCommand::Cancel, Keyboard.get());
    // Without a last tile the Cancel command has nothing to undo and must not retreat the unit,
    // unlike the action tested below.
    EXPECT_EQ(Ops(), Lines{});
    State.CommandUnitHasLastDeployedTile = true;
    // The press is still in the frame, so the new state alone makes the difference.
    EXPECT_EQ(Ops(), (Lines{"ClearCommandSelection", "CancelRedeployUnit"}));

    ResetInput();
    Input.CancelOnSelectUnit = {true, Keyboard.get()};
    EXPECT_EQ(Ops(), (Lines{"ClearCommandSelection", "CancelRedeployUnit"}));
    State.CommandUnitHasLastDeployedTile = false;
    // The cancel action has a fallback: with no tile to return to, the unit retreats.
    EXPECT_EQ(Ops(), (Lines{"ClearCommandSelection", "RetreatUnit"}));
    // An action with no active control has no device for the command rule.
    Input.CancelOnSelectUnit = {true, nullptr};
    EXPECT_EQ(Ops(), Lines{});
}

struct RotationCase
{
    const char* Name;
    // Above zero turns right, below zero turns left, and zero means no scroll.
    float Scroll;
    bool RightCommand;
    bool LeftCommand;
    // The separate input action for the same turn. A key can set it together with the command, and
    // the unit must still turn once.
    bool RightAction;
    Lines Expected;
};

TEST_F(BattleInputDispatchTest, ScrollAndKeysRotateOnceAFrame)
{
    const std::vector<RotationCase> cases = {
        {"scroll up", 1.0f, false, false, false, {"RotateRight"}},
        {"scroll down", -1.0f, false, false, false, {"RotateLeft"}},
        {"scroll up and rotateRight", 1.0f, true, false, false, {"RotateRight"}},
        {"scroll up and rotateLeft", 1.0f, false, true, false, {"RotateRight"}},
        {"rotateRight and its action", 0.0f, true, false, true, {"RotateRight"}},
        {"rotateLeft", 0.0f, false, true, false, {"RotateLeft"}},
        {"the RotateRight action alone", 0.0f, false, false, true, {"RotateRight"}},
    };
    // Scroll is considered first: up together with rotateLeft gives a single RotateRight, not a
    // pair that cancels out.
    for (const RotationCase& c : cases) {
        ResetInput();
        State = BattleInputState{};
        Command();
        Input.ScrollToRotate = c.Scroll;
        // Names the device behind the scroll, so the command rule has something to judge.
        Input.ScrollDevice = Mouse.get();
        if (c.RightCommand) {
            Press(BattleCommand::RotateRight, Keyboard.get());
        }
        if (c.LeftCommand) {
            Press(BattleCommand::RotateLeft, Keyboard.get());
        }
        if (c.RightAction) {
            Input.RotateRight = {true, Keyboard.get()};
        }
        EXPECT_EQ(Ops(), c.Expected) << c.Name;
    }
}

struct BoardClickCase
{
    const char* Name;
    bool Attackable;
    bool Movable;
    // The tile the commanded unit already stands on. It wins over the other flags, so the row with
    // all three set expects nothing.
    bool OwnPlace;
    // Compared with the deploy cost of 2: 5 points are enough, while 1 gives the notice and leaves
    // the unit commanded.
    int CommandPoints;
    Lines Expected;
};

TEST_F(BattleInputDispatchTest, BoardClicksDeployMoveOrAskForPoints)
{
    const std::vector<BoardClickCase> cases = {
        {"attackable enemy", true, false, false, 5, {"ClearCommandSelection", "Deploy"}},
        {"attackable, too few points", true, false, false, 1, {"ShowNotification Notification_NoCP"}},
        {"movable tile", false, true, false, 5, {"StartSimulateMoveToTile Tile"}},
        {"movable tile, too few points", false, true, false, 1, {"ShowNotification Notification_NoCP"}},
        {"the unit's own tile", true, true, true, 5, {}},
        {"neither", false, false, false, 5, {}},
    };
    for (const BoardClickCase& c : cases) {
        ResetInput();
        State = BattleInputState{};
        Command();
        // Written after Command, which would otherwise put the points back to 5.
        State.CurrentPlayerCommandPoints = c.CommandPoints;
        BattlePointerHit hit = TileHit("Tile");
        hit.Attackable = c.Attackable;
        hit.Movable = c.Movable;
        hit.IsCommandUnitPlace = c.OwnPlace;
        // Board clicks are read from the click hits, separately from the pointer hits that drive
        // hovering.
        Input.ClickHits = {hit};
        Input.MouseLeftPressedThisFrame = true;
        EXPECT_EQ(Ops(), c.Expected) << c.Name;
    }
}

TEST_F(BattleInputDispatchTest, BoardClickIgnoredOverTheInterfaceOrDuringAMove)
{
    Command();
    BattlePointerHit hit = TileHit("Tile");
    hit.Movable = true;
    Input.ClickHits = {hit};
    Input.MouseLeftPressedThisFrame = true;
    // The tile stays movable and the button stays pressed, so the running move is the only thing
    // that blocks the click.
    State.SimulatedMoveRunning = true;
    EXPECT_EQ(Ops(), Lines{});
    State.SimulatedMoveRunning = false;
    Input.PointerOverUi = true;
    EXPECT_EQ(Ops(), Lines{});
    // A touch that starts a tap passes the command rule like the mouse.
    Input.PointerOverUi = false;
    Input.MouseLeftPressedThisFrame = false;
    Input.Touchscreen = Touch.get();
    Input.PrimaryTouchPhase = engine::input::TouchPhase::Began;
    // The tap itself is valid, but its device may not command, so nothing runs until the gate lets
    // it through.
    Gate.NotAllowed = {Touch.get()};
    EXPECT_EQ(Ops(), Lines{});
    Gate.NotAllowed.clear();
    EXPECT_EQ(Ops(), Lines{"StartSimulateMoveToTile Tile"});
}

TEST_F(BattleInputDispatchTest, SelectedUnitInCommandingStateTakesOverTheCommands)
{
    // Only the selected unit is in the commanding state; the commanded one is not set. Adoption
    // has to come first, so that the Deploy press of the same frame already acts on the adopted
    // unit.
    State.SelectUnitCommanding = true;
    State.CommandUnitOnPlayableTile = true;
    Press(BattleCommand::Deploy, Keyboard.get());
    EXPECT_EQ(AllOps(), (Lines{"AdoptSelectedUnitAsCommand", "TickCombatStateWatchdog", "MarkCommanding",
                               "ClearCommandSelection", "Deploy"}));
}

// --- pause and panels

TEST_F(BattleInputDispatchTest, PauseDoesNotOpenTheOptionsWhileCommanding)
{
    State.HasOptionsMenu = true;
    State.OptionsMenuCanToggle = true;
    Input.Pause = {true, Keyboard.get()};
    // The toggle stands alone, without the watchdog, which shows that it uses up the frame.
    EXPECT_EQ(AllOps(), Lines{"ToggleInGameOptionPanel"});

    Command();
    // The pause press is still there, but it opens nothing and the battle goes on with its frame.
    EXPECT_EQ(AllOps(), (Lines{"TickCombatStateWatchdog", "MarkCommanding"}));
    // Closing an open menu works whatever is commanded.
    State.OptionsMenuOpen = true;
    // The unit is still commanded here; only opening the menu is held back by that, not closing
    // it.
    EXPECT_EQ(AllOps(), Lines{"ToggleInGameOptionPanel"});
    // A menu that refuses to toggle leaves the frame's input to the battle.
    State.OptionsMenuOpen = false;
    State.CommandUnitCommanding = false;
    State.OptionsMenuCanToggle = false;
    EXPECT_EQ(AllOps(), Lines{"TickCombatStateWatchdog"});
}

TEST_F(BattleInputDispatchTest, AnOpenPanelSwallowsTheFrameAndCloseShutsItFirst)
{
    State.HasOpenBattlePanel = true;
    State.EndTurnButtonReady = true;
    Press(BattleCommand::EndTurn, Keyboard.get());
    PressKey(Key::F1);
    // Neither the end of the turn nor F1 passes through, and the watchdog does not tick either.
    EXPECT_EQ(AllOps(), Lines{});
    Press(BattleCommand::Close, Keyboard.get());
    // The other presses are still in the frame, yet it ends with the closing, so they do not act
    // on the battle behind the panel.
    EXPECT_EQ(AllOps(), Lines{"TryCloseOpenBattlePanel"});
    // Another player's "close" leaves the panel open.
    ResetInput();
    Press(BattleCommand::Close, Pad2.get());
    // NotAssigned is the gate's list for panel operations, separate from the NotAllowed list that
    // governs play.
    Gate.NotAssigned = {Pad2.get()};
    EXPECT_EQ(AllOps(), Lines{});
}

TEST_F(BattleInputDispatchTest, OptionsMenuAndBlockingInterfaceSwallowTheFrame)
{
    State.EndTurnButtonReady = true;
    Press(BattleCommand::EndTurn, Keyboard.get());
    // Steps through each blocker in turn with the same EndTurn press, so the last check can show
    // that the press was valid all along.
    State.BlockingUiOpen = true;
    EXPECT_EQ(AllOps(), Lines{}) << "blocking interface without an options menu";
    State.HasOptionsMenu = true;
    EXPECT_EQ(AllOps(), Lines{}) << "blocking interface over a closed menu";
    State.BlockingUiOpen = false;
    State.OptionsMenuOpen = true;
    EXPECT_EQ(AllOps(), Lines{}) << "the menu open";
    State.OptionsMenuOpen = false;
    // With every blocker gone the unchanged press ends the turn.
    EXPECT_EQ(AllOps(), (Lines{"TickCombatStateWatchdog", "ExecuteCombat"}));
    // A drag in progress is never swallowed, but it keeps the shortcuts shut.
    State.IsDraggingItem = true;
    State.HasOpenBattlePanel = true;
    // F1 would open a squad panel in a free frame. It must be missing from the result although the
    // drag keeps the frame from being swallowed.
    PressKey(Key::F1);
    EXPECT_EQ(AllOps(), (Lines{"TickCombatStateWatchdog", "ExecuteCombat"}));
}

// --- who may play

// The watchdog still ticks: the master watches combat on both players' turns.
TEST_F(BattleInputDispatchTest, OnlineOnlyPauseAndCloseRunOnTheOtherPlayersTurn)
{
    // The local player is 1 while turn 0 is being played, so everything pressed below belongs to
    // someone out of turn.
    State.TestVersusMode = true;
    State.LocalPlayerTurnIndex = 1;
    State.CurrentTurnIndex = 0;
    State.EndTurnButtonReady = true;
    State.HasOptionsMenu = true;
    State.OptionsMenuCanToggle = true;
    Press(BattleCommand::EndTurn, Keyboard.get());
    PressKey(Key::F1);
    PressKey(Key::Shift);
    Input.PointerHits = {HandHit(NewUnit("Card"))};
    EXPECT_EQ(AllOps(), Lines{"TickCombatStateWatchdog"});
    Input.Pause = {true, Keyboard.get()};
    EXPECT_EQ(AllOps(), Lines{"ToggleInGameOptionPanel"});
    // Cleared because the pause would use up the frame before the close command is looked at.
    Input.Pause = {};
    State.HasOpenBattlePanel = true;
    Press(BattleCommand::Close, Keyboard.get());
    EXPECT_EQ(AllOps(), Lines{"TryCloseOpenBattlePanel"});

    State.HasOpenBattlePanel = false;
    State.CurrentTurnIndex = 1;
    // All the held-back input now runs in the dispatcher's order: shortcuts, the end of the turn,
    // then the hover. The close press is still set, but has no panel to act on.
    EXPECT_EQ(Ops(), (Lines{"OpenSquadPanel 0", "ToggleGameSpeed", "ExecuteCombat", "ShowUnitInfo Card",
                            "UnitPointerOver Card"}));
}

TEST_F(BattleInputDispatchTest, SecondLocalPlayersDeviceIsRefused)
{
    // Player 1 has the turn; player 2 plays on the second gamepad.
    Gate.NotAllowed = {Pad2.get()};
    // The pad is refused on both lists, so each of the two presses is stopped by its own rule.
    Gate.NotAssigned = {Pad2.get()};
    State.EndTurnButtonReady = true;
    Press(BattleCommand::EndTurn, Pad2.get());
    Press(BattleCommand::BlueDeckPile, Pad2.get());
    EXPECT_EQ(Ops(), Lines{});
    Gate.NotAssigned.clear();
    // Just the panel rule was lifted; the EndTurn press on the same pad is still refused.
    EXPECT_EQ(Ops(), Lines{"OpenSquadPanel 0"}) << "panels open once the pad is the current player's";

    ResetInput();
    Command();
    Press(BattleCommand::RotateRight, Pad2.get());
    EXPECT_EQ(Ops(), Lines{});
    // The count runs over the whole test, so a total of 1 also shows that the refused EndTurn and
    // panel presses above cleared nothing. Only the refused command for a unit does.
    EXPECT_EQ(Gate.SelectionClears, 1) << "a refused command clears the interface selection";
    // Both pads are now in the command's list, and one allowed device is enough.
    Press(BattleCommand::RotateRight, Pad1.get());
    EXPECT_EQ(Ops(), Lines{"RotateRight"});
}

TEST_F(BattleInputDispatchTest, CommandRuleWithoutADeviceFollowsTheFramesInput)
{
    Command();
    // Reads the fixture's current members at each call, so the changes between the checks take
    // effect. The null device makes the rule work out the source by itself.
    const auto allowed = [this] {
        return BattleInputDispatch::IsCurrentTurnInputAllowedForCommand(Input, State, Gate, nullptr);
    };
    Gate.NotAllowed = {Mouse.get()};
    // Set to allowed so that the two refusals below can only come from the mouse standing in for
    // the missing device.
    Gate.LastInputAllowed = true;
    Input.MouseLeftHeld = true;
    EXPECT_FALSE(allowed()) << "a mouse button in use stands for the mouse";
    Input.MouseLeftHeld = false;
    Input.ScrollToRotate = 1.0f;
    EXPECT_FALSE(allowed()) << "a scroll without a device stands for the mouse";
    Input.ScrollToRotate = 0.0f;
    EXPECT_TRUE(allowed()) << "otherwise the last input decides";
    Gate.LastInputAllowed = false;
    EXPECT_FALSE(allowed());
    // The last input is still refused, so this shows that a command pressed in the frame is asked
    // about before that fallback.
    Input.RotateLeft = {true, Keyboard.get()};
    EXPECT_TRUE(allowed()) << "an allowed command pressed this frame";
    Gate.HasManager = false;
    // Every device in use is refused, yet without a manager these lists do not count.
    Gate.NotAllowed = {Mouse.get(), Keyboard.get()};
    EXPECT_TRUE(allowed()) << "no input manager";
    State.BotTurn = true;
    // The bot's turn outranks even the missing manager, so it has to be tested first in the rule.
    EXPECT_FALSE(allowed());
}

// --- shortcuts and the run

TEST_F(BattleInputDispatchTest, TurnShortcutsFollowTheButtonsAndTheTutorial)
{
    Press(BattleCommand::ExtraDraw, Keyboard.get());
    Press(BattleCommand::EndTurn, Keyboard.get());
    EXPECT_EQ(Ops(), Lines{}) << "no draw button, end-turn buttons idle";
    State.HasDrawButton = true;
    State.DrawButtonInteractable = true;
    // The highlighted button is enough by itself; the ordinary end-turn flag is still false here.
    State.HighlightedEndTurnButtonReady = true;
    EXPECT_EQ(Ops(), (Lines{"ExecuteSpecialDraw paid", "ExecuteCombat"}));
    State.IsTutorialScene = true;
    State.HasTutorial = true;
    // Each tutorial step lets one shortcut through: step 1 the draw, step 4 the end of the turn.
    // Both keys stay pressed, so the missing line is the one the tutorial blocks.
    State.TutorialStep = 1;
    EXPECT_EQ(Ops(), Lines{"ExecuteSpecialDraw paid"});
    State.TutorialStep = 4;
    EXPECT_EQ(Ops(), Lines{"ExecuteCombat"});
    Command();
    EXPECT_EQ(Ops(), Lines{}) << "not while a unit is commanded";
}

TEST_F(BattleInputDispatchTest, StoryPlayTimeGrowsByUnscaledTime)
{
    EXPECT_EQ(AllOps(), Lines{"TickCombatStateWatchdog"});
    State.StoryMode = true;
    // Play time is added before the watchdog ticks, using the frame's unscaled half second.
    EXPECT_EQ(AllOps(), (Lines{"AddPlayTime 0.500000", "TickCombatStateWatchdog"}));
    // Debug mode stops the counting although story mode is still on.
    State.DebugMode = true;
    EXPECT_EQ(AllOps(), Lines{"TickCombatStateWatchdog"});
}

TEST_F(BattleInputDispatchTest, AbilityComboButtonHeldKeepsThePanelShut)
{
    Press(BattleCommand::MainCharacterAbility, Pad1.get());
    EXPECT_EQ(Ops(), Lines{"ToggleMainCharacterAbilityPanel"});
    // A face or d-pad button held along with the ability command makes it part of a combination,
    // so the panel does not toggle. The ability press itself is still in the frame.
    Input.GamepadFaceOrDpadHeld = true;
    EXPECT_EQ(Ops(), Lines{});
    PressKey(Key::B);
    // The B key opens a different window and does not depend on the gamepad's held buttons.
    EXPECT_EQ(Ops(), Lines{"OpenMainCharacterAbilityInfoWindow"});
    State.StoryMode = true;
    // The inventory needs this permission in addition to its command press.
    State.InventoryShortcutAllowed = true;
    Press(BattleCommand::Inventory, Keyboard.get());
    EXPECT_EQ(Ops(),
              (Lines{"OpenMainCharacterAbilityInfoWindow", "ToggleBattleInventory", "AddPlayTime 0.500000"}));
}

// --- units under the pointer

TEST_F(BattleInputDispatchTest, HandCardPressDragReleaseIsHandledOnce)
{
    TileUnit& card = NewUnit("Card");
    TileUnit& other = NewUnit("Other");
    Input.PointerHits = {HandHit(card)};
    Input.ClickPressedThisFrame = Input.ClickHeld = true;
    // The first frame over the card shows its information, and the press follows the hover in the
    // same frame.
    EXPECT_EQ(Ops(), (Lines{"ShowUnitInfo Card", "UnitPointerOver Card", "UnitPointerDown Card"}));
    Input.ClickPressedThisFrame = false;
    // Dragged over a board unit: the board sees nothing while the card is held.
    Input.PointerHits = {BoardHit(other)};
    // The held card gets the drag wherever the pointer is, and the unit below it gets no hover.
    EXPECT_EQ(Ops(), Lines{"UnitPointerDrag Card"});
    Input.ClickHeld = false;
    Input.ClickReleasedThisFrame = true;
    // The release goes to the card before the board unit sees the pointer. The card's hover ends
    // only in the next frame.
    EXPECT_EQ(Ops(), (Lines{"UnitPointerUp Card", "UnitPointerOver Other"}));
    EXPECT_EQ(Dispatch.ActiveHandUnit(), nullptr);
    // The release flag is still set, but no card is held any more, so there is no second
    // UnitPointerUp.
    EXPECT_EQ(Ops(), (Lines{"UnitPointerExit Card", "UnitPointerOver Other"}));
}

TEST_F(BattleInputDispatchTest, BoardUnitHoverPressAndDrag)
{
    TileUnit& unit = NewUnit("Deployed");
    Input.PointerHits = {BoardHit(unit)};
    // Board units get the hover call in each frame the pointer stays, while a hand card also gets
    // its information shown.
    EXPECT_EQ(Ops(), Lines{"UnitPointerOver Deployed"});
    Input.ClickPressedThisFrame = Input.ClickHeld = true;
    EXPECT_EQ(Ops(), (Lines{"UnitPointerOver Deployed", "UnitPointerDown Deployed"}));
    Input.ClickPressedThisFrame = false;
    // Once the press is held without a new click it counts as a drag: the information closes and
    // the hover call gives way to the drag.
    EXPECT_EQ(Ops(), (Lines{"CloseUnitInfo", "UnitPointerDrag Deployed"}));
    // A gamepad in use ends the hover and leaves the press alone.
    State.CurrentDeviceGamepad = true;
    EXPECT_EQ(Ops(), Lines{"UnitPointerExit Deployed"});
    // The press outlives the switch to the gamepad, so the drag is not lost with the hover.
    EXPECT_EQ(Dispatch.ActiveBoardUnit(), &unit);
    // Refused pointer input forgets the press.
    State.CurrentDeviceGamepad = false;
    Gate.PointerAllowed = false;
    EXPECT_EQ(Ops(), Lines{});
    // Unlike a change of device, refused pointer input drops the press, so no drag resumes when
    // input is allowed again.
    EXPECT_EQ(Dispatch.ActiveBoardUnit(), nullptr);
}

TEST_F(BattleInputDispatchTest, EmptyBoardUnderThePointerClosesTheUnitInformationOnArrivalOnly)
{
    TileUnit& card = NewUnit("Card");
    Input.PointerHits = {TileHit("Tile")};
    EXPECT_EQ(Ops(), Lines{"CloseUnitInfo"});
    // Staying over the empty location leaves the panel it opened alone.
    EXPECT_EQ(Ops(), Lines{});
    Input.PointerHits = {TileHit("OtherTile")};
    // Moving from one empty tile to the next still counts as the same stay on empty ground.
    EXPECT_EQ(Ops(), Lines{});
    // A tile that holds a unit is not empty, even when the hit carries no unit. It closes nothing,
    // but it ends the stay, so the next empty tile counts as a new arrival.
    Input.PointerHits.front().TileHoldsUnit = true;
    EXPECT_EQ(Ops(), Lines{});
    Input.PointerHits = {TileHit("Tile")};
    EXPECT_EQ(Ops(), Lines{"CloseUnitInfo"});
    // Leaving a hand card for empty ground closes its information once.
    Input.PointerHits = {HandHit(card)};
    EXPECT_EQ(Ops(), (Lines{"ShowUnitInfo Card", "UnitPointerOver Card"}));
    Input.PointerHits = {TileHit("Tile")};
    // Leaving the card and arriving on empty ground happen in the same frame, and the information
    // must close once, not twice.
    EXPECT_EQ(Ops(), (Lines{"CloseUnitInfo", "UnitPointerExit Card"}));
    EXPECT_EQ(Ops(), Lines{});
    // Pointer input refused and given back: the next empty frame closes again.
    Gate.PointerAllowed = false;
    EXPECT_EQ(Ops(), Lines{});
    Gate.PointerAllowed = true;
    // The refusal made the dispatcher forget where the pointer was, so the same tile counts as an
    // arrival again.
    EXPECT_EQ(Ops(), Lines{"CloseUnitInfo"});
}

TEST_F(BattleInputDispatchTest, MobileTouchPressesOwnUnitsAndShowsOthers)
{
    State.IsMobilePlatform = true;
    Input.Touchscreen = Touch.get();
    TileUnit& mine = NewUnit("Mine");
    TileUnit& theirs = NewUnit("Theirs");
    BattlePointerHit mineHit = BoardHit(mine);
    // Decides what a touch does: an own unit is pressed and can be dragged, another player's only
    // shows its information.
    mineHit.UnitIsMine = true;
    Input.TouchHits = {BoardHit(theirs)};
    Input.PrimaryTouchPhase = engine::input::TouchPhase::Began;
    EXPECT_EQ(Ops(), Lines{"ShowUnitInfo Theirs"});
    Input.TouchHits = {mineHit};
    EXPECT_EQ(Ops(), Lines{"UnitPointerDown Mine"});
    Input.PrimaryTouchPhase = engine::input::TouchPhase::Moved;
    EXPECT_EQ(Ops(), Lines{"UnitPointerDrag Mine"});
    // A touch cancelled by the system must release the unit just as a lifted finger would, or it
    // would stay pressed.
    Input.PrimaryTouchPhase = engine::input::TouchPhase::Canceled;
    EXPECT_EQ(Ops(), Lines{"UnitPointerUp Mine"});
    // The phase is still cancelled, but nothing is held, so the release is not repeated.
    EXPECT_EQ(Ops(), Lines{});
}

TEST_F(BattleInputDispatchTest, IntentOfADestroyedUnitIsSkipped)
{
    TileUnit& card = NewUnit("Card");
    Input.PointerHits = {HandHit(card)};
    // Kept unrun, so that the unit can disappear between deciding on an operation and running it.
    const auto intents = Dispatch.Dispatch(Input, State, Gate);
    Engine().Destroy(card.GetGameObject());
    // The destruction is completed by the engine's next step, before the operations run.
    Step();
    test::RecordingBattleInputTarget target;
    BattleInputRunner::Run(intents, target);
    // Showing the card's information and its hover are both dropped, while the operation that
    // needs no unit still runs.
    EXPECT_EQ(target.Calls, Lines{"TickCombatStateWatchdog"});
}

} // namespace
