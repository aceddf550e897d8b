// A tile's work over the battle's turns and times of day, done for its occupant: the
// headquarters' push, the Red headquarters' growth with the threat level, start-of-turn
// abilities (time change, adjacent summons, a charm, a devour) and the day and night
// ally effects. Each tile is one handler of the start-of-turn barrier and reports once
// every step it started has finished.

#include "engine/core/Random.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

#include <algorithm>

namespace Vesk::Gameplay {

namespace {

constexpr int SUMMON_CODE_GOBLIN = -2;
constexpr int SUMMON_CODE_DUPLICATE = -4;
constexpr int SUMMON_DELAY_EXTRA = 2;

bool IsLivingOnTile(const TileUnit* unit)
{
    return unit != nullptr && !unit->IsDeath() && unit->CurrentTerrain() != nullptr;
}

} // namespace

void TerrainTile::OnEnable()
{
    JoinManagerEvents();
}

void TerrainTile::OnDisable()
{
    _managerSubscriptions.clear();
    if (auto* manager = _viraDuravoGameManager.Get()) {
        manager->UnregisMaxHandleStartOfTurnCount(this);
    }
}

void TerrainTile::JoinManagerEvents()
{
    _managerSubscriptions.clear();
    auto* manager = _viraDuravoGameManager.Get();
    if (manager == nullptr) {
        return;
    }
    manager->RegisMaxHandleStartOfTurnCount(this);
    auto join = [this](engine::Event<>& event, void (TerrainTile::*handler)()) {
        _managerSubscriptions.push_back(event.Subscribe([this, handler] { (this->*handler)(); }));
    };
    join(manager->StartOfTurn, &TerrainTile::HandleStartOfTurn);
    join(manager->EndStartOfTurn, &TerrainTile::HandleEndStartOfTurn);
    for (auto* day : {&manager->OnMorning, &manager->OnMidDay, &manager->OnNoon}) {
        join(*day, &TerrainTile::HandleDay);
    }
    for (auto* night : {&manager->OnNight, &manager->OnMidNight, &manager->OnLateNight}) {
        join(*night, &TerrainTile::HandleNight);
    }
}

void TerrainTile::HandleStartOfTurn()
{
    _pendingDelayedGluttonyDevour = false;
    // Started steps count in _currentHandleStartOfTurnCount, finished ones in _maxHandleStartOfTurnCount.
    _currentHandleStartOfTurnCount = 0;
    _maxHandleStartOfTurnCount = 0;
    _startOfTurnReported = false;
    _startingSteps = true;
    const auto* manager = _viraDuravoGameManager.Get();
    TileUnit* unit = _unit.Get();
    if (manager != nullptr && unit != nullptr) {
        const bool ownTurn = static_cast<int>(unit->UnitFaction()) == manager->CurrentPlayerTurnIndex() + 1;
        if (unit->IsBuilding && ownTurn) {
            PushAdjacentEnemies(*unit);
        }
        if (unit->GetCurrentEffectData().Type == EffectType::StartOfPlayerTurn) {
            if (ownTurn) {
                ApplyStartOfTurnAbility(*unit);
            }
        } else if (unit->IsBuilding && unit->UnitFaction() == UnitType::Red &&
                   manager->CurrentPlayerTurnIndex() == 1) {
            StrengthenRedHeadquarters(*unit);
        }
    }
    _startingSteps = false;
    ReportWhenStepsDone();
}

void TerrainTile::OnHandleStartOfTurnEnd()
{
    ++_maxHandleStartOfTurnCount;
    ReportWhenStepsDone();
}

void TerrainTile::ReportWhenStepsDone()
{
    // A step may finish before the tile has started all of its steps; the report waits for both.
    if (_startingSteps || _startOfTurnReported ||
        _maxHandleStartOfTurnCount < _currentHandleStartOfTurnCount) {
        return;
    }
    _startOfTurnReported = true;
    if (auto* manager = _viraDuravoGameManager.Get()) {
        manager->OnHandleStartOfTurnEnd(this);
    }
}

void TerrainTile::PushAdjacentEnemies(TileUnit& building)
{
    bool pushed = false;
    for (int direction = 0; direction < static_cast<int>(_connectedTerrains.size()); ++direction) {
        TerrainTile* neighbour = Neighbour(direction);
        const TileUnit* enemy = neighbour == nullptr ? nullptr : neighbour->Unit();
        if (enemy == nullptr || enemy->UnitFaction() == building.UnitFaction()) {
            continue;
        }
        StartStep();
        pushed = true;
        neighbour->KnockBack(direction, HQ_PUSH_DAMAGE, [self = engine::Ref<TerrainTile>(this)] {
            if (TerrainTile* tile = self.Get()) {
                tile->OnHandleStartOfTurnEnd();
            }
        });
    }
    if (pushed) {
        if (auto* manager = _viraDuravoGameManager.Get()) {
            manager->NotifyAbility(building.UnitFaction(), building.Data().PortraitPath,
                                   building.Data().Description, false);
        }
        building.ShowEffect(UnitEffect::BackDoorProtection, true);
    }
}

void TerrainTile::StrengthenRedHeadquarters(TileUnit& building)
{
    const auto* board = _terrainManager.Get();
    const int threat = board == nullptr ? 0 : board->StoryThreatLevel;
    if (threat >= HQ_DEFEND_THREAT_LEVEL) {
        std::vector<int> open;
        const auto& sides = building.SideTypes();
        for (int i = 0; i < static_cast<int>(sides.size()); ++i) {
            if (sides[static_cast<std::size_t>(i)] == SideType::None) {
                open.push_back(i);
            }
        }
        if (!open.empty()) {
            const int pick = engine::Random::Range(0, static_cast<int>(open.size()));
            building.SetSideType(open[static_cast<std::size_t>(pick)], SideType::Defend);
        }
    }
    auto* manager = _viraDuravoGameManager.Get();
    engine::ObservableInt* life = manager == nullptr ? nullptr : manager->PlayerLPAt(1);
    if (threat >= HQ_LIFE_THREAT_LEVEL && life != nullptr) {
        life->SetValue(life->Value() + 1);
        building.UpdateUnitParameter(false);
    }
}

void TerrainTile::ApplyStartOfTurnAbility(TileUnit& unit)
{
    auto* manager = _viraDuravoGameManager.Get();
    engine::Ref<TileUnit> occupant(&unit);
    const EffectData fx = unit.GetCurrentEffectData();
    unit.NotifyAbilityActivated();
    if (fx.Result == EffectResult::SetDay) {
        manager->InstantChangeTime(GameTime::Midday);
    } else if (fx.Result == EffectResult::SetNight) {
        manager->InstantChangeTime(GameTime::Midnight);
    }
    // The time's event may have changed the board; the occupant is read again.
    if (!occupant || _unit.Get() != occupant.Get()) {
        return;
    }
    const auto stepDone = [self = engine::Ref<TerrainTile>(this)] {
        if (TerrainTile* tile = self.Get()) {
            tile->OnHandleStartOfTurnEnd();
        }
    };
    const bool toHand = fx.Result == EffectResult::SummonOnHand &&
                        (fx.TargetType == EffectTargetType::Player || fx.TargetType == EffectTargetType::Opponent);
    if (toHand && manager != nullptr) {
        const UnitType faction = fx.TargetType == EffectTargetType::Player
                                     ? unit.UnitFaction()
                                     : ViraDuravoGameManager::GetOppositeFaction(unit.UnitFaction());
        const bool blessed = unit.IsBlessed();
        for (int i = 0; i < fx.Value; ++i) {
            // A full hand skips the card, and it is not a step to wait for.
            if (!manager->IsHandFull(faction)) {
                StartStep();
                manager->SummonOnHand(faction, fx.SpecialEffectCondition, blessed, stepDone);
            }
        }
    } else if (fx.TargetType == EffectTargetType::RandomAdjacentTile && fx.Result == EffectResult::SummonOnField) {
        StartStep();
        StartSequence(ResolveStartTurnAdjacentSummon(stepDone));
    } else if (fx.TargetType == EffectTargetType::Enemies && fx.Result == EffectResult::Charm) {
        const UnitType faction = unit.UnitFaction();
        if (auto* board = _terrainManager.Get()) {
            if (TileUnit* target = board->GetRandomDebuffUnitWithoutCharm(
                    ViraDuravoGameManager::GetOppositeFaction(faction))) {
                target->Charmed(faction, false);
            }
        }
    } else if (fx.TargetType == EffectTargetType::AllAdjacent && fx.Result == EffectResult::Devour) {
        _pendingDelayedGluttonyDevour = true;
    }
}

bool TerrainTile::AreAdjacentTilesReadyForStartTurnSummon() const
{
    const TileUnit* occupant = _unit.Get();
    if (!IsLivingOnTile(occupant)) {
        return true;
    }
    const auto adjacent = GetAllAdjacentUnit();
    return std::none_of(adjacent.begin(), adjacent.end(),
                        [](const TileUnit* unit) { return unit->IsKnockBacking; });
}

engine::Sequence TerrainTile::ResolveStartTurnAdjacentSummon(std::function<void()> onEnd)
{
    if (!IsLivingOnTile(_unit.Get())) {
        onEnd();
        co_return;
    }
    co_await engine::WaitUntil([this] { return AreAdjacentTilesReadyForStartTurnSummon(); },
                               "the adjacent knockbacks to end");
    co_await engine::NextFrame();
    TileUnit* occupant = _unit.Get();
    auto* manager = _viraDuravoGameManager.Get();
    if (!IsLivingOnTile(occupant) || manager == nullptr) {
        onEnd();
        co_return;
    }
    const EffectData fx = occupant->GetCurrentEffectData();
    const bool duplicate = fx.SpecialEffectCondition == SpecialEffectCondition::DuplicateViaSilence;
    int summoned = 0;
    for (int k = 0; k < fx.Value; ++k) {
        std::vector<TerrainTile*> candidates;
        for (TerrainTile* tile : ConnectedTerrains()) {
            if (tile->IsFreePlain() && !tile->Summoning) {
                candidates.push_back(tile);
            }
        }
        if (candidates.empty()) {
            break;
        }
        TerrainTile* target = candidates[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(candidates.size())))];
        // Marked before the summon, so the next pick skips it while the summoned unit is on its way.
        target->Summoning = true;
        SummonRequest summon;
        summon.Unit = duplicate ? occupant : nullptr;
        summon.Faction = occupant->UnitFaction();
        summon.Code = duplicate ? SUMMON_CODE_DUPLICATE : SUMMON_CODE_GOBLIN;
        summon.Tile = target;
        summon.SummonerIsBlessing = occupant->IsBlessed();
        summon.Condition = fx.SpecialEffectCondition;
        manager->Summon(summon, nullptr);
        ++summoned;
    }
    if (summoned > 0) {
        manager->StartDelaySummon(summoned + SUMMON_DELAY_EXTRA, std::move(onEnd));
    } else {
        onEnd();
    }
}

