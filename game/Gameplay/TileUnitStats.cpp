// The stat layers of a unit and the totals built from them; all damage and healing.

#include "engine/core/Random.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/Synergy/SynergyManager.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Vesk::Gameplay {

namespace {

// Rebuilds a unit's HP and power on demand from separate layers (base, terrain, field, permanent,
// debuff, equipment) plus conditional bonuses, instead of storing totals. Code that changes a
// layer normally ends in UpdateUnitParameter, which redraws the labels and starts the death when
// HP is gone. Damage is kept as a token count taken off the maximum, while a building reads its HP
// from its side's life points, so ModifyDamageToken writes both. Previews live in TempChangOnHP
// and TempChangOnATK and reach only the preview labels. Solve runs the totals backwards, to find
// the base value that gives a wanted total.
constexpr const char* GREEN = "<color=#2FD319FF>";
constexpr const char* RED = "<color=#B21818FF>";
constexpr const char* GREY = "<color=#808080FF>";
constexpr const char* CLOSE = "</color>";

std::string Coloured(const char* colour, int value)
{
    return std::string(colour) + std::to_string(value) + CLOSE;
}

// For HP_ATK the HP share is in Value and the power share in SubValue; the totals below rely on
// that split.
bool IsHpResult(EffectResult result)
{
    return result == EffectResult::HP || result == EffectResult::HP_ATK;
}

// Takes a long long so that callers can widen before multiplying and clamp the true product.
int ClampStat(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, -TileUnit::STAT_CEILING, TileUnit::STAT_CEILING));
}

// The value doubled the given number of times, saturating at the ceiling.
int DoubledStat(int value, int times)
{
    // Stops early at zero or at the ceiling, so a large count costs little. 3 doubled twice gives
    // 12.
    for (int i = 0; i < times && value != 0 && std::abs(value) < TileUnit::STAT_CEILING; ++i) {
        value = ClampStat(2LL * value);
    }
    return ClampStat(value);
}

bool CarriesMonkeyKingBar(const TileUnit* unit)
{
    return unit != nullptr && unit->CurrentEquipment() != nullptr &&
           unit->CurrentEquipment()->Ability == Core::EquipmentAbility::MonkeyKingBar;
}

