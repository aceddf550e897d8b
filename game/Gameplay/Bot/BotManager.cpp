// The turn driver: per-turn state, the planning order with its exits, drawing, the
// fallback random re-command and ending the turn with its retry.

#include "game/Gameplay/Bot/BotManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "game/Game/GameData.hpp"
#include "game/HandDeck/CardsPile.hpp"
#include "game/HandDeck/DemoScript.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace Vesk::Gameplay {

namespace {

constexpr std::array<const char*, 8> PHASE_NAMES = {"Start",   "FirstDraw",     "Playing",    "EndRound",
                                                    "Draw",    "NextRoundSetup", "Transition", "EndRound2"};

const char* PhaseName(Phase phase)
{
    const auto index = static_cast<std::size_t>(phase);
    return index < PHASE_NAMES.size() ? PHASE_NAMES[index] : "Unknown";
}

const char* Flag(bool value)
{
    return value ? "True" : "False";
}

} // namespace

void BotManager::Wire(ViraDuravoGameManager& manager, UnitType botFaction)
{
    _viraDuravoGameManager.Reset(&manager);
    _terrainManager.Reset(manager.GetTerrainManager());
    _botFaction = botFaction;
    _attackFinishedSubscription = {};
    if (IsEnabled() && _terrainManager) {
        _attackFinishedSubscription =
            _terrainManager->OnCalculateAttackFinished.Subscribe([this] { HandleCalculateAttackFinished(); });
    }
}

void BotManager::OnEnable()
{
    if (_terrainManager) {
        _attackFinishedSubscription =
            _terrainManager->OnCalculateAttackFinished.Subscribe([this] { HandleCalculateAttackFinished(); });
    }
}

void BotManager::OnDisable()
{
    _attackFinishedSubscription = {};
    CancelPendingEndTurnRetry();
}

// --- board reading shared by the score files

TerrainTile* BotManager::OpponentHQTile() const
{
    if (!_terrainManager) {
        return nullptr;
    }
    return _botFaction == UnitType::Blue ? _terrainManager->BotHQTerrain.Get()
                                         : _terrainManager->PlayerHQTerrain.Get();
}

TerrainTile* BotManager::OwnHQTile() const
{
    if (!_terrainManager) {
        return nullptr;
    }
    // Green has no headquarters of its own.
    switch (_botFaction) {
    case UnitType::Red:
        return _terrainManager->BotHQTerrain.Get();
    case UnitType::Blue:
        return _terrainManager->PlayerHQTerrain.Get();
    default:
        return nullptr;
    }
}

bool BotManager::IsEnemy(const TileUnit* unit) const
{
    return unit != nullptr && unit->UnitFaction() != _botFaction;
}

bool BotManager::IsOwn(const TileUnit* unit) const
{
    return unit != nullptr && unit->UnitFaction() == _botFaction;
}

bool BotManager::IsNight() const
{
    const auto* manager = Manager();
    return manager != nullptr && static_cast<int>(manager->CurrentGameTime()) >= static_cast<int>(GameTime::Night);
}

int BotManager::CommandPoints() const
{
    const auto* manager = Manager();
    const auto* points =
        manager == nullptr ? nullptr : manager->CurrentPlayerCommandPointAt(static_cast<int>(_botFaction) - 1);
    return points == nullptr ? 0 : points->Value();
}

void BotManager::SpendCommandPoint()
{
    const auto* manager = Manager();
    if (auto* points =
            manager == nullptr ? nullptr : manager->CurrentPlayerCommandPointAt(static_cast<int>(_botFaction) - 1)) {
        points->SetValue(points->Value() - 1);
    }
}

int BotManager::HandCount() const
{
    const DemoScript* cards = CardManager.Get();
    const CardsPile* hand = cards == nullptr ? nullptr : cards->hand.Get();
    return hand == nullptr ? 0 : hand->Count();
}

bool BotManager::DeckOrDiscardHasCard() const
{
    const DemoScript* cards = CardManager.Get();
    return cards != nullptr && cards->CheckHaveCardCanDraw();
}

