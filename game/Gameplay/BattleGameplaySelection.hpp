#pragma once

// The battle's answers to gamepad and keyboard selection: it sits on the battle
// manager's object, registers with the input manager while enabled and forwards
// every question and move to the manager, its units and its tiles.

#include "engine/core/Ref.hpp"
#include "game/Common/GameplaySelectionBattle.hpp"

namespace Vesk::Gameplay {

class TerrainTile;
class TileUnit;
class ViraDuravoGameManager;

class BattleGameplaySelection final : public Common::GameplaySelectionBattle
{
public:
    engine::GameObject* CurrentCommandUnit() const override;
    bool IsCommanding(const engine::GameObject& unit) const override;
    bool IsDeployed(const engine::GameObject& unit) const override;
    bool IsReadyToSelect(const engine::GameObject& unit) const override;
    engine::GameObject* TileOf(const engine::GameObject& unit) const override;
    engine::GameObject* LastDeployedTileOf(const engine::GameObject& unit) const override;
    engine::GameObject* FindFirstPlayableTile() const override;
    engine::GameObject* FindFieldTileInDirection(const engine::GameObject& start,
                                                 engine::Vector2 direction) const override;
    bool IsSimulatingMoveToTile() const override;
    void StartSimulateMoveToTile(engine::GameObject& tile) override;
    void RecommandUnitOnTile(engine::GameObject& tile) override;
    void DropHandUnitOnTile(engine::GameObject& unit, engine::GameObject& tile) override;
    void MarkGamepadSkipDeployThisFrame() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ViraDuravoGameManager* Manager() const;
    static engine::GameObject* ObjectOf(const TerrainTile* tile);
};

} // namespace Vesk::Gameplay
