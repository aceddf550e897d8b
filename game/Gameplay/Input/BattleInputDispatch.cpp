/*
 * Turns one frame's input snapshot and battle state into an ordered list of intents, carrying none
 * of them out. Dispatch empties the list and runs a short-lived Frame, which appends to it and
 * updates the held and hovered units that the dispatcher keeps between frames. Open panels and
 * menus are settled first because they can end the frame; shortcuts, the commanded unit and the
 * pointers follow. Device checks go through the gate under separate rules: information shortcuts
 * still work during a bot's turn, while gameplay input and unit commands do not.
 */
#include "game/Gameplay/Input/BattleInputDispatch.hpp"

#include "game/Gameplay/TileUnit.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace Vesk::Gameplay {

namespace {

using Device = BattleInputSnapshot::Device;
using Key = BattleInputSnapshot::Key;

constexpr const char* NO_CP_NOTIFICATION = "Notification_NoCP";

// The keyboard keys that stand for passive commands whatever the icon database binds.
constexpr std::array<std::pair<BattleCommand, Key>, 8> DIRECT_PASSIVE_KEYS = {{
    {BattleCommand::BlueDeckPile, Key::F1},
    {BattleCommand::BlueDiscardPile, Key::F2},
    {BattleCommand::BlueSin, Key::F3},
    {BattleCommand::RedDiscardPile, Key::F4},
    {BattleCommand::RedDeckPile, Key::F5},
    {BattleCommand::RedSin, Key::F6},
    {BattleCommand::Speed, Key::Shift},
    {BattleCommand::ResetView, Key::F},
}};

// The kind tells which of the last two fields matters. Sin rows still spell out a pile, because
// the fields are filled by position and the pile comes before the sin panel.
struct PanelShortcut
{
    BattleCommand Command;
    BattleIntentKind Kind;
    BattleSquadPile Pile = BattleSquadPile::DeckPile;
    BattleSinPanel Sin = BattleSinPanel::Regular;
};

// Rows are tested in this order and the loop does not stop at a match, so two shortcuts pressed in
// one frame give two intents in table order.
constexpr std::array<PanelShortcut, 6> PANEL_SHORTCUTS = {{
    {BattleCommand::BlueDeckPile, BattleIntentKind::OpenSquadPanel, BattleSquadPile::DeckPile},
    {BattleCommand::BlueDiscardPile, BattleIntentKind::OpenSquadPanel, BattleSquadPile::DiscardPile},
    {BattleCommand::BlueSin, BattleIntentKind::OpenSinPanel, BattleSquadPile::DeckPile,
     BattleSinPanel::Regular},
    {BattleCommand::RedDeckPile, BattleIntentKind::OpenSquadPanel, BattleSquadPile::OpponentDeckPile},
    {BattleCommand::RedDiscardPile, BattleIntentKind::OpenSquadPanel, BattleSquadPile::OpponentDiscardPile},
    {BattleCommand::RedSin, BattleIntentKind::OpenSinPanel, BattleSquadPile::DeckPile,
     BattleSinPanel::OpponentRegular},
}};

// Takes the first hit as the nearest, so it depends on the reader keeping the ray cast's order.
// The result points into the snapshot and is null when nothing was hit, which callers must test.
const BattlePointerHit* Nearest(const std::vector<BattlePointerHit>& hits)
{
    return hits.empty() ? nullptr : &hits.front();
}

} // namespace

// One frame's mapping: the frame's input, state and gate, and the intents it adds.
class BattleInputDispatch::Frame
{
public:
    Frame(BattleInputDispatch& dispatch, const BattleInputSnapshot& input, const BattleInputState& state,
          BattleInputGate& gate)
        : _dispatch(dispatch), _input(input), _state(state), _gate(gate),
          _commanding(state.CommandUnitCommanding)
    {}