void TerrainTile::HandleEndStartOfTurn()
{
    if (!_pendingDelayedGluttonyDevour) {
        return;
    }
    _pendingDelayedGluttonyDevour = false;
    StartSequence(ExecuteGluttonyDevourAfterSummon());
}

engine::Sequence TerrainTile::ExecuteGluttonyDevourAfterSummon()
{
    co_await engine::WaitUntil(
        [this] {
            const auto* manager = _viraDuravoGameManager.Get();
            return manager == nullptr || !manager->IsSummonSequenceActive();
        },
        "the summons to end");
    co_await engine::NextFrame();
    ExecuteGluttonyDevour();
}

void TerrainTile::ExecuteGluttonyDevour()
{
    TileUnit* devourer = _unit.Get();
    if (devourer == nullptr || devourer->IsDeath() || devourer->IsBuilding) {
        return;
    }
    const EffectData fx = devourer->GetCurrentEffectData();
    if (fx.TargetType != EffectTargetType::AllAdjacent || fx.Result != EffectResult::Devour) {
        return;
    }
    engine::Ref<TileUnit> self(devourer);
    const int power = devourer->TotalPower();
    std::vector<engine::Ref<TileUnit>> prey;
    for (TileUnit* unit : GetAllAdjacentUnit()) {
        if (!unit->IsBuilding && unit->TotalPower() < power) {
            prey.emplace_back(unit);
        }
    }
    int sum = 0;
    for (const auto& ref : prey) {
        TileUnit* unit = ref.Get();
        if (unit == nullptr) {
            continue;
        }
        sum += unit->TotalHP();
        unit->ModifyDamageToken(DEVOUR_DAMAGE, true);
        if (TileUnit* still = ref.Get(); still != nullptr && !still->IsDeath() && still->TotalHP() <= 0) {
            still->UpdateUnitParameter(true);
        }
    }
    if (!self) {
        return;
    }
    devourer->SetPermanentAbiBonusHP(devourer->PermanentAbiBonusHP() + sum);
    if (sum > 0) {
        if (auto* manager = _viraDuravoGameManager.Get()) {
            manager->ActiveEnvyAbility(sum, 0);
        }
        devourer->UpdateUnitParameter(true);
    }
}

