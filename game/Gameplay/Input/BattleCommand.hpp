/*
 * Numbers the commands from zero and ties each to its database id by position alone. The input
 * reader walks the ids by index and stores the pressing devices under the same index, so an
 * enumerator's value selects both its id and its device list.
 */
#pragma once

// The shortcut commands of the button-icon database's battle category that the
// battle reads every frame, with their ids in the database.

#include <array>
#include <cstddef>
#include <string_view>

namespace Vesk::Gameplay {

enum class BattleCommand
{
    Close,
    ExtraDraw,
    EndTurn,
    Inventory,
    ThreatLevel,
    MainCharacterAbility,
    MainCharacterAbiInfo,
    BlueDeckPile,
    BlueDiscardPile,
    BlueSin,
    RedDeckPile,
    RedDiscardPile,
    RedSin,
    ResetView,
    Speed,
    RotateLeft,
    RotateRight,
    Deploy,
    Cancel,
    Retreat,
    Count
};

inline constexpr std::size_t BATTLE_COMMAND_COUNT = static_cast<std::size_t>(BattleCommand::Count);

// Must keep the enumerators' order. A missing last entry would still compile and leave an empty
// id.
inline constexpr std::array<std::string_view, BATTLE_COMMAND_COUNT> BATTLE_COMMAND_IDS = {
    "close",
    "extraDraw",
    "endTurn",
    "inventory",
    "threatLevel",
    "mainCharacterAbility",
    "mainCharacterAbiInfo",
    "blueDeckPile",
    "blueDiscardPile",
    "blueSin",
    "redDeckPile",
    "redDiscardPile",
    "redSin",
    "resetView",
    "speed",
    "rotateLeft",
    "rotateRight",
    "deploy",
    "cancel",
    "retreat"};

inline constexpr std::string_view BattleCommandId(BattleCommand command)
{
    // EndTurn has value 2 and gives "endTurn"; Count lies one past the end.
    return BATTLE_COMMAND_IDS[static_cast<std::size_t>(command)];
}

} // namespace Vesk::Gameplay
