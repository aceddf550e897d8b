#pragma once

// One damage side of an imagined placement: which side, the direction it points and
// the tile it strikes. The bot's score files walk a unit's strikes the same way.

#include "game/Gameplay/BattleEnums.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"

#include <algorithm>

namespace Vesk::Gameplay {

struct BotStrike
{
    int Index = 0;
    SideType Side = SideType::None;
    int Direction = 0;
    TerrainTile* Tile = nullptr;
    bool Ranged = false;

    static constexpr int Opposite(int d) { return d >= 0 && d < 6 ? (d + 3) % 6 : -1; }
    static constexpr bool IsMelee(SideType s) { return s == SideType::Attack || s == SideType::PierceAttack; }
    static constexpr bool IsRanged(SideType s) { return s == SideType::Range || s == SideType::PierceRange; }
    static constexpr bool IsDamage(SideType s) { return IsMelee(s) || IsRanged(s); }

    // The target's current side facing back along this strike.
    SideType AnsweringSide(const TileUnit& target) const
    {
        const int o = Opposite(Direction);
        const auto& sides = target.SideTypes();
        return o >= 0 && o < static_cast<int>(sides.size()) ? sides[static_cast<std::size_t>(o)] : SideType::None;
    }
    // A Defend side stops plain strikes; pierce sides go through.
    bool BlockedBy(SideType answer) const
    {
        return answer == SideType::Defend && (Side == SideType::Attack || Side == SideType::Range);
    }
    // Whether the answering side strikes back at this range.
    bool CanAnswer(SideType answer) const { return Ranged ? IsRanged(answer) : IsMelee(answer); }

    // Calls fn for every damage side of u placed on t with facing f whose struck tile exists.
    template <class F>
    static void ForEach(const TileUnit& u, const TerrainTile& t, int f, F&& fn)
    {
        const auto& sides = u.Data().Side;
        for (int i = 0; i < static_cast<int>(sides.size()); ++i) {
            const SideType s = sides[static_cast<std::size_t>(i)];
            if (!IsDamage(s)) {
                continue;
            }
            const int d = (f + i) % 6;
            TerrainTile* struck = IsRanged(s) ? t.RangeNeighbour(d) : t.Neighbour(d);
            if (struck != nullptr) {
                fn(BotStrike{i, s, d, struck, IsRanged(s)});
            }
        }
    }
};

} // namespace Vesk::Gameplay