void TerrainTile::HandleDay()
{
    TileUnit* unit = _unit.Get();
    if (unit != nullptr &&
        unit->GetCurrentEffectData().SpecialEffectCondition == SpecialEffectCondition::AtDay) {
        ApplyTimedAllyEffect();
    }
}

void TerrainTile::HandleNight()
{
    TileUnit* unit = _unit.Get();
    if (unit != nullptr &&
        unit->GetCurrentEffectData().SpecialEffectCondition == SpecialEffectCondition::AtNight) {
        ApplyTimedAllyEffect();
    }
}

void TerrainTile::ApplyTimedAllyEffect()
{
    TileUnit* occupant = _unit.Get();
    auto* board = _terrainManager.Get();
    auto* manager = _viraDuravoGameManager.Get();
    if (occupant == nullptr || board == nullptr || manager == nullptr) {
        return;
    }
    const EffectData fx = occupant->GetCurrentEffectData();
    if (fx.TargetType != EffectTargetType::Allies) {
        return;
    }
    if (fx.Result == EffectResult::Heal) {
        std::vector<engine::Ref<TileUnit>> allies;
        for (TileUnit* ally : board->GetAllAlly(CurrentFaction)) {
            if (!ally->IsBuilding && IsLivingOnTile(ally)) {
                allies.emplace_back(ally);
            }
        }
        for (const auto& ally : allies) {
            if (TileUnit* unit = ally.Get()) {
                unit->ModifyDamageToken(-fx.Value, true);
            }
        }
    } else if (fx.Result == EffectResult::CurrentCP &&
               (CurrentFaction == UnitType::Blue || CurrentFaction == UnitType::Red)) {
        if (auto* points = manager->CurrentPlayerCommandPointAt(static_cast<int>(CurrentFaction) - 1)) {
            points->SetValue(points->Value() + fx.Value);
        }
        board->UpdatePlayableTerrainForFaction(static_cast<int>(CurrentFaction), true);
    }
}

} // namespace Vesk::Gameplay
