#pragma once

// The colour of each faction (None, Blue, Red, Green) for unit frames and tile tints.

#include "engine/core/Color.hpp"
#include "game/Gameplay/BattleEnums.hpp"

#include <array>

namespace Vesk::Gameplay {

struct FactionColors
{
    static constexpr std::array<engine::Color, 4> COLORS = {
        engine::Color(1.0f, 1.0f, 1.0f, 1.0f), engine::Color(0.2f, 0.45f, 0.95f, 1.0f),
        engine::Color(0.9f, 0.2f, 0.2f, 1.0f), engine::Color(0.25f, 0.8f, 0.3f, 1.0f)};

    // The colour of a faction value; None's for a value outside the list.
    static constexpr engine::Color Of(int faction)
    {
        return faction >= 0 && faction < static_cast<int>(COLORS.size())
                   ? COLORS[static_cast<std::size_t>(faction)]
                   : COLORS[0];
    }
    static constexpr engine::Color Of(UnitType faction) { return Of(static_cast<int>(faction)); }
};

} // namespace Vesk::Gameplay
