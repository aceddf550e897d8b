#pragma once

// The hub of one battle: the per-side state (life, command and blessing points, deck
// and death-pile counts, dominated tiles, hands, piles, card managers, pass flags),
// the turn and phase state, the sins each side holds, the events units, tiles and
// panels listen to, and the links to the board and the battle interface. Lists are
// indexed by player: 0 Blue, 1 Red, 2 Green; the faction is the index plus one.
// Remote calls go through the network view this behaviour carries.

#include "engine/core/Ref.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/events/Event.hpp"
#include "engine/events/Observable.hpp"
#include "engine/net/NetTypes.hpp"
#include "engine/net/RoomBehaviour.hpp"
#include "engine/sequence/Sequence.hpp"
#include "engine/sequence/SequenceHandle.hpp"
#include "game/Animation/AnimatorParameters.hpp"
#include "game/Game/Equipment.hpp"
#include "game/Game/UnitData.hpp"
#include "game/Gameplay/ActionRefusal.hpp"
#include "game/Gameplay/BattleEnums.hpp"
#include "game/Gameplay/CombatStateWatchdog.hpp"
#include "game/Gameplay/DeckData.hpp"
#include "game/Gameplay/EffectEnums.hpp"
#include "game/Gameplay/Input/ManagerBattleInput.hpp"
#include "game/Gameplay/Sin.hpp"
#include "game/Gameplay/SummonRequest.hpp"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine::physics {
class Collider2D;
} // namespace engine::physics

namespace engine::ui {
class Button;
class UIWindow;
} // namespace engine::ui

namespace Vesk {
class CoreGameplayTutorial;
} // namespace Vesk

namespace Vesk::UI {
class AbilityActivationQueue;
class BattleLogPanel;
class InventoryUI;
class NotificationManager;
} // namespace Vesk::UI

namespace Vesk::Common {
class HackMoveViaMouse;
} // namespace Vesk::Common

namespace Vesk::Gameplay {

class BotManager;
class CardsPile;
class CommandRingManager;
class DemoScript;
class HoverUnitInfo;
class SinBattleManager;
class SynergyManager;
struct TerrainData;
class TerrainManager;
class TerrainTile;
class TileUnit;
class WorldMapTimeManager;

class ViraDuravoGameManager : public engine::net::RoomBehaviour
{
    friend class CombatStateWatchdog;
    // A unit's commanding pair, on its own view, shares the master's refusal answer and apply guard.
    friend class TileUnit;
    // The frame's input marks the command and ticks the combat watchdog.
    friend class ManagerBattleInput;

public:
    using SharedInt = std::shared_ptr<engine::ObservableInt>;

    static constexpr int DEFAULT_HAND_SIZE = 3;
    static constexpr int DEFAULT_UNIT_DRAW = 1;
    static constexpr float COMBAT_STATE_WATCHDOG_TIMEOUT = 12.0f;
    static constexpr const char* MainCharacterAbilityInfoCommandId = "mainCharacterAbiInfo";
    static constexpr const char* SynergyInfoWindowName = "SynergyInfo";
    static constexpr const char* SpellInfoWindowName = "SpellInfo";
    static constexpr std::array<int, 3> SkeletonSummonIds = {52, 54, 56};
    static constexpr int DEFAULT_MAX_HAND = 5;

    ViraDuravoGameManager();

    // --- events
    engine::Event<> StartOfTurn;
    engine::Event<> EndStartOfTurn;
    engine::Event<> EndOfTurn;
    engine::Event<> OnMorning;
    engine::Event<> OnMidDay;
    engine::Event<> OnNoon;
    engine::Event<> OnNight;
    engine::Event<> OnMidNight;
    engine::Event<> OnLateNight;
    engine::Event<> OnHandChange;
    engine::Event<> OnAllyDeath;
    engine::Event<> OnEnemyDeath;
    engine::Event<> OnUnitDeath;
    engine::Event<> OnDeploy;
    engine::Event<TileUnit&> OnDeployWithUnit;
    engine::Event<> OnRetreat;
    engine::Event<> OnPlayerCPUpdate;
    engine::Event<> OnItemUse;
    // A unit's war cry, blood bath or death wish showed (the songs' notes come from these).
    engine::Event<TileUnit&, EffectType> OnAbilityTriggerShown;
    // The end-turn button was enabled or disabled; the songs follow it on Blue's turn.
    engine::Event<bool> OnEndTurnButtonToggle;

    // --- mode flags and scene values
    Gameplay::Phase Phase = Phase::Start;
    bool TestVersusMode = false;
    bool PlayWithAI = false;
    // The scale the scene draws its cards at: a unit the battle makes gets a card view at it
    // (0, on bare test boards, makes none).
    float CardViewScale = 0.0f;
    bool IsTutorialScene = false;
    int TestMainCharacterFaction = 0;
    bool IsEndGame = false;
    bool RallyWasUse = false;
    int EnemyGold = 0;
    bool IsDraggingItem = false;
    bool Combating = false;
    bool IsSummoning = false;
    bool DeathDuringDeployPending = false;
    engine::Ref<TileUnit> CurrentSelectUnit;
    engine::Ref<TileUnit> CurrentCommandUnit;
    engine::Ref<TileUnit> PlayerHQ;
    engine::Ref<TileUnit> EnemyHQ;
    std::vector<engine::Ref<TileUnit>> SummonQueue;

    // --- per-side counters shared with the interface and the card managers
    std::vector<SharedInt> DeathWishCount;
    std::vector<SharedInt> WrathfulExecutionCount;
    std::vector<SharedInt> KillingSpree;
    std::vector<SharedInt> WarCryCount;

    // Creates the per-side lists for a new battle: life points, points, counters,
    // hand limits, pass flags, and the turn counter back to 0.
    void ResetBattleState(int startLP, int startBP);
    // Links the board and the two card managers; each manager gets its side's counters and piles.
    void Wire(TerrainManager& board, DemoScript& blueDeck, DemoScript& redDeck);
    // Links the battle's ability pop-up queue.
    void WireInterface(UI::AbilityActivationQueue* queue);
    // Registers the headquarters of both sides.
    void SetHeadquarters(TileUnit& blue, TileUnit& red);
    // Sets the sins a side holds (0 Blue, 1 Red, 2 Green).
    void SetSins(int playerIndex, std::vector<Sin> sins);