// Adds in long long, so the sum is limited to the int range instead of overflowing.
int SaturatingAdd(int a, long long b)
{
    return static_cast<int>(
        std::clamp<long long>(a + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A Blue unit's synergy bonus of a tag, once per entry, while the level is 1 to highestLevel.
int SynergyBonus(const ViraDuravoGameManager* manager, const TileUnit& unit, Core::UnitTag tag,
                 int highestLevel)
{
    const SynergyManager* synergies = manager == nullptr ? nullptr : manager->GetSynergyManager();
    return synergies == nullptr ? 0 : synergies->UnitBonus(unit, tag, highestLevel);
}

} // namespace

// Can return zero or less, which UpdateUnitParameter takes as death. The sum starts from the
// stored layers minus damage, then adds bonuses that depend on kills, allies or time of day, so
// the result can change without a write to this unit.
int TileUnit::TotalHP()
{
    if (IsBuilding) {
        const auto* manager = _viraDuravoGameManager.Get();
        const auto* lp = manager == nullptr ? nullptr : manager->PlayerLPAt(SideListIndex());
        return lp == nullptr ? 0 : lp->Value();
    }
    int h = MaxHP() - _currentDamageToken;
    const EffectData fx = GetCurrentEffectData();
    if (fx.Type == EffectType::BloodBath && IsHpResult(fx.Result)) {
        // Grows with each kill: a Value of 2 and 3 kills add 6.
        h = ClampStat(h + static_cast<long long>(fx.Value) * _killCount);
    }
    h += SinParam(SinAbility::LanguidVitality);
    if (fx.Type == EffectType::Trait && fx.TargetType == EffectTargetType::Self) {
        if (fx.SpecialEffectCondition == SpecialEffectCondition::perBP) {
            if (IsHpResult(fx.Result)) {
                h += fx.Value * SideBlessCount();
            }
        } else if (fx.SpecialEffectCondition == SpecialEffectCondition::PerAlly) {
            if (fx.Result == EffectResult::HP_ATK) {
                h += fx.Value * AllyCountOnBoard();
            }
        } else if (fx.SpecialEffectCondition == SpecialEffectCondition::AtDay) {
            if (IsActiveOnField() && IsCurrentGameTimeDay() && IsHpResult(fx.Result)) {
                h += fx.Value;
            }
        }
    }
    return SaturatingAdd(h, SynergyBonus(_viraDuravoGameManager.Get(), *this, Core::UnitTag::Human, 4));
}

// Shared by both power totals. Order matters here: the sin bonuses come first so that a blood bath
// that multiplies by kills also covers them, while whatever the caller adds afterwards is not
// multiplied.
int TileUnit::WithSinAndKillBonuses(int a, const EffectData& fx)
{
    const auto* board = _terrainManager.Get();
    if (_data.EvoToID == 0 && !IsBuilding) {
        a += SinParam(SinAbility::ExaltedStrength);
    }
    // The level is tested first, so the board is only searched for units that can gain from it.
    // Equal numbers give nothing; the own side must be smaller.
    if (board != nullptr && HaveSinLevel(SinAbility::SpitefulAdvantage) &&
        board->GetAllAlly(_unitFaction).size() <
            board->GetAllAlly(ViraDuravoGameManager::GetOppositeFaction(_unitFaction)).size()) {
        a += SinParam(SinAbility::SpitefulAdvantage);
    }
    if (fx.Type == EffectType::WarCry) {
        a += SinParam(SinAbility::BattleRoar);
    }
    if (fx.Type == EffectType::None) {
        a += SinParam(SinAbility::PursuitOfAspiration);
    }
    // The parameter is the number of kills per point, and zero means no bonus and would divide by
    // zero. A count of 7 with a parameter of 3 adds 2.
    if (const int spreeParam = SinParam(SinAbility::KillingSpree); spreeParam != 0) {
        a += KillingSpreeCount() / spreeParam;
    }
    // The kill multiplier of a blood bath doubles everything added before it.
    if (fx.Type == EffectType::BloodBath) {
        a += SinParam(SinAbility::BloodLust);
        if (fx.Result == EffectResult::ATK) {
            a = ClampStat(a + static_cast<long long>(fx.Value) * _killCount);
        } else if (fx.Result == EffectResult::HP_ATK) {
            a = ClampStat(a + static_cast<long long>(fx.SubValue) * _killCount);
        } else if (fx.Result == EffectResult::Double_ATK) {
            // Multiplies by one plus the kills: 3 power with 2 kills gives 9, and without kills
            // the value stays as it is.
            a = ClampStat(a * (1LL + _killCount));
        }
    } else if (fx.Type == EffectType::DeathWish) {
        a += SinParam(SinAbility::DesperateDesire);
    }
    return a;
}

// The order of steps decides the result: layers, sin and kill bonuses, trait, floor at zero,
// synergy, equipment, then the doublings. Not a pure read, since it may also rewrite
// _doubleAttackEnable.
int TileUnit::TotalPower()
{
    int a = _currentPower + _currentTerrainBonusPower + _currentFieldAbiBonusPower +
            _currentPermanentAbiBonusPower + _debuffPower + EquipmentBonusATK + DeathAttackPower;
    const EffectData fx = GetCurrentEffectData();
    const auto* board = _terrainManager.Get();
    a = WithSinAndKillBonuses(a, fx);
    if (fx.Type == EffectType::Trait && fx.TargetType == EffectTargetType::Self) {
        // Results that give no power yield 0, so the cases below can add perValue without testing
        // the result again.
        const int perValue = fx.Result == EffectResult::ATK      ? fx.Value
                             : fx.Result == EffectResult::HP_ATK ? fx.SubValue
                                                                 : 0;
        switch (fx.SpecialEffectCondition) {
        case SpecialEffectCondition::perBP:
            a += perValue * SideBlessCount();
            break;
        case SpecialEffectCondition::PerAlly:
            a += perValue * AllyCountOnBoard();
            break;
        case SpecialEffectCondition::perNonAbiAlly:
            if (fx.Result == EffectResult::ATK && board != nullptr) {
                for (TileUnit* ally : board->GetAllAlly(_unitFaction)) {
                    // The unit does not count itself, as its own effect is a Trait here.
                    if (ally->GetCurrentEffectData().Type == EffectType::None) {
                        a += fx.Value;
                    }
                }
            }
            break;
        case SpecialEffectCondition::AtDay:
            if (IsActiveOnField() && IsCurrentGameTimeDay() && fx.Result == EffectResult::HP_ATK) {
                a += fx.SubValue;
            }
            break;
        default:
            break;
        }
    }
    if (IsSummon) {
        a += SinParam(SinAbility::LustfulConquest);
    }
    if (_injury) {
        a += SinParam(SinAbility::Revenger);
    }
    if (fx.Type == EffectType::Trait && fx.TargetType == EffectTargetType::Self &&
        fx.SpecialEffectCondition == SpecialEffectCondition::SelfInjured &&
        fx.Result == EffectResult::Double_ATK) {
        // For this trait the flag follows the injury on every call, so healing the injury also
        // ends the doubling. It must be set before the return below reads it.
        _doubleAttackEnable = _injury;
    }
    // Floored before the synergy bonus, so that bonus counts in full: -3 with a bonus of 2 gives
    // 2, not 0.
    a = std::max(a, 0);
    a = SaturatingAdd(a, SynergyBonus(_viraDuravoGameManager.Get(), *this, Core::UnitTag::Valorien, 3));
    if (CarriesMonkeyKingBar(this) && board != nullptr) {
        for (TileUnit* unit : board->GetAllUnitInBattleField()) {
            if (CarriesMonkeyKingBar(unit)) {
                // Added once for every carrier on the battlefield, so each further carrier
                // strengthens them all.
                a += GetEquipmentParam();
            }
        }
    }
    // Each peach doubles again on top of the double attack: 5 power with the flag set and two
    // peaches gives 10, then 40.
    return DoubledStat(DoubledStat(a, _doubleAttackEnable ? 1 : 0), _sagePeachActiveTime);
}

// Leaves out the field and permanent ability layers, trait bonuses, synergy and the double attack,
// but keeps sin and kill bonuses. Unlike TotalPower it has no floor at zero.
int TileUnit::TotalPowerWithOutAbiPower()
{
    int a = _currentPower + _currentTerrainBonusPower + _debuffPower + EquipmentBonusATK + DeathAttackPower;
    const EffectData fx = GetCurrentEffectData();
    const auto* board = _terrainManager.Get();
    a = WithSinAndKillBonuses(a, fx);
    if (IsSummon) {
        a += SinParam(SinAbility::LustfulConquest);
    }
    if (_injury) {
        a += SinParam(SinAbility::Revenger);
    }
    if (CarriesMonkeyKingBar(this) && board != nullptr) {
        for (TileUnit* unit : board->GetAllUnitInBattleField()) {
            if (CarriesMonkeyKingBar(unit)) {
                a += 2;
            }
        }
    }
    return DoubledStat(a, _sagePeachActiveTime);
}

// Only the stored layers, before damage. The bonuses that depend on kills, traits, sins or synergy
// are added in TotalHP.
int TileUnit::MaxHP() const
{
    return _currentHp + _currentTerrainBonusHp + _currentFieldAbiBonusHp + _currentPermanentAbiBonusHp +
           _debuffHp + EquipmentBonusHP;
}

// Returns true only when this very call led to a death, so a unit that was already dead gives
// false.
bool TileUnit::UpdateUnitParameter(bool forceUpdate)
{
    ShowEffect(UnitEffect::Weaken, _debuffPower < 0);
    const int h = TotalHP();
    const int a = TotalPower();
    // Green wins over red: a unit with 5 HP in its data that stands at 7 after 2 damage is still
    // green.
    _hp.Text = Coloured(h > _data.HP ? GREEN : _currentDamageToken >= 1 ? RED : GREY, h);
    _power.Text = Coloured(a > _data.Attack ? GREEN : a < _data.Attack ? RED : GREY, a);
    // A unit in the middle of an action or knockback is redrawn but not killed. Its death waits
    // for a later refresh, or for one with forceUpdate.
    if (!forceUpdate && (IsActor || IsKnockBacking)) {
        return false;
    }
    // The flag keeps a refresh on a dead unit from running OnDeath again. The result is read back
    // afterwards instead of assuming that the unit died.
    if (h <= 0 && !_isDeath) {
        OnDeath();
        return _isDeath;
    }
    return false;
}

// The heal arrives as a negative number, hence the absolute value: -3 with a parameter of 2 raises
// the life points by 6, up to the ceiling. Life points already at or above the ceiling are left
// alone.
void TileUnit::ShareHealWithLifePoints(ViraDuravoGameManager& manager, int heal) const
{
    const int side = SideListIndex();
    engine::ObservableInt* lp = side == 0 || side == 1 ? manager.PlayerLPAt(side) : nullptr;
    const int ceiling = manager.MaxPlayerLPAt(side);
    if (lp == nullptr || lp->Value() >= ceiling) {
        return;
    }
    const long long raised =
        lp->Value() + std::llabs(static_cast<long long>(heal) * SinParam(SinAbility::BondOfLaziness));
    lp->SetValue(static_cast<int>(std::min<long long>(raised, ceiling)));
    // The headquarters shows these life points as its HP, so its label has to be refreshed too.
    if (TileUnit* hq = (side == 0 ? manager.PlayerHQ : manager.EnemyHQ).Get()) {
        hq->UpdateUnitParameter(false);
    }
}

// A positive value is damage, a negative one healing, and zero only refreshes. Damage passes
// through fixed stages: equipment and synergy reduction, difficulty, the minimum of 1, a block by
// the sloth unit, then charm. Only what is left reaches the life points and the token.
void TileUnit::ModifyDamageToken(int value, bool updateStatus)
{
    auto* manager = _viraDuravoGameManager.Get();
    if (value < 0) {
        if (IsBuilding && _isDeath) {
            // A destroyed building cannot be healed; zero also skips the life point step below.
            value = 0;
        } else if (_currentDamageToken > 0 || IsBuilding) {
            if (!_isDeath) {
                ShowEffect(UnitEffect::Heal, true);
            }
            if (const int restore = SinParam(SinAbility::DrowsyRestoration); restore != 0) {
                // The parameter is added on top of the heal itself, so a parameter of 1 turns -3
                // into -6.
                value += value * restore;
            }
            if (manager != nullptr && HaveSinLevel(SinAbility::BondOfLaziness)) {
                ShareHealWithLifePoints(*manager, value);
            }
        }
    } else if (value > 0) {
        // Looks at the incoming amount, before any reduction or block below.
        if (value >= 50 && (manager == nullptr || !manager->IsTutorialScene)) {
            Core::GameData::RecordAchievement("16");
        }
        _animator.SetTrigger("Hurt");
        if (HaveSinLevel(SinAbility::VengefulPower)) {
            if (manager != nullptr) {
                manager->NotifySinActivated(_unitFaction, SinAbility::VengefulPower);
            }
            // Runs before the token changes, so the refresh inside still sees the HP from before
            // this hit.
            ChangeUnitParameter(0, SinParam(SinAbility::VengefulPower), false);
        }
        if (_currentEquipment != nullptr &&
            _currentEquipment->Ability == Core::EquipmentAbility::ToughnessMod) {
            value -= GetEquipmentParam();
        }
        value = SaturatingAdd(
            value, -static_cast<long long>(SynergyBonus(manager, *this, Core::UnitTag::TalonTroops, 3)));
        const bool storyBattle =
            Core::GameData::Instance() == nullptr || Core::GameData::Instance()->StoryMode;
        if (IsBuilding && _unitFaction == UnitType::Blue && storyBattle &&
            Core::GameData::Instance() != nullptr) {
            const int difficulty = Core::GameData::Instance()->CurrentDifficulty;
            // Only the Blue building in a story battle is spared: difficulty 0 makes each hit 1,
            // difficulty 1 halves it, so 7 becomes 3.
            if (difficulty == 0) {
                value = 1;
            } else if (difficulty == 1) {
                value /= 2;
            }
        }
        // Reductions may have pushed the value to zero or below: 2 damage less 5 is -3. Without
        // this line it would be applied further down as healing.
        value = std::max(value, 1);
        TileUnit* sloth = manager == nullptr ? nullptr : manager->GetSlothUnit(_unitFaction, this);
        if (sloth != nullptr) {
            std::vector<std::size_t> defends;
            for (std::size_t i = 0; i < sloth->_sideTypes.size(); ++i) {
                if (sloth->_sideTypes[i] == SideType::Defend) {
                    defends.push_back(i);
                }
            }
            if (!defends.empty()) {
                const auto pick = defends[static_cast<std::size_t>(
                    engine::Random::Range(0, static_cast<int>(defends.size())))];
                // The block is paid for with one random Defend side, so the protection lasts only
                // as long as such sides remain.
                sloth->_sideTypes[pick] = SideType::None;
                sloth->_animator.SetTrigger("Block");
                sloth->SetSideImage();
                value = 0;
            }
        }
        // A blocked hit does not use up charm. Otherwise the hit shrinks to 1 and takes one
        // charge: with 2 charges a hit of 9 does 1 damage, and the next one returns the unit to
        // its original faction.
        if (value > 0 && _isCharm >= 1) {
            --_isCharm;
            value = 1;
            if (_isCharm == 0) {
                Charmed(_originalFaction, true);
                ShowEffect(UnitEffect::Charmed, false);
                ShowEffect(UnitEffect::CharmEnd, true);
            }
        }
    }
    if (IsBuilding && manager != nullptr && value != 0) {
        const int index = SideListIndex();
        if (index >= 0 && index < static_cast<int>(manager->PlayerLP().size())) {
            auto& lp = *manager->PlayerLP()[static_cast<std::size_t>(index)];
            if (value > 0) {
                // Only a real hit marks the headquarters as damaged.
                manager->NotifyHeadquartersDamaged(_unitFaction);
                lp.SetValue(lp.Value() - value);
            } else {
                const int ceiling = index < static_cast<int>(manager->MaxPlayerLP().size())
                                        ? manager->MaxPlayerLP()[static_cast<std::size_t>(index)]
                                        : std::numeric_limits<int>::max();
                // The outer max keeps a heal from lowering life points that are above the ceiling.
                // With a ceiling of 20, a heal of 5 takes 18 to 20 and leaves 22 at 22.
                lp.SetValue(std::max(lp.Value(), std::min(lp.Value() - value, ceiling)));
            }
        }
    }
    // Healing beyond the damage is lost: 2 tokens and a heal of 5 give 0.
    _currentDamageToken = std::max(0, _currentDamageToken + value);
    // Without updateStatus the labels and the death check are left to the caller.
    if (updateStatus) {
        UpdateUnitParameter(false);
    }
}

// Changes the base values, which RemoveDebuff does not restore. preventChain stops a loss of power
// from being passed on to an enemy.
void TileUnit::ChangeUnitParameter(int hp, int atk, bool preventChain)
{
    if (hp > 0) {
        ShowEffect(UnitEffect::Heal, true);
    }
    if (atk > 0) {
        StatChange(true);
    } else if (atk < 0) {
        StatChange(false);
        auto* board = _terrainManager.Get();
        if (!preventChain && board != nullptr && HaveSinLevel(SinAbility::ReflectedEnvy)) {
            auto enemies = board->GetAllAlly(ViraDuravoGameManager::GetOppositeFaction(_unitFaction));
            if (!enemies.empty()) {
                enemies[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(enemies.size())))]
                    ->ChangeDeBuffStat(0, SinParam(SinAbility::ReflectedEnvy));
            }
        }
    }
    _currentHp += hp;
    _currentPower += atk;
    // Held envy units copy only what was gained.
    if (auto* manager = _viraDuravoGameManager.Get(); manager != nullptr && (hp > 0 || atk > 0)) {
        manager->ActiveEnvyAbility(std::max(hp, 0), std::max(atk, 0));
    }
    // Base power stops at zero, so 2 with a change of -5 gives 0. Base HP has no such floor.
    _currentPower = std::max(_currentPower, 0);
    UpdateUnitParameter(false);
}

