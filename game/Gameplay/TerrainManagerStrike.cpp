// What a strike asks the board: critical hits, evasion and drain from Blue's tag
// synergies, the striker side's sin bonus, death immunity, extra hits, the on-hit
// equipment and the charm that turns whoever strikes its holder.

#include "engine/core/Random.hpp"
#include "game/Game/Equipment.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/Session.hpp"
#include "game/Gameplay/Synergy/SynergyManager.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

#include <algorithm>
#include <cstdlib>

namespace Vesk::Gameplay {

namespace {

// Answers the questions that come up while a strike is carried out: how much damage is added,
// whether it is dodged, and what equipment and charms do once it lands. The first group mostly
// returns numbers or yes and no for the caller to use, while the second changes units directly
// through damage tokens, where a negative amount heals. Percentages use integer division and round
// toward zero. Because a change can remove a unit, the steps that go on afterwards hold handles
// and test them.
constexpr int PERCENT = 100;

// The unit's synergy value of a tag at levels 1 to 3; repeated entries count once.
int SynergyValueOf(const TerrainManager& board, const TileUnit& unit, Core::UnitTag tag)
{
    // A missing synergy manager or a unit without the tag gives 0, which the callers read as no
    // chance at all.
    const SynergyManager* synergies = board.Synergies();
    return synergies != nullptr && std::ranges::find(unit.Data().Tags, tag) != unit.Data().Tags.end()
               ? synergies->ActiveValue(tag, 3)
               : 0;
}

bool Roll(int chance)
{
    return Core::GameData::ReturnSuccessChance(chance);
}

} // namespace

// Returns the extra damage, not the total: a critical hit by a unit of power 6 yields 6 more.
// Buildings are ruled out before the roll. _isCri is only ever raised here, never lowered.
int TerrainManager::CalculateCriDamage(TileUnit& attacker, TileUnit& defender)
{
    if (attacker.UnitFaction() != UnitType::Blue) {
        return 0;
    }
    const int v = SynergyValueOf(*this, attacker, Core::UnitTag::Goblin);
    if (v <= 0 || defender.IsBuilding || engine::Random::Range(0, PERCENT) >= v) {
        return 0;
    }
    _isCri = true;
    return attacker.TotalPower();
}

bool TerrainManager::IsEvade(TileUnit& defender)
{
    if (defender.UnitFaction() != UnitType::Blue) {
        return false;
    }
    const int v = SynergyValueOf(*this, defender, Core::UnitTag::Stray);
    return v > 0 && engine::Random::Range(0, PERCENT) < v;
}

// Unlike the chances above, drain counts repeated tag entries: a value of 2 on a unit that lists
// Monster twice heals 2 two times. Levels outside 1 to 3 give nothing.
void TerrainManager::CheckForDrainHp(TileUnit& attacker)
{
    const SynergyManager* synergies = Synergies();
    if (attacker.UnitFaction() != UnitType::Blue || synergies == nullptr) {
        return;
    }
    const int level = synergies->GetSynergyLevelForTag(Core::UnitTag::Monster);
    if (level < 1 || level > 3) {
        return;
    }
    const int value = synergies->GetSynergyValue(Core::UnitTag::Monster, level);
    const auto entries = std::ranges::count(attacker.Data().Tags, Core::UnitTag::Monster);
    for (std::ptrdiff_t i = 0; i < entries; ++i) {
        attacker.ModifyDamageToken(-value, true);
    }
}

const SynergyManager* TerrainManager::Synergies() const
{
    const auto* manager = _viraDuravoGameManager.Get();
    return manager == nullptr ? nullptr : manager->GetSynergyManager();
}

// The bonuses add up. With WrathfulExecution armed against a full-health unit of 5 HP and a
// DominantForce of 2, the result is 5 + 2 = 7. The wrath flag is only ever set to true, so the
// caller must start it at false, and the armed state itself is left alone, which lets the preview
// use this method too.
int TerrainManager::CalculateSinBonusDamage(TileUnit& attacker, TileUnit& defender, bool& wrath) const
{
    auto* manager = _viraDuravoGameManager.Get();
    if (manager == nullptr) {
        return 0;
    }
    const UnitType side = attacker.UnitFaction();
    int bonus = 0;
    const int index = static_cast<int>(side) - 1;
    const auto& armed = manager->WrathfulExecution();
    if (index >= 0 && index < static_cast<int>(armed.size()) && armed[static_cast<std::size_t>(index)] &&
        !defender.IsBuilding) {
        wrath = true;
        bonus = defender.TotalHP();
    }
    if (defender.IsFullHP() && !defender.IsBuilding) {
        bonus += manager->SinParam(side, SinAbility::DominantForce);
    }
    if (!defender.Injury() && attacker.Injury() && !defender.IsBuilding) {
        bonus += manager->SinParam(side, SinAbility::UnhealthyMind);
    }
    // This comparison also holds against buildings, unlike the bonuses above it, and equal power
    // earns nothing.
    if (defender.TotalPower() < attacker.TotalPower()) {
        bonus += manager->SinParam(side, SinAbility::OverpoweringPresence);
    }
    if (defender.IsBuilding) {
        bonus += manager->SinParam(side, SinAbility::RelentlessStrike);
    }
    return bonus;
}

// With the sin, a failed roll clears BerserkImmortal from an earlier success. Without the sin the
// field keeps its value.
void TerrainManager::ApplyFuryEmbrace(TileUnit& unit)
{
    auto* manager = _viraDuravoGameManager.Get();
    if (manager != nullptr && manager->HaveSin(unit.UnitFaction(), SinAbility::FuryEmbrace) > 0) {
        unit.BerserkImmortal = Roll(manager->SinParam(unit.UnitFaction(), SinAbility::FuryEmbrace));
    }
}

// The count is of hits beyond the first, so 0 means an ordinary single strike.
int TerrainManager::GetMultiHitExtraCount(TileUnit& unit)
{
    const EffectData fx = unit.GetCurrentEffectData();
    return fx.Type == EffectType::Trait && fx.TargetType == EffectTargetType::Self &&
                   fx.Result == EffectResult::MultiHit
               ? fx.Value
               : 0;
}

void TerrainManager::ApplyAttackerEquipmentOnHit(TileUnit& attacker, TileUnit& defender, int totalDamage)
{
    // Cleave can set off deaths and their effects, so the attacker may be gone before the drain.
    // The drain comes from synergy and needs no equipment.
    engine::Ref<TileUnit> keep(&attacker);
    if (attacker.CurrentEquipment() != nullptr) {
        ApplyLifeSteal(attacker, totalDamage);
        ApplyCleave(attacker, defender, totalDamage);
    }
    if (keep) {
        CheckForDrainHp(attacker);
    }
}

void TerrainManager::ApplyLifeSteal(TileUnit& attacker, int totalDamage)
{
    const auto& equipment = attacker.CurrentEquipment();
    if (equipment == nullptr || equipment->Ability != Core::EquipmentAbility::LifeStealMod) {
        return;
    }
    NotifyEquipment(equipment.get(), attacker.UnitFaction());
    // Plain equipment returns half the damage, rounded down, and upgraded equipment all of it: 7
    // damage heals 3 or 7.
    attacker.ModifyDamageToken(-(equipment->Upgraded ? totalDamage : totalDamage / 2), true);
}

void TerrainManager::ApplyCleave(TileUnit& attacker, TileUnit& defender, int totalDamage)
{
    // Taken by value, so the equipment stays available even if the attacker loses it or disappears
    // during the steps below.
    const auto equipment = attacker.CurrentEquipment();
    TerrainTile* tile = defender.CurrentTerrain();
    if (equipment == nullptr || equipment->Ability != Core::EquipmentAbility::CleaveMod || tile == nullptr) {
        return;
    }
    NotifyEquipment(equipment.get(), attacker.UnitFaction());
    // Worked out once from the main hit, so the targets all take the same amount: 7 damage at 50
    // percent is 3.
    const int amount = totalDamage * attacker.GetEquipmentParam() / PERCENT;
    const bool friendlyFire = equipment->Curse == Core::Curse::FriendlyFire;
    engine::Ref<TileUnit> striker(&attacker);
    std::vector<engine::Ref<TileUnit>> targets;
    // The targets surround the defender, not the attacker. With FriendlyFire the attacker's own
    // side is hit as well, which can include the attacker when it stands next to the defender.
    for (TileUnit* unit : tile->GetAllAdjacentUnit()) {
        if (friendlyFire || unit->UnitFaction() != attacker.UnitFaction()) {
            targets.emplace_back(unit);
        }
    }
    for (const auto& ref : targets) {
        if (TileUnit* unit = ref.Get()) {
            unit->ModifyDamageToken(amount, true);
            // The handle is read again because the damage may have removed the unit. A null on
            // either side is ignored by the callee.
            ResolveDeathAbilityIfNeeded(ref.Get(), striker.Get());
        }
    }
}

// Upgraded equipment reads SubParam in place of Param. At 25 percent, 9 damage reflects 2, and 3
// damage reflects nothing because the quotient rounds down to 0.
int TerrainManager::CalculateReflectDamage(const Core::Equipment* equipment, int incomingDamage)
{
    if (equipment == nullptr || equipment->Ability != Core::EquipmentAbility::ReflectDamageMod ||
        incomingDamage <= 0) {
        return 0;
    }
    const int value = equipment->Upgraded ? equipment->SubParam : equipment->Param;
    return incomingDamage * value / PERCENT;
}

// The victim takes the signed value and the gainer its absolute amount, so -2 weakens one by 2 and
// strengthens the other by 2. A building is not weakened, yet the gainer still profits.
void TerrainManager::ExhaustedApply(const Core::Equipment& equipment, TileUnit& victim, TileUnit& gainer)
{
    NotifyEquipment(&equipment, gainer.UnitFaction());
    const int value = equipment.Upgraded ? equipment.SubParam : equipment.Param;
    if (!victim.IsBuilding) {
        victim.ChangeDeBuffStat(0, value);
        victim.UpdateUnitParameter(false);
    }
    gainer.ChangeUnitParameter(0, std::abs(value), false);
}

void TerrainManager::GoldGain(const Core::Equipment& equipment, UnitType faction)
{
    NotifyEquipment(&equipment, faction);
    const int value = equipment.Upgraded ? equipment.SubParam : equipment.Param;
    if (auto* manager = _viraDuravoGameManager.Get()) {
        manager->GainGold(faction, value);
    }
}

// Tolerates missing equipment or a missing manager, so callers need not check before announcing.
void TerrainManager::NotifyEquipment(const Core::Equipment* equipment, UnitType faction)
{
    auto* manager = _viraDuravoGameManager.Get();
    if (equipment != nullptr && manager != nullptr) {
        manager->NotifyAbility(faction, equipment->ResourcePath,
                               equipment->GetDescription(equipment->Upgraded), false);
    }
}

// The ability and the curse are independent, so equipment can have both. The curse comes last and
// only if the unit is still there, since it damages the holder itself.
void TerrainManager::ApplyEquipmentStep(TileUnit& unit, TileUnit& victim)
{
    const auto equipment = unit.CurrentEquipment();
    if (equipment == nullptr) {
        return;
    }
    engine::Ref<TileUnit> keep(&unit);
    if (equipment->Ability == Core::EquipmentAbility::ExhaustedMod) {
        ExhaustedApply(*equipment, victim, unit);
    } else if (equipment->Ability == Core::EquipmentAbility::GoldAttackMod) {
        GoldGain(*equipment, unit.UnitFaction());
    }
    if (keep && equipment->Curse == Core::Curse::DamageSelf) {
        unit.ModifyDamageToken(equipment->CursedParam, true);
    }
}

void TerrainManager::ApplyCharmSelfCurse(TileUnit& unit, bool showPopup)
{
    const auto equipment = unit.CurrentEquipment();
    if (equipment == nullptr || equipment->Curse != Core::Curse::CharmSelf) {
        return;
    }
    // The popup announces the curse before the roll, so it appears even when the charm fails.
    if (showPopup) {
        NotifyEquipment(equipment.get(), unit.UnitFaction());
    }
    if (Roll(equipment->CursedParam)) {
        unit.Charmed(ViraDuravoGameManager::GetOppositeFaction(unit.UnitFaction()), false);
    }
}

// Ordinary knockback deals 1, and the equipment adds its parameter: 2 makes 3. Asking also shows
// the equipment's notice, so call this once per knockback.
int TerrainManager::KnockbackDamageOf(TileUnit& unit)
{
    const auto& equipment = unit.CurrentEquipment();
    if (equipment == nullptr || equipment->Ability != Core::EquipmentAbility::KnockbackDamageMod) {
        return 1;
    }
    NotifyEquipment(equipment.get(), unit.UnitFaction());
    return unit.GetEquipmentParam() + 1;
}

// Turns the attacker to the side of the unit it struck. Only negative damage is excluded: a hit
// that was reduced to 0 still triggers the charm.
void TerrainManager::TryApplyAttackerCharmOnAttacked(TileUnit* defenderUnit, TileUnit* attackerUnit,
                                                     int damage)
{
    if (damage < 0 || defenderUnit == nullptr || attackerUnit == nullptr || defenderUnit == attackerUnit) {
        return;
    }
    const EffectData fx = defenderUnit->GetCurrentEffectData();
    if (fx.Type != EffectType::Trait || !IsAttackerTarget(fx) || fx.Result != EffectResult::Charm ||
        fx.SpecialEffectCondition != SpecialEffectCondition::NearbyEnemy) {
        return;
    }
    if (attackerUnit->IsDeath() || attackerUnit->IsBuilding ||
        attackerUnit->UnitFaction() == defenderUnit->UnitFaction() || attackerUnit->WasCharmed()) {
        return;
    }
    // Falling back to the tile of death lets a holder killed by this very strike still charm its
    // attacker.
    const auto tileOf = [](const TileUnit& unit) {
        return unit.CurrentTerrain() != nullptr ? unit.CurrentTerrain() : unit.LastDeathTerrain();
    };
    const TerrainTile* defenderTile = tileOf(*defenderUnit);
    const TerrainTile* attackerTile = tileOf(*attackerUnit);
    if (defenderTile == nullptr || attackerTile == nullptr) {
        return;
    }
    const auto around = defenderTile->ConnectedTerrains();
    if (std::find(around.begin(), around.end(), attackerTile) == around.end()) {
        return;
    }
    // The pair is recorded only after all the tests pass, so a refused attempt does not use up the
    // charm. Further hits by the same attacker on the same holder in this combat find the pair and
    // do nothing.
    const auto key = std::make_pair(defenderUnit->GetInstanceID(), attackerUnit->GetInstanceID());
    if (_resolvedAttackerCharmThisCombat.insert(key).second) {
        defenderUnit->NotifyAbilityActivated();
        attackerUnit->Charmed(defenderUnit->UnitFaction(), false);
    }
}

} // namespace Vesk::Gameplay