    // --- queries
    static int GetOtherPlayerIndex(int index) { return index == 0 ? 1 : 0; }
    // The opposite faction of Blue is Red and of every other faction Blue.
    static UnitType GetOppositeFaction(UnitType faction)
    {
        return faction == UnitType::Blue ? UnitType::Red : UnitType::Blue;
    }
    // The level of the first sin with the ability in the side's list; 0 when there is none.
    int HaveSin(UnitType faction, SinAbility ability) const;
    // The parameter of the side's sin with the ability at its held level; 0 when not held.
    int SinParam(UnitType faction, SinAbility ability) const;
    // True when the side's hand holds its hand limit.
    bool IsHandFull(UnitType faction) const;
    // Removes a card from the hand of the side whose turn it is.
    void RemoveFromHand(TileUnit& unit);
    // Removes a card from the hand at a player index; an index out of range is ignored.
    void RemoveFromHand(TileUnit& unit, int handIndex);
    // Shows an ability pop-up when the battle has a pop-up queue.
    void NotifyAbility(UnitType faction, const std::string& sprite, const std::string& descriptionKey,
                       bool isSin);
    // Notes that a side's headquarters took a real hit this battle.
    void NotifyHeadquartersDamaged(UnitType faction);
    bool HeadquartersDamagedBy(UnitType faction) const;
    // The Sloth unit a side has deployed other than the given unit, or null.
    TileUnit* GetSlothUnit(UnitType faction, const TileUnit* except) const;
    // Tracks a deployed Sloth unit of a side; several per side are kept apart.
    void TrackSlothUnit(TileUnit& unit);
    // Gold won in battle: Blue's goes into the story run (a versus battle has none), Red's to EnemyGold.
    void GainGold(UnitType faction, int amount);
    // Sets the time of day and raises its event.
    void SetGameTime(GameTime time);

    // --- properties
    Gameplay::BattleType BattleType() const { return _battleType; }
    void SetBattleType(Gameplay::BattleType type) { _battleType = type; }
    const std::vector<SharedInt>& CurrentFactionTerrain() const { return _currentFactionTerrain; }
    TerrainManager* GetTerrainManager() const { return _terrainManager.Get(); }
    // Blue's tag synergies; null in a scene without them.
    SynergyManager* GetSynergyManager() const { return _synergyManager.Get(); }
    void WireSynergies(SynergyManager& synergies);
    GameTime CurrentGameTime() const { return _currentGameTime; }
    int TurnCount() const { return _turn->Value(); }
    const SharedInt& Turn() const { return _turn; }
    int currentPlayerTurnIndex() const { return m_currentPlayerTurnIndex; }
    // Also tells the input manager whose devices act now.
    void SetCurrentPlayerTurnIndex(int index);
    int CurrentPlayerTurnIndex() const { return m_currentPlayerTurnIndex; }
    const std::vector<SharedInt>& PlayerDiscardCount() const { return _playerDiscardCount; }
    const std::vector<SharedInt>& PlayerDeckCount() const { return _playerDeckCount; }
    const std::vector<SharedInt>& PlayerCommandPoint() const { return _playerCommandPoint; }
    const std::vector<SharedInt>& CurrentPlayerCommandPoint() const { return _currentPlayerCommandPoint; }
    const std::vector<SharedInt>& PlayerBlessCount() const { return _playerBlessCount; }
    const std::vector<SharedInt>& PlayerLP() const { return _playerLP; }
    const std::vector<int>& PlayerBonusCommandPoint() const { return _playerBonusCommandPoint; }
    const std::vector<int>& MaxPlayerLP() const { return _maxPlayerLP; }
    // One side's entry (0 Blue, 1 Red, 2 Green): null, or a ceiling of 0, for a side the list lacks.
    engine::ObservableInt* PlayerLPAt(int side) const;
    int MaxPlayerLPAt(int side) const;
    // Raises a side's life-point ceiling; a side the list lacks is ignored.
    void AddMaxPlayerLP(int side, int amount);
    engine::ObservableInt* PlayerBlessCountAt(int side) const;
    engine::ObservableInt* CurrentPlayerCommandPointAt(int side) const;
    const std::vector<Sin>& BlueSins() const { return _blueSins; }
    const std::vector<engine::Ref<CardsPile>>& PlayerHand() const { return _playerHand; }
    const std::vector<engine::Ref<CardsPile>>& DeathPile() const { return _deathPile; }
    const std::vector<bool>& PlayerPass() const { return _playerPass; }
    const std::vector<engine::Ref<DemoScript>>& DeckManager() const { return _deckManager; }
    const std::vector<bool>& FirstBlood() const { return _firstBlood; }
    const std::vector<bool>& WrathfulExecution() const { return _wrathfulExecution; }
    const std::vector<int>& MaxHand() const { return _maxHand; }
    const std::vector<engine::Ref<TileUnit>>& FirstPlayerActualCard() const { return _1StPlayerActualCard; }
    const std::vector<engine::Ref<TileUnit>>& SecondPlayerActualCard() const { return _2NdPlayerActualCard; }
    // The writers of the per-side lists above; a side the list lacks is ignored.
    void SetPlayerBonusCommandPoint(int side, int bonus);
    void SetPlayerPass(int side, bool passed);
    void SetFirstBlood(int side, bool taken);
    void SetWrathfulExecution(int side, bool armed);
    // Raises (or with a negative amount lowers) a side's income and the bonus part of it.
    void AddCommandPointIncome(int side, int amount);
    // A card of a side's deck as the battle scene makes it (0 the first player, 1 the second).
    void AddActualCard(int side, TileUnit& unit);
    UI::AbilityActivationQueue* AbilityActivationQueue() const { return _abilityActivationQueue.Get(); }

    // ===== Notices and the battle log (set by the scene; ViraDuravoGameManagerActions.cpp,
    // ...Turns.cpp and the units write to them)
    engine::Ref<UI::NotificationManager> NotificationManager;
    engine::Ref<UI::BattleLogPanel> BattleLogPanel;

    // ===== Set-up by mode, turns, time of day and the player's actions
    // (ViraDuravoGameManagerSetup.cpp, ...Enemy.cpp, ...Turns.cpp, ...TimeOfDay.cpp,
    // ...Actions.cpp, ...Online.cpp)
    static constexpr int TUTORIAL_MAX_LP_RED = 3;
    static constexpr int DEFAULT_MAX_LP = 15;
    static constexpr int STORY_DEBUG_BLUE_BP = 3;
    static constexpr int TUTORIAL_BLUE_DECK_INDEX = 52;
    static constexpr int MAX_VERSUS_DECK_SIZE = 10;
    static constexpr int SEED_MAX = 2147483647;
    static constexpr float BATTLE_START_DELAY = 1.0f;
    static constexpr float FIRST_DRAW_DELAY = 0.5f;
    static constexpr float FIRST_HAND_CARD_DELAY = 0.2f;
    static constexpr float PLANNING_DELAY = 1.0f;
    static constexpr float START_OF_TURN_DELAY = 1.0f;
    static constexpr float BOT_START_DELAY = 3.0f;
    static constexpr float END_OF_TURN_CHECK_DELAY = 0.1f;
    static constexpr float END_ROUND_RESULT_DELAY = 2.5f;
    // How long the turn banner shows before it hides itself.
    static constexpr float PHASE_BANNER_SECONDS = 1.0f;

    // Raised with a refusal notice's localisation key ("Notification_NoCP").
    engine::Event<const std::string&> OnNotification;
    // Raised on the requesting client when the master refused its request (unit view id or 0).
    engine::Event<int> OnRequestRefused;
    // Raised once with the result seen from player 1: 0 Blue wins, 1 draw, 2 Blue loses.
    engine::Event<int> OnBattleEnd;

