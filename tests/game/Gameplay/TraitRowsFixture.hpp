#pragma once

// An idle battle for the trait tables: a trait holder (id 100) and another unit (id 101),
// whose HP and attack each row sets, standing on the fixture board without combat.

#include "tests/game/Gameplay/BattleFixture.hpp"

#include "game/HandDeck/CardsPile.hpp"

namespace test {

// Short names for the rows' ability records.
using ET = Vesk::Gameplay::EffectType;
using TT = Vesk::Gameplay::EffectTargetType;
using ER = Vesk::Gameplay::EffectResult;
using SC = Vesk::Gameplay::SpecialEffectCondition;

class TraitRowsFixture : public PlacedUnitsFixture
{
protected:
    static constexpr int HOLDER = 100;
    static constexpr int OTHER = 101;

    void SetUp() override
    {
        PlacedUnitsFixture::SetUp();
        using Vesk::Core::UnitTier;
        BuildWith({Definition(HOLDER, UnitTier::Follower, 2, 1, 0),
                   Definition(OTHER, UnitTier::Follower, 2, 1, 0)});
    }

    void Define(int id, int hp, int atk)
    {
        Data->UnitList[static_cast<std::size_t>(id)]->HP = hp;
        Data->UnitList[static_cast<std::size_t>(id)]->Attack = atk;
    }

    // Takes every unit but the headquarters off the board for the next row.
    void ClearBoard()
    {
        for (const auto& tile : Board->Terrains()) {
            Vesk::Gameplay::TileUnit* unit = tile->Unit();
            if (unit != nullptr && !unit->IsBuilding) {
                tile->SetUnit(nullptr);
                tile->CurrentFaction = UnitType::None;
                Engine().Destroy(unit->GetGameObject());
            }
        }
        Step();
    }

    // Takes a Blue unit from the hand and stands it on a tile again.
    void StandAgain(Vesk::Gameplay::TileUnit& unit, int tileId)
    {
        Manager->PlayerHand()[0]->Remove(&unit.GetGameObject());
        Vesk::Gameplay::TerrainTile* tile = Board->GetTile(tileId);
        unit.SetCurrentTerrain(tile);
        tile->SetUnit(&unit);
        tile->CurrentFaction = unit.UnitFaction();
        unit.SetCurrentState(Vesk::Gameplay::UnitState::Deploy);
    }
};

} // namespace test
