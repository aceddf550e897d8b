#pragma once

// A dealt battle on the fixture board for the ability tables: four hand-made follower
// definitions (ids 100 to 103) to stand around the centre, and what the rows read back.

#include "tests/game/Gameplay/BattleFixture.hpp"

#include "game/HandDeck/CardsPile.hpp"
#include "game/Scenes/GameDataSceneValues.hpp"

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

namespace test {

class AbilityBoardFixture : public BattleFixture
{
protected:
    static constexpr int CENTRE = 18;
    static constexpr int FIRST_UNIT = 100;

    // Defines units 100 to 103 with these HP and attack and builds the battle with both decks
    // and the shipped sin catalogue, on the turn of the side (0 Blue, 1 Red) after its
    // start-of-turn work.
    void BuildBoard(const std::array<std::pair<int, int>, 4>& stats, int side)
    {
        using Vesk::Core::UnitTier;
        while (Data->UnitList.size() < static_cast<std::size_t>(FIRST_UNIT + stats.size())) {
            const int id = static_cast<int>(Data->UnitList.size());
            Data->UnitList.push_back(Definition(id, UnitTier::Follower, 2, 1, 0));
        }
        for (std::size_t i = 0; i < stats.size(); ++i) {
            const int id = FIRST_UNIT + static_cast<int>(i);
            Data->UnitList[static_cast<std::size_t>(id)] =
                Definition(id, UnitTier::Follower, stats[i].first, stats[i].second, 0);
        }
        Vesk::GameDataSceneValues::Apply(*Data, Engine().GetResources());
        BuildBattle({2, 3, 2, 3, 2, 3, 2}, {2, 3, 2, 3, 2, 3});
        ClearLocations();
        Manager->SetCurrentPlayerTurnIndex(side);
        Manager->EndStartOfTurn.Raise();
    }

    // The tile reached from the centre by the steps in these directions.
    int TileId(std::initializer_list<int> path) const
    {
        const Vesk::Gameplay::TerrainTile* tile = Board->GetTile(CENTRE);
        for (int direction : path) {
            tile = tile->Neighbour(direction);
        }
        return tile->TileID;
    }

    // The side (0 Blue, 1 Red) holds the sin at level 1; its parameter comes from the catalogue.
    void HoldSin(int side, Vesk::Gameplay::SinAbility ability)
    {
        Vesk::Gameplay::Sin held;
        held.Ability = ability;
        held.Level = 1;
        Manager->SetSins(side, {held});
    }

    int HandCount(int side) const { return Manager->PlayerHand()[static_cast<std::size_t>(side)]->Count(); }

    int UnitsOf(UnitType faction) const
    {
        int count = 0;
        for (const auto& tile : Board->Terrains()) {
            const Vesk::Gameplay::TileUnit* unit = tile->Unit();
            count += unit != nullptr && !unit->IsBuilding && unit->UnitFaction() == faction ? 1 : 0;
        }
        return count;
    }

    // A unit destroyed by the power reads as 0 HP and 0 attack.
    static int HpOf(const engine::Ref<Vesk::Gameplay::TileUnit>& unit) { return unit ? unit->TotalHP() : 0; }
    static int AtkOf(const engine::Ref<Vesk::Gameplay::TileUnit>& unit)
    {
        return unit ? unit->TotalPower() : 0;
    }
};

// A row of a sin held by one side (0 Blue, 1 Red) at level 1; its name starts with the sin's.
template <typename Outcome>
struct HeldSinCase
{
    const char* Name;
    Vesk::Gameplay::SinAbility Ability;
    int Side;
    Outcome Expected;

    static std::string Key(const HeldSinCase& row) { return row.Name; }
};

// The default outcome of a row with the changes the row expects.
template <typename Outcome>
Outcome With(const std::function<void(Outcome&)>& change)
{
    Outcome outcome;
    change(outcome);
    return outcome;
}

} // namespace test