    // Scene values of the tutorial and debug set-up: deck indices of Blue and Red.
    std::array<int, 2> _playerDeckID{0, 0};
    // The in-battle tutorial on the manager's object; none outside the tutorial scene.
    CoreGameplayTutorial* Tutorial() const;
    // The tutorial's step; -1 when the scene has no tutorial.
    int TutorialStep() const;
    // Completes the tutorial's current step; nothing outside the tutorial.
    void ProgressTutorialStep();
    // Scene values of the tutorial: Red's two opponents standing on the board from the start,
    // and the tile whose target mark the set-up clears.
    engine::Ref<TileUnit> TutorBotUnit;
    engine::Ref<TileUnit> TutorBotUnit2;
    engine::Ref<TerrainTile> TutorTile;
    static constexpr int TUTORIAL_RED_UNIT = 26;
    static constexpr int TUTORIAL_RED_UNIT_2 = 84;
    // The manager builds the battle when it starts (outside online versus); a scene that
    // fills the decks itself leaves this off.
    bool SetupOnStart = false;
    bool EndTurnButtonInteractable = false;
    bool PassButtonInteractable = true;
    std::string PassButtonLabel;
    bool PhaseBannerShown = false;
    std::string PhaseBannerText;
    std::string PhaseBannerColor;
    bool AnnihilationCheck = false;

    // Links the set-up's scene objects: sin strips, bots and Red's hand pile.
    void WireBattle(SinBattleManager* blueSins, SinBattleManager* redSins, BotManager* redBot,
                    BotManager* greenBot, CardsPile* player2OriginHand);
    // Builds the battle from its mode; online versus calls it from the room's start of game.
    void Setup();
    // Adds a unit id to a versus deck (0 Blue, 1 Red) before Setup; unknown ids and full decks are refused.
    bool SetupVersusDeck(int id, int pid);
    // The room's start of game: fills both decks from the players' "units" properties, then Setup.
    void StartVersusGameFromRoom();
    // A network-created unit announces itself on every client.
    void RegisterUnit(TileUnit& unitObj, int ownerActorNumber);
    // Income and spendable points of Blue and Red back to 0.
    void ResetCP();
    // In a room 0 on the master and 1 elsewhere; outside a room the current turn index.
    int GetLocalPlayerTurnIndex() const;
    bool IsMyTurn() const { return GetLocalPlayerTurnIndex() == m_currentPlayerTurnIndex; }
    // The actor number that owns a faction's units online; 0 outside a room.
    int GetOwnerActorByFaction(UnitType faction) const;
    // The opposite hex side of a direction 0 to 5; -1 for any other value.
    static int CheckOppositeDirection(int index);
    // The enemy's sins from the threat level and the bot's budgets (story battles).
    void PrepareEnemy();
    // Red's deck after spending the blessing budget (main unit first).
    void AssignBlessUnits(const std::vector<std::shared_ptr<Core::UnitData>>& units);
    // Equips Red's units from the armory budget, then upgrades while budget is left.
    void AssignEquipmentToBotUnits(const std::vector<engine::Ref<TileUnit>>& units);
    // A copy of an equipment the armory budget can pay for, or null after 100 tries.
    std::shared_ptr<Core::Equipment> DrawEquipmentWithoutUpgrades();
    const std::vector<Sin>& RedSins() const { return _redSins; }
    int BotArmoryCost() const { return _botArmoryCost; }
    int BotBlessingCost() const { return _botBlessingCost; }
    const std::vector<Core::UnitData>& ModifiedDeckData() const { return _modifiedDeckData; }
    const DeckData& PlayerDeckData(int index) const
    {
        return _playerDeckData.at(static_cast<std::size_t>(index));
    }
    int FirstFactionPlay() const { return _firstFactionPlay; }
    int LastBattleResult() const { return _lastBattleResult; }

    // --- phases and turns
    // Stores the phase and starts what the phase begins.
    void ChangePhase(Gameplay::Phase nextPhase);
    // The first hand of value cards (or the turn's draw), then the planning delay.
    void DrawPhaseExecution(int value);
    // Ends the turn of the side whose turn it is and prepares the next side's turn.
    void ChangeTurn();
    // Ends the side's turn for the rest of the round; goes through the request/apply pair online.
    void Pass();
    // Ends the battle when a side is out of life points; waits while combat runs.
    void CheckLP();
    // 1 Blue, 2 Red, 0 the side whose turn it is.
    void DrawCard(int factionToDraw);
    void DrawCardForPlayerIndex(int playerIndex) { DrawCard(playerIndex + 1); }
    // Whether the end-turn button may be pressed now.
    void ToggleEndTurnButton(bool on);
    // Every result of the battle goes through here once; the turn flow stops.
    void BattleEnd(int result);
    // A start-of-turn handler registers while enabled and reports once per StartOfTurn.
    void RegisMaxHandleStartOfTurnCount(const void* handler);
    void UnregisMaxHandleStartOfTurnCount(const void* handler);
    void OnHandleStartOfTurnEnd(const void* handler);
    int currentHandleStartOfTurnCount() const { return static_cast<int>(_startOfTurnReported.size()); }
    int maxHandleStartOfTurnCount() const { return static_cast<int>(_startOfTurnHandlers.size()); }
    // Clears the headquarters-damage, domination and annihilation marks.
    void ResetSpecialVictoryState();
    bool IsWaitingForTurnStartFlow() const { return _isWaitingForTurnStartFlow; }
    int LastTurnUnspentCP(int index) const { return _lastTurnUnspentCP.at(static_cast<std::size_t>(index)); }

    // --- time of day and sin hooks
    // Sets the time of day, raises its event and updates the light.
    void SetupGameTime(GameTime globalTime);
    // One step forward for the battle and, in a story battle, the run's calendar.
    void ProgressTime();
    // Jumps to a time of day, raising only that time's event.
    void InstantChangeTime(GameTime time);
    // The lighting's day-night shift follows the time of day.
    void UpdateLight();
    // Also fires the lighting's day or night trigger.
    void ForceUpdateLight();
    bool IsCurrentTimeDaytime() const { return IsDay(_currentGameTime); }
    float LightTimeShift() const { return _lightTimeShift; }
    const Animation::AnimatorParameters& LightingAnimator() const { return _lightingAnimator; }
    // Counts a kill for Blue or Red and arms WrathfulExecution at its parameter.
    void AddKillingSpree(UnitType type);
    // Tracks a drawn Envy unit.
    void HandleOnDrawACard(TileUnit& drawUnit, UnitType faction);
    // Tracks a deployed Sloth unit.
    void HandleOnUnitDeploy(TileUnit& deployUnit, UnitType faction);
    // Forgets a side's Envy or Sloth unit of that id when it dies or retreats.
    void CheckToRemoveTmpUnit(int unitID, UnitType faction);
    bool IsSlothDeployed(UnitType faction) const { return GetSlothUnit(faction, nullptr) != nullptr; }
    // True while a side has a tracked Envy unit.
    bool IsEnvyTracked(UnitType faction) const;
    // Every tracked Envy unit gains what another unit gained.
    void ActiveEnvyAbility(int addHp, int addAtk);

