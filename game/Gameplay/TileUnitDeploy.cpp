// Committing a commanded unit to its tile: the cost and its burden, the taunt, the
// tile's deployment and the battle manager's command state.

#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

namespace Vesk::Gameplay {

namespace {

// Commits a commanded unit to the tile it already points at. When the deployment is paid for,
// command points are taken first and BurdenCost grows afterwards, and the cost shown is refreshed
// last. The taunt, the animator, the tile and the unit's state are then settled before the manager
// ends the command and reacts to the deployment. Manager and tile are checked for null at each
// use, so the remaining steps still run when one is absent.
constexpr const char* TERRAIN_PORTRAIT_FOLDER = "Gameplay/Terrain/";

} // namespace

void TileUnit::ShowLocationPopup(TerrainType type)
{
    auto* manager = _viraDuravoGameManager.Get();
    const auto* board = _terrainManager.Get();
    const TerrainData* location = board == nullptr ? nullptr : board->DefinitionOf(type);
    if (manager != nullptr && location != nullptr) {
        manager->NotifyAbility(_unitFaction, TERRAIN_PORTRAIT_FOLDER + location->ImagePortraitPath,
                               location->Desc, false);
    }
}

void TileUnit::Deploying(bool costCP)
{
    auto* manager = _viraDuravoGameManager.Get();
    TerrainTile* tile = _currentTerrain.Get();
    if (costCP) {
        // DeployCost() is read here before BurdenCost is raised below, so this deployment does not
        // pay for its own burden.
        if (auto* points = manager == nullptr ? nullptr : manager->CurrentPlayerCommandPointAt(SideListIndex())) {
            points->SetValue(points->Value() - DeployCost());
        }
        // Nothing affordable left: the end-turn button says so.
        if (manager != nullptr && _unitFaction == UnitType::Blue && !manager->HasAnyAffordableAction(UnitType::Blue)) {
            manager->HighlightEndTurnButton(true);
        }
        if (tile != nullptr && tile->GetLocationEffect(TerrainType::Altar)) {
            ShowLocationPopup(TerrainType::Altar);
        } else {
            // The altar waives only this ordinary step; the two surcharges below still apply. With
            // a sunken ship and a Heavy piece whose CursedParam is 2, the burden grows by 1 + 1 +
            // 2 = 4, or by 3 beside an altar.
            ++BurdenCost;
        }
        if (tile != nullptr && tile->GetLocationEffect(TerrainType::SinkShip)) {
            ShowLocationPopup(TerrainType::SinkShip);
            ++BurdenCost;
        }
        if (_currentEquipment != nullptr && _currentEquipment->Curse == Core::Curse::Heavy) {
            BurdenCost += _currentEquipment->CursedParam;
        }
        UpdateVisualDeployCost(DeployCost());
    }
    if (GetCurrentEffectData().Result == EffectResult::Taunt) {
        NotifyAbilityActivated();
        LogAbility("Taunt");
        ShowEffect(UnitEffect::Taunted, true);
    }
    _animator.SetBool("IsSummon", false);
    ClearBoolIndicator();
    _animator.ResetTrigger("Command");
    _animator.SetTrigger("Deploy");
    if (tile != nullptr) {
        tile->SetUnit(this);
    }
    _currentState = UnitState::Deploy;
    HidePreCalculateParameter();
    if (manager != nullptr) {
        // Raised before tile->Deploy(false), so whatever that call sets off already finds the
        // manager in combat.
        manager->Combating = true;
    }
    if (tile != nullptr) {
        tile->Deploy(false);
    }
    if (manager != nullptr) {
        manager->EndCommand();
        // Runs after EndCommand() and passes _originalFaction, not the _unitFaction used for the
        // popups and the button.
        manager->HandleOnUnitDeploy(*this, _originalFaction);
        // The else-if lets one deployment advance the tutorial by one step at most. Step 0 accepts
        // any unit and gives a point back to side 0, while step 2 waits for the unit with ID 6.
        if (manager->IsTutorialScene && manager->TutorialStep() == 0) {
            manager->ProgressTutorialStep();
            if (auto* points = manager->CurrentPlayerCommandPointAt(0)) {
                points->SetValue(points->Value() + 1);
            }
        } else if (manager->IsTutorialScene && manager->TutorialStep() == 2 && _data.ID == 6) {
            manager->ProgressTutorialStep();
        }
    }
    ClearTileIndicator();
}

} // namespace Vesk::Gameplay