    void Run()
    {
        // The state is read-only for the frame, so the local flag carries the adoption forward:
        // the rest of this frame already treats the unit as commanded. The intent comes first,
        // ahead of those that act on the commanded unit, and stays in the list even if the frame
        // ends early below.
        if (!_state.CommandUnitCommanding && _state.SelectUnitCommanding) {
            Add(BattleIntentKind::AdoptSelectedUnitAsCommand);
            _commanding = true;
        }
        // A true result ends the whole frame: no shortcuts, play time, watchdog or pointer steps
        // follow, and held and hovered units stay as they were.
        if (HandleInGameOptionInput()) {
            return;
        }
        // On the other player's turn of a versus game no shortcut, command or pointer step runs;
        // panel and pause handling above has already had its chance.
        if (_state.TestVersusMode && _state.LocalPlayerTurnIndex != _state.CurrentTurnIndex) {
            // The master watches combat on both players' turns; the watchdog itself skips other clients.
            Add(BattleIntentKind::TickCombatStateWatchdog);
            return;
        }
        HandlePassiveBattlePanelShortcuts();
        HandleBattleCommandShortcuts();
        // A frame that returned above adds no play time.
        if (_state.StoryMode && !_state.DebugMode) {
            // Speed-up must not make a run look shorter than it was played.
            BattleIntent intent{BattleIntentKind::AddPlayTime};
            intent.Seconds = _input.UnscaledDeltaTime;
            _dispatch._intents.push_back(std::move(intent));
        }
        Add(BattleIntentKind::TickCombatStateWatchdog);
        // A commanded unit and the turn shortcuts exclude each other, so a turn cannot be ended by
        // shortcut while a unit is being commanded.
        if (!_state.BotTurn) {
            if (_commanding) {
                HandleCommandedUnit();
            } else {
                HandleTurnShortcuts();
            }
        }
        // These run during a bot's turn too, because the mouse steps must then end the hover and
        // forget the press. Hand comes before board: a press that picks up a hand unit must
        // already be recorded when the board step checks for one.
        HandleMobileTouchInput();
        HandlePCHandUnitInput();
        HandlePCBoardUnitInput();
    }

    // Decides whether the commanded unit may be commanded. A given device is judged by the gate;
    // without one, the frame's own input is examined in order: left mouse button, scroll, command
    // presses, and finally the last input used. A bot's turn refuses everything, and without an
    // input manager everything else is accepted.
    bool CommandRuleAccepts(Device device) const
    {
        if (_state.BotTurn) {
            return false;
        }
        if (!_gate.HasInputManager()) {
            return true;
        }
        if (device != nullptr) {
            if (_gate.IsDeviceAllowedForCurrentPlayer(device)) {
                return true;
            }
            // Asking is not free of effects: a refusal clears the selection and hover. Callers
            // therefore check that there was a press before they ask about its device.
            _gate.ClearSelectionAndMouseHover();
            return false;
        }
        // Holding and releasing count as well as pressing, so the mouse answers for the frame
        // throughout a drag. The nested call has a device and so goes no deeper.
        if (_input.Mouse != nullptr &&
            (_input.MouseLeftPressedThisFrame || _input.MouseLeftReleasedThisFrame || _input.MouseLeftHeld)) {
            return CommandRuleAccepts(_input.Mouse);
        }
        if (_input.ScrollToRotate != 0.0f) {
            const Device scrollDevice = _input.ScrollDevice != nullptr ? _input.ScrollDevice : _input.Mouse;
            return scrollDevice != nullptr ? CommandRuleAccepts(scrollDevice)
                                           : _gate.IsLastInputAllowedForCurrentPlayer();
        }
        return IsAllowedCommandActionPressedThisFrame() || _gate.IsLastInputAllowedForCurrentPlayer();
    }

private:
    void Add(BattleIntentKind kind) { _dispatch._intents.push_back(BattleIntent{kind}); }
    void AddForUnit(BattleIntentKind kind, TileUnit& unit)
    {
        BattleIntent intent{kind};
        intent.Unit.Reset(&unit);
        _dispatch._intents.push_back(std::move(intent));
    }

    // --- filters
    bool CurrentPlayerDeviceAllowed(Device device) const
    {
        return _gate.IsDeviceAllowedForCurrentPlayer(device);
    }
    bool GameplayAccepts(Device device) const
    {
        return !_state.BotTurn && CurrentPlayerDeviceAllowed(device);
    }
    // Has no bot-turn test of its own, unlike the gameplay filter above, so information panels can
    // be opened and closed while a bot plays.
    bool PassiveAccepts(Device device) const { return _gate.IsDeviceAssignedToCurrentPlayer(device); }