    // --- the player's actions
    // Each action has one check of its rules, asked by its local entry and by the master's
    // request handler alike; None when the action is allowed.
    ActionRefusal CheckCommandUnit(TileUnit* unit, const TerrainTile* tile) const;
    ActionRefusal CheckDeploy(TileUnit* unit) const;
    ActionRefusal CheckRotate(const TileUnit* unit) const;
    ActionRefusal CheckEndTurn() const;
    ActionRefusal CheckPass() const;
    ActionRefusal CheckUseItem(const std::shared_ptr<Core::Item>& item) const;
    ActionRefusal CheckSummon(const SummonRequest& request) const;
    // Raised with every refused action: on the client that tried it, or on the master for a
    // request it refused.
    engine::Event<const ActionRefusal&> OnActionRefused;
    // Puts a hand card of the side whose turn it is on a free playable tile, waiting to deploy.
    void CommandUnit(TileUnit& unit, TerrainTile& tile);
    // Deploys the commanded unit when the rules allow; online through the master.
    void Deploy();
    // The local checks of a deployment; shows the refusal notice.
    bool ValidateDeploy();
    // At tutorial step 2 only unit 6 turned once may deploy.
    bool ValidateTutorialDeploy(const TileUnit* unit) const;
    // Deploys the commanded unit on every client alike.
    void ApplyDeploy();
    // Turns the commanded unit one step (clockwise or not); online through the master.
    void Rotate(bool clockwise);
    void RotateRight() { Rotate(true); }
    void RotateLeft() { Rotate(false); }
    // Turns the commanded unit on every client alike.
    void ApplyRotate(bool clockwise);
    // The end-turn button: ends the turn of a human side.
    void Combat();
    // The bot's end of its turn; nothing on a human side's turn.
    void BotCombat();
    // The shared checks of ending the turn; online through the master.
    void ExecuteCombat();
    // Refreshes the dominated tiles, then changes the turn 0.1 s later.
    void ApplyCombat();
    // Marks the side as passed and changes the turn once.
    void ApplyPass();
    bool IsSummonSequenceActive() const { return IsSummoning || !SummonQueue.empty(); }
    // Outside online versus always; online the sender owns the unit (and has the turn when asked).
    bool IsSenderAuthorizedForUnit(const engine::net::Player& sender, const TileUnit* unit,
                                   bool requireCurrentTurn) const;
    // 0 for the master client, 1 for any other player.
    static int GetPlayerIndex(const engine::net::Player& p);
    bool IsCurrentTurn(const engine::net::Player& p) const
    {
        return GetPlayerIndex(p) == m_currentPlayerTurnIndex;
    }
    // False while a bot plays the turn or, online, on the other player's turn.
    bool CanAcceptCurrentPlayerPointerUI() const;
    // False while a bot plays the turn.
    bool CanAcceptHumanGameplayInput() const { return !IsBotTurn(); }
    bool IsHumanInputBlockedByBotTurn() const { return IsBotTurn(); }
    bool IsCommanding() const { return _isCommanding; }
    // Clears the command state once the commanded unit is deployed.
    void EndCommand();
    // The selected unit becomes the command unit (ViraDuravoGameManagerCommand.cpp).
    void TileUnitCommand();
    // Commanding marks of playable tiles other than the active unit's waiting tile are dropped.
    void ClearOrphanedCommandingTiles(const TileUnit* activeUnit);
    // Drops the selection and command state a bot turn must not start or end with.
    void NormalizeBotTurnInteractionState(UnitType botFaction);

    // --- commanded-unit actions (ViraDuravoGameManagerCommandActions.cpp)
    // Ends the command: back to the hand, or off its tile while it is dragged on.
    void ReturnFromCommand(bool returnToHand);
    // A tile asks the master to take its deployed unit back into command.
    void RequestReCommand(int tileId, int unitViewId);
    // Playing, no combat, no summon sequence, and the unit's side has the turn.
    bool CanLocalPlayerCommandUnit(const TileUnit& unit) const;
    // Clears IsDraggingItem 0.1 s later.
    void ResetDraggingFlag();

    // ===== Commanded-unit actions (ViraDuravoGameManagerCommand.cpp,
    // ViraDuravoGameManagerCommandActions.cpp)
    static constexpr float RING_HEIGHT = 1.5f;
    static constexpr float GAME_SPEED_UP = 2.0f;
    static constexpr float DRAGGING_FLAG_DELAY = 0.1f;
    // The battle camera's calls; a scene without a battle camera leaves them empty.
    struct BattleCameraHook
    {
        std::function<void(engine::Vector2 position, bool instant)> FocusOnWorldPosition;
        std::function<void()> ResetToTurnStartView;
    };
    BattleCameraHook BattleCamera;
    // The rotate interface above the commanded unit and the ring around it (scene objects).
    void WireCommandUI(engine::GameObject* rotateUI, CommandRingManager* ring);
    CommandRingManager* GetCommandRingManager() const { return _commandRingManager.Get(); }
    // Shows the ring at the unit (or hides it) with the cost on it.
    void ToggleRotateUI(const engine::GameObject* unitPos, bool value, int cost);
    void FocusCameraOnCommandUnitForGamepad();
    void ResetCameraAfterGamepadCommandExit();
    void ReleasePreservedCommandingMarkers();
    // The unit is the commanded or the selected unit (false for none).
    bool MatchesActiveCommandSelection(const TileUnit* unit) const;
    // Puts a card back into the hand of the faction (None: the side whose turn it is).
    void ReturnToHand(TileUnit& unit, bool wasDrag, UnitType faction);
    // The retreat's check, asked by the local entry and by the master.
    ActionRefusal CheckRetreat(const TileUnit* unit) const;
    void RetreatUnit();
    // Writes the notice a refused retreat shows ("Notification_NoSpace"), empty when silent.
    bool CanRetreatLocal(std::string& notifyKey) const;
    void RequestRetreatUnit();
    void ApplyRetreatUnit();
    ActionRefusal CheckCancelRedeploy(const TileUnit* unit) const;
    void CancelRedeployUnit();
    void RequestCancelRedeployUnit();
    void ApplyCancelRedeployUnit();
    ActionRefusal CheckReturnFromCommand(const TileUnit* unit, bool returnToHand) const;
    void RequestReturnFromCommand(bool returnToHand);
    void ApplyReturnFromCommand(bool returnToHand);
    ActionRefusal CheckReCommand(const TerrainTile* tile, const TileUnit* unit) const;
    // Game speed 2 or 1 (not while the battle's end shows); the choice is saved at once.
    void DoubleGameSpeed();
    void DefaultGameSpeed();

    // ===== Battle camera (ViraDuravoGameManagerCommand.cpp)
    // The battle camera back to its start view: each playing phase, and the "resetView" command.
    void ResetCameraForTurnStart();

