/*
 * Plays out one deployed unit's attack on the units around it, as a sequence that waits between
 * sides. Run goes round the adjacent tiles for melee strikes and side effects, then round the
 * tiles two steps out for shots, and both kinds of attack pass through Strike. Strike picks Block,
 * Exchange or PlainHit from the target's facing side, then adds the follow-up effects and resolves
 * deaths last. A hit or a wait can remove a unit, so the weak references are read again after such
 * steps. The critical flag is shared through the board and is cleared by ShowCritical or Miss.
 */
#include "game/Gameplay/AttackResolution.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "game/Game/Equipment.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

namespace Vesk::Gameplay {

namespace {

constexpr int DIRECTIONS = 6;

int Opposite(int direction)
{
    return ViraDuravoGameManager::CheckOppositeDirection(direction);
}

// A direction outside the side list reads as None, so a unit with fewer than six sides has no
// action and no defence there.
SideType SideOf(const TileUnit& unit, int direction)
{
    const auto& sides = unit.SideTypes();
    return direction >= 0 && direction < static_cast<int>(sides.size())
               ? sides[static_cast<std::size_t>(direction)]
               : SideType::None;
}

bool IsMeleeStrikeSide(SideType side)
{
    return side == SideType::Attack || side == SideType::PierceAttack;
}

bool IsRangedSide(SideType side)
{
    return side == SideType::Range || side == SideType::PierceRange;
}

} // namespace

// The faction is copied here because Run still needs it at its end, when the unit itself may be
// gone. A missing unit or tile leaves its reference empty, which Run checks before doing anything.
AttackResolution::AttackResolution(TerrainManager& board) : _board(board)
{
    if (auto* tile = board._currentTerrain.Get()) {
        _tile.Reset(tile);
    }
    if (auto* unit = board._lastTileUnitPlayed.Get()) {
        _unit.Reset(unit);
        _faction = unit->UnitFaction();
    }
    _manager.Reset(board._viraDuravoGameManager.Get());
}

bool AttackResolution::Roll(int chance)
{
    return Core::GameData::ReturnSuccessChance(chance);
}

SideType AttackResolution::OwnSide(int direction) const
{
    const TileUnit* unit = _unit.Get();
    return unit == nullptr ? SideType::None : SideOf(*unit, direction);
}

void AttackResolution::PlaySfx(int clip, float delay) const
{
    if (auto* manager = _manager.Get()) {
        manager->PlaySfx(clip, delay);
    }
}

void AttackResolution::Hit(TileUnit& target, int damage)
{
    target.ModifyDamageToken(damage, true);
}

// Passing clear as false leaves the flag up for a later hit of the same strike; PlainHit uses this
// between its double hit and its normal one.
void AttackResolution::ShowCritical(TileUnit& striker, bool clear)
{
    if (_board._isCri) {
        striker.ShowEffect(UnitEffect::Cri, true);
        if (clear) {
            _board._isCri = false;
        }
    }
}

// Clearing the flag keeps a critical meant for an evaded blow from being shown on a later hit.
void AttackResolution::Miss(TileUnit& target)
{
    target.ShowEffect(UnitEffect::Miss, true);
    _board._isCri = false;
}

// An ability whose result is KnockBack pushes without a roll; other pushers need their chance to
// succeed. Buildings stay put in both cases. The direction is that of the blow, so a countering
// unit passes the opposite one.
void AttackResolution::Knock(TileUnit& pusher, TileUnit& pushed, int direction)
{
    const bool always = pusher.GetCurrentEffectData().Result == EffectResult::KnockBack;
    if ((always || Roll(pusher.KnockBackChance())) && !pushed.IsBuilding) {
        if (TerrainTile* tile = pushed.CurrentTerrain()) {
            tile->KnockBack(direction, _board.KnockbackDamageOf(pusher), nullptr);
        }
    }
}

engine::Sequence AttackResolution::Run()
{
    _board.ClearCombatResolutionSets();
    _wrath = false;
    TileUnit* unit = _unit.Get();
    TerrainTile* tile = _tile.Get();
    if (unit == nullptr || tile == nullptr) {
        engine::Log::Warning("[CalculateAttack] the deployed unit or its tile is missing");
        co_return;
    }
    // Read once for the whole run, so later changes to the unit do not alter its number of extra
    // hits. A countering unit's number is read at the time, in Exchange.
    _multiHit = TerrainManager::GetMultiHitExtraCount(*unit);
    const float pause = _board._delayBeforeEachSideCalculate;

    for (int d = 0; d < DIRECTIONS; ++d) {
        // Tile, neighbour and side are looked up afresh for each direction, because the strikes
        // and waits before it may have removed units or sides. Once the attacker is gone OwnSide
        // gives None, so the remaining directions pass without a strike or a pause.
        TerrainTile* home = _tile.Get();
        TerrainTile* neighbour = home == nullptr ? nullptr : home->Neighbour(d);
        TileUnit* x = neighbour == nullptr ? nullptr : neighbour->Unit();
        const SideType side = OwnSide(d);
        if (x == nullptr || side == SideType::None || side == SideType::Defend) {
            continue;
        }
        bool paused = true;
        if (IsMeleeStrikeSide(side)) {
            // There is no faction test here, unlike in the ranged loop: the neighbour may be an
            // ally, and Strike itself holds back the blow in that case.
            co_await Strike(engine::Ref<TileUnit>(x), d, false);
        } else if (side == SideType::EffectedTile && !neighbour->Commanding) {
            // False means the ability does not apply to this neighbour's faction, so no pause is
            // spent on it.
            paused = SideEffect(*x);
        }
        // The side is read again, so an attacker that died in its own strike adds no wait. A
        // ranged side next to a unit does nothing in this loop but still takes its pause.
        if (paused && OwnSide(d) != SideType::None) {
            co_await engine::WaitSeconds(pause, engine::Clock::Scaled);
        }
    }

    for (int d = 0; d < DIRECTIONS; ++d) {
        TerrainTile* home = _tile.Get();
        TerrainTile* range = home == nullptr ? nullptr : home->RangeNeighbour(d);
        TileUnit* x = range == nullptr ? nullptr : range->Unit();
        const SideType side = OwnSide(d);
        if (x == nullptr || side == SideType::None || side == SideType::Defend) {
            continue;
        }
        if (x->UnitFaction() != _faction && IsRangedSide(side) && _unit.Get() != nullptr) {
            co_await Strike(engine::Ref<TileUnit>(x), d, true);
        }
        if (OwnSide(d) != SideType::None) {
            co_await engine::WaitSeconds(pause, engine::Clock::Scaled);
        }
    }

    // The attacker may have died in either loop, so only its own clean-up depends on it; the
    // board's clean-up below runs regardless.
    if (TileUnit* actor = _unit.Get()) {
        actor->IsActor = false;
        actor->UpdateUnitParameter(false);
    }
    _board.ClearCombatResolutionSets();
    co_await engine::WaitSeconds(_board._delayAfterCalculated, engine::Clock::Scaled);
    if (auto* manager = _manager.Get()) {
        // Factions count from 1 and player indices from 0, so the two conversions run opposite
        // ways: turn index 0 becomes 1 (Blue), and Blue becomes index 0.
        _board.UpdatePlayableTerrainForFaction(manager->CurrentPlayerTurnIndex() + 1, true);
        const int index = static_cast<int>(_faction) - 1;
        if (_wrath) {
            manager->SetWrathfulExecution(index, false);
        }
    }
}

// Applies the deployed unit's ability to one neighbour and returns whether Run should pause after
// it. Target types other than the three affected ones only refresh the neighbour's values, yet
// still pause.
bool AttackResolution::SideEffect(TileUnit& x)
{
    TileUnit* u = _unit.Get();
    if (u == nullptr) {
        return true;
    }
    const EffectData ab = u->GetCurrentEffectData();
    switch (ab.TargetType) {
    case EffectTargetType::AffectedTile:
        break;
    case EffectTargetType::AffectedEnemy:
        if (x.UnitFaction() == _faction) {
            return false;
        }
        break;
    case EffectTargetType::AffectedAlly:
        if (x.UnitFaction() != _faction) {
            return false;
        }
        break;
    default:
        x.UpdateUnitParameter(false);
        return true;
    }
    // Taken before the effect is applied, since the change may remove the unit; the death check
    // and the refresh then see null rather than a stale reference.
    engine::Ref<TileUnit> target(&x);
    switch (ab.Result) {
    case EffectResult::HP:
        x.ChangeUnitParameter(ab.Value, 0, false);
        break;
    case EffectResult::ATK:
        x.ChangeUnitParameter(0, ab.Value, false);
        break;
    case EffectResult::Destroy:
        // Destroy is dealt as ab.Value damage, by the same route as an ordinary hit.
        x.ModifyDamageToken(ab.Value, true);
        break;
    case EffectResult::Heal:
        // Damage tokens count harm upwards, so healing passes the value negated: a Value of 3
        // becomes -3.
        x.ModifyDamageToken(-ab.Value, true);
        break;
    default:
        break;
    }
    _board.ResolveDeathAbilityIfNeeded(target.Get(), _unit.Get());
    if (TileUnit* still = target.Get()) {
        still->UpdateUnitParameter(false);
    }
    return true;
}

// A blow goes through a shield for one of three reasons: a WoodenHorse tile connected to the
// attacker's own tile, _wrath, or a piercing side. Only Block asks, so the answer matters only
// against a Defend side. Missing terrain data rules out just the first reason.
bool AttackResolution::StrikePierces(TileUnit& a, int direction, bool ranged)
{
    bool horse = false;
    TerrainTile* tile = a.CurrentTerrain();
    if (tile == nullptr || tile->ConnectedTerrains().empty()) {
        if (ranged) {
            engine::Log::Warning(
                "Skipped WoodenHorse pierce check because attacker terrain data was missing for unit '" +
                a.GetGameObject().GetName() + "'.");
        }
    } else {
        for (TerrainTile* neighbour : tile->ConnectedTerrains()) {
            if (neighbour->Data().Type == TerrainType::WoodenHorse) {
                _board.ShowLocationPopup(TerrainType::WoodenHorse, a.UnitFaction());
                horse = true;
            }
        }
    }
    const SideType side = OwnSide(direction);
    // A piercing side counts only for its own kind of attack: PierceRange helps a shot and
    // PierceAttack a melee strike.
    return horse || _wrath || side == (ranged ? SideType::PierceRange : SideType::PierceAttack);
}

// Resolves one blow from start to finish. The raw pointers are fetched again from the references
// after each step that can hurt a unit or wait; using an older pointer past such a step could
// touch a removed unit.
engine::Sequence AttackResolution::Strike(engine::Ref<TileUnit> struck, int d, bool ranged)
{
    engine::Ref<TileUnit> striker = _unit;
    TileUnit* a = striker.Get();
    TileUnit* x = struck.Get();
    if (a == nullptr || x == nullptr) {
        co_return;
    }
    int bonus = _board.CalculateCriDamage(*a, *x);
    const bool differ = x->UnitFaction() != a->UnitFaction();
    // Run sends shots only at the other faction, so this bonus needs no test. A melee strike may
    // meet an ally and gets the bonus inside the faction test below, after ApplyFuryEmbrace.
    if (ranged) {
        bonus += _board.CalculateSinBonusDamage(*a, *x, _wrath);
    }
    _board.ApplyFuryEmbrace(*a);
    if (differ) {
        if (!ranged) {
            bonus += _board.CalculateSinBonusDamage(*a, *x, _wrath);
        }
        // The target answers with the side turned towards the attacker: a blow going East (1)
        // meets its West side (4).
        const SideType facing = SideOf(*x, Opposite(d));
        const bool exchange = ranged ? IsRangedSide(facing) : IsMeleeStrikeSide(facing);
        // A shield is tested first, so it blocks even when its owner is stunned. A counter needs a
        // side of the same kind as the attack and a target that is not stunned; a melee strike
        // into a Range side is therefore a plain hit with no reply.
        if (facing == SideType::Defend) {
            Block(*a, *x, d, ranged, bonus);
        } else if (exchange && !x->IsStun) {
            co_await Exchange(striker, struck, d, ranged, bonus);
        } else {
            PlainHit(*a, *x, facing, ranged, bonus);
        }
        a = striker.Get();
        x = struck.Get();
        if (a != nullptr && x != nullptr && !ranged) {
            ThroughAttack(*a, *x, d, bonus);
        }
        a = striker.Get();
        x = struck.Get();
        const SideType pierceSide = ranged ? SideType::PierceRange : SideType::PierceAttack;
        // The facing side is read again because Block may have removed the shield. If it is gone
        // the extra hits land; if it was kept they need a piercing side. Evasion is rolled once
        // here for the whole series.
        if (a != nullptr && x != nullptr && _multiHit > 0 && a->UnitFaction() != x->UnitFaction() &&
            (OwnSide(d) == pierceSide || SideOf(*x, Opposite(d)) != SideType::Defend) &&
            !_board.IsEvade(*x)) {
            // Fixed before the loop, so every extra hit deals the same: power 3 with bonus 2 and a
            // _multiHit of 2 adds two hits of 5. Only the target must survive for the series to go
            // on.
            const int extra = a->TotalPower() + bonus;
            for (int i = 0; i < _multiHit; ++i) {
                co_await engine::WaitSeconds(EXTRA_HIT_DELAY, engine::Clock::Scaled);
                TileUnit* target = struck.Get();
                if (target == nullptr) {
                    break;
                }
                PlaySfx(ranged ? SFX_RANGED : SFX_MELEE);
                Hit(*target, extra);
                _board.TryApplyAttackerCharmOnAttacked(target, striker.Get(), extra);
            }
        }
        a = striker.Get();
        x = struck.Get();
        if (a != nullptr && x != nullptr) {
            AfterHit(*a, *x, d, bonus);
        }
    }
    a = striker.Get();
    x = struck.Get();
    auto* manager = _manager.Get();
    if (a != nullptr && x != nullptr && manager != nullptr &&
        manager->HaveSin(a->UnitFaction(), SinAbility::CovetStrike) > 0 &&
        Roll(manager->SinParam(a->UnitFaction(), SinAbility::CovetStrike))) {
        x->RemoveEquipment();
    }
    if (a != nullptr && x != nullptr && a->UnitFaction() != x->UnitFaction()) {
        // The two stuns are rolled independently, so one blow can stun both units.
        if (Roll(x->ReflectStunChance)) {
            a->Stun();
        }
        if (Roll(a->StunChance)) {
            x->Stun();
        }
    }
    // Deaths wait until the effects above are done, because those need both units present. The
    // striker's death is checked first, and the references are read again for the second call in
    // case the first removed a unit.
    _board.ResolveDeathAbilityIfNeeded(striker.Get(), struck.Get());
    _board.ResolveDeathAbilityIfNeeded(struck.Get(), striker.Get());
}

// The shield decides the damage, not whether the blow counts: a piercing blow deals full damage,
// while a stopped one still passes through the damage token and charm steps with 0.
void AttackResolution::Block(TileUnit& a, TileUnit& x, int d, bool ranged, int bonus)
{
    engine::Ref<TileUnit> striker(&a);
    engine::Ref<TileUnit> struck(&x);
    const bool pierce = StrikePierces(a, d, ranged);
    if (_board.IsEvade(x)) {
        Miss(x);
    } else {
        int damage = a.TotalPower() + bonus;
        if (pierce) {
            Hit(x, damage);
            // The parameters are plain references and cannot tell whether a unit still exists, so
            // the weak references are tested before a or x is used after a hit.
            if (striker && struck) {
                _board.ApplyAttackerEquipmentOnHit(a, x, damage);
            }
        } else {
            x.AnimatorController().SetTrigger("Block");
            x.ModifyDamageToken(0, true);
            damage = 0;
        }
        if (striker && struck) {
            _board.TryApplyAttackerCharmOnAttacked(&x, &a, damage);
            ShowCritical(a, true);
        }
    }
    PlaySfx(ranged ? SFX_RANGED : SFX_MELEE);
    PlaySfx(SFX_BLOCK, BLOCK_SOUND_DELAY);
    // The shield is spent on an evaded or piercing blow as well as on a stopped one, unless the
    // EternalShieldChance roll keeps it.
    if (struck && !Roll(x.EternalShieldChance)) {
        x.IndicatorTrigger(Opposite(d), TileUnit::Disable);
        x.SetSideType(Opposite(d), SideType::None);
    }
    if (striker && struck) {
        _board.ApplyEquipmentStep(a, x);
    }
}

// Both units strike, the deployed one first. A target that falls to the first blow never counters,
// and an evaded first blow does not prevent the counter.
engine::Sequence AttackResolution::Exchange(engine::Ref<TileUnit> striker, engine::Ref<TileUnit> struck,
                                            int d, bool ranged, int bonus)
{
    TileUnit* a = striker.Get();
    TileUnit* x = struck.Get();
    auto* manager = _manager.Get();
    if (a == nullptr || x == nullptr) {
        co_return;
    }
    const int clip = ranged ? SFX_RANGED : SFX_MELEE;
    PlaySfx(clip);
    int counterBonus = _board.CalculateCriDamage(*x, *a);
    if (manager != nullptr) {
        const UnitType side = x->UnitFaction();
        // These counter bonuses are gathered before the first blow lands, so they judge power,
        // full health and injury as the units entered the exchange. Moving them below the hit
        // would let that blow change the answers.
        if (a->TotalPower() < x->TotalPower()) {
            counterBonus += manager->SinParam(side, SinAbility::OverpoweringPresence);
        }
        if (a->IsFullHP() && !a->IsBuilding) {
            counterBonus += manager->SinParam(side, SinAbility::DominantForce);
        }
        if (!a->Injury() && x->Injury() && !a->IsBuilding) {
            counterBonus += manager->SinParam(side, SinAbility::UnhealthyMind);
        }
    }
    _board.ApplyFuryEmbrace(*x);

    if (_board.IsEvade(*x)) {
        Miss(*x);
    } else {
        const int damage = a->TotalPower() + bonus;
        Hit(*x, damage);
        if (striker && struck) {
            _board.ApplyAttackerEquipmentOnHit(*a, *x, damage);
            _board.TryApplyAttackerCharmOnAttacked(x, a, damage);
            ShowCritical(*a, true);
        }
    }
    if (!striker || !struck) {
        co_return;
    }
    bool counterLanded = false;
    int counter = 0;
    if (_board.IsEvade(*a)) {
        Miss(*a);
    } else {
        counterLanded = true;
        // Power is read after the first blow, unlike the bonus, so whatever that blow did to the
        // target's power shows in the counter.
        counter = x->TotalPower() + counterBonus;
        Hit(*a, counter);
        if (striker && struck) {
            _board.ApplyAttackerEquipmentOnHit(*x, *a, counter);
            _board.TryApplyAttackerCharmOnAttacked(a, x, counter);
            ShowCritical(*x, true);
        }
    }
    // A counter that was evaded brings no extra hits. Otherwise each repeats the counter's damage
    // without a new evasion roll: a counter of 4 with two extra hits deals 12 in all.
    if (counterLanded) {
        const int extra = struck ? TerrainManager::GetMultiHitExtraCount(*struck.Get()) : 0;
        for (int i = 0; i < extra; ++i) {
            co_await engine::WaitSeconds(EXTRA_HIT_DELAY, engine::Clock::Scaled);
            if (!striker || !struck) {
                co_return;
            }
            PlaySfx(clip);
            Hit(*striker.Get(), counter);
            _board.TryApplyAttackerCharmOnAttacked(striker.Get(), struck.Get(), counter);
        }
    }
    a = striker.Get();
    x = struck.Get();
    if (a == nullptr || x == nullptr) {
        co_return;
    }
    // The countering unit pushes the striker back the way it came. The striker's own push follows
    // later, in AfterHit.
    Knock(*x, *a, Opposite(d));
    _board.ApplyEquipmentStep(*a, *x);
    if (striker && struck) {
        _board.ApplyEquipmentStep(*x, *a);
        _board.ApplyCharmSelfCurse(*x, false);
    }
}

// Hits a target that neither blocks nor counters. Evasion is rolled once, so the WeaknessExploit
// hits and the normal hit all land or all miss.
void AttackResolution::PlainHit(TileUnit& a, TileUnit& x, SideType facing, bool ranged, int bonus)
{
    engine::Ref<TileUnit> striker(&a);
    engine::Ref<TileUnit> struck(&x);
    const bool evaded = _board.IsEvade(x);
    PlaySfx(ranged ? SFX_RANGED : SFX_MELEE);
    if (a.GetCurrentEffectData().SpecialEffectCondition == SpecialEffectCondition::WeaknessExploit &&
        facing == SideType::None && !x.IsBuilding) {
        if (evaded) {
            x.ShowEffect(UnitEffect::Miss, true);
        } else {
            const int damage = a.TotalPower() + bonus;
            Hit(x, damage);
            // WeaknessExploit against a bare side lands two hits before the normal one below:
            // power 3 with bonus 1 deals 4 three times, 12 in all, if the target lasts that long.
            Hit(x, damage);
            if (striker && struck) {
                _board.ApplyAttackerEquipmentOnHit(a, x, damage);
                if (ranged) {
                    _board.TryApplyAttackerCharmOnAttacked(&x, &a, damage);
                }
                ShowCritical(a, false);
            }
        }
    }
    if (!striker || !struck) {
        return;
    }
    if (evaded) {
        Miss(x);
    } else {
        const int damage = a.TotalPower() + bonus;
        Hit(x, damage);
        if (striker && struck) {
            _board.ApplyAttackerEquipmentOnHit(a, x, damage);
            _board.TryApplyAttackerCharmOnAttacked(&x, &a, damage);
            ShowCritical(a, true);
        }
    }
    if (striker && struck) {
        _board.ApplyEquipmentStep(a, x);
    }
}

// Carries a melee blow on to the unit straight behind the target, whichever faction it belongs to
// and with no evasion roll. Units on either HQ tile are spared.
void AttackResolution::ThroughAttack(TileUnit& a, TileUnit& x, int d, int bonus)
{
    const EffectData fx = a.GetCurrentEffectData();
    if (fx.Type != EffectType::Trait || fx.TargetType != EffectTargetType::Self ||
        fx.Result != EffectResult::ThroughAttack) {
        return;
    }
    TerrainTile* tile = x.CurrentTerrain();
    TerrainTile* behind = tile == nullptr ? nullptr : tile->Neighbour(d);
    if (behind == nullptr || behind == _board.PlayerHQTerrain.Get() || behind == _board.BotHQTerrain.Get()) {
        return;
    }
    engine::Ref<TileUnit> target(behind->Unit());
    if (!target) {
        return;
    }
    const int damage = a.TotalPower() + bonus;
    Hit(*target.Get(), damage);
    _board.TryApplyAttackerCharmOnAttacked(target.Get(), &a, damage);
    // Strike resolves deaths only for the attacker and its direct target, so the unit behind must
    // be settled here.
    _board.ResolveDeathAbilityIfNeeded(target.Get(), &a);
}

// Runs after blocked and evaded blows too, since Strike asks only that both units still exist. The
// order is self-curse, the target's equipment, knockback, then charms, with a check between stages
// because each can remove a unit.
void AttackResolution::AfterHit(TileUnit& a, TileUnit& x, int d, int bonus)
{
    engine::Ref<TileUnit> striker(&a);
    engine::Ref<TileUnit> struck(&x);
    const auto both = [&] { return striker.Get() != nullptr && struck.Get() != nullptr; };
    _board.ApplyCharmSelfCurse(a, true);
    if (!both()) {
        return;
    }
    if (const auto& equipment = x.CurrentEquipment(); equipment != nullptr) {
        const int value = x.GetEquipmentParam();
        switch (equipment->Ability) {
        case Core::EquipmentAbility::SpikyBlockMod:
            _board.NotifyEquipment(equipment.get(), x.UnitFaction());
            Hit(a, value);
            break;
        case Core::EquipmentAbility::ReflectDamageMod: {
            const int reflected = a.TotalPower() + bonus;
            if (reflected > 0) {
                // The value is a percentage and the division rounds down: 7 damage at 30 gives
                // 210, so 2 is reflected. A product of 99 or less reflects 0 and shows no
                // equipment notice.
                const int scaled = reflected * value;
                if (scaled > 99) {
                    _board.NotifyEquipment(equipment.get(), x.UnitFaction());
                }
                Hit(a, scaled / 100);
            } else {
                a.ModifyDamageToken(0, true);
            }
            break;
        }
        case Core::EquipmentAbility::CharmMod:
            _board.NotifyEquipment(equipment.get(), x.UnitFaction());
            if (Roll(value)) {
                a.Charmed(x.UnitFaction(), false);
            }
            break;
        default:
            break;
        }
    }
    if (!both()) {
        return;
    }
    Knock(a, x, d);
    auto* manager = _manager.Get();
    if (!both() || manager == nullptr) {
        return;
    }
    const UnitType xSide = x.UnitFaction();
    if (x.WasCharmed() && manager->HaveSin(xSide, SinAbility::EnchantedTouch) > 0 &&
        Roll(manager->SinParam(xSide, SinAbility::EnchantedTouch))) {
        // This charm sends the attacker to the opposite of its own faction, whereas the two below
        // name the target's faction directly.
        a.Charmed(ViraDuravoGameManager::GetOppositeFaction(a.UnitFaction()), false);
    }
    if (x.IsBuilding && manager->HaveSin(xSide, SinAbility::AlluringInfluence) > 0 &&
        Roll(manager->SinParam(xSide, SinAbility::AlluringInfluence))) {
        a.Charmed(xSide, false);
    }
    // CounterCharm is tested first so that the pavilion's use for this turn is not claimed by a
    // unit that cannot counter-charm.
    if (x.CounterCharm() && _board.TryUseLocationEffectTypeThisTurn(TerrainType::CharmPavilion)) {
        _board.ShowLocationPopup(TerrainType::CharmPavilion, xSide);
        a.Charmed(xSide, false);
    }
}

} // namespace Vesk::Gameplay