    bool PressedForGameplay(BattleCommand command) const
    {
        return std::ranges::any_of(_input.PressedOn(command),
                                   [this](Device d) { return GameplayAccepts(d); });
    }
    // Accepts either a database binding or the fixed key of the table above. BlueSin, for example,
    // answers to its bound inputs and also to F3, provided the keyboard belongs to the current
    // player.
    bool PressedForCurrentPlayer(BattleCommand command) const
    {
        if (std::ranges::any_of(_input.PressedOn(command), [this](Device d) { return PassiveAccepts(d); })) {
            return true;
        }
        const auto direct =
            std::ranges::find(DIRECT_PASSIVE_KEYS, command, &std::pair<BattleCommand, Key>::first);
        return direct != DIRECT_PASSIVE_KEYS.end() && _input.Keyboard != nullptr &&
               PassiveAccepts(_input.Keyboard) && _input.KeyPressed(direct->second);
    }
    bool ActionPressedForCommand(const BattleInputSnapshot::Action& action) const
    {
        // The device test must come first. A null device would send the rule down its path for no
        // device, which asks about these same actions again and would not end.
        return action.PressedThisFrame && action.ActiveDevice != nullptr &&
               CommandRuleAccepts(action.ActiveDevice);
    }
    // Five commands also have an input action of their own beside the database binding; for the
    // others null means there is no second source.
    const BattleInputSnapshot::Action* DirectCommandAction(BattleCommand command) const
    {
        switch (command) {
        case BattleCommand::RotateLeft:
            return &_input.RotateLeft;
        case BattleCommand::RotateRight:
            return &_input.RotateRight;
        case BattleCommand::Deploy:
            return &_input.Deploy;
        case BattleCommand::Cancel:
            return &_input.CancelUnit;
        case BattleCommand::Retreat:
            return &_input.RetreatUnit;
        default:
            return nullptr;
        }
    }
    // Devices are asked in turn until one is accepted. A refused device ahead of it has already
    // cleared the selection by then, so a frame can both clear the selection and accept the
    // command.
    bool PressedForCommand(BattleCommand command) const
    {
        if (std::ranges::any_of(_input.PressedOn(command),
                                [this](Device d) { return CommandRuleAccepts(d); })) {
            return true;
        }
        const BattleInputSnapshot::Action* action = DirectCommandAction(command);
        return action != nullptr && ActionPressedForCommand(*action);
    }
    // Used when the rule is given no device: a command pressed on an allowed device is enough.
    // CancelOnSelectUnit has no entry among the battle commands, so it is tested separately.
    bool IsAllowedCommandActionPressedThisFrame() const
    {
        constexpr std::array<BattleCommand, 5> commands = {BattleCommand::RotateLeft,
                                                           BattleCommand::RotateRight, BattleCommand::Deploy,
                                                           BattleCommand::Cancel, BattleCommand::Retreat};
        return std::ranges::any_of(commands, [this](BattleCommand c) { return PressedForCommand(c); }) ||
               ActionPressedForCommand(_input.CancelOnSelectUnit);
    }
    // A fixed key of the ability panels, under the gameplay filter's conditions.
    bool FixedGameplayKeyPressed(Key key) const
    {
        return _input.KeyPressed(key) && !_state.BotTurn && _input.Keyboard != nullptr &&
               CurrentPlayerDeviceAllowed(_input.Keyboard);
    }
    // While a face or d-pad button is held, the bound ability press counts as the start of a
    // combination and does not toggle the panel. The fixed V key is not affected.
    bool IsMainCharacterAbilityComboSecondInputPressed() const
    {
        return _input.Gamepad != nullptr && !_state.BotTurn && CurrentPlayerDeviceAllowed(_input.Gamepad) &&
               _input.GamepadFaceOrDpadHeld;
    }

    // --- frame steps
    bool HandleInGameOptionInput()
    {
        // Letting the frame go on is enough here, since both shortcut steps test for a dragged
        // item themselves while the unit and pointer steps still have to run.
        if (_state.IsDraggingItem) {
            return false;
        }
        // The passive filter, so that a panel opened during the bot's turn can be closed.
        if (PressedForCurrentPlayer(BattleCommand::Close) && _state.HasOpenBattlePanel) {
            Add(BattleIntentKind::ClosePanel);
            return true;
        }
        // An open panel takes the whole frame even when nothing was pressed, so clicks do not
        // reach the board behind it.
        if (_state.HasOpenBattlePanel) {
            return true;
        }
        if (!_state.HasOptionsMenu) {
            return _state.BlockingUiOpen;
        }
        // Some other blocking window is open, so Pause must not bring up the options menu over it.
        if (!_state.OptionsMenuOpen && _state.BlockingUiOpen) {
            return true;
        }
        // With no pause press, an open options menu goes on holding back the battle's input.
        if (!_input.Pause.PressedThisFrame) {
            return _state.OptionsMenuOpen || _state.BlockingUiOpen;
        }
        // Pause does not open the menu over a unit being commanded.
        if (!_state.OptionsMenuOpen && _commanding) {
            // The frame continues, so the pause press is passed over and the unit's commands are
            // still read.
            return false;
        }
        if (!_state.OptionsMenuCanToggle) {
            return false;
        }
        Add(BattleIntentKind::ToggleOptions);
        return true;
    }