std::vector<TileUnit*> BotManager::HandUnits() const
{
    std::vector<TileUnit*> units;
    const DemoScript* cards = CardManager.Get();
    const CardsPile* hand = cards == nullptr ? nullptr : cards->hand.Get();
    if (hand == nullptr) {
        return units;
    }
    for (engine::GameObject* card : hand->Cards()) {
        if (auto* unit = card == nullptr ? nullptr : card->GetComponent<TileUnit>()) {
            units.push_back(unit);
        }
    }
    return units;
}

std::vector<TerrainTile*> BotManager::PlayableTiles() const
{
    return _terrainManager ? _terrainManager->PlayableTile() : std::vector<TerrainTile*>{};
}

int BotManager::Distance(const TerrainTile* a, const TerrainTile* b)
{
    const engine::Vector2 pa = a->GetGameObject().Position();
    const engine::Vector2 pb = b->GetGameObject().Position();
    const double dx = static_cast<double>(pa.x) - static_cast<double>(pb.x);
    const double dy = static_cast<double>(pa.y) - static_cast<double>(pb.y);
    // Halves go to the even neighbour, as the score tables expect.
    return static_cast<int>(std::nearbyint(std::sqrt(dx * dx + dy * dy)));
}

bool BotManager::IsSuicideSpot(const TerrainTile* tile, int direction) const
{
    return _suicideSpotsThisTurn.contains({tile, ((direction % 6) + 6) % 6});
}

void BotManager::MarkUnitLostAt(TerrainTile& tile, int direction)
{
    ++_botUnitsLostThisTurn;
    _suicideSpotsThisTurn.insert({&tile, ((direction % 6) + 6) % 6});
}

// --- the driver

BotDifficultyTier BotManager::GetBotDifficultyTier() const
{
    if (_difficultyTier) {
        return *_difficultyTier;
    }
    const auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return BotDifficultyTier::Easy;
    }
    if (!data->StoryMode) {
        return BotDifficultyTier::Hard;
    }
    if (data->CurrentDifficulty <= 0) {
        return BotDifficultyTier::Easy;
    }
    return data->CurrentDifficulty >= 4 ? BotDifficultyTier::Hard : BotDifficultyTier::Medium;
}

void BotManager::StartBotTurn()
{
    ++_turnsStarted;
    _timeOutLoop = 0;
    _endTurnRetryCount = 0;
    _hasLoggedBlockedEndTurn = false;
    CancelPendingEndTurnRetry();
    _unitsPlayedThisTurn.clear();
    _suicideSpotsThisTurn.clear();
    _playerHQAttacksThisTurn = 0;
    _botUnitsLostThisTurn = 0;
    _anyUnitAttackOptionThisTurn = false;
    _pendingDeployUnit.Reset();
    _pendingDeployTerrain.Reset();
    _pendingDeployDirection = 0;
    if (auto* manager = Manager()) {
        manager->NormalizeBotTurnInteractionState(_botFaction);
    }
    ResetUnitCooldowns();
    Planing();
}

void BotManager::ResetUnitCooldowns()
{
    const TerrainManager* board = _terrainManager.Get();
    if (board == nullptr) {
        return;
    }
    for (TileUnit* unit : board->CheckFactionHaveUnit(_botFaction)) {
        unit->BotUnplayable = false;
        if (!unit->IsBuilding) {
            unit->BotRetreatCD = false;
        }
    }
    for (TileUnit* unit : board->CheckOpponentHaveUnit(_botFaction)) {
        unit->BotUnreachable = false;
    }
}

