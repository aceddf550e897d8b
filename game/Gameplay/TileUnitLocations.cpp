// What the locations around a unit's tile do to it when it arrives there.

#include "game/Game/GameData.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

namespace Vesk::Gameplay {

// Gives a unit the effects of the locations connected to its tile. The terrain values are zeroed
// first, and a redeployment stops there, so one-time effects such as gold, damage or healing are
// not granted again. Otherwise each connected location is applied in turn and the unit's
// parameters are refreshed once at the end.
void TileUnit::CalculateTerrainBonus(bool reDeploy)
{
    _currentTerrainKnockbackChance = _currentTerrainCounterCharm = 0;
    _currentTerrainBonusHp = _currentTerrainBonusPower = 0;
    if (reDeploy) {
        return;
    }
    if (const auto* tile = _currentTerrain.Get()) {
        for (const TerrainTile* neighbour : tile->ConnectedTerrains()) {
            if (neighbour->IsLocation()) {
                ApplyLocationArrival(*neighbour);
            }
        }
    }
    UpdateUnitParameter(false);
}

// Runs once per neighbouring location, so effects that add up do so: two thorn paths deal 1 + 1 =
// 2 damage. Effects that assign a value do not, and two magnetic fields still leave the chance at
// 100.
void TileUnit::ApplyLocationArrival(const TerrainTile& location)
{
    auto* manager = _viraDuravoGameManager.Get();
    auto* board = _terrainManager.Get();
    const TerrainType type = location.Data().Type;
    // Called inside each case, not once up front, so that locations without an arrival effect, or
    // with their use for the turn already spent, stay silent.
    auto announce = [&] {
        if (manager != nullptr) {
            manager->NotifyAbility(_unitFaction, "Gameplay/Terrain/" + location.Data().ImagePortraitPath,
                                   location.Data().Desc, false);
        }
    };
    switch (type) {
    case TerrainType::Fort:
        announce();
        AddSideToTargetSide(SideType::None, SideType::Defend);
        break;
    case TerrainType::TrainingArea:
        announce();
        ChangeUnitParameter(1, 1, false);
        break;
    case TerrainType::ThornPath:
        announce();
        ModifyDamageToken(1, true);
        break;
    case TerrainType::Anthill:
        announce();
        RemoveSpecificSideType(SideType::Defend, SideType::None);
        break;
    case TerrainType::TangleVines:
        announce();
        StatChange(false);
        // Follows the debuff notice and adds up per location, so two tangles of vines lower it by
        // 2.
        _debuffPower -= 1;
        break;
    case TerrainType::GoldMine:
        announce();
        // Only the two playing factions can receive gold; a unit of another faction still gets the
        // announcement.
        if (manager != nullptr && (_unitFaction == UnitType::Blue || _unitFaction == UnitType::Red)) {
            manager->GainGold(_unitFaction, GOLD_MULTIPLIER);
        }
        break;
    case TerrainType::Colosseum:
        announce();
        ChangeUnitParameter(0, 2, false);
        break;
    case TerrainType::TwilightCavern:
        // The pointers are tested before the use is claimed, so a missing manager does not spend
        // it. The claim is made on the board by type, so several caverns share it.
        if (board != nullptr && manager != nullptr && board->TryUseLocationEffectTypeThisTurn(type)) {
            announce();
            // Any daytime hour jumps to Midnight and any other to Midday, so the cavern flips the
            // time instead of advancing it.
            manager->SetGameTime(IsDay(manager->CurrentGameTime()) ? GameTime::Midnight : GameTime::Midday);
        }
        break;
    case TerrainType::MagneticField:
        announce();
        _currentTerrainKnockbackChance = 100;
        break;
    case TerrainType::HolyShrine:
        // The claim is made on this location itself, not on the board, so two shrines can each act
        // in the same turn.
        if (location.TryUseOwnLocationEffectThisTurn(type)) {
            announce();
            RemoveDebuff();
        }
        break;
    case TerrainType::MassacreField:
        announce();
        SetInjuryState(true);
        break;
    case TerrainType::Onsen:
        announce();
        // Healing by the full maximum is enough whatever damage the unit carries; the full-heal
        // consumable uses the same amount.
        ModifyDamageToken(-MaxHP(), true);
        break;
    case TerrainType::PeachTree:
        announce();
        GetPeach();
        break;
    case TerrainType::CharmPavilion:
        announce();
        _currentTerrainCounterCharm = 100;
        break;
    default:
        // The other locations act at other moments: deployment, combat, death, turn start.
        break;
    }
}

} // namespace Vesk::Gameplay