    void HandlePassiveBattlePanelShortcuts()
    {
        // This step stops on a bot's turn; the panel shortcuts of the next step do not, because
        // they use the passive filter.
        if (_state.BotTurn || _state.IsDraggingItem) {
            return;
        }
        if ((PressedForGameplay(BattleCommand::MainCharacterAbility) &&
             !IsMainCharacterAbilityComboSecondInputPressed()) ||
            FixedGameplayKeyPressed(Key::V)) {
            Add(BattleIntentKind::ToggleMainCharacterAbilityPanel);
        }
        if (PressedForGameplay(BattleCommand::MainCharacterAbiInfo) || FixedGameplayKeyPressed(Key::B)) {
            Add(BattleIntentKind::OpenMainCharacterAbilityInfo);
        }
        if (_state.StoryMode && PressedForGameplay(BattleCommand::Inventory) &&
            _state.InventoryShortcutAllowed) {
            Add(BattleIntentKind::ToggleInventory);
        }
        if (PressedForGameplay(BattleCommand::ThreatLevel)) {
            Add(BattleIntentKind::ToggleThreatLevelInfo);
        }
    }

    void HandleBattleCommandShortcuts()
    {
        if (_state.IsDraggingItem) {
            return;
        }
        for (const PanelShortcut& shortcut : PANEL_SHORTCUTS) {
            if (PressedForCurrentPlayer(shortcut.Command)) {
                BattleIntent intent{shortcut.Kind};
                intent.Pile = shortcut.Pile;
                intent.Sin = shortcut.Sin;
                _dispatch._intents.push_back(std::move(intent));
            }
        }
        if (PressedForCurrentPlayer(BattleCommand::ResetView)) {
            Add(BattleIntentKind::ResetCamera);
        }
        // The gamepad's Select button is a fixed second input for the speed toggle. Both sources
        // share one condition, so pressing them together toggles once instead of switching back.
        if (PressedForCurrentPlayer(BattleCommand::Speed) ||
            (_input.GamepadSelectPressedThisFrame && _input.Gamepad != nullptr &&
             PassiveAccepts(_input.Gamepad))) {
            Add(BattleIntentKind::ToggleGameSpeed);
        }
    }
    bool IsExtraDrawShortcutAllowed() const
    {
        if (!_state.HasDrawButton) {
            return false;
        }
        // In the tutorial the step alone decides and the button's own state is ignored, though the
        // button must still exist.
        if (_state.IsTutorialScene && _state.HasTutorial) {
            return _state.TutorialStep == 1;
        }
        return _state.DrawButtonInteractable;
    }
    bool IsEndTurnShortcutAllowed() const
    {
        // The shortcut opens from tutorial step 4: step 3 refuses it whatever the buttons show.
        if (_state.IsTutorialScene && _state.HasTutorial) {
            return _state.TutorialStep > 3;
        }
        return _state.EndTurnButtonReady || _state.HighlightedEndTurnButtonReady;
    }
    void HandleTurnShortcuts()
    {
        if (PressedForGameplay(BattleCommand::ExtraDraw) && IsExtraDrawShortcutAllowed()) {
            Add(BattleIntentKind::ExtraDraw);
        }
        if (PressedForGameplay(BattleCommand::EndTurn) && IsEndTurnShortcutAllowed()) {
            Add(BattleIntentKind::EndTurn);
        }
    }

