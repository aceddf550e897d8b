#include "tests/game/Gameplay/PowerCoverage.hpp"
#include "tests/game/Gameplay/TraitRowsFixture.hpp"

#include <algorithm>
#include <vector>

namespace test {
namespace {

using namespace Vesk::Gameplay;

// Units standing without combat on the radius-3 board with both headquarters (Blue on 15,
// Red on 21); Blue's playable tiles are computed by hand.
class TraitTileRowsTest : public TraitRowsFixture
{
protected:
    std::vector<int> BluePlayable()
    {
        Board->UpdatePlayableTerrainForFaction(static_cast<int>(UnitType::Blue), false);
        std::vector<int> ids;
        for (const TerrainTile* tile : Board->PlayableTile()) {
            ids.push_back(tile->TileID);
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

struct PlayableCase
{
    const char* Name;
    EffectData Fx;
    UnitType HolderFaction;
    int HolderTile;
    std::vector<int> BluePlain; // tiles of Blue units without an ability
    std::vector<int> RedPlain;
    std::vector<int> Playable; // Blue's, sorted
    bool TauntShown;
};

constexpr EffectData SIGHT_PER_ENEMY{ET::Trait, TT::Self, ER::FarSight, 1, 0, SC::PerEnemy};    // unit 4
constexpr EffectData SIGHT_PER_UNIT{ET::Trait, TT::Self, ER::FarSight, 1, 0, SC::PerUnitCount}; // unit 102
constexpr EffectData SIGHT_SYNC{ET::Trait, TT::Self, ER::FarSight, 1, 0, SC::Sync};             // unit 103
constexpr EffectData TAUNT{ET::Trait, TT::Self, ER::Taunt, 0, 0, SC::None};                     // unit 14

// Tile 10 has the neighbours 4, 5, 9, 11, 16, 17, the range tiles 1, 12, 22, 24 and, three
// steps out, 2, 7, 13, 19, 25, 28, 29, 30; tile 30 has the neighbours 24, 25, 29, 31, 34, 35.
// The Blue headquarters gives 9, 16 and 22.
const std::vector<int> FAR_SIGHT_FROM_10 = {1, 2, 4, 5, 7, 9, 11, 12, 13, 16, 17, 19, 22, 24, 25, 28, 29, 30};
const std::vector<int> AROUND_10 = {4, 5, 9, 11, 16, 17, 22};

const std::vector<PlayableCase> PLAYABLE_CASES = {
    {"far sight, whatever its condition",
     SIGHT_PER_ENEMY,
     UnitType::Blue,
     10,
     {},
     {},
     FAR_SIGHT_FROM_10,
     false},
    {"far sight counting units", SIGHT_PER_UNIT, UnitType::Blue, 10, {}, {}, FAR_SIGHT_FROM_10, false},
    {"far sight in sync", SIGHT_SYNC, UnitType::Blue, 10, {}, {}, FAR_SIGHT_FROM_10, false},
    {"an enemy's far sight widens nothing", SIGHT_SYNC, UnitType::Red, 10, {}, {}, {9, 16, 22}, false},
    {"an enemy taunt leaves only its free neighbours",
     TAUNT,
     UnitType::Red,
     30,
     {10},
     {},
     {24, 25, 29, 31, 34, 35},
     true},
    {"an enemy taunt without a free neighbour restricts nothing",
     TAUNT,
     UnitType::Red,
     30,
     {10},
     {24, 25, 29, 31, 34, 35},
     AROUND_10,
     true},
    {"an own taunt restricts nothing",
     TAUNT,
     UnitType::Blue,
     30,
     {10},
     {},
     {4, 5, 9, 11, 16, 17, 22, 24, 25, 29, 31, 34, 35},
     false},
};
const CoverageRows PLAYABLE_ROWS(CoverageKind::Ability, PLAYABLE_CASES,
                                 [](const PlayableCase& row) { return CoverageKeys::AbilityKey(row.Fx); });

TEST_F(TraitTileRowsTest, FarSightWidensAndAnEnemyTauntNarrowsThePlayableTiles)
{
    for (const PlayableCase& c : PLAYABLE_CASES) {
        SCOPED_TRACE(c.Name);
        ClearBoard();
        TileUnit& holder = Put(HOLDER, c.HolderFaction, c.HolderTile, c.Fx);
        for (int tile : c.BluePlain) {
            Put(OTHER, UnitType::Blue, tile);
        }
        for (int tile : c.RedPlain) {
            Put(OTHER, UnitType::Red, tile);
        }
        EXPECT_EQ(BluePlayable(), c.Playable);
        EXPECT_EQ(holder.IsEffectShown(UnitEffect::Taunted), c.TauntShown);
    }
}

// A retreat takes the marker down; the next deployment, paid or not, puts it up again. A Blue
// holder on Blue's turn, so the playable-tile update never shows it.
TEST_F(TraitTileRowsTest, ATauntUnitShowsItsMarkerOnEveryDeployment)
{
    Manager->SetCurrentPlayerTurnIndex(0);
    TileUnit& unit = Put(HOLDER, UnitType::Blue, 30, TAUNT);
    ASSERT_FALSE(unit.IsEffectShown(UnitEffect::Taunted));
    for (const bool paid : {false, true}) {
        SCOPED_TRACE(paid ? "paid" : "free");
        Manager->CurrentPlayerCommandPointAt(0)->SetValue(10);
        unit.Deploying(paid);
        StepSeconds(4.0, engine::Clock::Scaled);
        EXPECT_TRUE(unit.IsEffectShown(UnitEffect::Taunted));
        unit.Retreat(true, UnitType::None);
        EXPECT_FALSE(unit.IsEffectShown(UnitEffect::Taunted));
        StandAgain(unit, 30);
    }
}

} // namespace
} // namespace test