// Replaces only the base values. Damage and the other layers still apply, so setting 5 HP on a
// unit with 3 damage shows 2 if nothing else adds to it.
void TileUnit::SetUnitParameter(int hp, int atk)
{
    _currentHp = hp;
    _currentPower = atk;
    UpdateUnitParameter(false);
}

// Kept apart from the base values so that RemoveDebuff can wipe it by zeroing two fields.
void TileUnit::ChangeDeBuffStat(int hp, int atk)
{
    if (hp < 0 || atk < 0) {
        StatChange(false);
    }
    _debuffPower += atk;
    _debuffHp += hp;
    UpdateUnitParameter(false);
}

void TileUnit::StatChange(bool isUp)
{
    if (!IsBuilding) {
        ShowEffect(isUp ? UnitEffect::StatUp : UnitEffect::StatDown, true);
    }
}

void TileUnit::ClearTerrainBonus()
{
    _currentTerrainKnockbackChance = _currentTerrainCounterCharm = 0;
    _currentTerrainBonusHp = _currentTerrainBonusPower = 0;
    // Losing the HP bonus can kill a damaged unit in this refresh.
    UpdateUnitParameter(false);
}

void TileUnit::GetPeach()
{
    // Read before the damage, because the hit itself may raise the power through VengefulPower.
    const int p = _currentPower;
    // Aims to leave 1 HP but goes through the normal damage stages, so a reduction, block or charm
    // can leave more.
    ModifyDamageToken(TotalHP() - 1, true);
    _currentPower = DoubledStat(_currentPower, 1);
    ShowEffect(UnitEffect::StatUp, true);
    if (auto* manager = _viraDuravoGameManager.Get(); manager != nullptr && p > 0) {
        manager->ActiveEnvyAbility(0, p);
    }
    UpdateUnitParameter(false);
}

