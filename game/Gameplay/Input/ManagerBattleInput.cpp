/*
 * Drives the battle's input for a frame and carries out the result. Update copies what the
 * dispatch needs from the manager into the state, has the reader fill the snapshot, lets the
 * dispatch turn both into intents, and runs those with this object as their target. The target
 * methods are therefore mostly thin forwards to the manager, to a unit or to a panel found by
 * type. The object also serves as the reader's click queries, which pass on to the manager too.
 */
#include "game/Gameplay/Input/ManagerBattleInput.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/Button.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/Input/BattleInputRunner.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/UI/Run/Sins/SinPanelManager.hpp"
#include "game/UI/Run/Squad/SquadPanel.hpp"

namespace Vesk::Gameplay {

namespace {

bool IsReady(const engine::ui::Button* button)
{
    // A button under an inactive parent is not ready, even if it is itself interactable.
    return button != nullptr && button->GetGameObject().ActiveInHierarchy() && button->Interactable();
}

} // namespace

void ManagerBattleInput::Update()
{
    // The reader looks its actions up once, in its constructor, so it is built by the first Update
    // that finds none and then kept. If Find gives null, the reader is still kept and reads no
    // input.
    if (!_reader) {
        _reader.emplace(engine::input::InputSystem::Find());
    }
    FillState();
    TileUnit* commandUnit = _manager.CurrentCommandUnit.Get();
    // The selected unit stands in while no unit is commanded, so hits are resolved against the
    // unit that AdoptSelectedUnitAsCommand may put in command later in the same frame.
    _reader->Read(_snapshot, commandUnit != nullptr ? commandUnit : _manager.CurrentSelectUnit.Get(), this);
    // The whole list is decided from the state and snapshot taken above before the first intent
    // runs; neither is refilled between intents.
    BattleInputRunner::Run(_dispatch.Dispatch(_snapshot, _state, _gate), *this);
}

bool ManagerBattleInput::IsCommandAllowedWithoutDevice()
{
    // The battle may have changed since the last Update, so the state is filled again, while the
    // snapshot stays as last read. The null passed below stands for the device.
    FillState();
    return BattleInputDispatch::IsCurrentTurnInputAllowedForCommand(_snapshot, _state, _gate, nullptr);
}

void ManagerBattleInput::FillState()
{
    ViraDuravoGameManager& m = _manager;
    BattleInputState& s = _state;
    const Common::VeskInputManager* input = Common::VeskInputManager::Instance();
    const Core::GameData* data = Core::GameData::Instance();

    s.BotTurn = m.IsHumanInputBlockedByBotTurn();
    s.IsDraggingItem = m.IsDraggingItem;
    TileUnit* command = m.CurrentCommandUnit.Get();
    TileUnit* select = m.CurrentSelectUnit.Get();
    s.CommandUnitCommanding = command != nullptr && command->CurrentState() == UnitState::Commanding;
    // Requiring no commanded unit keeps the two flags from both being true. A commanded unit in
    // another state thus leaves IsCommanding false, even if the selected unit is in the Commanding
    // state.
    s.SelectUnitCommanding =
        command == nullptr && select != nullptr && select->CurrentState() == UnitState::Commanding;
    // The same fallback as Update gives the reader, so the last tile, the deploy cost and the
    // pointer hits all describe one unit.
    TileUnit* unit = command != nullptr ? command : select;
    s.CommandUnitHasLastDeployedTile = unit != nullptr && unit->LastDeployedTile.Get() != nullptr;
    s.CommandUnitOnPlayableTile = m.IsCommandUnitOnPlayableTile();
    s.CommandUnitDeployCost = unit != nullptr ? unit->DeployCost() : 0;
    const engine::ObservableInt* points = m.CurrentPlayerCommandPointAt(m.CurrentPlayerTurnIndex());
    // A missing counter reads as 0 points.
    s.CurrentPlayerCommandPoints = points != nullptr ? points->Value() : 0;
    s.SkipGamepadDeployThisFrame = m.ShouldSkipGamepadDeployThisFrame();
    s.SimulatedMoveRunning = m.IsSimulateMovingToTile();

    s.IsTutorialScene = m.IsTutorialScene;
    // A negative step means there is no tutorial: -1 gives false, while step 0 already gives true.
    s.HasTutorial = m.TutorialStep() >= 0;
    s.TutorialStep = m.TutorialStep();
    s.TestVersusMode = m.TestVersusMode;
    s.LocalPlayerTurnIndex = m.GetLocalPlayerTurnIndex();
    s.CurrentTurnIndex = m.CurrentPlayerTurnIndex();
    s.StoryMode = data != nullptr && data->StoryMode;
    s.InventoryShortcutAllowed = m.IsInventoryShortcutAllowed();
    s.DebugMode = data != nullptr && data->isDebugMode;

    // The options menu comes with the battle interface.
    s.HasOpenBattlePanel = m.HasOpenBattlePanel();
    s.HasOptionsMenu = false;
    s.BlockingUiOpen = input != nullptr && input->GetIsUIActiveInGameplay();
    s.HasDrawButton = m.DrawButton.Get() != nullptr;
    // HasDrawButton has to be set first, as it guards the dereference of the button.
    s.DrawButtonInteractable = s.HasDrawButton && m.DrawButton->Interactable();
    s.EndTurnButtonReady = IsReady(m.EndTurnButton.Get());
    s.HighlightedEndTurnButtonReady = IsReady(m.EndTurnButtonWithHighlight.Get());
    s.IsMobilePlatform = engine::Engine::Current().IsMobile();
    s.CurrentDeviceGamepad = input != nullptr && input->IsCurrentDeviceGamepad();
}

void ManagerBattleInput::AdoptSelectedUnitAsCommand()
{
    // The selection is left in place, so both references now name the same unit, and a
    // ClearCommandSelection later in the frame finds it as the commanded one.
    _manager.CurrentCommandUnit = _manager.CurrentSelectUnit;
}

void ManagerBattleInput::TryCloseOpenBattlePanel()
{
    _manager.TryCloseOpenBattlePanel();
}

void ManagerBattleInput::ToggleInGameOptionPanel()
{
    // The options panel comes with the battle interface.
}

void ManagerBattleInput::ToggleMainCharacterAbilityPanel()
{
    _manager.ToggleMainCharacterAbilityPanel();
}

void ManagerBattleInput::OpenMainCharacterAbilityInfoWindow()
{
    _manager.OpenMainCharacterAbilityInfoWindow();
}

void ManagerBattleInput::ToggleBattleInventory()
{
    _manager.ToggleInventoryPanel();
    if (auto* input = Common::VeskInputManager::Instance()) {
        // Runs after each toggle, whether or not that opened the panel.
        input->ForceUpdateMousePos();
    }
}

void ManagerBattleInput::ToggleThreatLevelInfo()
{
    _manager.ToggleThreatLevelInfo();
}

void ManagerBattleInput::OpenSquadPanel(BattleSquadPile pile)
{
    UI::SquadPanelType type = UI::SquadPanelType::DeckPile;
    switch (pile) {
    case BattleSquadPile::DeckPile:
        break;
    case BattleSquadPile::DiscardPile:
        type = UI::SquadPanelType::DiscardPile;
        break;
    case BattleSquadPile::OpponentDeckPile:
        type = UI::SquadPanelType::OpponentDeckPile;
        break;
    case BattleSquadPile::OpponentDiscardPile:
        type = UI::SquadPanelType::OpponentDiscardPile;
        break;
    }
    // Only the first panel of the wanted type is opened; if none matches, nothing happens.
    for (auto* squad : engine::Engine::Current().FindObjectsOfType<UI::SquadPanel>(true)) {
        if (squad->SquadPanelType == type) {
            squad->OpenSquadPanel();
            return;
        }
    }
}

void ManagerBattleInput::OpenSinPanel(BattleSinPanel panel)
{
    const UI::SinPanelType type = panel == BattleSinPanel::OpponentRegular ? UI::SinPanelType::OpponentRegular
                                                                           : UI::SinPanelType::Regular;
    for (auto* sins : engine::Engine::Current().FindObjectsOfType<UI::SinPanelManager>(true)) {
        if (sins->SinPanelType == type) {
            if (sins->CanOpenSinPanel()) {
                sins->OpenSinPanel();
            }
            // Outside the check on purpose of order: a matching panel that cannot open still ends
            // the search, so no second one of its type is tried.
            return;
        }
    }
}

void ManagerBattleInput::ResetCameraForTurnStart()
{
    _manager.ResetCameraForTurnStart();
}

void ManagerBattleInput::ToggleGameSpeed()
{
    const auto* save = Common::VeskSaveManager::Instance();
    // The saved flag, not the current speed, picks the direction: true goes back to the default
    // speed, while false or a missing save manager doubles it. The flag is not written here, so
    // alternating depends on it changing elsewhere.
    if (save != nullptr && save->GetBool("GameSpeedUp", false)) {
        _manager.DefaultGameSpeed();
    } else {
        _manager.DoubleGameSpeed();
    }
}

void ManagerBattleInput::AddPlayTime(float seconds)
{
    if (auto* data = Core::GameData::Instance()) {
        // Adds to the stored total: 120.0 seconds and a frame of 0.5 give 120.5. Without game data
        // the time is dropped.
        data->CurrentSession.PlayTime.SetValue(data->CurrentSession.PlayTime.Value() + seconds);
    }
}

void ManagerBattleInput::TickCombatStateWatchdog()
{
    // The scaled clock makes the watchdog follow the game's time scale, unlike the snapshot's
    // UnscaledDeltaTime.
    _manager._combatStateWatchdog.Tick(_manager, engine::Time::Now(engine::Clock::Scaled));
}

void ManagerBattleInput::ExecuteSpecialDraw(bool spendCP)
{
    _manager.ExecuteSpecialDraw(spendCP);
}

void ManagerBattleInput::ExecuteCombat()
{
    _manager.ExecuteCombat();
}

void ManagerBattleInput::MarkCommanding()
{
    // Only raises the flag; nothing here lowers it again.
    _manager._isCommanding = true;
}

void ManagerBattleInput::RotateRight()
{
    _manager.RotateRight();
}

void ManagerBattleInput::RotateLeft()
{
    _manager.RotateLeft();
}

void ManagerBattleInput::ClearCommandSelection()
{
    // The two steps are independent: the gamepad's pick is cleared without a commanded unit, and
    // the drag look ends without an input manager. CurrentCommandUnit itself stays set.
    if (auto* input = Common::VeskInputManager::Instance()) {
        input->ClearGamepadSelectionUnit();
    }
    if (TileUnit* unit = _manager.CurrentCommandUnit.Get()) {
        unit->AnimatorController().SetBool("IsDrag", false);
    }
}

void ManagerBattleInput::Deploy()
{
    _manager.Deploy();
}

void ManagerBattleInput::CancelRedeployUnit()
{
    _manager.CancelRedeployUnit();
}

void ManagerBattleInput::RetreatUnit()
{
    _manager.RetreatUnit();
}

void ManagerBattleInput::StartSimulateMoveToTile(engine::GameObject& tile)
{
    _manager.StartSimulateMoveToTile(tile);
}

void ManagerBattleInput::ShowNotification(const std::string& key)
{
    _manager.ShowNotification(key);
}

// Pointer events go straight to the unit under the pointer, not through the manager.
void ManagerBattleInput::UnitPointerOver(TileUnit& unit)
{
    unit.OnMouseOverAction();
}

void ManagerBattleInput::UnitPointerDown(TileUnit& unit)
{
    unit.OnMouseDownAction();
}

void ManagerBattleInput::UnitPointerDrag(TileUnit& unit)
{
    unit.OnMouseDragAction();
}

void ManagerBattleInput::UnitPointerUp(TileUnit& unit)
{
    unit.OnMouseUpAction();
}

void ManagerBattleInput::UnitPointerExit(TileUnit& unit)
{
    unit.OnMouseExitAction();
}

void ManagerBattleInput::ShowUnitInfo(TileUnit& unit)
{
    _manager.ShowUnitInfo(&unit);
}

void ManagerBattleInput::CloseUnitInfo()
{
    _manager.CloseUnitInfo();
}

// Reached through the queries pointer that Update hands to the reader, so hits are judged before
// any of the frame's intents has changed the battle.
bool ManagerBattleInput::IsClickOnAttackableTile(engine::GameObject& target) const
{
    return _manager.IsClickOnAttackableTile(&target);
}

bool ManagerBattleInput::IsClickOnMovableTile(engine::GameObject& target) const
{
    return _manager.IsClickOnMovableTile(&target);
}

} // namespace Vesk::Gameplay
