/*
 * Turns a list of intents into calls on a BattleInputTarget, at most one call per intent, in list
 * order. The list overload hands each intent to the single one, which works in two stages: a first
 * switch serves the kinds that need no unit, then a null check on the intent's unit guards a
 * second switch for the kinds that do. References are resolved only when an intent's turn comes,
 * so what an earlier call did to the battle already counts for the later ones.
 */
#include "game/Gameplay/Input/BattleInputRunner.hpp"

#include "game/Gameplay/TileUnit.hpp"

namespace Vesk::Gameplay {

void BattleInputRunner::Run(const std::vector<BattleIntent>& intents, BattleInputTarget& target)
{
    for (const BattleIntent& intent : intents) {
        Run(intent, target);
    }
}

void BattleInputRunner::Run(const BattleIntent& intent, BattleInputTarget& target)
{
    using Kind = BattleIntentKind;
    // May be null for the kinds of the first switch, which never read it.
    TileUnit* unit = intent.Unit.Get();
    switch (intent.Kind) {
    case Kind::AdoptSelectedUnitAsCommand:
        return target.AdoptSelectedUnitAsCommand();
    case Kind::ClosePanel:
        return target.TryCloseOpenBattlePanel();
    case Kind::ToggleOptions:
        return target.ToggleInGameOptionPanel();
    case Kind::ToggleMainCharacterAbilityPanel:
        return target.ToggleMainCharacterAbilityPanel();
    case Kind::OpenMainCharacterAbilityInfo:
        return target.OpenMainCharacterAbilityInfoWindow();
    case Kind::ToggleInventory:
        return target.ToggleBattleInventory();
    case Kind::ToggleThreatLevelInfo:
        return target.ToggleThreatLevelInfo();
    case Kind::OpenSquadPanel:
        return target.OpenSquadPanel(intent.Pile);
    case Kind::OpenSinPanel:
        return target.OpenSinPanel(intent.Sin);
    case Kind::ResetCamera:
        return target.ResetCameraForTurnStart();
    case Kind::ToggleGameSpeed:
        return target.ToggleGameSpeed();
    case Kind::AddPlayTime:
        return target.AddPlayTime(intent.Seconds);
    case Kind::TickCombatStateWatchdog:
        return target.TickCombatStateWatchdog();
    case Kind::ExtraDraw:
        return target.ExecuteSpecialDraw(true);
    case Kind::EndTurn:
        return target.ExecuteCombat();
    case Kind::MarkCommanding:
        return target.MarkCommanding();
    case Kind::RotateRight:
        return target.RotateRight();
    case Kind::RotateLeft:
        return target.RotateLeft();
    case Kind::ClearCommandSelection:
        return target.ClearCommandSelection();
    case Kind::Deploy:
        return target.Deploy();
    case Kind::CancelRedeploy:
        return target.CancelRedeployUnit();
    case Kind::Retreat:
        return target.RetreatUnit();
    case Kind::SimulateMoveToTile:
        // The target takes the tile by reference, so a null one has to stop here.
        if (engine::GameObject* tile = intent.Target.Get()) {
            target.StartSimulateMoveToTile(*tile);
        }
        return;
    case Kind::Notify:
        return target.ShowNotification(intent.Notification);
    case Kind::CloseUnitInfo:
        return target.CloseUnitInfo();
    // The unit kinds leave the first switch here and go on to the null check. Since both switches
    // have a default, a new kind without a case in either does nothing at run time.
    default:
        break;
    }
    if (unit == nullptr) {
        return;
    }
    switch (intent.Kind) {
    case Kind::UnitPointerOver:
        return target.UnitPointerOver(*unit);
    case Kind::UnitPointerDown:
        return target.UnitPointerDown(*unit);
    case Kind::UnitPointerDrag:
        return target.UnitPointerDrag(*unit);
    case Kind::UnitPointerUp:
        return target.UnitPointerUp(*unit);
    case Kind::UnitPointerExit:
        return target.UnitPointerExit(*unit);
    case Kind::ShowUnitInfo:
        return target.ShowUnitInfo(*unit);
    default:
        return;
    }
}

} // namespace Vesk::Gameplay
