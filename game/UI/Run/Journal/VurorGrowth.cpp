/*
 * Works on the lists passed in and keeps no state. Candidates filters the table by level,
 * RollOffers shuffles that result and cuts it to the offer count, and BonusOf separately sums what
 * the taken abilities give.
 */
#include "game/UI/Run/Journal/VurorGrowth.hpp"

#include "engine/core/Random.hpp"

#include <algorithm>
#include <utility>

namespace Vesk::UI {

bool VurorGrowth::IsSpecialLevel(int level)
{
    return level == 3 || level == 5 || level == 7;
}

std::vector<Gameplay::VurorAbility> VurorGrowth::Candidates(const std::vector<Gameplay::VurorAbility>& table,
                                                            int level)
{
    // Level 5 matches only abilities with AppearLevel 5, while level 4 matches those with 0. An
    // ability with AppearLevel 4 is therefore not offered at any level.
    const int appearLevel = IsSpecialLevel(level) ? level : 0;
    std::vector<Gameplay::VurorAbility> candidates;
    std::copy_if(
        table.begin(), table.end(), std::back_inserter(candidates),
        [appearLevel](const Gameplay::VurorAbility& ability) { return ability.AppearLevel == appearLevel; });
    return candidates;
}

std::vector<Gameplay::VurorAbility> VurorGrowth::RollOffers(const std::vector<Gameplay::VurorAbility>& table,
                                                            int level)
{
    std::vector<std::pair<float, Gameplay::VurorAbility>> keyed;
    // Each candidate draws one random key, even if it is cut later, so the number of draws follows
    // the candidate count and not the offer count.
    for (Gameplay::VurorAbility& ability : Candidates(table, level)) {
        keyed.emplace_back(engine::Random::Value(), std::move(ability));
    }
    // Sorting by key gives the random order: keys 0.7, 0.2, 0.9, 0.4 offer the second, fourth and
    // first candidates and drop the third. Equal keys keep table order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
    std::vector<Gameplay::VurorAbility> offers;
    for (std::size_t index = 0; index < keyed.size() && index < OFFER_COUNT; ++index) {
        offers.push_back(std::move(keyed[index].second));
    }
    return offers;
}

GrowthBonus VurorGrowth::BonusOf(const std::vector<Gameplay::VurorAbility>& taken)
{
    GrowthBonus bonus;
    // Repeats add up: one HP_PLUS and two HP_ATK_PLUS give Hp 4 and Atk 2.
    for (const Gameplay::VurorAbility& ability : taken) {
        switch (ability.Ability) {
        case Gameplay::GrowthAbility::HP_PLUS:
            bonus.Hp += 2;
            break;
        case Gameplay::GrowthAbility::ATK_PLUS:
            bonus.Atk += 2;
            break;
        case Gameplay::GrowthAbility::HP_ATK_PLUS:
            bonus.Hp += 1;
            bonus.Atk += 1;
            break;
        // Other abilities are valid here but add nothing to the card's numbers.
        default:
            break;
        }
    }
    return bonus;
}

} // namespace Vesk::UI
