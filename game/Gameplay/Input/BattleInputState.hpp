#pragma once

// What the battle's input dispatch reads of the battle in one frame; the battle
// manager fills it before the dispatch runs.

namespace Vesk::Gameplay {

struct BattleInputState
{
    // A bot plays the current turn.
    bool BotTurn = false;
    bool IsDraggingItem = false;

    // The commanded unit exists and is in the Commanding state.
    bool CommandUnitCommanding = false;
    // No commanded unit, but the selected unit is in the Commanding state: it takes over.
    bool SelectUnitCommanding = false;
    // Of the commanded unit (or the selected one taking over).
    bool CommandUnitHasLastDeployedTile = false;
    bool CommandUnitOnPlayableTile = false;
    int CommandUnitDeployCost = 0;
    int CurrentPlayerCommandPoints = 0;
    // The gamepad picked the unit up this frame: its deploy button must not also deploy it.
    bool SkipGamepadDeployThisFrame = false;
    bool SimulatedMoveRunning = false;

    bool IsTutorialScene = false;
    // The tutorial scene has its tutorial component, at this step.
    bool HasTutorial = false;
    int TutorialStep = -1;

    // Online versus: only the player whose turn it is plays.
    bool TestVersusMode = false;
    int LocalPlayerTurnIndex = 0;
    int CurrentTurnIndex = 0;

    bool StoryMode = false;
    bool DebugMode = false;

    bool HasOpenBattlePanel = false;
    bool HasOptionsMenu = false;
    bool OptionsMenuOpen = false;
    // The options menu would toggle now (its button in the battle is active).
    bool OptionsMenuCanToggle = false;
    bool BlockingUiOpen = false;
    bool InventoryShortcutAllowed = false;

    bool HasDrawButton = false;
    bool DrawButtonInteractable = false;
    // Active and interactable.
    bool EndTurnButtonReady = false;
    bool HighlightedEndTurnButtonReady = false;

    // Touch paths; off on the desktop.
    bool IsMobilePlatform = false;
    bool CurrentDeviceGamepad = false;

    bool IsCommanding() const { return CommandUnitCommanding || SelectUnitCommanding; }
};

} // namespace Vesk::Gameplay
