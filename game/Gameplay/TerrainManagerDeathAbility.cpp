// What a kill in combat adds to the death itself: the killer's blood bath, the sins
// that act on a kill, the dying unit's charm of an adjacent killer and the skeletons
// left on its tile. Each unit's kill is handled at most once per resolution.

#include "game/Game/GameData.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

#include <algorithm>

namespace Vesk::Gameplay {

namespace {

// Settles what a death sets off once two units have fought. Both units pass through the same gate
// as possible victims: it confirms the death, records the unit's ID for this combat and then runs
// the effects. These come in a fixed order: the sins, the dying unit's charm, and last the
// killer's blood bath, which may queue a skeleton for after combat. Calls along the way can take a
// unit off the board, so handles to both are tested again between the stages.
constexpr int PERCENT = 100;

bool Roll(int chance)
{
    return Core::GameData::ReturnSuccessChance(chance);
}

} // namespace

// All three fields must match. The target alone is shared with the instant kill, which the blood
// bath tests first.
bool TerrainManager::IsDeathboneArchonSummon(const EffectData& effectData)
{
    return effectData.TargetType == EffectTargetType::AttackedEnemy &&
           effectData.Result == EffectResult::SummonOnField &&
           effectData.SpecialEffectCondition == SpecialEffectCondition::Summon_Skeleton1;
}

bool TerrainManager::IsAttackedEnemyTarget(const EffectData& effectData)
{
    return effectData.TargetType == EffectTargetType::AttackedEnemy;
}

bool TerrainManager::IsInstantKillResult(const EffectData& effectData)
{
    return effectData.Result == EffectResult::InstantKill;
}

bool TerrainManager::IsAttackerTarget(const EffectData& effectData)
{
    return effectData.TargetType == EffectTargetType::Attacker;
}

void TerrainManager::ResolveDeathAbilities(TileUnit* attackerUnit, TileUnit* defenderUnit)
{
    // Handles rather than raw pointers, because the first resolution may remove either unit. A
    // lost one then reads as null, which the second call turns away. If both died, each is treated
    // in turn as the other's killer.
    engine::Ref<TileUnit> attacker(attackerUnit);
    engine::Ref<TileUnit> defender(defenderUnit);
    ResolveDeathAbilityIfNeeded(attacker.Get(), defender.Get());
    ResolveDeathAbilityIfNeeded(defender.Get(), attacker.Get());
}

// The gate before HandleDeathAbility, also used for units felled by cleave. A null unit on either
// side means nothing happens.
void TerrainManager::ResolveDeathAbilityIfNeeded(TileUnit* dyingUnit, TileUnit* killerUnit)
{
    if (dyingUnit == nullptr || killerUnit == nullptr) {
        return;
    }
    engine::Ref<TileUnit> dying(dyingUnit);
    engine::Ref<TileUnit> killer(killerUnit);
    if (!dyingUnit->IsDeath()) {
        // A unit at 0 HP or less may not be marked dead yet, so its parameters are refreshed and
        // the question is asked again. A unit that still lives leaves without being recorded, so a
        // later blow in the same combat can still resolve its death.
        if (dyingUnit->TotalHP() <= 0) {
            dyingUnit->UpdateUnitParameter(true);
        }
        if (!dying || !dying.Get()->IsDeath()) {
            return;
        }
    }
    // The refresh above may also have cost the killer, and its reference is used below.
    if (!killer) {
        return;
    }
    // The insert succeeds only for an ID not yet in the set. Recording comes before handling, so
    // an effect that leads back to this unit finds it already resolved.
    if (_resolvedDeathAbilitiesThisCombat.insert(dyingUnit->GetInstanceID()).second) {
        HandleDeathAbility(*dyingUnit, *killerUnit);
    }
}

void TerrainManager::HandleDeathAbility(TileUnit& dyingUnit, TileUnit& killerUnit)
{
    auto* manager = _viraDuravoGameManager.Get();
    if (manager == nullptr) {
        return;
    }
    engine::Ref<TileUnit> dying(&dyingUnit);
    engine::Ref<TileUnit> killer(&killerUnit);
    // Both factions are read before a charm can happen. The sins below therefore count for the
    // side each unit had on entry, even if the killer is charmed on the way.
    const UnitType gd = dyingUnit.UnitFaction();
    const UnitType gk = killerUnit.UnitFaction();
    if (dyingUnit.Injury()) {
        // The roll is made only if the side holds the sin, and the notice goes out only once the
        // killer is also known to be alive and on a tile.
        if (manager->HaveSin(gd, SinAbility::LastArouse) > 0 &&
            Roll(manager->SinParam(gd, SinAbility::LastArouse)) && !killerUnit.IsDeath() &&
            killerUnit.CurrentTerrain() != nullptr) {
            manager->NotifySinActivated(gd, SinAbility::LastArouse);
            killerUnit.Charmed(gd, false);
        }
        if (killer && manager->HaveSin(gk, SinAbility::Chomper) > 0 && !dyingUnit.IsBuilding) {
            manager->NotifySinActivated(gk, SinAbility::Chomper);
            // The killer gains the victim's power divided by the parameter, rounded down: power 7
            // with parameter 2 gives 3. A parameter of 0 gives no power instead of dividing by
            // zero.
            const int param = manager->SinParam(gk, SinAbility::Chomper);
            killerUnit.ChangeUnitParameter(0, param == 0 ? 0 : dyingUnit.TotalPower() / param, false);
        }
    }
    if (!killer || !dying) {
        return;
    }
    if (manager->HaveSin(gk, SinAbility::InsatiableHunger) > 0) {
        // The product is in hundredths of a hit point. Parameter 10 and 25 maximum HP give 250,
        // which heals 2; a product under 100 is less than one point, so neither heal nor notice
        // follows. The negative damage token is what heals.
        const int heal = manager->SinParam(gk, SinAbility::InsatiableHunger) * dyingUnit.MaxHP();
        if (heal >= PERCENT) {
            manager->NotifySinActivated(gk, SinAbility::InsatiableHunger);
            killerUnit.ModifyDamageToken(-(heal / PERCENT), true);
        }
    }
    if (!killer || !dying) {
        return;
    }
    HandleDeathWishEnemyAdjacentCharm(dyingUnit, killerUnit);
    if (!killer || !dying) {
        return;
    }
    const EffectData fx = killerUnit.GetCurrentEffectData();
    if (fx.Type != EffectType::BloodBath) {
        return;
    }
    killerUnit.ShowBloodBathVFX();
    // The per-player counters are indexed from 0, one below the faction's value.
    const int side = static_cast<int>(gk) - 1;
    switch (fx.TargetType) {
    case EffectTargetType::Self:
        // RagingReaper may count the same kill twice. The refresh follows both steps so that it
        // sees the final counter.
        killerUnit.IncreaseKillCounter(fx.Result);
        if (manager->HaveSin(gk, SinAbility::RagingReaper) > 0 &&
            Roll(manager->SinParam(gk, SinAbility::RagingReaper))) {
            killerUnit.IncreaseKillCounter(fx.Result);
        }
        killerUnit.UpdateUnitParameter(false);
        break;
    case EffectTargetType::Allies: {
        // Only a pure ATK bath doubles for an injured victim: a value of 2 becomes 4. HP and
        // HP_ATK keep their value.
        const int amount = dyingUnit.Injury() && fx.Result == EffectResult::ATK ? fx.Value * 2 : fx.Value;
        // Handles are gathered first, so an ally that vanishes while another is being changed is
        // skipped rather than touched.
        std::vector<engine::Ref<TileUnit>> allies;
        for (TileUnit* ally : GetAllAlly(gk)) {
            if (!ally->IsBuilding) {
                allies.emplace_back(ally);
            }
        }
        for (const auto& ref : allies) {
            TileUnit* ally = ref.Get();
            if (ally == nullptr) {
                continue;
            }
            if (fx.Result == EffectResult::HP_ATK) {
                ally->ChangeUnitParameter(amount, fx.SubValue, false);
            } else if (fx.Result == EffectResult::ATK) {
                ally->ChangeUnitParameter(0, amount, false);
            } else if (fx.Result == EffectResult::HP) {
                ally->ChangeUnitParameter(amount, 0, false);
            }
            ally->ShowEffect(UnitEffect::StatUp, true);
        }
        break;
    }
    case EffectTargetType::Player:
        // The counters declared in these conditions stay in scope down the whole chain. A missing
        // one makes its branch fail and the next be tried.
        if (auto* bless = manager->PlayerBlessCountAt(side);
            fx.Result == EffectResult::BlessingPoint && bless) {
            if (TileUnit* last = _lastTileUnitPlayed.Get()) {
                last->ShowEffect(UnitEffect::BlessingPointGained, true);
            }
            bless->SetValue(bless->Value() + fx.Value);
        } else if (auto* points = manager->CurrentPlayerCommandPointAt(side);
                   fx.Result == EffectResult::CurrentCP && points) {
            points->SetValue(points->Value() + fx.Value);
        } else if (fx.Result == EffectResult::Draw) {
            for (int i = 0; i < fx.Value; ++i) {
                manager->FactionDrawCard(gk);
            }
        }
        break;
    case EffectTargetType::AttackedEnemy:
        if (IsInstantKillResult(fx)) {
            dyingUnit.RemoveFromBattleOnDeath();
        } else if (IsDeathboneArchonSummon(fx)) {
            QueueDeathboneArchonSummon(dyingUnit, killerUnit);
        }
        break;
    default:
        break;
    }
}

void TerrainManager::HandleDeathWishEnemyAdjacentCharm(TileUnit& dyingUnit, TileUnit& killerUnit)
{
    if (dyingUnit.IsDeathWishDisabledByDeathTerrain()) {
        return;
    }
    // A dead unit may already have left its tile, so the tile it died on is preferred and the
    // current one is the fallback.
    const TerrainTile* tile =
        dyingUnit.LastDeathTerrain() != nullptr ? dyingUnit.LastDeathTerrain() : dyingUnit.CurrentTerrain();
    if (tile == nullptr) {
        return;
    }
    const auto enemies = tile->GetEnemyAdjacentUnit(dyingUnit.UnitFaction());
    // A killer that struck from further away is not among the neighbours and escapes the charm.
    if (std::find(enemies.begin(), enemies.end(), &killerUnit) == enemies.end()) {
        return;
    }
    const EffectData fx = dyingUnit.GetCurrentEffectData();
    if (fx.Type != EffectType::DeathWish || fx.TargetType != EffectTargetType::EnemyAdjacent ||
        fx.Result != EffectResult::Charm || &killerUnit == &dyingUnit || killerUnit.IsDeath()) {
        return;
    }
    if (!killerUnit.IsBuilding && killerUnit.UnitFaction() != dyingUnit.UnitFaction() &&
        !killerUnit.WasCharmed()) {
        killerUnit.Charmed(dyingUnit.UnitFaction(), false);
    }
}

// Queues the skeleton instead of placing it, since the fight is still being resolved. Nothing is
// queued when no tile is known or the tile is a location.
void TerrainManager::QueueDeathboneArchonSummon(TileUnit& dyingUnit, TileUnit& killerUnit)
{
    auto* manager = _viraDuravoGameManager.Get();
    TerrainTile* tile =
        dyingUnit.CurrentTerrain() != nullptr ? dyingUnit.CurrentTerrain() : dyingUnit.LastDeathTerrain();
    if (manager == nullptr || tile == nullptr || tile->IsLocation()) {
        return;
    }
    const UnitType gk = killerUnit.UnitFaction();
    const auto skeletonOn = [&](TerrainTile* target) {
        manager->QueueSummonAfterCombat({.Faction = gk,
                                         .Code = -5,
                                         .Tile = target,
                                         .SummonerIsBlessing = killerUnit.IsBlessed(),
                                         .Condition = SpecialEffectCondition::Summon_Skeleton1},
                                        nullptr, false);
    };
    skeletonOn(tile);
    // The second skeleton needs its own roll and an empty neighbouring tile; without such a tile
    // only the first is queued.
    if (manager->HaveSin(gk, SinAbility::RagingReaper) > 0 &&
        Roll(manager->SinParam(gk, SinAbility::RagingReaper))) {
        if (TerrainTile* extra = GetRandomEmptyAdjacentTile(tile)) {
            skeletonOn(extra);
        }
    }
}

} // namespace Vesk::Gameplay
