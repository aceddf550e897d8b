/*
 * Chooses the sins a panel lists. Outside a battle these are the run's sins for any type; in a
 * battle the opponent's list is built from the catalogue and Red's levels, while the regular list
 * falls back to Blue's sins when the run has none.
 */
#include "game/UI/Run/Sins/SinPanelList.hpp"

#include "game/UI/Run/Sins/SinPanelBattle.hpp"

#include <algorithm>

namespace Vesk::UI {

std::vector<Gameplay::Sin> SinPanelList::SinsToDisplay(SinPanelType type,
                                                       const std::vector<Gameplay::Sin>& runSins,
                                                       const std::vector<Gameplay::Sin>& catalogue,
                                                       const SinPanelBattle* battle)
{
    if (battle == nullptr) {
        return runSins;
    }
    switch (type) {
    case SinPanelType::OpponentRegular:
        return OpponentSins(catalogue, *battle);
    case SinPanelType::Regular:
        return runSins.empty() ? battle->BlueSins() : runSins;
    case SinPanelType::Confession:
        break;
    }
    return runSins;
}

std::vector<Gameplay::Sin> SinPanelList::OpponentSins(const std::vector<Gameplay::Sin>& catalogue,
                                                      const SinPanelBattle& battle)
{
    std::vector<Gameplay::Sin> sins;
    for (auto group = catalogue.begin(); group != catalogue.end(); ++group) {
        // The search covers just the entries before this one and returns group itself when none of
        // them is equal.
        if (std::find(catalogue.begin(), group, *group) != group) {
            continue; // the ability's group was taken at its first entry
        }
        const int level = battle.RedSinLevel(group->Ability);
        if (level <= 0) {
            continue;
        }
        auto best = group;
        for (auto entry = group; entry != catalogue.end(); ++entry) {
            if (*entry == *group && entry->Level > best->Level) {
                best = entry;
            }
        }
        Gameplay::Sin shown = *best;
        // Red's level replaces the entry's own: if the best entry is level 2 and Red holds level
        // 1, the level 2 entry is listed as level 1.
        shown.Level = level;
        sins.push_back(shown);
    }
    return sins;
}

} // namespace Vesk::UI
