#pragma once

// Axial coordinates of a hex on the battle board, pointy side up. Directions follow
// the board's order, NorthEast 0 clockwise to NorthWest 5, so turning a direction by
// three steps gives the opposite one. Used to lay out boards and check their lists.

#include "engine/core/Vector2.hpp"

#include <array>
#include <cmath>
#include <cstdlib>

namespace Vesk::Gameplay {

struct HexCoord
{
    int Q = 0;
    int R = 0;

    constexpr bool operator==(const HexCoord&) const = default;
    constexpr HexCoord operator+(HexCoord other) const { return {Q + other.Q, R + other.R}; }
    constexpr HexCoord operator-(HexCoord other) const { return {Q - other.Q, R - other.R}; }
    constexpr HexCoord operator*(int factor) const { return {Q * factor, R * factor}; }

    // The unit step in a board direction 0 to 5 (taken modulo 6).
    static constexpr HexCoord Step(int direction)
    {
        constexpr std::array<HexCoord, 6> STEPS = {HexCoord{1, -1}, HexCoord{1, 0},  HexCoord{0, 1},
                                                   HexCoord{-1, 1}, HexCoord{-1, 0}, HexCoord{0, -1}};
        return STEPS[static_cast<std::size_t>(((direction % 6) + 6) % 6)];
    }
    // The direction turned by steps of 60 degrees clockwise.
    static constexpr int Rotate(int direction, int steps) { return (((direction + steps) % 6) + 6) % 6; }
    // The opposite direction, (d + 3) mod 6.
    static constexpr int Opposite(int direction) { return Rotate(direction, 3); }

    constexpr HexCoord Neighbour(int direction) const { return *this + Step(direction); }
    // Number of steps between two hexes.
    static constexpr int Distance(HexCoord a, HexCoord b)
    {
        const HexCoord d = a - b;
        const int dq = d.Q < 0 ? -d.Q : d.Q;
        const int dr = d.R < 0 ? -d.R : d.R;
        const int ds = (d.Q + d.R) < 0 ? -(d.Q + d.R) : d.Q + d.R;
        return (dq + dr + ds) / 2;
    }
    // Centre of the hex in world units for hexes of the given outer radius (north is +y).
    engine::Vector2 ToWorld(float size) const
    {
        constexpr float ROOT3 = 1.7320508f;
        return {size * ROOT3 * (static_cast<float>(Q) + static_cast<float>(R) * 0.5f),
                -size * 1.5f * static_cast<float>(R)};
    }
};

} // namespace Vesk::Gameplay
