// A unit's death: prevention, the dying unit's neighbourhood (altars, graveyards,
// explosions), the sins of both sides, its death wish, the freeing of its tile one
// frame later and, 1.5 s after death, its way back to the hand, into the death pile
// or out of the battle.

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "game/Game/Equipment.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/SummonCodes.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/HandDeck/CardsPile.hpp"

#include <algorithm>
#include <cstdlib>

namespace Vesk::Gameplay {

namespace {

constexpr const char* TERRAIN_PORTRAIT_FOLDER = "Gameplay/Terrain/";

// Any condition other than these two gives false, so effects checked through here need AtNight or
// AtDay to work at all.
bool TimeConditionHolds(SpecialEffectCondition condition, GameTime time)
{
    return (condition == SpecialEffectCondition::AtNight && !IsDay(time)) ||
           (condition == SpecialEffectCondition::AtDay && IsDay(time));
}

// Shows a location's effect as an ability notice with the location's own picture and text. Without
// a manager or a definition for the type it stays silent.
void Popup(ViraDuravoGameManager* manager, const TerrainManager* board, TerrainType type, UnitType faction)
{
    const TerrainData* location = board == nullptr ? nullptr : board->DefinitionOf(type);
    if (manager != nullptr && location != nullptr) {
        manager->NotifyAbility(faction, TERRAIN_PORTRAIT_FOLDER + location->ImagePortraitPath, location->Desc,
                               false);
    }
}

} // namespace

// The remembered tile comes first because _currentTerrain is cleared one frame after death, long
// before the delayed routing asks for it.
TerrainTile* TileUnit::GetDeathTerrain() const
{
    return _lastDeathTerrain.Get() != nullptr ? _lastDeathTerrain.Get() : _currentTerrain.Get();
}

bool TileUnit::HasAdjacentSanctuary(const TerrainTile* tile)
{
    return tile != nullptr && tile->GetLocationEffect(TerrainType::Sanctuary);
}

void TileUnit::Destroy()
{
    // Must be set before OnDeath, since PreventDeath reads it there to overrule whatever would
    // save the unit.
    _forceDeath = true;
    OnDeath();
}

// Returns true if the unit lives on. The ability, the one-time immortality and the chance roll can
// each save it, but a forced death beats all three.
bool TileUnit::PreventDeath()
{
    const EffectData fx = GetCurrentEffectData();
    auto* manager = _viraDuravoGameManager.Get();
    const GameTime now = manager == nullptr ? GameTime::Morning : manager->CurrentGameTime();
    bool survives =
        fx.Result == EffectResult::PreventDead && TimeConditionHolds(fx.SpecialEffectCondition, now);
    if (BerserkImmortal) {
        // Used up by the first check, so it covers a single death.
        BerserkImmortal = false;
        survives = true;
    }
    // Kept apart from survives because only a successful roll costs the unit its equipment. The
    // roll is made even when something else already saves the unit.
    bool rolled = false;
    if (PreventDeathChance >= 1) {
        rolled = Core::GameData::ReturnSuccessChance(PreventDeathChance);
        survives = survives || rolled;
    }
    if (!survives || _forceDeath) {
        return false;
    }
    // Set straight to 1 HP: the heal path may be blocked (a fallen headquarters heals nothing).
    if (const int hp = TotalHP(); hp < 1) {
        // At -4 HP this takes 5 off the damage, which brings the total to 1. The damage itself
        // never drops below zero.
        _currentDamageToken = std::max(0, _currentDamageToken - (1 - hp));
    }
    if (rolled) {
        RemoveEquipment();
    }
    UpdateUnitParameter(false);
    return true;
}

// Runs the immediate part of a death and starts the delayed parts. Neighbourhood, sins and death
// wish all act for the side the unit fought on, so the return to its original side has to come
// after them.
void TileUnit::OnDeath()
{
    if (_isDeath || PreventDeath()) {
        return;
    }
    auto* manager = _viraDuravoGameManager.Get();
    auto* board = _terrainManager.Get();
    TerrainTile* tile = _currentTerrain.Get();
    const bool onTile = tile != nullptr && tile->Unit() == this;
    // Remembered for the steps that run after the tile is freed. A unit that dies off the board
    // gets none, which also clears a tile left from an earlier death.
    _lastDeathTerrain.Reset(onTile ? tile : nullptr);
    _graveyardSummonPending = false;
    // Set before any effect runs, so damage that comes back to this unit during its own death
    // cannot start a second one.
    _isDeath = true;
    LogSlain();
    // Sins and death wishes reach other units and may end with this object gone. The handle is
    // tested after them, before members are touched again.
    engine::Ref<TileUnit> self(this);

    if (onTile) {
        ReactToDeathNeighbourhood(*tile);
    }
    LastDeployedTile.Reset();
    // Cleared before the sins, so the damage of HonorOfDeath, which is based on DeployCost,
    // ignores special and additional cost. Burden is kept for a unit with a Return effect, which
    // may come back to the hand with it.
    SpecialCost = AdditionalCost = 0;
    if (GetCurrentEffectData().Result != EffectResult::Return) {
        BurdenCost = 0;
    }
    UpdateVisualDeployCost(DeployCost());
    ShowEffect(UnitEffect::Charmed, false);
    ApplyDeathSins();
    if (!self) {
        return;
    }
    _animator.SetTrigger("Dead");
    // Buildings stop here: they have no death wish and no way to hand or pile, only a delayed
    // removal.
    if (IsBuilding) {
        StartSequence(FlagDeath());
        return;
    }
    const bool sanctuary = IsDeathWishDisabledByCurrentTerrain();
    if (sanctuary) {
        Popup(manager, board, TerrainType::Sanctuary, _unitFaction);
    }
    const EffectData fx = GetCurrentEffectData();
    // A Return effect is left out because its visual is shown later, when ReturnsToHandAfterDeath
    // finds that it applies.
    if (fx.Type == EffectType::DeathWish && !sanctuary && fx.Result != EffectResult::Return) {
        ShowDeathWishVFX();
    }
    if (manager != nullptr) {
        manager->CheckLP();
    }
    // Neither on a tile nor in the Deploy state counts as dying in the hand.
    const bool inHand = !onTile && _currentState != UnitState::Deploy;
    if (inHand && manager != nullptr) {
        // A card that dies in a hand leaves its owner's hand, whoever's turn it is.
        manager->RemoveFromHand(*this, static_cast<int>(_originalFaction) - 1);
    }
    // A death wish needs the tile as its centre, so a unit that dies in the hand does not trigger
    // one here.
    if (onTile && fx.Type == EffectType::DeathWish && !sanctuary) {
        ApplyDeathWish(*tile);
    }
    if (!self) {
        return;
    }
    if (_currentEquipment != nullptr &&
        _currentEquipment->Ability == Core::EquipmentAbility::DeathAttackMod) {
        DeathAttackPower += GetEquipmentParam();
    }
    ShowEffect(UnitEffect::Taunted, false);
    ShowEffect(UnitEffect::Seal, false);
    // Repeats until StunRecover has cleared IsStun, so a unit that comes back does not bring its
    // stun along.
    while (IsStun) {
        StunRecover();
    }
    // Both flags are read 1.5 s later by ReturnsToHandAfterDeath: the first rules out a Return
    // death wish, the second brings the card back. The escape route's use for this turn is spent
    // only on a unit that died on its tile.
    if (inHand) {
        _deathOnHand = true;
    } else if (onTile && tile->TryUseConnectedLocationEffectThisTurn(TerrainType::EscapeRoute)) {
        _deathAtEscapeRoute = true;
    }
    StartSequence(DelayFadeDominatedEffect());
    // From here on the unit counts for its original side again, so the delayed routing uses that
    // side's hand and pile even if the unit died charmed.
    if (_unitFaction != _originalFaction) {
        _unitFaction = _originalFaction;
        _isCharm = 0;
        ShowEffect(UnitEffect::Charmed, false);
        ShowEffect(UnitEffect::CharmEnd, false);
        SetUnitFactionColor();
    }
    // Queued summons are not started while a death during deployment is pending or an attack is
    // still being calculated.
    if (manager != nullptr && !manager->SummonQueue.empty() && !manager->DeathDuringDeployPending &&
        (board == nullptr || !board->CalculateAttackRunning)) {
        manager->StartDelaySummon(1, nullptr);
    }
    if (manager != nullptr) {
        manager->CheckToRemoveTmpUnit(_data.ID, _originalFaction);
    }
    StartSequence(RouteAfterDeath());
    // Fetched again rather than reusing board, as the steps in between may have changed what
    // exists.
    if (auto* still = _terrainManager.Get()) {
        still->TraitCheck();
    }
}

// Handles what the tile and its neighbours do on a death. Graveyards only set a flag here, and the
// summon is queued once the unit has been routed.
void TileUnit::ReactToDeathNeighbourhood(TerrainTile& tile)
{
    auto* manager = _viraDuravoGameManager.Get();
    auto* board = _terrainManager.Get();
    if (tile.TryUseOwnLocationEffectThisTurn(TerrainType::Graveyard)) {
        _graveyardSummonPending = true;
    }
    if (manager != nullptr) {
        for (TerrainTile* neighbour : tile.ConnectedTerrains()) {
            if (neighbour->Data().Type != TerrainType::BloodAltar) {
                continue;
            }
            // Index 0 is Blue and 1 is Red, the same order used for the headquarters below.
            const int index = _unitFaction == UnitType::Red ? 1 : _unitFaction == UnitType::Blue ? 0 : -1;
            auto* lp = manager->PlayerLPAt(index);
            const int ceiling = manager->MaxPlayerLPAt(index);
            // A side whose life points are already gone is not brought back by an altar.
            if (lp == nullptr || lp->Value() < 1 || ceiling < 1) {
                continue;
            }
            // Each adjacent altar heals separately by the dead unit's full MaxHP, up to the
            // ceiling: 18 points plus 5 with a ceiling of 20 gives 20.
            lp->SetValue(std::clamp(lp->Value() + MaxHP(), 0, ceiling));
            if (TileUnit* hq = (index == 0 ? manager->PlayerHQ : manager->EnemyHQ).Get()) {
                hq->UpdateUnitParameter(false);
            }
            Popup(manager, board, TerrainType::BloodAltar, _unitFaction);
        }
    }
    // A second graveyard sets the same flag, so one death brings at most one skeleton.
    if (tile.TryUseConnectedLocationEffectThisTurn(TerrainType::Graveyard)) {
        _graveyardSummonPending = true;
    }
    if (_currentEquipment != nullptr && _currentEquipment->Ability == Core::EquipmentAbility::ExplodeMod &&
        board != nullptr) {
        // The FriendlyFire curse widens the blast from the opposite side to all units on the
        // field. The dying unit and buildings are spared either way.
        const bool friendlyFire = _currentEquipment->Curse == Core::Curse::FriendlyFire;
        const auto targets = friendlyFire
                                 ? board->GetAllUnitInBattleField()
                                 : board->GetAllAlly(ViraDuravoGameManager::GetOppositeFaction(_unitFaction));
        // Targets are fixed at the moment of death, but the damage lands a frame later. Handles
        // are stored so that a target gone by then can be skipped.
        _explosionQueue.clear();
        for (TileUnit* target : targets) {
            if (target != this && !target->IsBuilding) {
                _explosionQueue.emplace_back(target);
            }
        }
        StartSequence(ApplyExplosionDamage());
    }
}

// Applies the sins of the side that lost the unit and of the side that gains from the kill. It
// reads _unitFaction, so a charmed unit counts as a loss for the side that held it.
void TileUnit::ApplyDeathSins()
{
    auto* manager = _viraDuravoGameManager.Get();
    if (manager == nullptr) {
        return;
    }
    const UnitType own = _unitFaction;
    if (auto* tile = _lastDeathTerrain.Get();
        tile != nullptr && manager->HaveSin(own, SinAbility::RevengeReach) > 0) {
        // The neighbours are collected first because the damage may kill some of them and change
        // the board during the walk.
        std::vector<engine::Ref<TileUnit>> around;
        for (TileUnit* unit : tile->GetAllAdjacentUnit()) {
            if (unit->UnitFaction() != own && !unit->IsBuilding) {
                around.emplace_back(unit);
            }
        }
        for (const auto& ref : around) {
            if (TileUnit* unit = ref.Get()) {
                unit->ModifyDamageToken(manager->SinParam(own, SinAbility::RevengeReach), true);
            }
        }
    }
    // Kill rewards need a clear opponent, so units of other sides end here.
    if (own != UnitType::Blue && own != UnitType::Red) {
        return;
    }
    const UnitType other = own == UnitType::Blue ? UnitType::Red : UnitType::Blue;
    const auto otherIndex = static_cast<std::size_t>(static_cast<int>(other) - 1);
    manager->AddKillingSpree(other);
    if (manager->HaveSin(other, SinAbility::BloodPrice) > 0) {
        manager->NotifySinActivated(other, SinAbility::BloodPrice);
        manager->GainGold(other, manager->SinParam(other, SinAbility::BloodPrice));
    }
    // The flag is kept per side, so the bonus command points are paid once, until something resets
    // the flag.
    const auto& firstBlood = manager->FirstBlood();
    if (manager->HaveSin(other, SinAbility::FirstBlood) > 0 && otherIndex < firstBlood.size() &&
        !firstBlood[otherIndex]) {
        manager->NotifySinActivated(other, SinAbility::FirstBlood);
        manager->SetFirstBlood(static_cast<int>(otherIndex), true);
        if (auto* points = manager->CurrentPlayerCommandPointAt(static_cast<int>(otherIndex))) {
            points->SetValue(points->Value() + manager->SinParam(other, SinAbility::FirstBlood));
        }
        if (other == UnitType::Blue && _terrainManager.Get() != nullptr) {
            _terrainManager.Get()->UpdatePlayableTerrainForFaction(static_cast<int>(UnitType::Blue), true);
        }
    }
    if (_injury && manager->HaveSin(own, SinAbility::HonorOfDeath) > 0) {
        manager->NotifySinActivated(own, SinAbility::HonorOfDeath);
        if (TileUnit* hq = (other == UnitType::Red ? manager->EnemyHQ : manager->PlayerHQ).Get()) {
            // The opposing headquarters takes the unit's cost times the parameter: cost 3 and
            // parameter 2 make 6 damage. This applies only to injured units.
            hq->ModifyDamageToken(DeployCost() * manager->SinParam(own, SinAbility::HonorOfDeath), true);
        }
    }
}

// Without random, each free plain around the tile gets one summon and repeats is ignored. With
// random, repeats summons each pick their own tile.
void TileUnit::SummonAround(TerrainTile& tile, const EffectData& fx, bool random, int repeats)
{
    auto* manager = _viraDuravoGameManager.Get();
    if (manager == nullptr) {
        return;
    }
    const bool blessed = IsBlessed() && !IsBuilding;
    const int code = SummonCodeFor(fx.Result, fx.SpecialEffectCondition);
    if (!random) {
        for (TerrainTile* neighbour : tile.ConnectedTerrains()) {
            if (neighbour->IsFreePlain()) {
                manager->Summon(
                    {.Faction = _unitFaction, .Code = code, .Tile = neighbour, .SummonerIsBlessing = blessed},
                    nullptr);
            }
        }
        return;
    }
    for (int i = 0; i < repeats; ++i) {
        // Picked anew for each summon. When nothing is free the player gets a notice and the loop
        // goes on, so each failed summon gives its own notice.
        TerrainTile* target = TerrainManager::GetRandomEmptyAdjacentTile(&tile);
        if (target == nullptr) {
            manager->ShowNotification("Notification_NoSpace");
            continue;
        }
        manager->Summon(
            {.Faction = _unitFaction, .Code = code, .Tile = target, .SummonerIsBlessing = blessed}, nullptr);
    }
}

// The caller has already checked the effect type and the sanctuary. The target type selects the
// units or tiles, and the result then decides what happens to them.
void TileUnit::ApplyDeathWish(TerrainTile& tile)
{
    auto* manager = _viraDuravoGameManager.Get();
    auto* board = _terrainManager.Get();
    if (manager == nullptr) {
        return;
    }
    // Counted before the effect is resolved, so a death wish that finds no target still counts.
    const int side = SideListIndex();
    if (side >= 0 && side < static_cast<int>(manager->DeathWishCount.size())) {
        auto& count = *manager->DeathWishCount[static_cast<std::size_t>(side)];
        count.SetValue(count.Value() + 1);
    }
    const EffectData fx = GetCurrentEffectData();
    const UnitType faction = _unitFaction;
    const int v = fx.Value;
    // Gathers matching neighbours as handles before anything acts on them. The actions can kill or
    // charm units, so each handle is tested again just before its turn.
    const auto adjacent = [&](auto keep) {
        std::vector<engine::Ref<TileUnit>> units;
        for (TileUnit* unit : tile.GetAllAdjacentUnit()) {
            if (keep(*unit)) {
                units.emplace_back(unit);
            }
        }
        return units;
    };
    const auto each = [](const std::vector<engine::Ref<TileUnit>>& units, auto action) {
        for (const auto& ref : units) {
            if (TileUnit* unit = ref.Get()) {
                action(*unit);
            }
        }
    };
    const auto enemies = [&] {
        return adjacent([&](TileUnit& unit) { return unit.UnitFaction() != faction && !unit.IsBuilding; });
    };
    switch (fx.TargetType) {
    case EffectTargetType::Player: {
        ShowEffect(UnitEffect::BlessingPointGained, true);
        if (auto* bless = manager->PlayerBlessCountAt(manager->CurrentPlayerTurnIndex())) {
            bless->SetValue(bless->Value() + v);
        }
        break;
    }
    case EffectTargetType::Opponent:
        if (fx.Result == EffectResult::Gold) {
            if (faction == UnitType::Red || faction == UnitType::Blue) {
                // The gold goes to the other side, so this death wish is a price its owner pays.
                manager->GainGold(ViraDuravoGameManager::GetOppositeFaction(faction), v * GOLD_MULTIPLIER);
            }
        }
        break;
    case EffectTargetType::AffectedTile:
    case EffectTargetType::AffectedEnemy:
        if (fx.Result == EffectResult::Charm) {
            // The direction index serves both lists: side d of the unit faces neighbour d of the
            // tile, and only sides marked EffectedTile reach out.
            for (int d = 0; d < 6 && d < static_cast<int>(_sideTypes.size()); ++d) {
                TerrainTile* neighbour = tile.Neighbour(d);
                TileUnit* unit = neighbour == nullptr ? nullptr : neighbour->Unit();
                if (_sideTypes[static_cast<std::size_t>(d)] == SideType::EffectedTile && unit != nullptr &&
                    (fx.TargetType == EffectTargetType::AffectedTile || unit->UnitFaction() != faction)) {
                    unit->Charmed(faction, false);
                }
            }
        }
        break;
    case EffectTargetType::AllAdjacent:
        if (fx.Result == EffectResult::HP || fx.Result == EffectResult::ATK) {
            const bool hp = fx.Result == EffectResult::HP;
            // The filter accepts everything, so both sides and buildings are affected.
            each(adjacent([](TileUnit&) { return true; }),
                 [&](TileUnit& unit) { unit.ChangeUnitParameter(hp ? v : 0, hp ? 0 : v, false); });
        } else if (fx.Result == EffectResult::SummonOnField || fx.Result == EffectResult::ReviveOnField) {
            SummonAround(tile, fx, false, 0);
        }
        break;
    case EffectTargetType::RandomAdjacentTile:
        if (fx.Result == EffectResult::SummonOnField || fx.Result == EffectResult::ReviveOnField) {
            SummonAround(tile, fx, true, v);
        }
        break;
    case EffectTargetType::RandomPlayableTile:
        if (fx.Result == EffectResult::SummonOnField && board != nullptr) {
            const int code = fx.SpecialEffectCondition == SpecialEffectCondition::Summon_Rock ? -3 : 0;
            for (int i = 0; i < v; ++i) {
                // The list is rebuilt for each summon, so a tile that has been filled in the
                // meantime is not chosen again.
                std::vector<TerrainTile*> free;
                for (TerrainTile* candidate : board->PlayableTile()) {
                    if (candidate->Unit() == nullptr) {
                        free.push_back(candidate);
                    }
                }
                if (free.empty()) {
                    manager->ShowNotification("Notification_NoSpace");
                    continue;
                }
                TerrainTile* target =
                    free[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
                manager->Summon(
                    {.Faction = faction, .Code = code, .Tile = target, .SummonerIsBlessing = IsBlessed()},
                    nullptr);
            }
        }
        break;
    case EffectTargetType::AllyAdjacent: {
        const auto allies = adjacent([&](TileUnit& unit) { return unit.UnitFaction() == faction; });
        if (fx.Result == EffectResult::HP) {
            each(allies, [&](TileUnit& unit) { unit.ChangeUnitParameter(v, 0, false); });
        } else if (fx.Result == EffectResult::ATK) {
            each(allies, [&](TileUnit& unit) { unit._currentPower += v; });
        }
        break;
    }
    case EffectTargetType::EnemyAdjacent:
        if (fx.Result == EffectResult::HP) {
            // The absolute value makes the sign in the data irrelevant: -2 and 2 both deal 2
            // damage.
            each(enemies(), [&](TileUnit& unit) { unit.ModifyDamageToken(std::abs(v), true); });
        } else if (fx.Result == EffectResult::ATK) {
            each(enemies(), [&](TileUnit& unit) { unit.ChangeUnitParameter(0, v, false); });
        } else if (fx.Result == EffectResult::Charm) {
            each(enemies(), [&](TileUnit& unit) { unit.Charmed(faction, false); });
        }
        break;
    case EffectTargetType::Allies:
    case EffectTargetType::LowestAllyCost: {
        if (board == nullptr) {
            break;
        }
        std::vector<engine::Ref<TileUnit>> units;
        const bool lowest = fx.TargetType == EffectTargetType::LowestAllyCost;
        int cheapest = 0;
        for (TileUnit* unit : board->GetAllAlly(faction)) {
            // The dying unit could itself be the cheapest, so it is left out of the search for the
            // lowest cost.
            if (unit->IsBuilding || (lowest && unit == this)) {
                continue;
            }
            const int cost = unit->DeployCost();
            // The first unit sets the minimum, because the starting 0 would otherwise undercut
            // every real cost.
            cheapest = units.empty() ? cost : std::min(cheapest, cost);
            units.emplace_back(unit);
        }
        if (lowest) {
            // Ties all stay: costs of 3, 2 and 2 leave both units that cost 2.
            std::erase_if(units, [&](const auto& ref) { return ref.Get()->DeployCost() > cheapest; });
        }
        // Read once before any unit changes, so all receivers get the same amount: with v 1 and a
        // power of 4, each gains 4 attack.
        const int total = TotalPower();
        each(units, [&](TileUnit& unit) {
            switch (fx.Result) {
            case EffectResult::HP:
                unit.ChangeUnitParameter(v, 0, false);
                break;
            case EffectResult::ATK:
                unit.ChangeUnitParameter(0, v, false);
                break;
            case EffectResult::HP_ATK:
                unit.ChangeUnitParameter(v, fx.SubValue, false);
                break;
            case EffectResult::TransferATK:
                if (lowest) {
                    unit.ChangeUnitParameter(0, v * total, false);
                }
                break;
            default:
                break;
            }
        });
        break;
    }
    default:
        break;
    }
}

// Tries the death wish, then the equipment's chance, then the escape route, and stops at the first
// that applies. It shows effects, rolls and clears a flag, so it should be called once per death.
bool TileUnit::ReturnsToHandAfterDeath()
{
    const EffectData fx = GetCurrentEffectData();
    auto* manager = _viraDuravoGameManager.Get();
    // This is the time when the card is routed, not when the unit died.
    const GameTime now = manager == nullptr ? GameTime::Morning : manager->CurrentGameTime();
    if (fx.Type == EffectType::DeathWish && !IsDeathWishDisabledByDeathTerrain() && !_deathOnHand &&
        fx.Result == EffectResult::Return && TimeConditionHolds(fx.SpecialEffectCondition, now)) {
        ShowDeathWishVFX();
        return true;
    }
    if (_currentEquipment != nullptr && _currentEquipment->Ability == Core::EquipmentAbility::RebornMod &&
        Core::GameData::ReturnSuccessChance(GetEquipmentParam())) {
        return true;
    }
    if (_deathAtEscapeRoute) {
        _deathAtEscapeRoute = false;
        return true;
    }
    return false;
}

// Life points are checked after the delay and before the object is destroyed, while the building
// still exists.
engine::Sequence TileUnit::FlagDeath()
{
    co_await engine::WaitSeconds(DEATH_ROUTING_DELAY, engine::Clock::Scaled);
    if (auto* manager = _viraDuravoGameManager.Get()) {
        manager->CheckLP();
    }
    engine::Engine::Current().Destroy(GetGameObject());
}

engine::Sequence TileUnit::DelayFadeDominatedEffect()
{
    for (int i = 0; i < static_cast<int>(_sideIndicators.size()); ++i) {
        IndicatorTrigger(i, Disable);
    }
    if (TerrainTile* tile = _currentTerrain.Get()) {
        tile->SetIndicatorState(TerrainTile::DominatedIndicator, false, 0.0f);
        // The tile stays occupied for one more frame, so work from the same death still finds the
        // unit there.
        co_await engine::NextFrame();
        // Checked again after the wait: if another unit has taken the tile, its entry must not be
        // wiped.
        if (TerrainTile* still = _currentTerrain.Get(); still != nullptr && still->Unit() == this) {
            still->SetUnit(nullptr);
            still->CurrentFaction = UnitType::None;
            still->SetIndicatorFaction(0);
        }
        _currentTerrain.Reset();
    }
    auto* manager = _viraDuravoGameManager.Get();
    if (auto* board = _terrainManager.Get(); board != nullptr && manager != nullptr) {
        board->UpdatePlayableTerrainForFaction(manager->CurrentPlayerTurnIndex() + 1, true);
    }
}

engine::Sequence TileUnit::ApplyExplosionDamage()
{
    co_await engine::NextFrame();
    const int damage = GetEquipmentParam();
    // Moved into a local so that the loop does not depend on the member, which the damage could
    // cause to change.
    const auto queue = std::move(_explosionQueue);
    _explosionQueue.clear();
    for (const auto& ref : queue) {
        if (TileUnit* target = ref.Get()) {
            target->ModifyDamageToken(damage, true);
        }
    }
    co_await engine::NextFrame();
}

// Decides where the card ends up. A returning card goes to the hand or, if that is full, to the
// death pile; the others go to the pile or leave the battle.
engine::Sequence TileUnit::RouteAfterDeath()
{
    co_await engine::WaitSeconds(DEATH_ROUTING_DELAY, engine::Clock::Scaled);
    auto* manager = _viraDuravoGameManager.Get();
    // Taken and cleared up front, so the flag cannot carry over to a later death of the same card.
    const bool pending = _graveyardSummonPending;
    _graveyardSummonPending = false;
    const bool returns = ReturnsToHandAfterDeath();
    if (manager == nullptr) {
        co_return;
    }
    if (_removeFromBattleOnDeath || !returns) {
        // Only a regular, uninjured card reaches the pile, where it may also revive itself.
        // Summoned, injured and removed units are reported dead and destroyed.
        if (!IsSummon && !_removeFromBattleOnDeath && !_injury) {
            manager->MoveToDeathPile(*this);
            QueueSelfReviveFromDeathPile();
        } else {
            manager->CallDeath(_unitFaction);
            engine::Engine::Current().Destroy(GetGameObject());
        }
    } else if (manager->IsHandFull(_unitFaction)) {
        manager->MoveToDeathPile(*this);
    } else {
        // Reset before the card enters the hand, so that it does not arrive with the stats it died
        // with.
        ResetUnitStat();
        manager->ReturnToHand(*this, true, _unitFaction);
    }
    if (pending) {
        QueueGraveyardSkeletonSummon();
    }
}

void TileUnit::QueueGraveyardSkeletonSummon()
{
    TerrainTile* tile = GetDeathTerrain();
    auto* manager = _viraDuravoGameManager.Get();
    if (tile == nullptr || manager == nullptr) {
        return;
    }
    Popup(manager, _terrainManager.Get(), TerrainType::Graveyard, _unitFaction);
    // Queued rather than summoned at once, so the skeleton appears after combat, for the side the
    // unit belongs to by then.
    manager->QueueSummonAfterCombat({.Faction = _unitFaction,
                                     .Code = -5,
                                     .Tile = tile,
                                     .Condition = SpecialEffectCondition::Summon_Skeleton1},
                                    nullptr, false);
}

// Applies to a unit that has just gone to the pile and whose death wish revives it where it fell.
// A sanctuary at the place of death blocks it.
void TileUnit::QueueSelfReviveFromDeathPile()
{
    auto* manager = _viraDuravoGameManager.Get();
    if (manager == nullptr || IsDeathWishDisabledByDeathTerrain()) {
        return;
    }
    const EffectData fx = GetCurrentEffectData();
    if (fx.Type == EffectType::DeathWish && fx.TargetType == EffectTargetType::Self &&
        fx.Result == EffectResult::ReviveOnField &&
        fx.SpecialEffectCondition == SpecialEffectCondition::ReviveOnDeathTile) {
        // Passes the unit itself, so this same card comes back rather than a new one. The tile is
        // the remembered one, since the current link has been cleared by now.
        manager->QueueSummonAfterCombat(
            {.Unit = this, .Faction = _unitFaction, .Code = -6, .Tile = _lastDeathTerrain}, this, false);
    }
}

} // namespace Vesk::Gameplay