    // ===== Command UI and gamepad board moves (ViraDuravoGameManagerCommandUI.cpp)
    static constexpr float COMMAND_UI_DISABLE_DELAY = 0.15f;
    static constexpr float SIMULATED_MOVE_SECONDS = 0.25f;
    static constexpr float SIMULATED_SELECT_SECONDS = 0.05f;
    static constexpr float MIN_STICK_ALIGNMENT = 0.6f;
    static constexpr int END_TURN_TUTORIAL_STEP = 4;
    // The end-turn button and its highlighted twin; only one shows at a time.
    engine::Ref<engine::ui::Button> EndTurnButton;
    engine::Ref<engine::ui::Button> EndTurnButtonWithHighlight;
    // Buys an extra card for a command point.
    engine::Ref<engine::ui::Button> DrawButton;
    bool SuppressCommandUI() const { return _suppressCommandUI; }
    // While set, the command UI stays hidden, every frame.
    void SetSuppressCommandUI(bool value);
    void ForceHideCommandUI();
    bool ShouldForceHideBotCommandUI() const;
    // A side of the commanded unit would strike an enemy standing on the target.
    bool IsClickOnAttackableTile(const engine::GameObject* target) const;
    bool IsClickOnMovableTile(const engine::GameObject* target) const;
    bool IsCommandUnitOnPlayableTile() const;
    static TerrainTile* ResolveTerrainTileFromHit(const engine::physics::Collider2D* collider);
    bool IsCommandUnitCurrentTile(const TerrainTile* tile) const;
    bool IsCommandUnitOriginalTile(const TerrainTile* tile) const;
    // The playable tiles, then the commanded unit's last deployed tile, each once.
    std::vector<TerrainTile*> GetCommandMoveCandidateTiles() const;
    // The free plain candidate a stick direction points at; the board's +Y is the stick's up.
    TerrainTile* FindFieldTileInDirection(const TerrainTile* fromTile, float x, float y) const;
    TerrainTile* FindFirstPlayableTile() const;
    // Drags the commanded unit to the target tile and drops it there, unless a move runs.
    void StartSimulateMoveToTile(engine::GameObject& target);
    bool IsSimulateMovingToTile() const { return _isSimulateMovingToTile; }
    void MarkGamepadSkipDeployThisFrame();
    bool ShouldSkipGamepadDeployThisFrame() const;
    bool HasAnyAffordableAction(UnitType faction) const;
    void RefreshEndTurnHighlightForCurrentPlayer();
    void HighlightEndTurnButton(bool isHighlight);
    bool CanEnableEndTurnButton() const;
    void ClearSelectionCard();
    void OnPlayerCPChange(int newValue);
    // Online versus: the master starts the game on every client of the room.
    void StartGame();
    // Books an item used from the battle inventory (not networked).
    void UseItem(const std::shared_ptr<Core::Item>& item);
    // Announces that an item was used.
    void ItemUse() { OnItemUse.Raise(); }
    // Turns the hand with a commander (a run whose main character leads the TalonTroop).
    void TroopRotate(bool rotateRight, TileUnit& commander, bool countRotate);
    const std::vector<std::shared_ptr<Core::Item>>& MockItems() const { return _mockItems; }
    const std::vector<std::shared_ptr<Core::Item>>& UsedEquipment() const { return _usedEquipment; }
    const std::vector<std::shared_ptr<Core::Item>>& UsedConsumable() const { return _usedConsumable; }
    const std::vector<std::shared_ptr<Core::Item>>& RetryRestoreConsumable() const
    {
        return _retryRestoreConsumable;
    }
    // The network view id of a unit (0 without one).
    static int ViewIdOf(const TileUnit& unit);

    // ===== Extra draws, ability draws and summons to hand (ViraDuravoGameManagerDraw.cpp)
    // The extra draw's rules for a player index, in the order its notices are checked.
    ActionRefusal CheckSpecialDraw(bool spendCP, int playerIndex) const;
    // The Draw button: one card for one command point.
    void DrawCardWithCP();
    // An extra draw, paid or not (songs draw without paying).
    void SpecialDraw(bool spendCP);
    // Online through the master, else applied here for the side whose turn it is.
    void ExecuteSpecialDraw(bool spendCP);
    // The extra draw for a player index (-1: the side whose turn it is), with its sins.
    void ApplySpecialDraw(bool spendCP, int forcePlayerIndex);
    void RequestSpecialDraw(bool spendCP);
    // An ability's draw for Blue or Red, with its sins; silent when nothing can be drawn.
    void FactionDrawCard(UnitType faction);
    // A new unit card in the faction's hand; onEnd runs once it is asked for.
    void SummonOnHand(UnitType faction, SpecialEffectCondition condition, bool summonerIsBlessing,
                      std::function<void()> onEnd);
    // The unit a summoner's condition puts into the hand (-1 for none); Summon_Spirit rolls 0 to 99.
    static int GenerateSummonID(SpecialEffectCondition condition, bool summonerIsBlessing);
    // The same choice for a given roll.
    static int SummonIdForRoll(SpecialEffectCondition condition, bool summonerIsBlessing, int roll);
    void RequestSummonOnHand(UnitType faction, SpecialEffectCondition condition, bool summonerIsBlessing);
    // Creates the card and puts it into the faction's hand; the caller checks the hand limit.
    void ApplySummonOnHand(UnitType faction, int summonID);

    // ===== Summons, the death pile, sounds and the end of a battle
    // (ViraDuravoGameManagerSummon.cpp, ViraDuravoGameManagerBattleEnd.cpp)
    static constexpr float SUMMON_STEP_DELAY = 0.5f;
    static constexpr float SUMMON_STEP_DELAY_HELD = 0.1f;
    static constexpr float SUMMON_ENTRY_SECONDS = 0.49f;
    static constexpr float SUMMON_ENTRY_TIMEOUT = 3.0f;
    static constexpr float BATON_PASS_STEP = 0.25f;
    static constexpr float LEAVE_ROOM_DELAY = 5.0f;
    static constexpr int ROCK_UNIT_ID = 46;

    // One summon held until the combat resolution is idle.
    struct PostCombatSummonRequest
    {
        SummonRequest Summon;
        engine::Ref<Gameplay::TileUnit> SourceUnit;
        bool CancelIfSourceRemoved = false;
    };

    // Raised with a sound clip number (0 melee, 1 ranged, 2 block).
    engine::Event<int> OnPlaySfx;
    int PendingSummonSetupCount = 0;

