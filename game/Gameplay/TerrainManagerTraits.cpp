// Traits that follow where units stand and the time of day: night command points,
// Solitary and TagTeam. The board re-evaluates them all at once.

#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

#include <array>

namespace Vesk::Gameplay {

namespace {

// Recomputes the abilities that depend on neighbours or on the hour, so that calling it again on
// an unchanged board changes nothing. Command points are tracked per tile and side: a new or
// altered contribution is paid as a difference, and one that no longer holds is taken back.
// Solitary and TagTeam instead overwrite a unit's field bonus with a freshly computed value, then
// refresh the unit. Both count allies through the same helper, which ignores buildings.
bool IsNight(GameTime time)
{
    return time == GameTime::Night || time == GameTime::Midnight || time == GameTime::LateNight;
}

// Both parts are needed: a MaxCP effect without the night condition is not handled by this
// tracking.
bool GrantsNightCP(const EffectData& fx)
{
    return fx.Result == EffectResult::MaxCP && fx.SpecialEffectCondition == SpecialEffectCondition::AtNight;
}

// Non-building units of the faction on the tile's existing neighbours.
int AlliesAround(const TerrainTile& tile, UnitType faction)
{
    int count = 0;
    for (const TerrainTile* neighbour : tile.ConnectedTerrains()) {
        const TileUnit* unit = neighbour->Unit();
        count += unit != nullptr && !unit->IsBuilding && unit->UnitFaction() == faction ? 1 : 0;
    }
    return count;
}

// Calls back with each tile whose unit's ability in force has the condition.
template <typename Visit>
void ForEachUnitWith(const std::vector<engine::Ref<TerrainTile>>& tiles, SpecialEffectCondition condition,
                     Visit visit)
{
    for (const auto& ref : tiles) {
        TerrainTile* tile = ref.Get();
        TileUnit* unit = tile == nullptr ? nullptr : tile->Unit();
        if (unit == nullptr) {
            continue;
        }
        // The effect is copied once and handed to the visitor, so the condition test and the visit
        // work from the same data.
        const EffectData fx = unit->GetCurrentEffectData();
        if (fx.SpecialEffectCondition == condition) {
            visit(*tile, *unit, fx);
        }
    }
}

} // namespace

void TerrainManager::TraitCheck()
{
    UpdateTerrainPointForAI();
    CheckAdditionalCP();
    CheckSolitary();
    CheckTagTeam();
}

// Does not ask whether the unit is alive; DeductRemovedContributions checks that itself before
// calling.
bool TerrainManager::IsNightConditionSatisfied(TileUnit& unit) const
{
    const auto* manager = _viraDuravoGameManager.Get();
    return manager != nullptr && GrantsNightCP(unit.GetCurrentEffectData()) &&
           IsNight(manager->CurrentGameTime());
}

// Each side's income changes by the difference from what its tracker already holds. A unit worth 2
// adds 2 on the first call and 0 on the next; if its value rises to 3, the following call adds 1.
void TerrainManager::CheckAdditionalCP()
{
    auto* manager = _viraDuravoGameManager.Get();
    if (manager == nullptr) {
        return;
    }
    std::array<int, 2> delta{};
    // By day no contribution is collected, and the clean-up below finds the night condition unmet,
    // so it withdraws what the night had granted.
    if (IsNight(manager->CurrentGameTime())) {
        for (const auto& ref : _terrains) {
            TerrainTile* tile = ref.Get();
            TileUnit* unit = tile == nullptr ? nullptr : tile->Unit();
            if (unit == nullptr || unit->IsDeath()) {
                continue;
            }
            const EffectData fx = unit->GetCurrentEffectData();
            if (!GrantsNightCP(fx)) {
                continue;
            }
            const UnitType faction = unit->UnitFaction();
            if (faction != UnitType::Blue && faction != UnitType::Red) {
                continue;
            }
            auto& tracker = faction == UnitType::Blue ? _blueContributionTracker : _redContributionTracker;
            // An existing entry keeps its old value here, which is what the difference is taken
            // from; the entry is brought up to date only afterwards. Keys are tiles, so a unit
            // that moves is paid on its new tile and deducted on the old one, for a net change of
            // 0.
            auto [entry, added] = tracker.try_emplace(tile->TileID, fx.Value);
            delta[faction == UnitType::Blue ? 0 : 1] += added ? fx.Value : fx.Value - entry->second;
            entry->second = fx.Value;
        }
    }
    // Dropped entries are settled before the new amounts are paid. When a Blue unit worth 2 turns
    // Red, Blue loses 2 here and Red gains 2 just below.
    DeductRemovedContributions();
    for (std::size_t side = 0; side < delta.size(); ++side) {
        manager->AddCommandPointIncome(static_cast<int>(side), delta[side]);
    }
}

void TerrainManager::DeductRemovedContributions()
{
    auto* manager = _viraDuravoGameManager.Get();
    if (manager == nullptr) {
        return;
    }
    // The position in this array is also the side index passed to the manager, so Blue must stay
    // at 0 and Red at 1.
    const std::array<std::pair<std::map<int, int>*, UnitType>, 2> trackers{
        std::pair{&_blueContributionTracker, UnitType::Blue},
        std::pair{&_redContributionTracker, UnitType::Red}};
    for (std::size_t side = 0; side < trackers.size(); ++side) {
        std::map<int, int>* tracker = trackers[side].first;
        const UnitType faction = trackers[side].second;
        // An entry holds only while the unit earns the points for this side: a charmed unit counts
        // for the side it stands with now.
        std::erase_if(*tracker, [&](const auto& entry) {
            TerrainTile* tile = GetTile(entry.first);
            TileUnit* unit = tile == nullptr ? nullptr : tile->Unit();
            if (unit != nullptr && !unit->IsDeath() && unit->UnitFaction() == faction &&
                IsNightConditionSatisfied(*unit)) {
                return false;
            }
            // Takes back the amount stored in the entry, not the unit's present value, because the
            // unit may have changed or be gone. Returning true then erases the entry, so it is
            // deducted only once.
            manager->AddCommandPointIncome(static_cast<int>(side), -entry.second);
            return true;
        });
    }
}

// A unit with company gets a bonus of 0 rather than being skipped; otherwise the bonus from when
// it stood alone would remain.
void TerrainManager::CheckSolitary()
{
    ForEachUnitWith(_terrains, SpecialEffectCondition::Solitary,
                    [](TerrainTile& tile, TileUnit& unit, const EffectData& fx) {
                        const bool alone = AlliesAround(tile, unit.UnitFaction()) == 0;
                        unit.IsSolitary = alone;
                        switch (fx.Result) {
                        case EffectResult::HP:
                            unit.SetFieldAbiBonusHp(alone ? fx.Value : 0);
                            break;
                        case EffectResult::ATK:
                            unit.SetFieldAbiBonusPower(alone ? fx.Value : 0);
                            break;
                        // The base leaves out ability power. A unit of 4 gets a bonus of 4 at each
                        // check; taking the full total would read 8 the next time and keep
                        // growing.
                        case EffectResult::Double_ATK:
                            unit.SetFieldAbiBonusPower(alone ? unit.TotalPowerWithOutAbiPower() : 0);
                            break;
                        // The combined result carries two numbers, Value for health and SubValue
                        // for attack.
                        case EffectResult::HP_ATK:
                            unit.SetFieldAbiBonusHp(alone ? fx.Value : 0);
                            unit.SetFieldAbiBonusPower(alone ? fx.SubValue : 0);
                            break;
                        default:
                            break;
                        }
                        unit.UpdateUnitParameter(false);
                    });
}

// The bonus grows with the number of allied neighbours: a value of 2 beside three allies gives 6,
// and with none it drops to 0.
void TerrainManager::CheckTagTeam()
{
    ForEachUnitWith(_terrains, SpecialEffectCondition::TagTeam,
                    [](TerrainTile& tile, TileUnit& unit, const EffectData& fx) {
                        const int team = AlliesAround(tile, unit.UnitFaction());
                        // Stored before the early return, because abilities that take no stat
                        // bonus here still need the count.
                        unit.TeamUpCount = team;
                        // Other TagTeam abilities (a war cry) only use the count.
                        if (fx.Type != EffectType::Trait || fx.TargetType != EffectTargetType::Self) {
                            return;
                        }
                        // A result that does not concern health gives 0, which is written all the
                        // same and clears an earlier bonus. Attack follows the same pattern.
                        const int hp = fx.Result == EffectResult::HP || fx.Result == EffectResult::HP_ATK
                                           ? fx.Value * team
                                           : 0;
                        const int atk = fx.Result == EffectResult::ATK      ? fx.Value * team
                                        : fx.Result == EffectResult::HP_ATK ? fx.SubValue * team
                                                                            : 0;
                        unit.SetFieldAbiBonusHp(hp);
                        unit.SetFieldAbiBonusPower(atk);
                        unit.UpdateUnitParameter(false);
                    });
}

} // namespace Vesk::Gameplay
