#include "game/Gameplay/BattleGameplaySelection.hpp"

#include "engine/core/GameObject.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

namespace Vesk::Gameplay {

void BattleGameplaySelection::OnEnable()
{
    if (auto* input = Common::VeskInputManager::Instance()) {
        input->selectionBattle.Reset(this);
    }
}

void BattleGameplaySelection::OnDisable()
{
    if (auto* input = Common::VeskInputManager::Instance();
        input != nullptr && input->selectionBattle == this) {
        input->selectionBattle.Reset(nullptr);
    }
}

ViraDuravoGameManager* BattleGameplaySelection::Manager() const
{
    return GetGameObject().GetComponent<ViraDuravoGameManager>();
}

engine::GameObject* BattleGameplaySelection::ObjectOf(const TerrainTile* tile)
{
    return tile == nullptr ? nullptr : &tile->GetGameObject();
}

engine::GameObject* BattleGameplaySelection::CurrentCommandUnit() const
{
    const auto* manager = Manager();
    const TileUnit* unit = manager == nullptr ? nullptr : manager->CurrentCommandUnit.Get();
    return unit == nullptr ? nullptr : &unit->GetGameObject();
}

bool BattleGameplaySelection::IsCommanding(const engine::GameObject& unit) const
{
    const auto* tileUnit = unit.GetComponent<TileUnit>();
    return tileUnit != nullptr && tileUnit->CurrentState() == UnitState::Commanding;
}

bool BattleGameplaySelection::IsDeployed(const engine::GameObject& unit) const
{
    const auto* tileUnit = unit.GetComponent<TileUnit>();
    return tileUnit != nullptr && tileUnit->CurrentState() == UnitState::Deploy &&
           tileUnit->CurrentTerrain() != nullptr;
}

bool BattleGameplaySelection::IsReadyToSelect(const engine::GameObject& unit) const
{
    const auto* manager = Manager();
    const auto* tileUnit = unit.GetComponent<TileUnit>();
    return manager != nullptr && tileUnit != nullptr && manager->CanAcceptCurrentPlayerPointerUI() &&
           manager->CanLocalPlayerCommandUnit(*tileUnit);
}

engine::GameObject* BattleGameplaySelection::TileOf(const engine::GameObject& unit) const
{
    const auto* tileUnit = unit.GetComponent<TileUnit>();
    return tileUnit == nullptr ? nullptr : ObjectOf(tileUnit->CurrentTerrain());
}

engine::GameObject* BattleGameplaySelection::LastDeployedTileOf(const engine::GameObject& unit) const
{
    const auto* tileUnit = unit.GetComponent<TileUnit>();
    return tileUnit == nullptr ? nullptr : ObjectOf(tileUnit->LastDeployedTile.Get());
}

engine::GameObject* BattleGameplaySelection::FindFirstPlayableTile() const
{
    const auto* manager = Manager();
    return manager == nullptr ? nullptr : ObjectOf(manager->FindFirstPlayableTile());
}

engine::GameObject* BattleGameplaySelection::FindFieldTileInDirection(const engine::GameObject& start,
                                                                      engine::Vector2 direction) const
{
    const auto* manager = Manager();
    return manager == nullptr ? nullptr
                              : ObjectOf(manager->FindFieldTileInDirection(start.GetComponent<TerrainTile>(),
                                                                           direction.x, direction.y));
}

bool BattleGameplaySelection::IsSimulatingMoveToTile() const
{
    const auto* manager = Manager();
    return manager != nullptr && manager->IsSimulateMovingToTile();
}

void BattleGameplaySelection::StartSimulateMoveToTile(engine::GameObject& tile)
{
    if (auto* manager = Manager()) {
        manager->StartSimulateMoveToTile(tile);
    }
}

void BattleGameplaySelection::RecommandUnitOnTile(engine::GameObject& tile)
{
    if (auto* terrain = tile.GetComponent<TerrainTile>()) {
        terrain->HandleReCommand();
    }
}

void BattleGameplaySelection::DropHandUnitOnTile(engine::GameObject& unit, engine::GameObject& tile)
{
    auto* tileUnit = unit.GetComponent<TileUnit>();
    auto* terrain = tile.GetComponent<TerrainTile>();
    if (tileUnit != nullptr && terrain != nullptr) {
        tileUnit->Selection(true);
        tileUnit->OnDroppedOnTerrainTile(*terrain);
    }
}

void BattleGameplaySelection::MarkGamepadSkipDeployThisFrame()
{
    if (auto* manager = Manager()) {
        manager->MarkGamepadSkipDeployThisFrame();
    }
}

} // namespace Vesk::Gameplay
