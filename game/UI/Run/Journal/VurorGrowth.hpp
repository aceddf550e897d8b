#pragma once

// The rules of the main character's growth, apart from any window: which growth abilities
// a level offers and what the taken ones add to her card.

#include "game/Gameplay/VurorAbility.hpp"

#include <vector>

namespace Vesk::UI {

struct GrowthBonus
{
    int Hp = 0;
    int Atk = 0;

    bool operator==(const GrowthBonus&) const = default;
};

class VurorGrowth
{
public:
    static constexpr int OFFER_COUNT = 3;

    // Levels 3, 5 and 7 offer their own abilities instead of the ordinary ones.
    static bool IsSpecialLevel(int level);
    // The abilities a level may offer, in table order; taken ones stay in.
    static std::vector<Gameplay::VurorAbility> Candidates(const std::vector<Gameplay::VurorAbility>& table,
                                                          int level);
    // Up to three candidates in a random order, drawn from the gameplay stream.
    static std::vector<Gameplay::VurorAbility> RollOffers(const std::vector<Gameplay::VurorAbility>& table,
                                                          int level);
    static GrowthBonus BonusOf(const std::vector<Gameplay::VurorAbility>& taken);
};

} // namespace Vesk::UI