void BotManager::Planing()
{
    auto* manager = Manager();
    auto* board = _terrainManager.Get();
    // A battle that has ended stops the bot before anything else.
    if (manager == nullptr || board == nullptr || manager->IsEndGame) {
        return;
    }
    if (_timeOutLoop > PLANING_IDLE_TIMEOUT) {
        TryEndTurn();
        return;
    }
    if (CommandPoints() <= 0) {
        TryEndTurn();
        return;
    }
    board->UpdatePlayableTerrainForFaction(static_cast<int>(_botFaction), false);
    if (HandCount() == 0 && CanDraw()) {
        DecideToDraw();
        return;
    }
    const int cp = CommandPoints();
    _playableUnit.clear();
    for (TileUnit* unit : HandUnits()) {
        if (unit->DeployCost() <= cp && !unit->BotUnplayable && unit->RetreatAble()) {
            _playableUnit.push_back(unit);
        }
    }
    _retreatAbleUnit.clear();
    for (TileUnit* unit : board->CheckFactionHaveUnit(_botFaction)) {
        if (!unit->IsBuilding && unit->DeployCost() <= cp && unit->RetreatAble()) {
            _retreatAbleUnit.push_back(unit);
        }
    }
    std::stable_sort(_retreatAbleUnit.begin(), _retreatAbleUnit.end(), [](const TileUnit* a, const TileUnit* b) {
        return a->CurrentTerrain()->CurrentTerrainPoint > b->CurrentTerrain()->CurrentTerrainPoint;
    });
    if (!board->PlayableTile().empty() || !_retreatAbleUnit.empty()) {
        if (HandCount() == 0 && !DeckOrDiscardHasCard() && board->GetAllAlly(_botFaction).empty()) {
            manager->AnnihilationCheck = true;
            manager->BattleEnd(0);
            return;
        }
        if (!_playableUnit.empty() || (!_retreatAbleUnit.empty() && HasAnyUsefulRecommand())) {
            PriorityAction_DeployCombat();
            return;
        }
        if (_retreatAbleUnit.empty() && HandCount() <= MAX_HAND_SIZE - 1 && CommandPoints() > 0 &&
            DeckOrDiscardHasCard()) {
            DecideToDraw();
            return;
        }
    }
    TryEndTurn();
}

bool BotManager::CanDraw() const
{
    return CommandPoints() > 0 && HandCount() < MAX_HAND_SIZE && DeckOrDiscardHasCard();
}

void BotManager::DecideToDraw()
{
    if (auto* manager = Manager()) {
        manager->DrawCard(0);
    }
    // A draw the hand refuses still costs its point.
    SpendCommandPoint();
    DelayPlaning();
}

void BotManager::DelayPlaning()
{
    _delayPlaningRoutine = StartSequence(DelayPlaningSequence());
}

engine::Sequence BotManager::DelayPlaningSequence()
{
    co_await engine::WaitSeconds(ACTION_DELAY, engine::Clock::Scaled);
    Planing();
}

void BotManager::IdlePass()
{
    ++_timeOutLoop;
    DelayPlaning();
}

void BotManager::PriorityAction_DeployCombat()
{
    _anyUnitAttackOptionThisTurn = HasAnyUnitAttackOption();
    CalculateDeployDecisionAll();
    DeployDecision h;
    DeployDecision r;
    const bool hasH = TryGetPreferredHandDecision(h);
    const bool hasR = TryGetPreferredRecommandDecision(r);
    if (hasH && hasR) {
        if (PrefersRecommand(h, r)) {
            RecommandAndDeployUnit(r);
        } else {
            StartHandDeploy(h);
        }
        return;
    }
    if (hasH) {
        StartHandDeploy(h);
        return;
    }
    if (hasR) {
        RecommandAndDeployUnit(r);
        return;
    }
    if (!_deployDecisions.empty()) {
        if (!_retreatAndDeployDecisions.empty() && !_retreatAbleUnit.empty()) {
            RecommandAndDeployUnit(PickBestDecision(_retreatAndDeployDecisions));
        } else {
            StartHandDeploy(PickBestDecision(_deployDecisions));
        }
    } else if (!_retreatAndDeployDecisions.empty()) {
        if (HandCount() == 0 && CanDraw()) {
            DecideToDraw();
        } else if (!_retreatAbleUnit.empty()) {
            RecommandAndDeployUnit(PickBestDecision(_retreatAndDeployDecisions));
        } else {
            IdlePass();
        }
    } else if (!_retreatAbleUnit.empty()) {
        RandomRecommand();
    } else {
        IdlePass();
    }
}

bool BotManager::PrefersRecommand(const DeployDecision& h, const DeployDecision& r) const
{
    const int ph = GetDecisionAttackPriority(h.Unit.Get(), h.Terrain.Get(), h.Direction);
    const int pr = GetDecisionAttackPriority(r.Unit.Get(), r.Terrain.Get(), r.Direction);
    if (ph != pr) {
        return pr > ph;
    }
    auto adjusted = [](const DeployDecision& d) {
        return d.Point - COST_EFFICIENCY_WEIGHT * (d.Unit ? d.Unit->DeployCost() : 0);
    };
    return adjusted(r) >= adjusted(h) - HAND_DEPLOY_BONUS;
}

