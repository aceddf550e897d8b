#pragma once

// The battle manager's side of the battle's input: fills the frame's state from the
// battle, reads and dispatches the frame's input, and runs the intents against the
// manager's and units' operations.

#include "game/Gameplay/Input/BattleClickQueries.hpp"
#include "game/Gameplay/Input/BattleInputDispatch.hpp"
#include "game/Gameplay/Input/BattleInputReader.hpp"
#include "game/Gameplay/Input/BattleInputTarget.hpp"
#include "game/Gameplay/Input/InputManagerBattleGate.hpp"

#include <optional>

namespace Vesk::Gameplay {

class ViraDuravoGameManager;

class ManagerBattleInput final : public BattleInputTarget, public BattleClickQueries
{
public:
    explicit ManagerBattleInput(ViraDuravoGameManager& manager) : _manager(manager) {}

    // One frame of the battle's input, in the dispatch's order.
    void Update();
    // The command rule without a device, against this frame's input.
    bool IsCommandAllowedWithoutDevice();

    void AdoptSelectedUnitAsCommand() override;
    void TryCloseOpenBattlePanel() override;
    void ToggleInGameOptionPanel() override;
    void ToggleMainCharacterAbilityPanel() override;
    void OpenMainCharacterAbilityInfoWindow() override;
    void ToggleBattleInventory() override;
    void ToggleThreatLevelInfo() override;
    void OpenSquadPanel(BattleSquadPile pile) override;
    void OpenSinPanel(BattleSinPanel panel) override;
    void ResetCameraForTurnStart() override;
    void ToggleGameSpeed() override;
    void AddPlayTime(float seconds) override;
    void TickCombatStateWatchdog() override;
    void ExecuteSpecialDraw(bool spendCP) override;
    void ExecuteCombat() override;
    void MarkCommanding() override;
    void RotateRight() override;
    void RotateLeft() override;
    void ClearCommandSelection() override;
    void Deploy() override;
    void CancelRedeployUnit() override;
    void RetreatUnit() override;
    void StartSimulateMoveToTile(engine::GameObject& tile) override;
    void ShowNotification(const std::string& key) override;
    void UnitPointerOver(TileUnit& unit) override;
    void UnitPointerDown(TileUnit& unit) override;
    void UnitPointerDrag(TileUnit& unit) override;
    void UnitPointerUp(TileUnit& unit) override;
    void UnitPointerExit(TileUnit& unit) override;
    void ShowUnitInfo(TileUnit& unit) override;
    void CloseUnitInfo() override;

    bool IsClickOnAttackableTile(engine::GameObject& target) const override;
    bool IsClickOnMovableTile(engine::GameObject& target) const override;

private:
    void FillState();

    ViraDuravoGameManager& _manager;
    // Made on the first frame, once the input service is up.
    std::optional<BattleInputReader> _reader;
    InputManagerBattleGate _gate;
    BattleInputDispatch _dispatch;
    BattleInputSnapshot _snapshot;
    BattleInputState _state;
};

} // namespace Vesk::Gameplay
