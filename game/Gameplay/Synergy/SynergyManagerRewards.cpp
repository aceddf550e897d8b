// What synergy levels pay once when reached and what they do to the headquarters.

#include "engine/events/Observable.hpp"
#include "game/Gameplay/Synergy/SynergyManager.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

#include <algorithm>

namespace Vesk::Gameplay {

namespace {

// Directions run from 0 to 5.
constexpr int SIDE_COUNT = 6;

} // namespace

// Compares each tag's level with the number of rewards already given and pays the difference. The
// given counters outlast the call, so a deployment that leaves the level unchanged pays nothing
// again. Tags outside the switch have no one-time reward.
void SynergyManager::PayLevelRewards()
{
    for (const TagCounter& counter : _synergies) {
        const SynergyLevelData* config = ConfigOf(counter.TagType);
        if (config == nullptr) {
            continue;
        }
        const int level = config->GetLevel(counter.TagCount);
        // Every level crossed pays once, lowest first, up to the tag's last rewarded level.
        const auto payUpTo = [&](int& given, int lastLevel, auto pay) {
            // If HalfBeast goes from level 1 to level 3 in one deployment, given is 1 and the loop
            // pays the values of levels 2 and 3. A Fairy at level 4 stops after level 2.
            while (given < std::min(level, lastLevel)) {
                // Raised before paying, so it names the level being paid, and a nested call during
                // the payment would find that level already settled.
                ++given;
                pay(config->GetValue(given));
            }
        };
        switch (counter.TagType) {
        case Core::UnitTag::WoodWitch:
            payUpTo(_damageOnEnemyFlagTime, 3, [this](int value) { DamageOnEnemyFlag(value); });
            break;
        case Core::UnitTag::HalfBeast:
            payUpTo(_addHPFlagTime, 3, [this](int value) { RaiseBlueLife(value); });
            break;
        case Core::UnitTag::Fairy:
            payUpTo(_addCPTime, 2, [this](int value) { RaiseBlueIncome(value); });
            break;
        case Core::UnitTag::Umbra:
            // The configured value is ignored: reaching level 1 brings the shield whatever number
            // the entry holds.
            payUpTo(_shieldOnFlagTime, 1, [this](int) { ShieldOnFlag(); });
            break;
        default:
            break;
        }
    }
}

void SynergyManager::RaiseBlueLife(int amount)
{
    auto* manager = _viraDuravoGameManager.Get();
    engine::ObservableInt* lp = manager == nullptr ? nullptr : manager->PlayerLPAt(0);
    if (lp != nullptr) {
        // The maximum grows before the current value, so whoever reacts to the new life total
        // already finds the higher maximum.
        manager->AddMaxPlayerLP(0, amount);
        lp->SetValue(lp->Value() + amount);
    }
}

void SynergyManager::RaiseBlueIncome(int amount)
{
    auto* manager = _viraDuravoGameManager.Get();
    if (manager != nullptr) {
        manager->AddCommandPointIncome(0, amount);
    }
}

// With blue false this gives the buildings of every faction other than Blue, not of one particular
// opponent. References are returned so that callers can notice a building that disappears while
// they work through the list.
std::vector<engine::Ref<TileUnit>> SynergyManager::Buildings(bool blue) const
{
    std::vector<engine::Ref<TileUnit>> buildings;
    if (const auto* board = _terrainManager.Get()) {
        for (TileUnit* unit : board->GetAllUnitInBattleField()) {
            if (unit->IsBuilding && (unit->UnitFaction() == UnitType::Blue) == blue) {
                buildings.emplace_back(unit);
            }
        }
    }
    return buildings;
}

void SynergyManager::HealFlag(int heal)
{
    for (const auto& ref : Buildings(true)) {
        // Resolved again for each building, since an earlier step of the loop may have removed it.
        if (TileUnit* building = ref.Get()) {
            building->HealFlag(heal);
        }
    }
}

void SynergyManager::DamageOnEnemyFlag(int damage)
{
    for (const auto& ref : Buildings(false)) {
        if (TileUnit* building = ref.Get()) {
            building->ModifyDamageToken(damage, true);
        }
    }
}

void SynergyManager::ShieldOnFlag()
{
    for (const auto& ref : Buildings(true)) {
        if (TileUnit* building = ref.Get()) {
            // Every side is set to Defend, replacing whatever type it had.
            for (int direction = 0; direction < SIDE_COUNT; ++direction) {
                building->SetSideType(direction, SideType::Defend);
            }
        }
    }
}

void SynergyManager::RefreshUnitsOnBoard() const
{
    const auto* board = _terrainManager.Get();
    if (board == nullptr) {
        return;
    }
    // The board is copied into references before the first refresh, so the loop doesn't depend on
    // a tile's current unit and skips those already gone.
    std::vector<engine::Ref<TileUnit>> units;
    for (TileUnit* unit : board->GetAllUnitInBattleField()) {
        units.emplace_back(unit);
    }
    // A refresh can start a death, which may take other units off the board.
    for (const auto& ref : units) {
        if (TileUnit* unit = ref.Get()) {
            unit->UpdateUnitParameter(false);
        }
    }
}

} // namespace Vesk::Gameplay
