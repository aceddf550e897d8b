#pragma once

// One summon on the board, as every summon path carries it: who summons, for which
// side, what (a unit id, or a summon code below 0), on which tile and how.

#include "engine/core/Ref.hpp"
#include "game/Gameplay/BattleEnums.hpp"
#include "game/Gameplay/EffectEnums.hpp"

namespace Vesk::Gameplay {

class TerrainTile;
class TileUnit;

struct SummonRequest
{
    // The unit a duplicate or a self-revival copies; may be null.
    engine::Ref<TileUnit> Unit = nullptr;
    UnitType Faction = UnitType::None;
    int Code = 0;
    engine::Ref<TerrainTile> Tile = nullptr;
    // A blessed summoner summons the blessed variant.
    bool SummonerIsBlessing = false;
    SpecialEffectCondition Condition = SpecialEffectCondition::None;
};

} // namespace Vesk::Gameplay