// Treats the total as a straight line in the base value. baseStat must be the unit's own field,
// since trial values are written into it for the totals to read. The old value is put back before
// returning, so the caller has to assign the result.
int TileUnit::Solve(TileUnit& unit, int& baseStat, int target, bool hpStat)
{
    const int old = baseStat;
    auto total = [&](int base) {
        baseStat = base;
        return hpStat ? unit.TotalHP() : unit.TotalPower();
    };
    const int z = total(0);
    const int slope = total(1) - z;
    baseStat = old;
    // The base value has no influence, as with a building whose HP comes from life points.
    if (slope == 0) {
        return old;
    }
    // With 6 at base 0, 8 at base 1 and a target of 11, this gives 2.5, rounded to 2 in the
    // default mode.
    const int e =
        static_cast<int>(std::nearbyint(static_cast<float>(target - z) / static_cast<float>(slope)));
    int best = e;
    int bestGap = std::abs(total(e) - target);
    // Floors, ceilings and integer steps bend the line, so the neighbours are tried too. In that
    // example 2 gives 10 and 3 gives 12; on equal gaps the earlier pick stays.
    for (int candidate = e - 4; candidate <= e + 4; ++candidate) {
        const int gap = std::abs(total(candidate) - target);
        if (gap < bestGap) {
            best = candidate;
            bestGap = gap;
        }
    }
    baseStat = old;
    return best;
}

