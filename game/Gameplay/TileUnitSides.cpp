// A unit's six sides and facing, side conversions, and its statuses with their cleansing.

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

#include <algorithm>

namespace Vesk::Gameplay {

namespace {

// Keeps the side types, their indicators and the cached side indices as parallel lists: Rotate
// shifts all three by one place together, so an index means the same side in each. The conversions
// rewrite entries of the type list and then call SetSideImage to bring the icons back in line. The
// status methods set flags and counters and switch the matching effects, and those that touch stat
// layers finish with UpdateUnitParameter, which recomputes the totals and may find the unit dead.
// RemoveDebuff ends stun, charm and seal in one go.
bool IsOffense(SideType side)
{
    return side == SideType::Attack || side == SideType::Range || side == SideType::PierceAttack ||
           side == SideType::PierceRange;
}

// The last entry moves to the front and the others go up one index, so a, b, c becomes c, a, b. An
// empty list is skipped because rbegin() + 1 would run past its end.
template <class T>
void TurnRight(std::vector<T>& list)
{
    if (!list.empty()) {
        std::rotate(list.rbegin(), list.rbegin() + 1, list.rend());
    }
}

template <class T>
void TurnLeft(std::vector<T>& list)
{
    if (!list.empty()) {
        std::rotate(list.begin(), list.begin() + 1, list.end());
    }
}

} // namespace

void TileUnit::Rotate(bool rotateRight, bool countRotateTime)
{
    // Has to come before the lists shift, while the sides still match the markers being cleared.
    ClearTileIndicator();
    if (rotateRight) {
        if (countRotateTime) {
            rotateTime = (rotateTime + 1) % 6;
        }
        // The angle keeps adding up while rotateTime wraps within 0 to 5: after six right turns
        // from zero the angle is 360 and rotateTime is 0 again.
        _currentRotationAngle += 60.0f;
        TurnRight(_sideTypes);
        TurnRight(_sideIndicators);
        TurnRight(cacheSideTypesIndex);
    } else {
        if (countRotateTime) {
            rotateTime = rotateTime - 1 < 0 ? 5 : rotateTime - 1;
        }
        _currentRotationAngle -= 60.0f;
        TurnLeft(_sideTypes);
        TurnLeft(_sideIndicators);
        TurnLeft(cacheSideTypesIndex);
    }
    TweenRotationRoot();
    if (auto* tile = _currentTerrain.Get()) {
        // The tile is handed the unit again even though it has not moved, because its sides now
        // face other neighbours.
        tile->SetUnit(this);
        if (_currentState == UnitState::Commanding) {
            UpdateIndicator();
        }
    }
}

void TileUnit::TweenRotationRoot()
{
    if (auto* root = _rootRotation.Get()) {
        // The view turns clockwise as the sides do; the rules never wait for it.
        engine::Engine::Current().Tweens().LocalRotate(*root, -_currentRotationAngle, ROTATE_DURATION);
    }
}

// The first turn happens at once and the rest follow one ROTATE_DURATION apart, so a count of 3
// turns at 0, 1 and 2 durations. Each is a real, counted Rotate that shifts the sides, so the
// final facing is reached only after the last delayed call.
void TileUnit::PlaySpawnSpin(int rotationCount)
{
    const auto* manager = _viraDuravoGameManager.Get();
    if (rotationCount <= 0 || (manager != nullptr && manager->IsTutorialScene)) {
        return;
    }
    Rotate(true, true);
    auto& tweens = engine::Engine::Current().Tweens();
    for (int step = 1; step < rotationCount; ++step) {
        tweens.DelayedCall(
            *this, ROTATE_DURATION * static_cast<float>(step), [this] { Rotate(true, true); },
            engine::Clock::Scaled);
    }
}

void TileUnit::SetSideImage()
{
    // Stops at the shorter list. SIDE_TYPE_NAMES is indexed by the enum value, so its order has to
    // follow SideType.
    for (std::size_t i = 0; i < _sideIndicators.size() && i < _sideTypes.size(); ++i) {
        auto& indicator = _sideIndicators[i];
        const SideType side = _sideTypes[i];
        if (side != SideType::None) {
            indicator.IconPath =
                "Gameplay/Icons/" + std::string(SIDE_TYPE_NAMES[static_cast<std::size_t>(side)]);
            indicator.Animator.SetTrigger(StartString);
        } else {
            indicator.Animator.SetTrigger(Disable);
        }
    }
}

// Changes one randomly picked side among those of targetType. The draw is used directly as an
// index, which relies on Range leaving out its upper bound; without a match only the icons are
// refreshed.
void TileUnit::AddSideToTargetSide(SideType targetType, SideType sideType)
{
    std::vector<std::size_t> matches;
    for (std::size_t i = 0; i < _sideTypes.size(); ++i) {
        if (_sideTypes[i] == targetType) {
            matches.push_back(i);
        }
    }
    if (!matches.empty()) {
        _sideTypes[matches[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(matches.size())))]] = sideType;
    }
    SetSideImage();
}

void TileUnit::RemoveSpecificSideType(SideType conditionType, SideType resultType)
{
    std::replace(_sideTypes.begin(), _sideTypes.end(), conditionType, resultType);
    SetSideImage();
}

// One pass with a single decision per side, so a side just turned into Defend is not turned back.
// Piercing does not survive two swaps: PierceAttack becomes Defend, then plain Range or Attack at
// even odds.
void TileUnit::SwapDefendAndOffenseSides()
{
    for (SideType& side : _sideTypes) {
        if (IsOffense(side)) {
            side = SideType::Defend;
        } else if (side == SideType::Defend) {
            side = engine::Random::Range(0, 2) == 0 ? SideType::Range : SideType::Attack;
        }
    }
    SetSideImage();
}