    // The commanded unit's commands; the first that sends the unit somewhere ends them.
    void HandleCommandedUnit()
    {
        // Sent on every frame that reaches this point with a commanded unit, ahead of its other
        // intents.
        Add(BattleIntentKind::MarkCommanding);
        // Rotation does not end the step, so turning and deploying in one frame gives the rotation
        // first and then the deployment.
        HandleRotation();
        // The skip flag holds back Deploy from every device for this frame; the checks below still
        // run.
        if (PressedForCommand(BattleCommand::Deploy) && !_state.SkipGamepadDeployThisFrame) {
            Add(BattleIntentKind::ClearCommandSelection);
            // Deploy settles the unit wherever it is. On a playable tile it deploys; off one, it
            // goes back to its last deployed tile if it has one, and otherwise retreats.
            Add(_state.CommandUnitOnPlayableTile        ? BattleIntentKind::Deploy
                : _state.CommandUnitHasLastDeployedTile ? BattleIntentKind::CancelRedeploy
                                                        : BattleIntentKind::Retreat);
            return;
        }
        // Without an earlier tile there is nothing to go back to, so Cancel does nothing here and
        // the later checks get their turn.
        if (PressedForCommand(BattleCommand::Cancel) && _state.CommandUnitHasLastDeployedTile) {
            Add(BattleIntentKind::ClearCommandSelection);
            Add(BattleIntentKind::CancelRedeploy);
            return;
        }
        if (PressedForCommand(BattleCommand::Retreat)) {
            Add(BattleIntentKind::ClearCommandSelection);
            Add(BattleIntentKind::Retreat);
            return;
        }
        // Picks between going back and retreating as Deploy does off a playable tile, so unlike
        // Cancel it also works for a unit with no earlier tile.
        if (ActionPressedForCommand(_input.CancelOnSelectUnit)) {
            Add(BattleIntentKind::ClearCommandSelection);
            Add(_state.CommandUnitHasLastDeployedTile ? BattleIntentKind::CancelRedeploy
                                                      : BattleIntentKind::Retreat);
            return;
        }
        HandleBoardClick();
    }
    // One step per frame at most, whichever input asked for it.
    void HandleRotation()
    {
        const float scroll = _input.ScrollToRotate;
        const Device scrollDevice = _input.ScrollDevice != nullptr ? _input.ScrollDevice : _input.Mouse;
        // The chain gives right precedence over left: scrolling up while RotateLeft is pressed
        // yields a single RotateRight. If the scrolling device is refused, the pressed commands
        // are still considered.
        if (scroll > 0.0f && CommandRuleAccepts(scrollDevice)) {
            Add(BattleIntentKind::RotateRight);
        } else if (PressedForCommand(BattleCommand::RotateRight)) {
            Add(BattleIntentKind::RotateRight);
        } else if (scroll < 0.0f && CommandRuleAccepts(scrollDevice)) {
            Add(BattleIntentKind::RotateLeft);
        } else if (PressedForCommand(BattleCommand::RotateLeft)) {
            Add(BattleIntentKind::RotateLeft);
        }
    }
    void HandleBoardClick()
    {
        // The device is asked about last, so a frame without a press cannot clear the selection
        // through a refusal. A tap is considered only when no mouse click was accepted, so one
        // frame gives one click.
        const bool mouseClick =
            _input.Mouse != nullptr && _input.MouseLeftPressedThisFrame && CommandRuleAccepts(_input.Mouse);
        const bool touchTap = !mouseClick && _input.Touchscreen != nullptr &&
                              _input.PrimaryTouchPhase == engine::input::TouchPhase::Began &&
                              CommandRuleAccepts(_input.Touchscreen);
        const BattlePointerHit* hit = Nearest(_input.ClickHits);
        if ((!mouseClick && !touchTap) || _input.PointerOverUi || hit == nullptr || hit->IsCommandUnitPlace) {
            return;
        }
        // Comes before the points check, so clicking a tile the unit cannot use stays silent
        // instead of complaining about points.
        if (!hit->Attackable && !hit->Movable) {
            return;
        }
        // Having exactly the cost is enough: 3 points against a cost of 3 go on, while 2 points
        // only raise the notification. The check covers attacks and moves alike.
        if (_state.CurrentPlayerCommandPoints < _state.CommandUnitDeployCost) {
            BattleIntent intent{BattleIntentKind::Notify};
            intent.Notification = NO_CP_NOTIFICATION;
            _dispatch._intents.push_back(std::move(intent));
            return;
        }
        // An attack deploys the unit at once and drops the selection. A move is only simulated, so
        // the selection stays, and a further move waits until the running one has finished.
        if (hit->Attackable) {
            Add(BattleIntentKind::ClearCommandSelection);
            Add(BattleIntentKind::Deploy);
        } else if (!_state.SimulatedMoveRunning && hit->Target != nullptr) {
            BattleIntent intent{BattleIntentKind::SimulateMoveToTile};
            intent.Target.Reset(hit->Target);
            _dispatch._intents.push_back(std::move(intent));
        }
    }

