/*
 * Computes gamepad neighbours by scanning a flat list of visible flags backward or forward from a
 * starting index.
 */
#include "game/UI/Run/Squad/SquadGridLinks.hpp"

#include <algorithm>

namespace Vesk::UI {

std::vector<SquadGridLinks::Links> SquadGridLinks::Compute(const std::vector<bool>& shown, int columns)
{
    const int count = static_cast<int>(shown.size());
    // A column count of 0 or less is treated as 1.
    const int step = std::max(columns, 1);
    const auto backFrom = [&](int from) {
        for (int index = std::min(from, count - 1); index >= 0; --index) {
            if (shown[static_cast<std::size_t>(index)]) {
                return index;
            }
        }
        return -1;
    };
    const auto forwardFrom = [&](int from) {
        for (int index = std::max(from, 0); index < count; ++index) {
            if (shown[static_cast<std::size_t>(index)]) {
                return index;
            }
        }
        return -1;
    };
    std::vector<Links> links(shown.size());
    for (int index = 0; index < count; ++index) {
        Links& link = links[static_cast<std::size_t>(index)];
        // With three columns and button 1 hidden, Up from 4 starts at 1 and settles on 0. In a
        // list of six, Down from 4 starts at 7 and finds nothing.
        link.Up = backFrom(index - step);
        link.Down = forwardFrom(index + step);
        link.Left = backFrom(index - 1);
        link.Right = forwardFrom(index + 1);
    }
    return links;
}

} // namespace Vesk::UI
