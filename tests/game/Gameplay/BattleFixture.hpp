#pragma once

// A battle scene on a small hexagonal fixture board, with a unit table of a few
// definitions, and helpers to make unit definitions and put units on tiles.

#include "tests/support/EngineFixture.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/Scenes/BattleScene.hpp"

#include <memory>

namespace test {

class BattleFixture : public EngineFixture
{
protected:
    using UnitType = Vesk::Gameplay::UnitType;
    using SideType = Vesk::Gameplay::SideType;

    static std::shared_ptr<Vesk::Core::UnitData> Definition(int id, Vesk::Core::UnitTier tier, int hp,
                                                            int attack, int evoToId,
                                                            std::vector<SideType> sides = {})
    {
        auto data = std::make_shared<Vesk::Core::UnitData>();
        data->ID = id;
        data->Name = "Unit_" + std::to_string(id);
        data->tier = tier;
        data->HP = hp;
        data->Attack = attack;
        data->EvoToID = evoToId;
        data->Side = sides.empty() ? std::vector<SideType>(6, SideType::None) : sides;
        data->Effect = Vesk::Gameplay::EffectData{};
        return data;
    }

    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::Random::InitState(7);
        auto& dataObject = Engine().ActiveScene().CreateObject("GameData");
        Data = &dataObject.AddComponent<Vesk::Core::GameData>();
        Step(); // the game data reads the shipped tables when it starts; the tests use their own units
        Data->UnitList.clear();
        using Vesk::Core::UnitTier;
        const std::vector<SideType> mixed = {SideType::Attack,       SideType::Defend,
                                             SideType::None,         SideType::Range,
                                             SideType::EffectedTile, SideType::PierceAttack};
        Data->UnitList.push_back(Definition(0, UnitTier::Leader, 3, 2, 1, mixed));
        Data->UnitList.push_back(Definition(1, UnitTier::Leader, 4, 3, 0, mixed));
        Data->UnitList.push_back(Definition(2, UnitTier::Follower, 2, 1, 3));
        Data->UnitList.push_back(Definition(3, UnitTier::Follower, 3, 2, 0));
        Data->UnitList.push_back(Definition(4, UnitTier::Commander, 5, 4, 5));
        Data->StoryMode = false;
    }

    // Builds the battle from two decks on a hexagon of radius 3 with every location plain.
    void BuildBattle(std::vector<int> blueUnits, std::vector<int> redUnits)
    {
        BuildScene(std::move(blueUnits), std::move(redUnits));
        Step();
    }

    // Builds a battle without decks whose turn flow stays idle, with every location cleared.
    void BuildIdleBattle()
    {
        BuildScene({}, {});
        Manager->TestVersusMode = true; // keeps the turn flow from starting
        Step();
        Manager->TestVersusMode = false;
        ClearLocations();
    }

    // Clears every location so a test can place its own.
    void ClearLocations()
    {
        for (const auto& tile : Board->Terrains()) {
            tile->UpdateTerrainImage(Board->AvailableTerrainData()[0]);
        }
    }

    // A fresh unit of the definition, not on the board.
    Vesk::Gameplay::TileUnit& NewUnit(int id, UnitType faction)
    {
        auto& object = Engine().ActiveScene().CreateObject("TestUnit");
        auto& unit = object.AddComponent<Vesk::Gameplay::TileUnit>();
        unit.Setup(*Manager, *Board);
        unit.CreateUnit(*Data->UnitList[static_cast<std::size_t>(id)], faction, false);
        unit.ResetUnitStat();
        return unit;
    }

    // Puts a unit on a tile the way a deployment ends.
    Vesk::Gameplay::TileUnit& Place(int id, UnitType faction, int tileId)
    {
        auto& unit = NewUnit(id, faction);
        auto* tile = Board->GetTile(tileId);
        unit.SetCurrentTerrain(tile);
        tile->SetUnit(&unit);
        unit.SetCurrentState(Vesk::Gameplay::UnitState::Deploy);
        tile->Deploy(false);
        return unit;
    }

