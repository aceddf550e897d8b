// A unit's deploy cost: the base by tier and form, burden, kill and item reductions,
// and the cost traits of units in play.

#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

#include <algorithm>

namespace Vesk::Gameplay {

namespace {

constexpr int MAX_COST = 99;

} // namespace

// The floor of 1 is applied last, so large reductions cannot make the base free: tier 3 without an
// EvoToID gives 2, and an item reduction of 4 would make -2, which becomes 1.
int TileUnit::GetBaseDeployCostBeforeBloodBathReduction() const
{
    int a = static_cast<int>(_data.tier) + SpecialCost - (_data.EvoToID == 0 ? 1 : 0);
    if (_injury && HaveSinLevel(SinAbility::MoveOfFatigued)) {
        a -= SinParam(SinAbility::MoveOfFatigued);
    }
    if (_currentEquipment != nullptr && _currentEquipment->Ability == Core::EquipmentAbility::DeployCostMod) {
        a += GetEquipmentParam();
    }
    a = std::min(a - _consumableDeployCostReduction, MAX_COST);
    return std::max(a, 1);
}

// Also refreshes the shown cost, so calling it has a visible effect. Burden is added after the
// floor: base 3 with a kill reduction of 5 gives 1, and burden 2 makes it 3.
int TileUnit::DeployCost()
{
    const int p = std::max(
        std::min(GetBaseDeployCostBeforeBloodBathReduction() - _bloodBathDeployCostReduction, MAX_COST), 1);
    int c = p + BurdenCost;
    if (const auto* board = _terrainManager.Get()) {
        if (IsDebuff()) {
            if (auto* holder = board->IsFactionHaveUnitWithAbilityInPlay(
                    ViraDuravoGameManager::GetOppositeFaction(_unitFaction), EffectType::Trait,
                    EffectTargetType::Enemies, EffectResult::DeployCost)) {
                c += holder->GetCurrentEffectData().Value;
            }
        }
        if (IsCurrentGameTimeDay()) {
            if (auto* holder = board->IsFactionHaveUnitWithAbilityInPlay(
                    _unitFaction, EffectType::Trait, EffectTargetType::Allies, EffectResult::DeployCost)) {
                c += holder->GetCurrentEffectData().Value;
            }
        }
    }
    const EffectData fx = GetCurrentEffectData();
    if (fx.Type == EffectType::BloodBath && fx.TargetType == EffectTargetType::Self &&
        fx.Result == EffectResult::DeployCost) {
        // This part is taken from the total, so unlike the reduction above it can also eat into
        // burden.
        c -= _bloodBathTurnDeployCostReduction;
    }
    const int cost = std::max(std::min(c + AdditionalCost, MAX_COST), 1);
    UpdateVisualDeployCost(cost);
    return cost;
}

void TileUnit::UpdateVisualDeployCost(int cost)
{
    // The colour compares with the plain tier cost, without burden or discounts: green is cheaper,
    // red is dearer, white is equal.
    const int reference = static_cast<int>(_data.tier) - (_data.EvoToID == 0 && !IsBuilding ? 1 : 0);
    _deployCostDisplay.Color = cost < reference   ? engine::Color(0, 1, 0, 1)
                               : cost > reference ? engine::Color(1, 0, 0, 1)
                                                  : engine::Color(1, 1, 1, 1);
    _deployCostDisplay.Text = std::to_string(cost);
}

void TileUnit::IncreaseKillCounter(EffectResult result)
{
    const EffectData fx = GetCurrentEffectData();
    if (fx.Type == EffectType::BloodBath && fx.TargetType == EffectTargetType::Self &&
        result == EffectResult::DeployCost) {
        const int room = std::max(DeployCost() - 1, 0);
        const int v = std::min(fx.Value, room);
        const int base = GetBaseDeployCostBeforeBloodBathReduction();
        // The reduction fills the base first and the rest goes to the turn counter. Base 3, burden
        // 2 and Value 4 give a cost of 5: 2 comes off the base, 2 goes to the turn counter, and
        // the cost ends at 1.
        const int baseRoom = std::max(std::max(base - 1, 0) - _bloodBathDeployCostReduction, 0);
        const int take = std::min(v, baseRoom);
        _bloodBathDeployCostReduction += take;
        _bloodBathTurnDeployCostReduction += v - take;
    }
    _killCount = std::min(_killCount + 1, STAT_CEILING);
    // Called for its side effect of refreshing the shown cost.
    DeployCost();
}

// Expects a negative number: -3 lowers the cost by 3, while zero and positive values do nothing.
void TileUnit::ApplyPersistentDeployCostReduction(int reductionValue)
{
    int r = -reductionValue;
    if (r < 1) {
        return;
    }
    const int room = DeployCost() - 1;
    if (room < 1) {
        return;
    }
    r = std::min(r, room);
    const int base = GetBaseDeployCostBeforeBloodBathReduction();
    const int baseRoom = std::max(std::min(base - _bloodBathDeployCostReduction, MAX_COST), 1) - 1;
    // The base pays first, burden pays the rest. Base 3, burden 2 and a reduction of 3 take 2 from
    // the base and 1 from burden, so the cost drops from 5 to 2. The base must be measured before
    // the field changes, as it already includes it.
    const int take = std::min(r, baseRoom);
    _consumableDeployCostReduction += take;
    if (r - take >= 1) {
        BurdenCost = std::max(0, BurdenCost - (r - take));
    }
}

} // namespace Vesk::Gameplay
