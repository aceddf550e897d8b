/*
 * Checks how the battle manager's per-side readers and writers treat side numbers inside and
 * outside their lists. Readers are tried at -1 and just past the end, and writers must leave the
 * lists as they were. Two further tests set the turn to such a side and run a deploy check and a
 * death effect, which reach the lists through the game's own rules.
 */
#include "tests/game/Gameplay/BattleFixture.hpp"

namespace test {
namespace {

using namespace Vesk::Gameplay;

constexpr int CENTRE = 18;
constexpr int FOLLOWER = 2;

// Per-side lists hold two entries (spendable points, life-point ceilings) or three (life and
// blessing points); a side outside a list reads as nothing rather than past its end.
class PerSideListTest : public IdleBattleFixture
{
protected:
    // Copies the numbers out of the live counters, so a snapshot taken earlier does not change
    // with them.
    std::vector<int> BlessCounts() const
    {
        std::vector<int> counts;
        for (const auto& count : Manager->PlayerBlessCount()) {
            counts.push_back(count->Value());
        }
        return counts;
    }
};

TEST_F(PerSideListTest, SidesOutsideAListGiveTheSafeDefault)
{
    // These lists have two entries, so 2 is the first side past the end.
    for (const int side : {-1, 2, 3}) {
        EXPECT_EQ(Manager->CurrentPlayerCommandPointAt(side), nullptr) << side;
        EXPECT_EQ(Manager->MaxPlayerLPAt(side), 0) << side;
    }
    // Side 2 is left out here because it is a real entry in the lists of three.
    for (const int side : {-1, 3}) {
        EXPECT_EQ(Manager->PlayerLPAt(side), nullptr) << side;
        EXPECT_EQ(Manager->PlayerBlessCountAt(side), nullptr) << side;
    }
    // Compares addresses, so a side inside the list must give the list's own entry and not a copy.
    EXPECT_EQ(Manager->PlayerLPAt(1), Manager->PlayerLP()[1].get());
    EXPECT_EQ(Manager->PlayerBlessCountAt(2), Manager->PlayerBlessCount()[2].get());
    EXPECT_EQ(Manager->CurrentPlayerCommandPointAt(1), Manager->CurrentPlayerCommandPoint()[1].get());
    EXPECT_EQ(Manager->MaxPlayerLPAt(0), Manager->MaxPlayerLP()[0]);
}

TEST_F(PerSideListTest, TheWritersChangeOnlyTheirSideAndIgnoreASideOutsideTheList)
{
    // The bad sides are written first, while the lists still hold their defaults, so a stray write
    // would show in the checks that follow.
    for (const int side : {-1, 2}) {
        Manager->SetPlayerPass(side, true);
        Manager->SetFirstBlood(side, true);
        Manager->SetWrathfulExecution(side, true);
        Manager->SetPlayerBonusCommandPoint(side, 4);
    }
    EXPECT_EQ(Manager->PlayerPass(), (std::vector<bool>{false, false}));
    EXPECT_EQ(Manager->FirstBlood(), (std::vector<bool>{false, false}));
    EXPECT_EQ(Manager->WrathfulExecution(), (std::vector<bool>{false, false}));
    EXPECT_EQ(Manager->PlayerBonusCommandPoint(), (std::vector<int>{0, 0}));
    // One entry of each list is written, and the whole list is compared to show that the other
    // side kept its value.
    Manager->SetPlayerPass(1, true);
    Manager->SetFirstBlood(0, true);
    Manager->SetWrathfulExecution(1, true);
    Manager->SetPlayerBonusCommandPoint(0, 4);
    EXPECT_EQ(Manager->PlayerPass(), (std::vector<bool>{false, true}));
    EXPECT_EQ(Manager->FirstBlood(), (std::vector<bool>{true, false}));
    EXPECT_EQ(Manager->WrathfulExecution(), (std::vector<bool>{false, true}));
    EXPECT_EQ(Manager->PlayerBonusCommandPoint(), (std::vector<int>{4, 0}));
}

TEST_F(PerSideListTest, DeployOnATurnWithoutSpendablePointsIsRefused)
{
    TileUnit& unit = NewUnit(FOLLOWER, UnitType::Blue);
    // With a unit under command, the refusal cannot be put down to there being none.
    Manager->CurrentCommandUnit.Reset(&unit);
    Manager->SetCurrentPlayerTurnIndex(2); // Green has no spendable points
    EXPECT_FALSE(Manager->ValidateDeploy());
}

TEST_F(PerSideListTest, DeathWishBlessingOnATurnOutsideTheListsChangesNothing)
{
    EffectData wish;
    wish.Type = EffectType::DeathWish;
    wish.TargetType = EffectTargetType::Player;
    wish.Result = EffectResult::BlessingPoint;
    wish.Value = 2;
    // The effect goes on the definition before the unit is made from it.
    Data->UnitList[FOLLOWER]->Effect = wish;
    TileUnit& unit = NewUnit(FOLLOWER, UnitType::Blue);
    TerrainTile* tile = Board->GetTile(CENTRE);
    unit.SetCurrentTerrain(tile);
    // Unit and tile are linked in both directions, as for a unit that stands on the board.
    tile->SetUnit(&unit);
    unit.SetCurrentState(UnitState::Deploy);
    const auto before = BlessCounts();
    // Side 3 is past the end even of the three blessing counters; side 2 would still have one.
    Manager->SetCurrentPlayerTurnIndex(3);
    // Damage equal to the unit's full hit points kills it, which sets off the death wish.
    unit.ModifyDamageToken(unit.TotalHP(), true);
    EXPECT_TRUE(unit.IsDeath());
    EXPECT_EQ(BlessCounts(), before);
    // Runs past the death delay, so the delayed part of the death happens while the battle still
    // exists.
    StepSeconds(TileUnit::DEATH_ROUTING_DELAY + 0.5, engine::Clock::Scaled);
}

} // namespace
} // namespace test
