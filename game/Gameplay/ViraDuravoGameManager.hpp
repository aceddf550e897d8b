#pragma once

// The hub of one battle: the per-side state (life, command and blessing points, deck
// and death-pile counts, dominated tiles, hands, piles, card managers, pass flags),
// the turn and phase state, the sins each side holds, the events units, tiles and
// panels listen to, and the links to the board and the battle interface. Lists are
// indexed by player: 0 Blue, 1 Red, 2 Green; the faction is the index plus one.
// Remote calls go through the network view this behaviour carries.

#include "engine/core/Ref.hpp"
#include "engine/events/Event.hpp"
#include "engine/events/Observable.hpp"
#include "engine/net/RoomBehaviour.hpp"
#include "game/Gameplay/BattleEnums.hpp"
#include "game/Gameplay/DeckData.hpp"
#include "game/Gameplay/Sin.hpp"

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace Vesk::UI {
class AbilityActivationQueue;
} // namespace Vesk::UI

namespace Vesk::Gameplay {

class CardsPile;
class DemoScript;
class TerrainManager;
class TileUnit;

class ViraDuravoGameManager : public engine::net::RoomBehaviour
{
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

    // --- mode flags and scene values
    Gameplay::Phase Phase = Phase::Start;
    bool TestVersusMode = false;
    bool PlayWithAI = false;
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
    // Sets the time of day and raises its event.
    void SetGameTime(GameTime time);

    // --- properties
    Gameplay::BattleType BattleType() const { return _battleType; }
    void SetBattleType(Gameplay::BattleType type) { _battleType = type; }
    const std::vector<SharedInt>& CurrentFactionTerrain() const { return _currentFactionTerrain; }
    TerrainManager* GetTerrainManager() const { return _terrainManager.Get(); }
    GameTime CurrentGameTime() const { return _currentGameTime; }
    int TurnCount() const { return _turn->Value(); }
    const SharedInt& Turn() const { return _turn; }
    int currentPlayerTurnIndex() const { return m_currentPlayerTurnIndex; }
    void SetCurrentPlayerTurnIndex(int index) { m_currentPlayerTurnIndex = index; }
    int CurrentPlayerTurnIndex() const { return m_currentPlayerTurnIndex; }
    const std::vector<SharedInt>& PlayerDiscardCount() const { return _playerDiscardCount; }
    const std::vector<SharedInt>& PlayerDeckCount() const { return _playerDeckCount; }
    const std::vector<SharedInt>& PlayerCommandPoint() const { return _playerCommandPoint; }
    const std::vector<SharedInt>& CurrentPlayerCommandPoint() const { return _currentPlayerCommandPoint; }
    const std::vector<SharedInt>& PlayerBlessCount() const { return _playerBlessCount; }
    const std::vector<SharedInt>& PlayerLP() const { return _playerLP; }
    std::vector<int>& PlayerBonusCommandPoint() { return _playerBonusCommandPoint; }
    const std::vector<int>& MaxPlayerLP() const { return _maxPlayerLP; }
    const std::vector<Sin>& BlueSins() const { return _blueSins; }
    const std::vector<engine::Ref<CardsPile>>& PlayerHand() const { return _playerHand; }
    const std::vector<engine::Ref<CardsPile>>& DeathPile() const { return _deathPile; }
    std::vector<bool>& PlayerPass() { return _playerPass; }
    const std::vector<engine::Ref<DemoScript>>& DeckManager() const { return _deckManager; }
    std::vector<bool>& FirstBlood() { return _firstBlood; }
    std::vector<bool>& WrathfulExecution() { return _wrathfulExecution; }
    const std::vector<int>& MaxHand() const { return _maxHand; }
    std::vector<engine::Ref<TileUnit>>& FirstPlayerActualCard() { return _1StPlayerActualCard; }
    std::vector<engine::Ref<TileUnit>>& SecondPlayerActualCard() { return _2NdPlayerActualCard; }
    UI::AbilityActivationQueue* AbilityActivationQueue() const { return _abilityActivationQueue.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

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
    engine::Ref<UI::AbilityActivationQueue> _abilityActivationQueue;
    engine::Subscription _cpSubscription;
    engine::Subscription _attackFinishedSubscription;
};

} // namespace Vesk::Gameplay