void TileUnit::SwapHP_Attack()
{
    // Both targets are read before anything changes, since each solve alters what the totals
    // return.
    const int targetAttack = TotalHP();
    const int targetHp = TotalPower();
    // Cleared first so that the HP solve aims at an undamaged total: 5 HP and 2 power become 2 HP
    // and 5 power. A unit with 0 power ends at 0 HP and dies in the refresh.
    _currentDamageToken = 0;
    _currentHp = Solve(*this, _currentHp, targetHp, true);
    _currentPower = Solve(*this, _currentPower, targetAttack, false);
    _currentDamageToken = 0;
    UpdateUnitParameter(false);
}

BaseStat TileUnit::GetBaseStat() const
{
    // Filled by position, so the order must follow the members of BaseStat. Terrain, field and
    // equipment layers are left out.
    return {_currentPower,       _currentPermanentAbiBonusPower, _debuffPower,        DeathAttackPower,
            _currentHp,          _currentPermanentAbiBonusHp,    _currentDamageToken, _debuffHp,
            _sagePeachActiveTime};
}

// Does not refresh, so labels and the death check wait for the next UpdateUnitParameter.
void TileUnit::SetBaseStat(const BaseStat& s)
{
    _currentPower = s.CurrentPower;
    _currentPermanentAbiBonusPower = s.CurrentPermanentAbiBonusPower;
    _debuffPower = s.DeBuffPower;
    DeathAttackPower = s.DeathAttackPower;
    _currentHp = s.CurrentHP;
    _currentPermanentAbiBonusHp = s.CurrentPermanentAbiBonusHP;
    _currentDamageToken = s.CurrentDamageToken;
    _debuffHp = s.DeBuffHP;
    _sagePeachActiveTime = s.SagePeachAteTime;
}

