// Moving a unit between sides and off the board without killing it: the charm with
// its sins, the retreat to a hand, the baton pass that hands the vacated tile to a
// random card of the same hand, and leaving the commanding state. Also the small
// combat-facing helpers: knockback chance, side changes, copies.

#include "game/Game/GameData.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/HandDeck/CardsPile.hpp"

#include <algorithm>

namespace Vesk::Gameplay {

namespace {

constexpr int TUTORIAL_RETREAT_STEP = 3;
// Taken off once for each Colosseum next to the last deployed tile, so two of them cost a
// retreating unit 4 attack.
constexpr int COLOSSEUM_ATTACK = 2;
constexpr int PERCENT = 100;

} // namespace

// Works in both directions. With reset false the unit goes over to faction; with reset true
// faction is ignored, the unit returns to _originalFaction, and the sins that resist or reward a
// charm are skipped.
void TileUnit::Charmed(Gameplay::UnitType faction, bool reset)
{
    // A unit killed earlier in its combat is on its way to its own side's pile; a charm
    // now would send it there as the other side's card.
    if (IsBuilding || (_isDeath && !reset)) {
        return;
    }
    auto* manager = _viraDuravoGameManager.Get();
    auto* board = _terrainManager.Get();
    // Without a manager the parameter is 0, so the sums below stay unchanged and need no null
    // check of their own.
    const auto param = [&](UnitType side, SinAbility ability) {
        return manager == nullptr ? 0 : manager->SinParam(side, ability);
    };
    const auto holds = [&](UnitType side, SinAbility ability) {
        return manager != nullptr && manager->HaveSin(side, ability) > 0;
    };
    if (faction != _originalFaction && !reset) {
        // The side that holds the unit now may resist. The roll comes before any state changes, so
        // a resisted charm gives the charming side nothing and leaves the unit as it was.
        if (holds(_unitFaction, SinAbility::HeartOfStone) &&
            Core::GameData::ReturnSuccessChance(param(_unitFaction, SinAbility::HeartOfStone))) {
            return;
        }
        if (faction == UnitType::Red || faction == UnitType::Blue) {
            if (holds(faction, SinAbility::VeilOfGlamor)) {
                manager->NotifySinActivated(faction, SinAbility::VeilOfGlamor);
                // Sides are numbered from 1 and the per-player lists from 0, hence the minus one.
                if (auto* points = manager->CurrentPlayerCommandPointAt(static_cast<int>(faction) - 1)) {
                    points->SetValue(points->Value() + param(faction, SinAbility::VeilOfGlamor));
                }
                if (faction == UnitType::Blue && board != nullptr) {
                    board->UpdatePlayableTerrainForFaction(static_cast<int>(UnitType::Blue), true);
                }
            }
            if (holds(faction, SinAbility::PassionateRevival)) {
                manager->NotifySinActivated(faction, SinAbility::PassionateRevival);
                if (TileUnit* hq = (faction == UnitType::Blue ? manager->PlayerHQ : manager->EnemyHQ).Get()) {
                    // A negative amount takes damage off, so this heals the headquarters of the
                    // charming side.
                    hq->ModifyDamageToken(-param(faction, SinAbility::PassionateRevival), true);
                }
            }
        }
    }
    if (!reset) {
        // A charm back to the unit's own side is no new charm for the achievement.
        if (faction != _originalFaction && (manager == nullptr || !manager->IsTutorialScene)) {
            Core::GameData::RecordAchievement("15");
        }
        ShowEffect(UnitEffect::Charmed, true);
        // With a parameter of 2 the counter starts at 3. Any value above zero also keeps the unit
        // from retreating.
        _isCharm = 1 + param(faction, SinAbility::EnthrallingHold);
    }
    UnitType target = faction;
    if (reset) {
        target = _originalFaction;
        _isCharm = 0;
        SpecialCost = 0;
    }
    // The side must be set before the cost is worked out below, because DeployCost looks up allied
    // and enemy cost traits by _unitFaction.
    _unitFaction = target;
    if (TerrainTile* tile = _currentTerrain.Get()) {
        tile->CurrentFaction = target;
        tile->SetIndicatorFaction(static_cast<int>(target));
        // This also runs on a reset, then for the original side: neighbours that do not belong to
        // the side the unit has just joined are weakened.
        if (holds(target, SinAbility::SeductiveDeflection)) {
            for (TileUnit* unit : tile->GetAllAdjacentUnit()) {
                if (unit->UnitFaction() != target && !unit->IsBuilding) {
                    unit->ChangeDeBuffStat(0, param(target, SinAbility::SeductiveDeflection));
                }
            }
        }
    }
    // The discount adds up over repeated charms: with a parameter of 2, a second charm takes
    // SpecialCost from -2 to -4. Without the sin, a charm wipes any earlier special cost.
    if (!reset) {
        if (holds(target, SinAbility::WhisperedWill)) {
            SpecialCost -= param(target, SinAbility::WhisperedWill);
        } else {
            SpecialCost = 0;
        }
    }
    UpdateVisualDeployCost(DeployCost());
    if (board != nullptr && manager != nullptr) {
        board->UpdatePlayableTerrainForFaction(manager->CurrentPlayerTurnIndex() + 1, true);
    }
    SetUnitFactionColor();
    if (board != nullptr) {
        board->TraitCheck();
    }
}

// The refusals come first, so a refused unit keeps its tile and bonuses. After that the order
// matters: the baton pass needs the current tile, ClearUnitCommand drops it, and only then is the
// tile freed and the card handed back.
void TileUnit::Retreat(bool selfRetreat, Gameplay::UnitType faction)
{
    auto* manager = _viraDuravoGameManager.Get();
    auto* board = _terrainManager.Get();
    if (manager != nullptr && manager->IsTutorialScene && manager->TutorialStep() == TUTORIAL_RETREAT_STEP) {
        if (_data.ID != 0) {
            manager->ShowNotification("Notification_FollowInstruction");
            return;
        }
        SetTutorialIndicator(false);
        manager->ProgressTutorialStep();
    }
    if (manager != nullptr && manager->IsHandFull(_unitFaction)) {
        manager->ShowNotification("Notification_NoSpace");
        return;
    }
    if (IsBuilding || _isCharm > 0) {
        return;
    }
    // The loss is tied to the tile of the last deployment, not the current one, so it has to be
    // read before LastDeployedTile is reset below.
    if (TerrainTile* last = LastDeployedTile.Get()) {
        for (TerrainTile* neighbour : last->ConnectedTerrains()) {
            if (neighbour->Data().Type == TerrainType::Colosseum) {
                ChangeUnitParameter(0, -COLOSSEUM_ATTACK, false);
            }
        }
    }
    ShowEffect(UnitEffect::Taunted, false);
    // Kept in a local because ClearUnitCommand resets _currentTerrain before the tile is freed.
    TerrainTile* tile = _currentTerrain.Get();
    GetGameObject().SetParent(nullptr, true);
    _animator.SetTrigger("_Reset");
    SetSideImage();
    _animator.SetBool("Blessable", false);
    if (tile != nullptr) {
        tile->SetIndicatorState(TerrainTile::DominatedIndicator, false, 0.0f);
        tile->SetIndicatorState("IsSelect", false, 0.0f);
    }
    ShowEffect(UnitEffect::KnockbackOrRetreat, true);
    // These bonuses belong to the tile being left. The permanent ones are separate fields and go
    // with the card.
    _currentTerrainBonusHp = _currentTerrainBonusPower = _currentTerrainKnockbackChance = _debuffHp = 0;
    ClearTileIndicator();

    const EffectData fx = GetCurrentEffectData();
    if (fx.Type == EffectType::Trait && fx.TargetType == EffectTargetType::Self &&
        fx.SpecialEffectCondition == SpecialEffectCondition::perRetreat) {
        // HP_ATK uses both numbers: Value 2 and SubValue 1 give 2 HP and 1 attack. A plain ATK
        // effect takes its attack from Value instead. The gain repeats on each retreat.
        if (fx.Result == EffectResult::HP || fx.Result == EffectResult::HP_ATK) {
            _currentPermanentAbiBonusHp += fx.Value;
        }
        if (fx.Result == EffectResult::ATK) {
            _currentPermanentAbiBonusPower += fx.Value;
        } else if (fx.Result == EffectResult::HP_ATK) {
            _currentPermanentAbiBonusPower += fx.SubValue;
        }
        ShowEffect(UnitEffect::StatUp, true);
        NotifyAbilityActivated();
    }
    // A self retreat passes the baton only if the unit had a last deployed tile; other retreats
    // try it regardless.
    if (!selfRetreat || LastDeployedTile.Get() != nullptr) {
        BatonPass();
    }
    LastDeployedTile.Reset();
    _currentState = UnitState::None;
    _colliderEnabled = true;
    // Runs while the tile still names this unit and its side, since both are compared there to
    // decide what to clear.
    ClearUnitCommand();
    // A tile that meanwhile holds another unit is left alone.
    if (tile != nullptr && tile->Unit() == this) {
        tile->SetUnit(nullptr);
        tile->CurrentFaction = UnitType::None;
        tile->SetIndicatorFaction(0);
    }
    if (manager != nullptr) {
        manager->ReturnToHand(*this, true, faction);
        manager->OnRetreat.Raise();
    }
    if (IsStun) {
        _stunCount = 0;
        ShowEffect(UnitEffect::Stun, false);
        ShowEffect(UnitEffect::StunEnd, true);
        IsStun = false;
    }
    // Dropped only now, so a copied ability still counts for the retreat bonus and the baton pass
    // above.
    RemoveCopiedAbility();
    if (manager != nullptr) {
        manager->CheckToRemoveTmpUnit(_data.ID, _originalFaction);
    }
    UpdateUnitParameter(false);
    ClearBoolIndicator();
    if (board != nullptr) {
        board->UpdatePlayableTerrainForFaction(static_cast<int>(_unitFaction), true);
    }
}

void TileUnit::BatonPass()
{
    const EffectData fx = GetCurrentEffectData();
    if (fx.SpecialEffectCondition != SpecialEffectCondition::OnRetreat ||
        fx.Result != EffectResult::BatonPass) {
        return;
    }
    // The attack bonus comes before the tile and hand checks, so the unit keeps it even when no
    // card can take its place.
    _currentPermanentAbiBonusPower += fx.Value;
    ShowEffect(UnitEffect::StatUp, true);
    NotifyAbilityActivated();
    auto* manager = _viraDuravoGameManager.Get();
    TerrainTile* tile = _currentTerrain.Get();
    const int side = SideListIndex();
    if (manager == nullptr || tile == nullptr || side < 0 ||
        side >= static_cast<int>(manager->PlayerHand().size())) {
        return;
    }
    const CardsPile* hand = manager->PlayerHand()[static_cast<std::size_t>(side)].Get();
    // The retreating unit has not been returned yet when Retreat calls this, so it does not count
    // as a candidate itself.
    if (hand != nullptr && hand->Count() > 0) {
        manager->StartBatonPass(_unitFaction, *tile, rotateTime, fx.SubValue);
    }
}

// Ends the commanding state and drops the unit's link to its tile. The tile's own link to the unit
// stays, and the caller has to clear it.
void TileUnit::ClearUnitCommand()
{
    if (TerrainTile* tile = _currentTerrain.Get()) {
        // Read before the clearing call, which is told whether the tile's marker belongs to this
        // unit's side.
        const bool ownMarker = tile->CurrentFaction == _unitFaction;
        tile->ClearCommandingState(tile->Unit() == this, ownMarker);
    }
    if (_currentState == UnitState::Commanding) {
        _animator.SetTrigger("Drop");
    }
    _currentTerrain.Reset();
}

// Own and terrain chance add up within 0 to 100: 80 and 30 give 100, not 110.
int TileUnit::KnockBackChance() const
{
    return std::clamp(_knockbackChance + _currentTerrainKnockbackChance, 0, PERCENT);
}

void TileUnit::SetSideType(int direction, SideType type)
{
    if (direction >= 0 && direction < static_cast<int>(_sideTypes.size())) {
        _sideTypes[static_cast<std::size_t>(direction)] = type;
        SetSideImage();
    }
}

// Takes the effect the other unit has at this moment, with its text. ID, name and tier stay this
// unit's own.
void TileUnit::CopyAbilityOf(TileUnit& other)
{
    _data.Effect = other.GetCurrentEffectData();
    _data.Description = other._data.Description;
}

} // namespace Vesk::Gameplay