    // Plays a sound clip now or after a scaled delay.
    void PlaySfx(int clip, float delay = 0.0f);
    // Shows a localised notice ("Notification_NoSpace").
    void ShowNotification(const std::string& key) { Notify(key); }
    void Summon(const SummonRequest& request, std::function<void()> onEnd);
    // Holds the summon until combat is idle; dropped then when the source must stay and has gone.
    void QueueSummonAfterCombat(const SummonRequest& request, TileUnit* sourceUnit,
                                bool cancelIfSourceRemoved);
    void FlushPostCombatSummons();
    static bool CanSummonOnTerrain(const TerrainTile* terrain, SpecialEffectCondition specCondition);
    // One step of the summon sequence: deploys the next queued summon or finishes the combat.
    void StartDelaySummon(int powShiftDelay, std::function<void()> onEnd);
    void ApplySummon(SummonRequest request);
    // Online: resolves the summon as every client does and lets the master's board ask for the unit.
    void RequestSummon(SummonRequest request);
    // Turns the request's code into a unit id (revivals take theirs out of the death pile).
    bool TryResolveSummonIdForSinglePlayer(SummonRequest& request, bool& isSummonedInjured);
    static int GetRandomUnitID(Core::UnitTag tag, Core::UnitTier tier);
    static bool IsValidUnitId(int unitId);
    static int GetFactionIndex(UnitType faction) { return static_cast<int>(faction) - 1; }
    // Creates a unit object over a position; null for an invalid id.
    TileUnit* SpawnUnit(engine::Vector2 pos, int unitId, UnitType faction, int ownerActorNumber);
    bool IsDelaySummonActive() const { return _delaySummonActive; }
    std::size_t PostCombatSummonCount() const { return _postCombatSummonQueue.size(); }
    void InvokePendingSummonSequenceCompleted();
    void MoveToDeathPile(TileUnit& unit);
    bool RemoveFromDeathPile(TileUnit& unit);
    void CallDeath(UnitType faction);
    void StartBatonPass(UnitType faction, TerrainTile& terrain, int rotateTime, int buffDamage);

    // --- the end of a battle
    // What the result screens show.
    std::string ResultHeaderText;
    std::string GoldRewardText;
    std::string CrownGainedText;
    std::string VersusWinnerText;
    // "victory", "retry", "defeated", "versus" or empty.
    std::string ShownResultPanel;
    // Scenes the result controls ask for ("Tutorial", "WorldMap", "Title", "Lobby", "Battle", "Ending").
    engine::Event<const std::string&> OnSceneRequested;

    void ProgressToResultBattle();
    void RestoreUsedBattleItems(bool restoreAllUsedConsumables);
    static bool RestoreItems(const std::vector<std::shared_ptr<Core::Item>>& list);
    std::string GetVictoryResultText(UnitType winnerFaction, bool grantVurorXp);
    void ApplyVictoryAchievementsAndBonus(UnitType winnerFaction, float& goldBonus);
    bool IsFlawlessVictory(UnitType winnerFaction) const;
    bool IsAnnihilationVictory(UnitType winnerFaction);
    UnitType GetVersusWinningFaction() const
    {
        return _lastBattleResult != 0 ? UnitType::Red : UnitType::Blue;
    }
    void NotifySinActivated(UnitType faction, SinAbility ability);
    void GoToWorldMap();
    void GoToTitle();
    void Retry();
    void Surrender();
    void LeaveRoom();
    void RPC_Surrender(const engine::net::MessageInfo& info);
    static int GetPlayerIndexByActor(int actorNumber);
    // The room service's callbacks.
    void OnPlayerLeftRoom(const engine::net::Player& player) override;
    void OnLeftRoom() override;
    int CoinMultiplier() const { return _coinMultiplier; }
    bool FlawlessCheck() const { return _flawlessCheck; }
    // Every side has passed: the territory count decides after a pause.
    void StartDelayEndGame();
    // The result of an all-passed battle from the dominated-tile counts of Blue, Red and Green.
    static int TerritoryResult(int blue, int red, int green);

    // ===== Battle HUD panels and main-character buttons (ViraDuravoGameManagerHud.cpp)
    // The run's main character: Valorien 0, TalonTroop 1 (synergies), WoodWitch 2 (songs), Vuror 3.
    static constexpr int MAIN_CHARACTER_SYNERGY_FACTION = 1;
    static constexpr int MAIN_CHARACTER_SPELL_FACTION = 2;
    static constexpr const char* ThreatLevelWindowName = "TooltipPanel";
    static constexpr const char* ThreatLevelTooltipName = "Tooltip_threat";
    // Scene values: the two ability buttons and panels, and the inventory button (and the
    // object shown or hidden with it; its parent, else itself, when unset).
    engine::Ref<engine::GameObject> SynergyButton;
    engine::Ref<engine::GameObject> SynergyPanel;
    engine::Ref<engine::GameObject> SpellButton;
    engine::Ref<engine::GameObject> SpellPanel;
    engine::Ref<engine::GameObject> InventoryButton;
    engine::Ref<engine::GameObject> _inventoryButtonRoot;