void BotManager::RandomRecommand()
{
    DeployDecision preferred;
    if (TryGetPreferredRecommandDecision(preferred)) {
        RecommandAndDeployUnit(preferred);
        return;
    }
    if (_retreatAbleUnit.empty()) {
        if (DeckOrDiscardHasCard()) {
            DecideToDraw();
        } else {
            IdlePass();
        }
        return;
    }
    const int cp = CommandPoints();
    std::vector<TileUnit*> weighted;
    for (TileUnit* unit : std::vector<TileUnit*>(_retreatAbleUnit)) {
        if (unit->DeployCost() > cp) {
            continue;
        }
        for (SideType side : unit->Data().Side) {
            if (side == SideType::Range || side == SideType::PierceRange || side == SideType::Attack ||
                side == SideType::PierceAttack) {
                weighted.push_back(unit);
            }
        }
    }
    if (weighted.empty()) {
        if (CanDraw()) {
            DecideToDraw();
        } else {
            IdlePass();
        }
        return;
    }
    TileUnit* unit = weighted[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(weighted.size())))];
    const std::vector<TerrainTile*> tiles = GetPlayableAfterUnitRecommand(unit);
    TerrainTile* tile = tiles.empty()
                            ? unit->CurrentTerrain()
                            : tiles[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(tiles.size())))];
    if (tile == nullptr) {
        IdlePass();
        return;
    }
    DeployDecision decision;
    decision.Unit.Reset(unit);
    decision.Terrain.Reset(tile);
    decision.Direction = DeployDecision::NO_DIRECTION;
    RecommandAndDeployUnit(decision);
}

// --- ending the turn

bool BotManager::IsEndTurnTemporarilyBlocked() const
{
    const auto* manager = Manager();
    if (manager == nullptr) {
        return false;
    }
    return manager->Phase != Phase::Playing || manager->Combating || manager->IsSummoning ||
           manager->PhaseBannerShown || manager->CurrentCommandUnit || manager->IsDraggingItem;
}

void BotManager::TryEndTurn()
{
    auto* manager = Manager();
    if (manager == nullptr) {
        return;
    }
    manager->NormalizeBotTurnInteractionState(_botFaction);
    if (IsEndTurnTemporarilyBlocked()) {
        QueueEndTurnRetry();
        return;
    }
    CancelPendingEndTurnRetry();
    _endTurnRetryCount = 0;
    _hasLoggedBlockedEndTurn = false;
    manager->BotCombat();
}

void BotManager::QueueEndTurnRetry()
{
    if (!_pendingEndTurnRetryRoutine.IsRunning()) {
        _pendingEndTurnRetryRoutine = StartSequence(DelayEndTurnRetry());
    }
}

void BotManager::CancelPendingEndTurnRetry()
{
    StopSequence(_pendingEndTurnRetryRoutine);
}

engine::Sequence BotManager::DelayEndTurnRetry()
{
    co_await engine::WaitSeconds(END_TURN_RETRY_DELAY, engine::Clock::Scaled);
    _pendingEndTurnRetryRoutine = {};
    ++_endTurnRetryCount;
    if (!_hasLoggedBlockedEndTurn && _endTurnRetryCount >= MAX_END_TURN_RETRY_LOG_THRESHOLD) {
        LogBlockedEndTurn();
    }
    Planing();
}

void BotManager::LogBlockedEndTurn()
{
    const auto* manager = Manager();
    if (manager == nullptr) {
        return;
    }
    const TileUnit* commanded = manager->CurrentCommandUnit.Get();
    engine::Log::Warning(std::string("[Bot] End turn is still blocked for ") + FactionName(_botFaction) + ". " +
                         "Phase=" + PhaseName(manager->Phase) + ", " + "Combating=" + Flag(manager->Combating) +
                         ", " + "IsSummoning=" + Flag(manager->IsSummoning) + ", " +
                         "PhaseDisplayActive=" + Flag(manager->PhaseBannerShown) + ", " +
                         "CurrentCommandUnit=" + (commanded == nullptr ? "" : commanded->DisplayName()) + ", " +
                         "IsDraggingItem=" + Flag(manager->IsDraggingItem));
    _hasLoggedBlockedEndTurn = true;
}

} // namespace Vesk::Gameplay
