#pragma once

// The board of one battle: its hex tiles in layout order (a tile's id is its index),
// the location tiles placed at set-up, the tiles where the side last computed may
// deploy, the once-per-turn claims of location effects, the bot's tile scores and
// the board-wide queries units, spells and the bot use.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/events/Event.hpp"
#include "game/Gameplay/BattleEnums.hpp"
#include "game/Gameplay/EffectEnums.hpp"
#include "game/Gameplay/Enums/TerrainData.hpp"

#include <set>
#include <vector>

namespace Vesk::Gameplay {

class TerrainTile;
class TileUnit;
class ViraDuravoGameManager;

class TerrainManager : public engine::Component
{
public:
    // Raised when a combat resolution and the summons after it have finished.
    engine::Event<> OnCalculateAttackFinished;
    bool CalculateAttackRunning = false;

    TerrainData DefaultTileData;
    engine::Ref<TerrainTile> PlayerHQTerrain;
    engine::Ref<TerrainTile> BotHQTerrain;
    bool TestMap = false;
    // Set by the battle set-up from the run: the threat level and a forced location type.
    int StoryThreatLevel = 0;
    TerrainType NextBattleTerrainManipulator = TerrainType::None;

    // Links the battle manager, the tiles in layout order, the candidates and the definitions.
    void Wire(ViraDuravoGameManager& manager, std::vector<TerrainTile*> tiles,
              std::vector<TerrainTile*> candidates2P, std::vector<TerrainTile*> candidates3P,
              std::vector<TerrainData> definitions);

    // Builds the board for a battle: ids, locations, bot scores.
    void SetupTerrainType(int battleType);
    // The tile with the id, or null for an id outside the board.
    TerrainTile* GetTile(int tileId) const;
    const std::vector<engine::Ref<TerrainTile>>& Terrains() const { return _terrains; }
    const std::vector<engine::Ref<TerrainTile>>& PlayableTerrains() const { return _playableTerrains; }
    std::vector<TerrainTile*> PlayableTile() const;
    const std::vector<TerrainData>& AvailableTerrainData() const { return _availableTerrainData; }
    // The definition of a location type, or null when the board has none for it.
    const TerrainData* DefinitionOf(TerrainType type) const;

    // --- once-per-turn location effects
    bool TryUseLocationEffectTypeThisTurn(TerrainType type);
    bool IsLocationEffectTypeUsedThisTurn(TerrainType type) const
    {
        return _turnLocationEffectTypesUsed.contains(type);
    }
    void HandleStartOfTurn() { _turnLocationEffectTypesUsed.clear(); }

    // --- board queries
    std::vector<TileUnit*> GetAllUnitInBattleField() const;
    std::vector<TileUnit*> GetAllAlly(UnitType faction) const;
    std::vector<TileUnit*> CheckFactionHaveUnit(UnitType type) const;
    TileUnit* Get1RandomUnit(UnitType faction) const;
    TileUnit* IsFactionHaveUnitWithAbilityInPlay(UnitType faction, EffectType fxType,
                                                 EffectTargetType fxTarget, EffectResult fxResult) const;
    bool CheckHaveUnitThatLockTime(UnitType faction) const;
    TileUnit* GetRandomDebuffUnitWithoutCharm(UnitType faction) const;
    std::vector<TileUnit*> CheckOpponentHaveUnit(UnitType checkerFaction) const;
    TerrainTile* GetRandomAvailableTile() const;
    static TerrainTile* GetRandomEmptyAdjacentTile(const TerrainTile* centerTile);
    static bool CanSummonOnTile(const TerrainTile* terrain);
    void ClearTargetIndicator();

    // --- playable and dominated tiles (TerrainManagerPlayable.cpp)
    void UpdatePlayableTerrainForFaction(int faction, bool updateColor);
    void UpdateTerrainPointForAI();
    TerrainTile* GetAvailableTerrainWithHighestTerrainPoint() const;
    void UpdateDominatedTerrain();
    bool CheckAvailableTerrain(int faction) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int LocationCount() const;
    void PlaceLocation(int index, int battleType);

    engine::Ref<ViraDuravoGameManager> _viraDuravoGameManager;
    std::vector<engine::Ref<TerrainTile>> _terrains;
    std::vector<engine::Ref<TerrainTile>> _playableTerrains;
    std::vector<engine::Ref<TerrainTile>> _playableTile;
    std::vector<engine::Ref<TerrainTile>> _availableLocationTerrainData2P;
    std::vector<engine::Ref<TerrainTile>> _availableLocationTerrainData3P;
    std::vector<TerrainData> _availableTerrainData;
    std::set<TerrainType> _turnLocationEffectTypesUsed;
    engine::Subscription _startOfTurnSubscription;
};

} // namespace Vesk::Gameplay
