#pragma once

// The gamepad links of a squad window's action buttons: a grid in card order in which hidden
// buttons keep their place but are stepped over, without wrap-around.

#include <vector>

namespace Vesk::UI {

class SquadGridLinks
{
public:
    // Indices into the button list; -1 for no link.
    struct Links
    {
        int Up = -1;
        int Down = -1;
        int Left = -1;
        int Right = -1;

        bool operator==(const Links&) const = default;
    };

    // Up: the nearest shown button at index - columns or before; down: at index + columns or
    // after; left and right: the nearest shown button before and after.
    static std::vector<Links> Compute(const std::vector<bool>& shown, int columns);
};

} // namespace Vesk::UI
