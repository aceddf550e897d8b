// Knockback: the occupant of a tile is pushed one tile in a direction, or takes the
// knockback damage when it cannot move (the board's edge, an occupied tile, a
// location); a deep pit swallows it. Each push runs as its own sequence on the tile.

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

namespace Vesk::Gameplay {

namespace {

// Two of these steps make 0.15 s, the length of a normal push, when another unit blocks the way;
// with no blocker only one step is waited.
constexpr float BLOCKED_PUSH_STEP = 0.075f;

} // namespace

TerrainTile* TerrainTile::RangeNeighbour(int direction) const
{
    if (direction < 0 || direction >= static_cast<int>(_connectedRangeTerrains.size())) {
        return nullptr;
    }
    return _connectedRangeTerrains[static_cast<std::size_t>(direction)].Get();
}

void TerrainTile::KnockBack(int direction, int knockBackDamage, std::function<void()> onEnd)
{
    // The callback is moved into a by-value parameter, so the coroutine owns it across its waits.
    StartSequence(KnockBackSequence(direction, knockBackDamage, std::move(onEnd)));
}

void TerrainTile::ApplyKnockbackDamage(TileUnit* target, int baseDmg, UnitType attackerFaction,
                                       bool deferUpdate)
{
    if (target == nullptr) {
        return;
    }
    engine::Ref<TileUnit> keep(target);
    // With deferUpdate the token change is not asked to update, and the caller must call
    // UpdateUnitParameter itself, as each sequence below does after its damage.
    target->ModifyDamageToken(baseDmg, !deferUpdate);
    const auto* manager = target->GameManager();
    // The sequences pass the pushed unit's own faction here, so the sin looked up is the one held
    // by the side opposing that unit. A base damage of 1 and a sin parameter of 2 arrive as two
    // separate changes, 1 and then 2.
    const UnitType opposite = ViraDuravoGameManager::GetOppositeFaction(attackerFaction);
    if (keep && manager != nullptr && manager->HaveSin(opposite, SinAbility::PunishingBlow) >= 1) {
        target->ModifyDamageToken(manager->SinParam(opposite, SinAbility::PunishingBlow), !deferUpdate);
    }
}

engine::Sequence TerrainTile::HitBorder(int knockBackDamage)
{
    engine::Ref<TileUnit> unit(_unit.Get());
    if (!unit) {
        co_return;
    }
    // Raised before the wait so that others can see a push in progress; it must be lowered again
    // on each path where the unit still exists.
    unit->IsKnockBacking = true;
    co_await engine::WaitSeconds(KNOCKBACK_MOVE_SECONDS, engine::Clock::Scaled);
    // The unit can be gone after any wait, so it is fetched from the Ref again each time.
    if (TileUnit* pushed = unit.Get()) {
        ApplyKnockbackDamage(pushed, knockBackDamage, pushed->UnitFaction(), true);
        pushed->IsKnockBacking = false;
    }
    co_await engine::EndOfFrame();
    if (TileUnit* pushed = unit.Get()) {
        pushed->UpdateUnitParameter(true);
    }
}

engine::Sequence TerrainTile::KnockBackSequence(int direction, int knockBackDamage,
                                                std::function<void()> onEnd)
{
    // Ends a push that got as far as a neighbour lookup. The playable tiles are refreshed before
    // the callback, so the callback already sees the new board. The early exits call onEnd
    // directly, as no tile has changed occupant there.
    const auto finish = [this, &onEnd] {
        if (auto* board = _terrainManager.Get()) {
            if (const auto* manager = _viraDuravoGameManager.Get()) {
                board->UpdatePlayableTerrainForFaction(manager->CurrentPlayerTurnIndex() + 1, true);
            }
        }
        if (onEnd) {
            onEnd();
        }
    };
    // With six neighbours, directions 0 to 5 pass this test, while -1 and 6 count as a push
    // against the border.
    if (direction < 0 || direction >= static_cast<int>(_connectedTerrains.size())) {
        co_await HitBorder(knockBackDamage);
        if (onEnd) {
            onEnd();
        }
        co_return;
    }
    engine::Ref<TerrainTile> target(_connectedTerrains[static_cast<std::size_t>(direction)].Get());
    engine::Ref<TileUnit> unit(_unit.Get());
    // Nothing to show for a push whose unit has already gone.
    if (!unit) {
        // The callback runs even though nothing was pushed, so a caller counting finished pushes
        // is not left short.
        if (onEnd) {
            onEnd();
        }
        co_return;
    }
    unit->ShowEffect(UnitEffect::KnockbackOrRetreat, true);
    unit->IsKnockBacking = true;
    // Copied now because the blocked branch still needs it after its wait, when the unit may be
    // gone.
    const UnitType faction = unit->UnitFaction();
    TerrainTile* next = target.Get();
    // A valid direction with an empty entry is the board's edge: the unit stays and takes the
    // damage.
    if (next == nullptr) {
        co_await engine::WaitSeconds(KNOCKBACK_MOVE_SECONDS, engine::Clock::Scaled);
        if (TileUnit* pushed = unit.Get()) {
            ApplyKnockbackDamage(pushed, knockBackDamage, faction, true);
            pushed->IsKnockBacking = false;
            pushed->UpdateUnitParameter(true);
        }
    } else if (next->Unit() == nullptr && !next->IsLocation() && !next->Commanding) {
        // The occupant changes tiles before the movement starts, so during the 0.15 s no other
        // push can find the target tile vacant.
        TileUnit& pushed = *unit.Get();
        SetUnit(nullptr);
        // SetUnit(nullptr) alone would leave the old tile with the unit's faction.
        ClearVacantUnitIndicator(true);
        next->SetUnit(&pushed);
        pushed.SetCurrentTerrain(next);
        pushed.GetGameObject().SetParent(&next->GetGameObject(), true);
        next->CurrentFaction = faction;
        next->SetIndicatorFaction(static_cast<int>(faction));
        // Must follow next->SetUnit, since domination is refused on a vacant tile.
        next->SetIndicatorState(DominatedIndicator, true, 0.0f);
        engine::Engine::Current().Tweens().Move(pushed.GetGameObject(), next->DeployPoint(),
                                                KNOCKBACK_MOVE_SECONDS);
        co_await engine::WaitSeconds(KNOCKBACK_MOVE_SECONDS, engine::Clock::Scaled);
        if (TileUnit* moved = unit.Get()) {
            // Waits for the arrival because the bonus depends on the new tile. It can kill the
            // unit, which is why IsDeath is tested below.
            moved->CalculateTerrainBonus(false);
            moved->IsKnockBacking = false;
            moved->UpdateUnitParameter(true);
            if (TerrainTile* landed = target.Get(); landed != nullptr && moved->IsDeath()) {
                landed->SetIndicatorState(DominatedIndicator, false, 0.0f);
                // The faction is cleared only while the tile is vacant, so an occupant's claim is
                // kept.
                if (landed->Unit() == nullptr) {
                    landed->ClearVacantUnitIndicator(true);
                }
            }
        }
    } else if (next->Unit() == nullptr && next->Data().Type == TerrainType::DeepPit) {
        // The pit never gets the unit as its occupant, so it stays vacant and can swallow the next
        // one too.
        TileUnit& pushed = *unit.Get();
        if (auto* manager = _viraDuravoGameManager.Get()) {
            if (const auto* board = _terrainManager.Get()) {
                if (const TerrainData* pit = board->DefinitionOf(TerrainType::DeepPit)) {
                    manager->NotifyAbility(faction, "Gameplay/Terrain/" + pit->ImagePortraitPath, pit->Desc,
                                           false);
                }
            }
        }
        SetUnit(nullptr);
        ClearVacantUnitIndicator(true);
        pushed.SetCurrentTerrain(next);
        engine::Engine::Current().Tweens().Move(pushed.GetGameObject(), next->DeployPoint(),
                                                KNOCKBACK_MOVE_SECONDS);
        co_await engine::WaitSeconds(KNOCKBACK_MOVE_SECONDS, engine::Clock::Scaled);
        if (TileUnit* fallen = unit.Get()) {
            fallen->IsKnockBacking = false;
            fallen->Destroy();
        }
    } else {
        // A unit standing on a location is not counted as a blocker and takes no damage. For a
        // plain occupied tile and a damage of 1, the pushed unit and the blocker each take 1.
        engine::Ref<TileUnit> blocker(next->IsLocation() ? nullptr : next->Unit());
        co_await engine::WaitSeconds(BLOCKED_PUSH_STEP, engine::Clock::Scaled);
        // The unit may be gone by now; ApplyKnockbackDamage returns on null.
        ApplyKnockbackDamage(unit.Get(), knockBackDamage, faction, true);
        if (TileUnit* other = blocker.Get()) {
            ApplyKnockbackDamage(other, knockBackDamage, faction, true);
            co_await engine::WaitSeconds(BLOCKED_PUSH_STEP, engine::Clock::Scaled);
            if (TileUnit* still = blocker.Get()) {
                still->UpdateUnitParameter(true);
            }
        }
        if (TileUnit* pushed = unit.Get()) {
            pushed->IsKnockBacking = false;
            pushed->UpdateUnitParameter(true);
        }
    }
    finish();
}

} // namespace Vesk::Gameplay
