#pragma once

// One thing the battle's input asked for in a frame, in the order it was asked.

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

#include <string>

namespace Vesk::Gameplay {

class TileUnit;

enum class BattleSquadPile
{
    DeckPile,
    DiscardPile,
    OpponentDeckPile,
    OpponentDiscardPile
};

enum class BattleSinPanel
{
    Regular,
    OpponentRegular
};

enum class BattleIntentKind
{
    AdoptSelectedUnitAsCommand,
    ClosePanel,
    ToggleOptions,
    ToggleMainCharacterAbilityPanel,
    OpenMainCharacterAbilityInfo,
    ToggleInventory,
    ToggleThreatLevelInfo,
    OpenSquadPanel,
    OpenSinPanel,
    ResetCamera,
    ToggleGameSpeed,
    AddPlayTime,
    TickCombatStateWatchdog,
    ExtraDraw,
    EndTurn,
    MarkCommanding,
    RotateRight,
    RotateLeft,
    // Drops the gamepad's picked unit and the commanded unit's drag look.
    ClearCommandSelection,
    Deploy,
    CancelRedeploy,
    Retreat,
    SimulateMoveToTile,
    Notify,
    UnitPointerOver,
    UnitPointerDown,
    UnitPointerDrag,
    UnitPointerUp,
    UnitPointerExit,
    ShowUnitInfo,
    CloseUnitInfo
};

struct BattleIntent
{
    BattleIntentKind Kind;
    // The unit of a pointer or information intent.
    engine::Ref<TileUnit> Unit{};
    // The tile object of a simulated move.
    engine::Ref<engine::GameObject> Target{};
    BattleSquadPile Pile = BattleSquadPile::DeckPile;
    BattleSinPanel Sin = BattleSinPanel::Regular;
    float Seconds = 0.0f;
    // The notice's localisation key.
    std::string Notification{};
};

} // namespace Vesk::Gameplay
