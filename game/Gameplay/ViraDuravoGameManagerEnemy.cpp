// The enemy's preparation in story battles: sins from the threat level, the bot's
// blessing and equipment budgets, the blessed deck and the bot's equipment.
// Every pick draws from the gameplay stream, so a seeded story battle repeats.

#include "engine/core/Random.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace Vesk::Gameplay {

namespace {

// Turns the threat level of the next story battle into the enemy's sins, deck and equipment.
// PrepareEnemy must come first, as it picks the sins and writes the two point budgets.
// AssignBlessUnits spends a local copy of the blessing budget to build _modifiedDeckData, while
// the two equipment methods run the armory budget itself down. Adding, dropping or moving a random
// draw changes the picks after it.
constexpr int EQUIPMENT_DRAW_TRIES = 100;

int PriceOf(Core::Rarity rarity)
{
    switch (rarity) {
    case Core::Rarity::Common:
        return 1;
    case Core::Rarity::Rare:
        return 2;
    default:
        return 3;
    }
}

// An index outside the list yields 0, so a difficulty without an entry adds no points.
int FloorOf(const std::vector<float>& list, int index, float factor)
{
    if (index < 0 || index >= static_cast<int>(list.size())) {
        return 0;
    }
    return static_cast<int>(std::floor(list[static_cast<std::size_t>(index)] * factor));
}

} // namespace

void ViraDuravoGameManager::PrepareEnemy()
{
    const auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return;
    }
    const Session& run = data->CurrentSession;
    const int threat = run.ThreatLevel.Value();
    int remaining = threat;
    if (threat > 0) {
        std::vector<SinAbility> pool = run.NextBattleEnemyDeck.SinBuff;
        // An ability can be taken twice: the first pick adds a sin at level 1, the second raises
        // it to 2 and takes the ability out of the pool. Starting from no sins, threat 5 and two
        // abilities with matching sins use four picks and leave remaining at 1.
        for (int pick = 0; pick < threat && !pool.empty(); ++pick) {
            const auto poolIndex =
                static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())));
            const SinAbility ability = pool[poolIndex];
            std::vector<const Sin*> candidates;
            for (const Sin& sin : data->AvailableSin) {
                if (sin.Ability == ability) {
                    candidates.push_back(&sin);
                }
            }
            // No sin matches this ability: the pick is spent, but its point stays in remaining and
            // goes to the budgets below.
            if (candidates.empty()) {
                continue;
            }
            const Sin& chosen = *candidates[static_cast<std::size_t>(
                engine::Random::Range(0, static_cast<int>(candidates.size())))];
            auto held = std::find_if(_redSins.begin(), _redSins.end(),
                                     [ability](const Sin& sin) { return sin.Ability == ability; });
            if (held == _redSins.end()) {
                Sin added = chosen;
                added.Level = 1;
                _redSins.push_back(added);
                // push_back can move the elements, so the iterator has to be taken anew before the
                // level check.
                held = std::prev(_redSins.end());
            } else if (held->Level == 1) {
                held->Level = 2;
            }
            if (held->Level == 2) {
                pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(poolIndex));
            }
            --remaining;
        }
    }
    const int difficulty = data->CurrentDifficulty;
    _botArmoryCost =
        FloorOf(data->MobEnemyArmoryCostMultiplierPerDifficulty, difficulty, static_cast<float>(threat));
    _botBlessingCost =
        FloorOf(data->MobEnemyBlessingCostMultiplierPerDifficulty, difficulty, static_cast<float>(threat));
    // Points that bought no sin go in full to both budgets. At threat 5, a multiplier of 0.5 and 1
    // point left, a budget is floor(2.5) + 1 = 3.
    if (remaining > 0) {
        _botArmoryCost += remaining;
        _botBlessingCost += remaining;
    }
    if (run.NextBattleType == BattleType::Battle) {
        _botBlessingCost +=
            FloorOf(data->MobEnemyBlessingCostBattleAdditionalPerDifficulty, difficulty, 1.0f);
    }
}