    void HandleMobileTouchInput()
    {
        if (!_state.IsMobilePlatform || _state.BotTurn || _state.CurrentDeviceGamepad ||
            _input.Touchscreen == nullptr) {
            return;
        }
        // The unit taken when the touch began is kept across frames, so moves and the release go
        // to it even when the finger has left it.
        engine::Ref<TileUnit>& active = _dispatch._activeTouchUnit;
        switch (_input.PrimaryTouchPhase) {
        case engine::input::TouchPhase::Ended:
        // A canceled touch is treated as a lifted finger; otherwise the unit would never be told
        // that its drag ended.
        case engine::input::TouchPhase::Canceled:
            if (TileUnit* unit = active.Get()) {
                AddForUnit(BattleIntentKind::UnitPointerUp, *unit);
            }
            active.Reset();
            break;
        case engine::input::TouchPhase::Moved:
            if (TileUnit* unit = active.Get()) {
                AddForUnit(BattleIntentKind::UnitPointerDrag, *unit);
            }
            break;
        case engine::input::TouchPhase::Began:
            if (const BattlePointerHit* hit = Nearest(_input.TouchHits);
                hit != nullptr && hit->Unit != nullptr) {
                // Only the player's own unit is held for dragging. Another unit just shows its
                // information, and not in the tutorial.
                if (hit->UnitIsMine) {
                    active.Reset(hit->Unit);
                    AddForUnit(BattleIntentKind::UnitPointerDown, *hit->Unit);
                } else if (!_state.IsTutorialScene) {
                    AddForUnit(BattleIntentKind::ShowUnitInfo, *hit->Unit);
                }
            }
            break;
        default:
            break;
        }
    }

    void ClearHover(engine::Ref<TileUnit>& hovered)
    {
        if (TileUnit* unit = hovered.Get()) {
            AddForUnit(BattleIntentKind::UnitPointerExit, *unit);
        }
        hovered.Reset();
    }
    // Going from unit A to unit B sends the exit for A and then the over for B in the same frame.
    // The over intent is repeated on each frame the pointer stays, and a null unit only ends the
    // hover.
    void EmulateHover(engine::Ref<TileUnit>& hovered, TileUnit* underPointer)
    {
        if (hovered.Get() != underPointer) {
            ClearHover(hovered);
            hovered.Reset(underPointer);
        }
        if (TileUnit* unit = hovered.Get()) {
            AddForUnit(BattleIntentKind::UnitPointerOver, *unit);
        }
    }
    // Press, drag and release of the unit under the pointer.
    void HandleClick(engine::Ref<TileUnit>& active, TileUnit* underPointer, bool closeInfoOnDrag)
    {
        // The press is tested before the hold, since both can be true in one frame and the unit
        // must get its pointer down before a drag. A press on nothing leaves the held unit
        // unchanged.
        if (_input.ClickPressedThisFrame) {
            if (underPointer != nullptr) {
                active.Reset(underPointer);
                AddForUnit(BattleIntentKind::UnitPointerDown, *underPointer);
            }
        } else if (_input.ClickHeld) {
            // The drag goes to the unit that was pressed, wherever the pointer is now.
            if (TileUnit* unit = active.Get()) {
                if (closeInfoOnDrag) {
                    Add(BattleIntentKind::CloseUnitInfo);
                }
                AddForUnit(BattleIntentKind::UnitPointerDrag, *unit);
            }
        } else if (_input.ClickReleasedThisFrame) {
            if (TileUnit* unit = active.Get()) {
                AddForUnit(BattleIntentKind::UnitPointerUp, *unit);
            }
            active.Reset();
        }
    }

