#pragma once

// Stands a fresh unit of a shipped definition on a tile and gives the tile to its side,
// the way a deployment leaves it, without the deployment's combat.

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

namespace bench {

inline Vesk::Gameplay::TileUnit&
StandUnit(engine::Scene& scene, Vesk::Gameplay::ViraDuravoGameManager& manager,
          Vesk::Gameplay::TerrainManager& board, const Vesk::Core::GameData& data, int id,
          Vesk::Gameplay::UnitType faction, Vesk::Gameplay::TerrainTile& tile,
          Vesk::Gameplay::UnitState state = Vesk::Gameplay::UnitState::Deploy)
{
    auto& unit = scene.CreateObject("BenchUnit").AddComponent<Vesk::Gameplay::TileUnit>();
    unit.Setup(manager, board);
    unit.CreateUnit(*data.UnitList.at(static_cast<std::size_t>(id)), faction, false);
    unit.ResetUnitStat();
    unit.SetCurrentTerrain(&tile);
    tile.SetUnit(&unit);
    tile.CurrentFaction = faction;
    unit.SetCurrentState(state);
    return unit;
}

} // namespace bench