// Sides that already pierce are not candidates, so repeated calls use up the plain Attack and
// Range sides one by one.
void TileUnit::ChangeOneSideToPierce()
{
    std::vector<std::size_t> matches;
    for (std::size_t i = 0; i < _sideTypes.size(); ++i) {
        if (_sideTypes[i] == SideType::Attack || _sideTypes[i] == SideType::Range) {
            matches.push_back(i);
        }
    }
    if (!matches.empty()) {
        SideType& side = _sideTypes[matches[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(matches.size())))]];
        side = side == SideType::Attack ? SideType::PierceAttack : SideType::PierceRange;
    }
    SetSideImage();
}

void TileUnit::Stun()
{
    if (IsBuilding) {
        return;
    }
    // Set, not added: stunning a stunned unit starts the count at 3 again.
    _stunCount = 3;
    ShowEffect(UnitEffect::Stun, true);
    IsStun = true;
}

// Expects a stunned unit. From a fresh stun the count goes 2, 1, 0, and the third call ends it.
void TileUnit::StunRecover()
{
    if (--_stunCount <= 0) {
        IsStun = false;
        ShowEffect(UnitEffect::Stun, false);
        ShowEffect(UnitEffect::StunEnd, true);
    }
}

void TileUnit::SetInjuryState(bool value)
{
    _injury = value;
    _animator.SetBool("IsInjury", value);
}

void TileUnit::RemoveDebuff()
{
    if (IsStun) {
        _stunCount = 0;
        IsStun = false;
        ShowEffect(UnitEffect::Stun, false);
        ShowEffect(UnitEffect::StunEnd, true);
    }
    if (_isCharm > 0) {
        // Gives the unit back to the faction it had before the charm.
        Charmed(_originalFaction, true);
        ShowEffect(UnitEffect::Charmed, false);
        ShowEffect(UnitEffect::CharmEnd, true);
    }
    if (wasRemoveEffect) {
        wasRemoveEffect = false;
        ShowEffect(UnitEffect::Seal, false);
    }
    _debuffHp = _debuffPower = 0;
    ShowEffect(UnitEffect::Cure, true);
    SetInjuryState(false);
    // Comes last so that the totals are computed without the cleared debuffs.
    UpdateUnitParameter(false);
}

// Drops the bonuses gained from abilities but leaves base stats, terrain, equipment and damage
// alone. The refresh can therefore kill: 3 base HP plus 2 permanent bonus with 4 damage leaves 1,
// and without the bonus -1.
void TileUnit::RemoveEffect()
{
    if (IsBuilding) {
        return;
    }
    _doubleAttackEnable = false;
    _currentPermanentAbiBonusPower = _currentPermanentAbiBonusHp = 0;
    _currentFieldAbiBonusHp = _currentFieldAbiBonusPower = 0;
    _sagePeachActiveTime = 0;
    wasRemoveEffect = true;
    ShowEffect(UnitEffect::Seal, true);
    UpdateUnitParameter(false);
}

// Applies to these two unit IDs only and leaves the other fields of _data untouched.
void TileUnit::RemoveCopiedAbility()
{
    if (_data.ID != 106 && _data.ID != 107) {
        return;
    }
    const auto* gameData = Core::GameData::Instance();
    const auto table = gameData == nullptr ? nullptr : gameData->FindUnit(_data.ID);
    if (table == nullptr) {
        return;
    }
    // A copy by value: the table's record is never shared with the unit.
    _data.Effect = table->Effect;
    _data.Description = table->Description;
}

void TileUnit::DeBless()
{
    // A blessed form follows its base form in the units table; going back rebuilds the unit from it.
    if (!IsBlessed()) {
        return;
    }
    const auto* gameData = Core::GameData::Instance();
    const int baseId = _data.ID - 1;
    const auto base = gameData == nullptr ? nullptr : gameData->FindUnit(baseId);
    // The neighbouring ID alone is no proof, so the link is checked as well: unit 41 goes back to
    // 40 only if the EvoToID of 40 is 41.
    if (base == nullptr || base->EvoToID != _data.ID) {
        return;
    }
    CreateUnit(*base, _unitFaction, false);
}

void TileUnit::HealFlag(int value)
{
    if (IsBuilding) {
        if (value > 0) {
            ShowEffect(UnitEffect::Heal, true);
        }
        // Never more than the damage taken and never negative: a value of 5 against 3 tokens heals
        // 3. The same amount goes to the life points, which are what TotalHP reads for a building.
        const int heal = std::max(0, std::min(value, _currentDamageToken));
        if (_currentDamageToken > 0) {
            _currentDamageToken -= heal;
        }
        auto* manager = _viraDuravoGameManager.Get();
        const int index = SideListIndex();
        if (manager != nullptr && index >= 0 && index < static_cast<int>(manager->PlayerLP().size())) {
            auto& lp = *manager->PlayerLP()[static_cast<std::size_t>(index)];
            lp.SetValue(lp.Value() + heal);
        }
    }
    _currentDamageToken = std::max(_currentDamageToken, 0);
    UpdateUnitParameter(false);
}

void TileUnit::RemoveFromBattleOnDeath()
{
    _removeFromBattleOnDeath = true;
}

// Tests the same states that RemoveDebuff deals with, so a new status belongs in both. The debuff
// layers count when they differ from zero in either direction.
bool TileUnit::IsDebuff() const
{
    return _injury || IsStun || _isCharm > 0 || wasRemoveEffect || _debuffPower != 0 || _debuffHp != 0;
}

bool TileUnit::IsDeathWishDisabledByCurrentTerrain() const
{
    const auto* tile = _currentTerrain.Get();
    return tile != nullptr && tile->GetLocationEffect(TerrainType::Sanctuary);
}

} // namespace Vesk::Gameplay