// The deck holds blessed units first, then bought extra copies, then the unblessed rest in their
// given order. With 5 units and a budget of 3, unit 0 and two random others come blessed, followed
// by the other two unchanged. No entry of units may be null.
void ViraDuravoGameManager::AssignBlessUnits(const std::vector<std::shared_ptr<Core::UnitData>>& units)
{
    _modifiedDeckData.clear();
    // The blessed form of a unit is the next row of the unit table.
    const auto blessed = [](const Core::UnitData& unit) {
        Core::UnitData copy = unit.Clone();
        ++copy.ID;
        return copy;
    };
    std::set<std::size_t> used;
    int cost = _botBlessingCost;
    if (units.empty()) {
        return;
    }
    if (cost > 0) {
        _modifiedDeckData.push_back(blessed(*units[0]));
        --cost;
        used.insert(0);
    }
    while (cost > 0) {
        // Once each unit is blessed, the points left buy extra plain copies at their tier price,
        // unit 0 excepted. The test also guards the draw below, which would loop forever without
        // an unused index.
        if (used.size() >= units.size()) {
            while (cost > 0) {
                std::vector<std::size_t> fitting;
                for (std::size_t i = 1; i < units.size(); ++i) {
                    if (static_cast<int>(units[i]->tier) <= cost) {
                        fitting.push_back(i);
                    }
                }
                if (fitting.empty()) {
                    break;
                }
                const std::size_t pick = fitting[static_cast<std::size_t>(
                    engine::Random::Range(0, static_cast<int>(fitting.size())))];
                _modifiedDeckData.push_back(units[pick]->Clone());
                // A tier of 0 still uses up one point, so the loop always ends.
                cost -= std::max(1, static_cast<int>(units[pick]->tier));
            }
            // Points that fit no tier may be left over, so the outer loop has to end here too.
            break;
        }
        std::size_t index = 0;
        do {
            index = static_cast<std::size_t>(engine::Random::Range(1, static_cast<int>(units.size())));
        } while (used.contains(index));
        used.insert(index);
        _modifiedDeckData.push_back(blessed(*units[index]));
        --cost;
    }
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (!used.contains(i)) {
            _modifiedDeckData.push_back(units[i]->Clone());
        }
    }
}

// Works in two passes: units first get one item each, then leftover points buy upgrades at 1
// apiece in the same order. With a budget of 5, an uncursed Rare for 2 and Common for 1 leave 2
// points, enough to upgrade both.
void ViraDuravoGameManager::AssignEquipmentToBotUnits(const std::vector<engine::Ref<TileUnit>>& units)
{
    std::vector<std::pair<engine::Ref<TileUnit>, std::shared_ptr<Core::Equipment>>> given;
    for (const auto& ref : units) {
        if (_botArmoryCost <= 0) {
            break;
        }
        TileUnit* unit = ref.Get();
        if (unit == nullptr) {
            continue;
        }
        auto equipment = DrawEquipmentWithoutUpgrades();
        if (equipment == nullptr) {
            continue;
        }
        // Lifting the curse costs a point on top of the price already paid. This can take the
        // budget from 0 to -1, hence the <= 0 tests.
        if (equipment->Curse != Core::Curse::None) {
            equipment->Curse = Core::Curse::None;
            --_botArmoryCost;
        }
        unit->Equip(equipment);
        given.emplace_back(unit, equipment);
    }
    for (const auto& [unit, equipment] : given) {
        if (_botArmoryCost <= 0) {
            break;
        }
        if (!equipment->Upgraded) {
            equipment->Upgraded = true;
            --_botArmoryCost;
            // The paid upgrade counts from the start, not from the unit's next reset.
            if (auto* bearer = unit.Get()) {
                bearer->Equip(equipment, true);
            }
        }
    }
}

// Draws until an item fits the budget. Null entries and dearer items use up tries too, so the
// result can be null even with points left. The price is taken off here, so callers must not
// charge it again.
std::shared_ptr<Core::Equipment> ViraDuravoGameManager::DrawEquipmentWithoutUpgrades()
{
    const auto* data = Core::GameData::Instance();
    if (_botArmoryCost <= 0 || data == nullptr || data->AvailableEquipment.empty()) {
        return nullptr;
    }
    const auto& pool = data->AvailableEquipment;
    for (int attempt = 0; attempt < EQUIPMENT_DRAW_TRIES; ++attempt) {
        const auto& entry =
            pool[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
        if (entry == nullptr) {
            continue;
        }
        const int price = PriceOf(entry->Rarity);
        if (price <= _botArmoryCost) {
            _botArmoryCost -= price;
            return entry->Clone();
        }
    }
    return nullptr;
}

} // namespace Vesk::Gameplay
