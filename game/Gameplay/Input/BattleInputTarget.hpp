#pragma once

// The battle operations the battle's input runs; the battle manager implements them.

#include "game/Gameplay/Input/BattleIntent.hpp"

#include <string>

namespace Vesk::Gameplay {

class BattleInputTarget
{
public:
    virtual ~BattleInputTarget() = default;

    // The selected unit waiting in the Commanding state becomes the commanded unit.
    virtual void AdoptSelectedUnitAsCommand() = 0;
    virtual void TryCloseOpenBattlePanel() = 0;
    virtual void ToggleInGameOptionPanel() = 0;
    virtual void ToggleMainCharacterAbilityPanel() = 0;
    virtual void OpenMainCharacterAbilityInfoWindow() = 0;
    // Opens the battle inventory and moves the pointer to the gamepad selection.
    virtual void ToggleBattleInventory() = 0;
    virtual void ToggleThreatLevelInfo() = 0;
    virtual void OpenSquadPanel(BattleSquadPile pile) = 0;
    virtual void OpenSinPanel(BattleSinPanel panel) = 0;
    virtual void ResetCameraForTurnStart() = 0;
    virtual void ToggleGameSpeed() = 0;
    // The run's play time.
    virtual void AddPlayTime(float seconds) = 0;
    virtual void TickCombatStateWatchdog() = 0;
    virtual void ExecuteSpecialDraw(bool spendCP) = 0;
    virtual void ExecuteCombat() = 0;
    // The commanded unit receives commands this frame.
    virtual void MarkCommanding() = 0;
    virtual void RotateRight() = 0;
    virtual void RotateLeft() = 0;
    virtual void ClearCommandSelection() = 0;
    virtual void Deploy() = 0;
    virtual void CancelRedeployUnit() = 0;
    virtual void RetreatUnit() = 0;
    virtual void StartSimulateMoveToTile(engine::GameObject& tile) = 0;
    virtual void ShowNotification(const std::string& key) = 0;
    virtual void UnitPointerOver(TileUnit& unit) = 0;
    virtual void UnitPointerDown(TileUnit& unit) = 0;
    virtual void UnitPointerDrag(TileUnit& unit) = 0;
    virtual void UnitPointerUp(TileUnit& unit) = 0;
    virtual void UnitPointerExit(TileUnit& unit) = 0;
    virtual void ShowUnitInfo(TileUnit& unit) = 0;
    virtual void CloseUnitInfo() = 0;
};

} // namespace Vesk::Gameplay