    // Links the HUD's sin strips, which the set-up fills (the bots' wiring stays as it is).
    void WireSinStrips(SinBattleManager* blueSins, SinBattleManager* redSins);
    // Marks the ability panels and the threat window as passive (they never block the board).
    void ConfigurePassiveBattlePanels();
    // Binds the two ability buttons to their panel toggles, once each.
    void HookUpMainCharacterButtons();
    void RefreshBattleInfoButtons();
    void RefreshInventoryButtonVisibility();
    void RefreshMainCharacterButtonsVisibility();
    bool ShouldShowInventoryButton() const;
    engine::GameObject* GetInventoryButtonRoot() const;
    // Every navigation component on the root or under it lets gameplay input through while active.
    static void MarkNavigationAsPassive(engine::GameObject* root);
    // The "TooltipPanel" window holding a "Tooltip_threat" object, inactive ones included.
    engine::ui::UIWindow* FindThreatLevelInfoWindow() const;
    // The main character's faction in a story battle (debug: TestMainCharacterFaction); -1 for none.
    int GetCurrentMainCharacterFaction() const;
    bool ShouldShowSynergyButton() const;
    bool ShouldShowSpellButton() const;
    // Story mode on player 1's turn.
    bool ShouldEnableMainCharacterTurnUI() const;
    void UpdateMainCharacterButtonsInteractable(bool on);
    // The button's own Button, else the first under it; a missing one is skipped.
    static void SetMainCharacterButtonInteractable(engine::GameObject* button, bool interactable);
    void ToggleSynergyPanel();
    void ToggleSpellPanel();
    void SetMainCharacterAbilityPanelPreference(bool preferredOpen);
    // At the end of every start of turn: on player 1's turn the panel comes back as the player left it.
    void UpdateMainCharacterPanelTurnState(bool on);
    void HideMainCharacterAbilityPanels();
    void ApplyMainCharacterAbilityPanelPreference();
    void ToggleMainCharacterAbilityPanel();
    void OpenMainCharacterAbilityInfoWindow();
    bool TryCloseOpenMainCharacterAbilityInfoWindow();
    bool HasOpenMainCharacterAbilityInfoWindow();
    // Closes the first open panel; the squad, sin and options windows are not in the battle yet.
    bool TryCloseOpenBattlePanel();
    bool HasOpenBattlePanel();
    void ToggleThreatLevelInfo();
    // Depth first over the children in order; null when no descendant has the name.
    static engine::GameObject* FindChildByName(engine::GameObject& root, const std::string& name);
    bool MainCharacterAbilityPanelPreferredOpen() const { return _mainCharacterAbilityPanelPreferredOpen; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    const std::vector<Sin>* SinsOf(UnitType faction) const;
    void HandleCalculateAttackFinished();

    std::vector<SharedInt> _playerLP;
    std::vector<int> _maxPlayerLP;
    std::vector<SharedInt> _playerCommandPoint;
    std::vector<int> _playerBonusCommandPoint;
    std::vector<SharedInt> _currentPlayerCommandPoint;
    std::vector<SharedInt> _playerBlessCount;
    std::vector<SharedInt> _playerDeckCount;
    std::vector<SharedInt> _playerDiscardCount;
    std::vector<SharedInt> _currentFactionTerrain;
    std::vector<engine::Ref<CardsPile>> _playerHand;
    std::vector<engine::Ref<CardsPile>> _deathPile;
    std::vector<engine::Ref<DemoScript>> _deckManager;
    std::vector<bool> _playerPass;
    std::vector<int> _maxHand;
    std::vector<int> _lastTurnUnspentCP;
    std::vector<bool> _firstBlood;
    std::vector<bool> _wrathfulExecution;
    std::vector<DeckData> _playerDeckData;
    std::vector<Sin> _blueSins;
    std::vector<Sin> _redSins;
    std::vector<Sin> _greenSins;
    std::vector<engine::Ref<TileUnit>> _1StPlayerActualCard;
    std::vector<engine::Ref<TileUnit>> _2NdPlayerActualCard;
    std::map<UnitType, std::vector<engine::Ref<TileUnit>>> tmpEnvyUnit;
    std::map<UnitType, std::vector<engine::Ref<TileUnit>>> tmpSlothUnit;

    SharedInt _turn;
    int m_currentPlayerTurnIndex = 0;
    GameTime _currentGameTime = GameTime::Morning;
    Gameplay::BattleType _battleType = BattleType::Fight;
    int _firstFactionPlay = 0;
    bool _enviousSurgeActivate = false;
    bool _isFirstHand = true;
    bool _pendingCheckLPAfterCombat = false;
    bool _mainCharacterAbilityPanelPreferredOpen = true;
    int _gamepadSkipDeployFrame = -1;
    int _coinMultiplier = 1;
    int _lastBattleResult = -1;
    int _botArmoryCost = 5;
    int _botBlessingCost = 3;
    bool _flawlessCheck = true;
    std::array<bool, 4> _headquartersDamagedByFaction{};

    engine::Ref<TerrainManager> _terrainManager;
    engine::Ref<SynergyManager> _synergyManager;
    engine::Ref<UI::AbilityActivationQueue> _abilityActivationQueue;
    engine::Subscription _cpSubscription;
    engine::Subscription _attackFinishedSubscription;

    // ===== Set-up, turns, time of day and actions
    bool InOnlineRoom() const;
    bool IsMasterClient() const;
    bool IsBotTurn() const;
    bool IsTurnActionOpen() const;
    void Notify(const std::string& key);
    TileUnit* SpawnUnit(const Core::UnitData& data, UnitType faction);
    void AttachCardView(engine::GameObject& unitObject) const;
    void SpawnPlayerUnits(const std::vector<std::shared_ptr<Core::UnitData>>& units, UnitType unitType,
                          int ownerActorNumber);
    void RegisterNetworkUnitPrefab();
    void RegisterBattleRpcs();
    void RandomPlayerFirstTurn();
    void ApplySetupSins();
    // Makes the tutorial's two Red opponents standing on their tiles.
    void SetupTutorialOpponents();
    void SetupVersusTerrain();
    void SetupVersusDeck();
    void SetupOnlineDeck(int playerIndex, int seed);
    void FinalizeSetup();
    void StartBattleFlow();
    TileUnit* UnitOfView(int viewId) const;
    void RefuseRequest(const engine::net::MessageInfo& info, int unitViewId);
    // Shows the refusal's notice and announces it; true when the action is refused.
    bool Refused(const ActionRefusal& refusal);
    // The rules' refusal, else what only a request adds: a sender who may not act for the unit (or,
    // without one, whose turn it is not) and an apply still on its way. A refusal is announced and
    // answered to the sender; true when the request is refused.
    bool RefusedRequest(const engine::net::MessageInfo& info, const TileUnit* unit, int unitViewId,
                        ActionRefusal refusal);
    // What ending the turn and passing share: the turn open, nothing commanded, no item dragged.
    ActionRefusal CheckTurnFree() const;
    // The unit is the commanded one, waiting on its tile, of the side whose turn it is.
    ActionRefusal CheckCommanded(const TileUnit* unit) const;
    void SendApply(const std::string& method, engine::net::NetArgs args);
    bool AcceptApply(const engine::net::MessageInfo& info);
    bool IsNothingLeft(int playerIndex) const;
    int HaveSinAtIndex(int index, SinAbility ability) const;
    int SinParamAtIndex(int index, SinAbility ability) const;
    void AddTo(const SharedInt& counter, int delta) const;
    void CompleteBarrierIfReady();
    void StartEnableEndTurnAfterPhaseDisplay();
    engine::Sequence DelayStartBattle();
    engine::Sequence DelayDraw(bool isFirstDraw, int drawCount);
    engine::Sequence DelayDrawFirstHand(int drawCount);
    engine::Sequence DelayPlaningPhase();
    engine::Sequence DelayStarOfTurn();
    engine::Sequence DelayBotPlay();
    engine::Sequence EnableEndTurnAfterPhaseDisplay();
    engine::Sequence CompleteStartOfTurnWhenReady();
    engine::Sequence HidePhaseBanner();
    engine::Sequence EndOfTurnCheck();
    engine::Sequence DelayEndGame();
    void OnStartOfTurnEnd();

    engine::Ref<SinBattleManager> _blueSinManager;
    engine::Ref<SinBattleManager> _redSinManager;
    engine::Ref<BotManager> _redBotManager;
    engine::Ref<BotManager> _greenBotManager;
    engine::Ref<CardsPile> _player2OriginHand;
    std::vector<Core::UnitData> _modifiedDeckData;
    std::vector<std::shared_ptr<Core::Item>> _mockItems;
    std::vector<std::shared_ptr<Core::Item>> _usedEquipment;
    std::vector<std::shared_ptr<Core::Item>> _usedConsumable;
    std::vector<std::shared_ptr<Core::Item>> _retryRestoreConsumable;
    bool _isCommanding = false;
    bool _isWaitingForTurnStartFlow = false;
    bool _endOfTurnCheckPending = false;
    bool _setupDone = false;
    std::set<int> _onlineSetupCallsDone;
    bool _barrierOpen = false;
    bool _raisingStartOfTurn = false;
    std::set<const void*> _startOfTurnHandlers;
    std::set<const void*> _startOfTurnReported;
    engine::SequenceHandle _enableEndTurnAfterPhaseDisplayRoutine;
    engine::SequenceHandle _startOfTurnCompletionRoutine;
    engine::SequenceHandle _phaseBannerRoutine;
    Animation::AnimatorParameters _lightingAnimator;
    float _lightTimeShift = 0.0f;
    std::vector<engine::Subscription> _drawSubscriptions;
    bool _rpcsRegistered = false;
    // On the master: an accepted request whose apply call has not come back yet.
    bool _masterApplyInFlight = false;
    // ===== Summons and the end of a battle
    engine::Sequence DelaySummon(int powShiftDelay);
    engine::Sequence DelayDeploySummon(engine::Ref<TileUnit> summonedUnit, engine::Ref<TerrainTile> terrain,
                                       int rotations);
    // The summoned unit's set-up and its entry spin of the given number of steps.
    void PrepareSummonedUnit(TileUnit& unit, TerrainTile& terrain, TileUnit* source,
                             SpecialEffectCondition specCondition, bool injured, int rotations);
    // One board summon online: resolved alike on every client, waiting for the master's unit object.
    struct NetworkSummon
    {
        // Its code already resolved to the unit id.
        SummonRequest Summon;
        bool Injured = false;
        bool Requested = false;
        bool Applied = false;
        int Rotations = 1;
    };
    // The first pending summon of that unit, side and tile (any tile for -1) whose step is or is not done.
    NetworkSummon* FindNetworkSummon(int unitId, int factionInt, int tileId, bool NetworkSummon::*step,
                                     bool done);
    void RegisterSummonRpcs();
    // A network unit that arrives for an applied summon becomes that summon; false for a deck card.
    bool TryTakeNetworkSummon(TileUnit& unit);
    std::vector<NetworkSummon> _networkSummons;
    // A summon to hand online: asked by the master's board, then applied on every client.
    struct HandSummon
    {
        UnitType Faction = UnitType::None;
        SpecialEffectCondition Condition = SpecialEffectCondition::None;
        bool Blessed = false;
        // The unit id once applied.
        int UnitId = -1;
    };
    // FortuneGrasp and LuckyHoard of the drawing side.
    void ApplyDrawSins(UnitType faction);
    void RegisterDrawRpcs();
    // A network unit that arrives for an applied summon to hand goes into its hand.
    bool TryTakeHandSummon(TileUnit& unit);
    void TakeIntoHand(TileUnit& unit, UnitType faction);
    // On the master: the summons to hand its board asked for and the master has not answered.
    std::vector<HandSummon> _pendingHandSummons;
    // Applied summons to hand waiting for their network unit.
    std::vector<HandSummon> _awaitedHandSummons;
    engine::Sequence BatonPassSequence(UnitType faction, engine::Ref<TerrainTile> terrain, int buffDamage);
    engine::Sequence LeaveAfterDelay();
    void SurrenderSide(int playerIndex);
    // The side of a room player (0 Blue, 1 Red), -1 for a player who holds none.
    int SideOfActor(int actorNumber) const;
    // Online: the side loses, its headquarters falls.
    void LoseOnline(int playerIndex);
    // The actors of Blue and Red, kept when the online game starts (0 before).
    std::array<int, 2> _sideActors{};
    bool _leavingRoom = false;
    std::vector<PostCombatSummonRequest> _postCombatSummonQueue;
    std::vector<std::function<void()>> _pendingSummonSequenceCompleted;
    bool _delaySummonActive = false;
    bool _dominationCheck = false;
    bool _crownsPaid = false;
    CombatStateWatchdog _combatStateWatchdog;

    // ===== Commanded-unit actions and the command UI
    // Another unit is commanded: nothing, or this unit, may be acted on.
    bool MatchesActiveCommandUnit(const TileUnit* unit) const;
    void HideRotateUI() { ToggleRotateUI(nullptr, false, 0); }
    // Online the request to the master, else the apply at once.
    void RequestOrApply(void (ViraDuravoGameManager::*request)(), void (ViraDuravoGameManager::*apply)());
    // Sends a request naming the commanded unit to the master.
    void RequestForCommandUnit(const std::string& method);
    // What a retreat and a cancel share once the unit has left command.
    void CloseCommand();
    void RegisterCommandActionRpcs();
    void SetGameSpeed(float scale, bool speedUp);
    engine::Sequence SuppressCommandUIHider();
    engine::Sequence DelayDisableCommandUI();
    engine::Sequence SimulateMoveToTile(engine::Ref<engine::GameObject> target);
    engine::Sequence ResetDraggingFlagDelayed();
    engine::Ref<engine::GameObject> _rotateUI;
    engine::Ref<CommandRingManager> _commandRingManager;
    bool _suppressCommandUI = false;
    engine::SequenceHandle _suppressCommandUIRoutine;
    bool _isSimulateMovingToTile = false;

    // ===== Battle HUD panels (ViraDuravoGameManagerHud.cpp)
    engine::ui::UIWindow* ResolveAbilityInfoWindow(const char* name, engine::Ref<engine::ui::UIWindow>& cache);
    bool TryCloseOpenAbilityInfoWindow(const char* name, engine::Ref<engine::ui::UIWindow>& cache);
    bool IsAbilityInfoWindowOpen(const char* name, engine::Ref<engine::ui::UIWindow>& cache);
    void TogglePanelByButton(engine::GameObject* panel, bool shown);
    engine::Ref<engine::ui::UIWindow> _synergyInfoWindow;
    engine::Ref<engine::ui::UIWindow> _spellInfoWindow;
    bool _mainCharacterAbilityPanelPreferenceInitialized = false;
    std::vector<engine::Subscription> _mainCharacterButtonClicks;

    // ===== Battle input (Input/ManagerBattleInput.cpp)
    ManagerBattleInput _battleInput{*this};

    // ===== The unit info panel (ViraDuravoGameManagerInfoPanel.cpp)
public:
    // Set by the scene; none in a scene without the battle interface.
    engine::Ref<Vesk::Gameplay::HoverUnitInfo> HoverUnitInfo;
    // Open the panel for a unit or a location; never in the tutorial scene.
    void ShowUnitInfo(TileUnit* unit);
    void ShowLocationInfo(const TerrainData* location);
    void CloseUnitInfo();

    // ===== The battle inventory (ViraDuravoGameManagerInventory.cpp)
public:
    // Set by the scene; none in a scene without the battle interface.
    engine::Ref<UI::InventoryUI> _inventoryUI;
    // The picture under the pointer while an item is dragged.
    engine::Ref<Common::HackMoveViaMouse> ItemUsingManager;
    // Binds the inventory to the battle's items: the run's in a story battle, the debug
    // list (shown open) in a debug one; any other battle hides it.
    void SetUpInventory();
    void ForceOpenInventoryPanel(bool open);
    void ToggleInventoryPanel();
    void CloseInventoryPanel();
    bool IsInventoryShortcutAllowed() const;
    // A commanded unit closes the inventory and locks its button until the turn's buttons come back.
    void CloseInventoryForCommand();

    // ===== Time-of-day dial (ViraDuravoGameManagerTimeOfDay.cpp)
public:
    // Set by the scene; none in a scene without the battle interface. A time set at once sets it at once.
    engine::Ref<WorldMapTimeManager> TimeOfDayDial;
};

} // namespace Vesk::Gameplay