    // Off on mobile platforms; during a bot's turn or while the pointer is refused
    // the hover ends and the press is forgotten.
    bool IsMousePointerBlocked(engine::Ref<TileUnit>& active, engine::Ref<TileUnit>& hovered)
    {
        // Returns without touching the held and hovered units, which the mouse steps do not set on
        // these platforms.
        if (_state.IsMobilePlatform) {
            return true;
        }
        // The gate is not asked during a bot's turn; when it is asked and refuses, it also clears
        // its own hover and selection. The forgotten press gets no pointer up.
        if (_state.BotTurn || !_gate.IsPointerInputAllowedForCurrentPlayer()) {
            ClearHover(hovered);
            active.Reset();
            // Lets the information panel be closed again if the pointer is over empty ground when
            // input is next allowed.
            _dispatch._pointerOverEmpty = false;
            return true;
        }
        return false;
    }

    void HandlePCHandUnitInput()
    {
        engine::Ref<TileUnit>& active = _dispatch._activePCHandUnit;
        engine::Ref<TileUnit>& hovered = _dispatch._hoveredPCHandUnit;
        if (IsMousePointerBlocked(active, hovered) || !_input.HasClick) {
            return;
        }
        const BattlePointerHit* hit = Nearest(_input.PointerHits);
        // A unit that stands on no tile counts as a hand unit; the board step takes the others, so
        // one hit is never handled by both.
        TileUnit* handUnit = hit != nullptr && !hit->UnitOnTile ? hit->Unit : nullptr;
        // Closing only as the pointer comes onto empty ground: a location tile opens the
        // panel while it is hovered, and a close every frame would shut it at once.
        const bool overEmpty = hit != nullptr && hit->Unit == nullptr && !active && !hit->TileHoldsUnit;
        if (handUnit != nullptr) {
            if (!_state.IsTutorialScene) {
                AddForUnit(BattleIntentKind::ShowUnitInfo, *handUnit);
            }
        } else if (overEmpty && !_dispatch._pointerOverEmpty) {
            Add(BattleIntentKind::CloseUnitInfo);
        }
        _dispatch._pointerOverEmpty = overEmpty;
        // Hover is frozen while a unit is held, so dragging it across others does not light them
        // up. It runs before the click, so a pressed unit gets its over before its down.
        if (!active) {
            EmulateHover(hovered, handUnit);
        }
        HandleClick(active, handUnit, false);
    }

    void HandlePCBoardUnitInput()
    {
        engine::Ref<TileUnit>& active = _dispatch._activePCBoardUnit;
        engine::Ref<TileUnit>& hovered = _dispatch._hoveredPCBoardUnit;
        if (IsMousePointerBlocked(active, hovered)) {
            return;
        }
        // Ends the hover but keeps the held unit, which can go on once the gamepad is no longer
        // the current device.
        if (_state.CurrentDeviceGamepad) {
            ClearHover(hovered);
            return;
        }
        // While a hand unit is held, the board ignores the pointer, so the same drag cannot also
        // grab a unit already placed.
        if (!_input.HasClick || _dispatch._activePCHandUnit) {
            return;
        }
        const BattlePointerHit* hit = Nearest(_input.PointerHits);
        TileUnit* boardUnit = hit != nullptr && hit->UnitOnTile ? hit->Unit : nullptr;
        if (!active) {
            EmulateHover(hovered, boardUnit);
        }
        HandleClick(active, boardUnit, true);
    }

    BattleInputDispatch& _dispatch;
    const BattleInputSnapshot& _input;
    const BattleInputState& _state;
    BattleInputGate& _gate;
    // Starts from the state and turns true when the selected unit is adopted, so later steps read
    // this and not the state.
    bool _commanding;
};

const std::vector<BattleIntent>& BattleInputDispatch::Dispatch(const BattleInputSnapshot& input,
                                                               const BattleInputState& state,
                                                               BattleInputGate& gate)
{
    // Clearing keeps the storage for the next frame, but it also changes the list a caller may
    // still hold from the last call.
    _intents.clear();
    Frame(*this, input, state, gate).Run();
    return _intents;
}

bool BattleInputDispatch::IsCurrentTurnInputAllowedForCommand(const BattleInputSnapshot& input,
                                                              const BattleInputState& state,
                                                              BattleInputGate& gate,
                                                              const engine::input::InputDevice* device)
{
    // A frame needs a dispatcher to write to, but this rule adds no intents, so an empty one
    // serves and is thrown away. The gate is the real one, so a refusal still clears the
    // selection.
    BattleInputDispatch scratch;
    return Frame(scratch, input, state, gate).CommandRuleAccepts(device);
}

} // namespace Vesk::Gameplay