void TileUnit::UpdateTempStat()
{
    const int hp = TotalHP() + TempChangOnHP;
    const int atk = TotalPower() + TempChangOnATK;
    _hpPreCalculated.Text = Coloured(hp > _data.HP ? GREEN : TempChangOnHP < 0 ? RED : GREY, hp);
    _powerPreCalculated.Text = Coloured(atk > _data.Attack ? GREEN : atk < _data.Attack ? RED : GREY, atk);
    // The normal and the preview label take turns, for HP and power separately.
    _hp.Visible = TempChangOnHP == 0;
    _hpPreCalculated.Visible = TempChangOnHP != 0;
    _power.Visible = TempChangOnATK == 0;
    _powerPreCalculated.Visible = TempChangOnATK != 0;
}

// Uses the damage sign for HP, so a positive hp lowers the preview, while power is added as given.
// Calls add up.
void TileUnit::UpdateUnitIndicator(int hp, int power)
{
    if (hp < 0) {
        // A heal shows no more than the missing HP: at 7 of 10 a heal of 5 previews 3.
        TempChangOnHP += std::min(-hp, MaxHP() - TotalHP());
    } else if (hp > 0) {
        TempChangOnHP -= hp;
    }
    TempChangOnATK += power;
    UpdateTempStat();
}

void TileUnit::PreviewSwapHP_Attack()
{
    const int h = TotalHP();
    const int a = TotalPower();
    // Both old changes are saved first, because the new ones overwrite them. With 5 HP, 2 power
    // and a pending -1 HP, the changes become +2 power and -3 HP, which shows 4 power and 2 HP.
    const int dh = TempChangOnHP;
    const int da = TempChangOnATK;
    TempChangOnATK = h + dh - a;
    TempChangOnHP = a + da - h;
    UpdateTempStat();
}

} // namespace Vesk::Gameplay