    // A unit with its sides (direction order) and ability, standing on a tile without combat.
    Vesk::Gameplay::TileUnit& Put(int id, UnitType faction, int tileId, std::vector<SideType> sides = {},
                                  Vesk::Gameplay::EffectData fx = {})
    {
        auto& def = *Data->UnitList[static_cast<std::size_t>(id)];
        def.Side = sides.empty() ? std::vector<SideType>(6, SideType::None) : sides;
        def.Effect = fx;
        auto& unit = NewUnit(id, faction);
        auto* tile = Board->GetTile(tileId);
        unit.SetCurrentTerrain(tile);
        tile->SetUnit(&unit);
        tile->CurrentFaction = faction;
        unit.SetCurrentState(Vesk::Gameplay::UnitState::Deploy);
        return unit;
    }

    Vesk::Core::GameData* Data = nullptr;
    Vesk::Gameplay::ViraDuravoGameManager* Manager = nullptr;
    Vesk::Gameplay::TerrainManager* Board = nullptr;

private:
    void BuildScene(std::vector<int> blueUnits, std::vector<int> redUnits)
    {
        Vesk::BattleSceneConfig config;
        config.BlueDeck.Units = std::move(blueUnits);
        config.RedDeck.Units = std::move(redUnits);
        config.Layout = Vesk::Gameplay::BoardLayout::MakeHexagon(3);
        for (int type = 0; type < Vesk::Gameplay::TERRAIN_TYPE_COUNT; ++type) {
            Vesk::Gameplay::TerrainData data;
            data.Type = static_cast<Vesk::Gameplay::TerrainType>(type);
            data.Desc = "Terrain_Desc_" + std::to_string(type);
            config.Locations.push_back(data);
        }
        Vesk::BuildBattleScene(Engine().ActiveScene(), config);
        Manager = Engine().FindObjectOfType<Vesk::Gameplay::ViraDuravoGameManager>(true);
        Board = Engine().FindObjectOfType<Vesk::Gameplay::TerrainManager>(true);
    }
};

// An idle battle whose tests define their own units and stand them on tiles without combat.
class PlacedUnitsFixture : public BattleFixture
{
protected:
    // Pads the unit table with plain followers up to the highest own id, puts the own
    // definitions in their slots and builds the idle battle.
    void BuildWith(const std::vector<std::shared_ptr<Vesk::Core::UnitData>>& own)
    {
        for (const auto& def : own) {
            while (Data->UnitList.size() <= static_cast<std::size_t>(def->ID)) {
                const int id = static_cast<int>(Data->UnitList.size());
                Data->UnitList.push_back(Definition(id, Vesk::Core::UnitTier::Follower, 2, 1, 0));
            }
            Data->UnitList[static_cast<std::size_t>(def->ID)] = def;
        }
        BuildIdleBattle();
    }

    // A unit of the definition with the ability, standing on the tile and holding it.
    Vesk::Gameplay::TileUnit& Put(int id, UnitType faction, int tileId, Vesk::Gameplay::EffectData fx = {})
    {
        Data->UnitList[static_cast<std::size_t>(id)]->Effect = fx;
        auto& unit = NewUnit(id, faction);
        auto* tile = Board->GetTile(tileId);
        unit.SetCurrentTerrain(tile);
        tile->SetUnit(&unit);
        tile->CurrentFaction = faction;
        unit.SetCurrentState(Vesk::Gameplay::UnitState::Deploy);
        return unit;
    }

    // The adjacent tile's id in a direction, or -1 at the board's edge.
    int Neighbour(int tileId, int direction) const
    {
        const auto* tile = Board->GetTile(tileId)->Neighbour(direction);
        return tile == nullptr ? -1 : tile->TileID;
    }

    // The first adjacent tile's id in direction order, or -1.
    int FirstNeighbour(int tileId) const
    {
        for (int d = 0; d < 6; ++d) {
            if (Neighbour(tileId, d) >= 0) {
                return Neighbour(tileId, d);
            }
        }
        return -1;
    }
};

// A fixture battle whose turn flow stays idle, built before each test.
class IdleBattleFixture : public BattleFixture
{
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        BuildIdleBattle();
    }
};

} // namespace test
