#pragma once

// The attack resolution of one deployment: the deployed unit's six sides against its
// neighbours (strikes, side effects), then against the tiles two steps out (shots),
// with blocks, exchanges, extra hits, knockback, after-hit charms, stuns and deaths.
// It lives while the board's resolution sequence runs and holds every unit through a
// weak reference, so a unit removed while other code runs reads as gone.

#include "engine/core/Ref.hpp"
#include "engine/sequence/Sequence.hpp"
#include "game/Gameplay/BattleEnums.hpp"

namespace Vesk::Gameplay {

class TerrainManager;
class TerrainTile;
class TileUnit;
class ViraDuravoGameManager;

class AttackResolution
{
public:
    static constexpr float EXTRA_HIT_DELAY = 0.1f;
    static constexpr float BLOCK_SOUND_DELAY = 0.25f;
    static constexpr int SFX_MELEE = 0;
    static constexpr int SFX_RANGED = 1;
    static constexpr int SFX_BLOCK = 2;

    explicit AttackResolution(TerrainManager& board);
    // Walks the melee and ranged phases and the end step.
    engine::Sequence Run();

private:
    // A melee strike (ranged false) or a shot of the deployed unit in a direction.
    engine::Sequence Strike(engine::Ref<TileUnit> struck, int direction, bool ranged);
    engine::Sequence Exchange(engine::Ref<TileUnit> a, engine::Ref<TileUnit> x, int direction, bool ranged,
                              int bonus);
    void Block(TileUnit& a, TileUnit& x, int direction, bool ranged, int bonus);
    void PlainHit(TileUnit& a, TileUnit& x, SideType facing, bool ranged, int bonus);
    void ThroughAttack(TileUnit& a, TileUnit& x, int direction, int bonus);
    void AfterHit(TileUnit& a, TileUnit& x, int direction, int bonus);
    bool SideEffect(TileUnit& x);
    bool StrikePierces(TileUnit& a, int direction, bool ranged);
    void Hit(TileUnit& target, int damage);
    void ShowCritical(TileUnit& striker, bool clear);
    void Miss(TileUnit& target);
    void Knock(TileUnit& pusher, TileUnit& pushed, int direction);
    static bool Roll(int chance);
    SideType OwnSide(int direction) const;
    void PlaySfx(int clip, float delay = 0.0f) const;

    TerrainManager& _board;
    engine::Ref<ViraDuravoGameManager> _manager;
    engine::Ref<TileUnit> _unit;
    engine::Ref<TerrainTile> _tile;
    UnitType _faction = UnitType::None;
    bool _wrath = false;
    int _multiHit = 0;
};

} // namespace Vesk::Gameplay
