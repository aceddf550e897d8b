// The commanded unit's actions in local play: cancel back to the tile it came from,
// retreat to the hand, return from command, the dragging flag and the game speed.

#include "tests/game/Gameplay/BattleFixture.hpp"
#include "tests/game/Gameplay/InMemorySave.hpp"

#include "engine/core/Time.hpp"
#include "game/HandDeck/CardsPile.hpp"

#include <functional>
#include <string>
#include <vector>

namespace test {
namespace {

using namespace Vesk::Gameplay;

// Sets up an idle battle in the playing phase with five command points for Blue, and collects each
// notification key raised from then on. Tests bring a unit into command either from the hand or
// from a tile it was deployed on, because the actions treat the two differently: only the second
// kind has a tile to cancel back to.
class CommandActionsTest : public IdleBattleFixture
{
protected:
    void SetUp() override
    {
        IdleBattleFixture::SetUp();
        Manager->Phase = Phase::Playing;
        Manager->CurrentPlayerCommandPointAt(0)->SetValue(5);
        _notices =
            Manager->OnNotification.Subscribe([this](const std::string& key) { Notices.push_back(key); });
    }

    CardsPile& BlueHand() { return *Manager->PlayerHand()[0]; }

    TerrainTile& Playable(std::size_t index) { return *Board->PlayableTile().at(index); }

    // Adds to the same pile that BlueHand returns, so each call brings the hand one card closer to
    // full; FillHand relies on this to end its loop.
    TileUnit& HandCard(int id)
    {
        TileUnit& unit = NewUnit(id, UnitType::Blue);
        BlueHand().Add(&unit.GetGameObject(), false);
        return unit;
    }

    // A Blue card from the hand waiting on a playable tile.
    TileUnit& CommandFromHand(int id, std::size_t tile = 0)
    {
        TileUnit& unit = HandCard(id);
        unit.ApplyCommandingUnit(Playable(tile), true);
        return unit;
    }

    // A Blue unit deployed this turn, taken up again into command on its own tile.
    TileUnit& ReCommand(TerrainTile& tile)
    {
        // The unit has to stand on the tile before it is taken up, since that tile is the one a
        // cancel returns it to.
        TileUnit& unit = Put(2, UnitType::Blue, tile.TileID);
        tile.ApplyReCommandInternal(unit);
        return unit;
    }

    std::vector<std::string> Notices;

private:
    // Declared after Notices and therefore destroyed before it, so the handle does not outlive the
    // list its callback writes to.
    engine::Subscription _notices;
};

// --- cancel redeploy

struct CancelTurn
{
    int TurnedClockwise;
    // Steps the cancel turns: positive clockwise, negative counter-clockwise.
    int CancelSteps;
};

class CancelRedeployTurnTest : public CommandActionsTest, public ::testing::WithParamInterface<CancelTurn>
{};

// A full turn is six steps, and the cancel takes whichever direction needs fewer. Four steps
// clockwise are undone by two more clockwise, one step by one back, and the tie at three goes on
// clockwise.
TEST_P(CancelRedeployTurnTest, TurnsBackTheShortWay)
{
    TerrainTile& tile = Playable(0);
    TileUnit& unit = ReCommand(tile);
    ASSERT_EQ(Manager->CurrentCommandUnit.Get(), &unit);
    for (int i = 0; i < GetParam().TurnedClockwise; ++i) {
        Manager->RotateRight();
    }
    ASSERT_EQ(unit.RotateTime(), GetParam().TurnedClockwise);

    Manager->CancelRedeployUnit();

    EXPECT_EQ(unit.RotateTime(), 0);
    // The angle keeps adding up instead of wrapping at 360, which is what reveals the direction:
    // four steps plus two give 360, while turning back four would give 0. RotateTime is 0 in both
    // cases.
    EXPECT_FLOAT_EQ(unit.CurrentRotationAngle(),
                    60.0f * (GetParam().TurnedClockwise + GetParam().CancelSteps));
}

INSTANTIATE_TEST_SUITE_P(Steps, CancelRedeployTurnTest,
                         ::testing::Values(CancelTurn{4, 2}, CancelTurn{3, 3}, CancelTurn{1, -1}));

TEST_F(CommandActionsTest, ACancelPutsTheUnitBackOnItsTileWithoutCombatOrCost)
{
    TerrainTile& home = Playable(0);
    TileUnit& unit = ReCommand(home);
    TerrainTile& other = Playable(1);
    ASSERT_NE(&other, &home);
    // Dragged to another tile, turned, then cancelled.
    unit.ApplyCommandingUnit(other, true);
    Manager->RotateRight();
    ASSERT_EQ(unit.CurrentTerrain(), &other);

    Manager->CancelRedeployUnit();

    EXPECT_EQ(unit.CurrentTerrain(), &home);
    EXPECT_EQ(home.Unit(), &unit);
    EXPECT_EQ(unit.CurrentState(), UnitState::Deploy);
    EXPECT_EQ(unit.RotateTime(), 0);
    EXPECT_EQ(other.Unit(), nullptr);
    EXPECT_FALSE(other.Commanding);
    EXPECT_FALSE(home.Commanding);
    EXPECT_FALSE(home.PreserveCommandingMarker);
    EXPECT_EQ(home.CurrentFaction, UnitType::Blue);
    EXPECT_EQ(unit.LastDeployedTile.Get(), nullptr);
    EXPECT_EQ(Manager->CurrentCommandUnit.Get(), nullptr);
    EXPECT_EQ(Manager->CurrentSelectUnit.Get(), nullptr);
    EXPECT_EQ(Manager->CurrentPlayerCommandPointAt(0)->Value(), 5) << "no cost";
    EXPECT_FALSE(Manager->Combating) << "no combat";
    // Two seconds of frames give a combat that starts late the chance to show.
    StepSeconds(2.0);
    EXPECT_FALSE(Manager->Combating);
    EXPECT_EQ(unit.CurrentTerrain(), &home);
}

// The card's only earlier place is the hand, so the cancel finds no tile to return it to and
// leaves the command as it was.
TEST_F(CommandActionsTest, ACardFromTheHandHasNothingToCancelTo)
{
    TileUnit& unit = CommandFromHand(2);
    Manager->CancelRedeployUnit();
    EXPECT_EQ(Manager->CurrentCommandUnit.Get(), &unit);
    EXPECT_EQ(unit.CurrentState(), UnitState::Commanding);
    EXPECT_TRUE(Notices.empty()) << "a refused cancel is silent";
}

// --- retreat

struct RetreatCase
{
    const char* Name;
    // Takes the base fixture because RetreatRefusalTest is declared later. The FullHand row casts
    // down to reach FillHand, which holds because the rows run only in that fixture.
    std::function<void(CommandActionsTest&, TileUnit&)> Arrange;
};

class RetreatRefusalTest : public CommandActionsTest, public ::testing::WithParamInterface<RetreatCase>
{
public:
    void FillHand()
    {
        // The commanded unit is already out on its tile, so the hand fills up with other cards and
        // has no place left for it.
        while (!Manager->IsHandFull(UnitType::Blue)) {
            HandCard(3);
        }
    }
};

TEST_P(RetreatRefusalTest, ShowsNoSpaceAndKeepsTheUnitCommanded)
{
    TerrainTile& tile = Playable(0);
    TileUnit& unit = CommandFromHand(2);
    GetParam().Arrange(*this, unit);

    Manager->RetreatUnit();

    // Comparing the whole list also proves that the notice is raised once and that nothing else is
    // reported.
    EXPECT_EQ(Notices, std::vector<std::string>{"Notification_NoSpace"});
    EXPECT_EQ(Manager->CurrentCommandUnit.Get(), &unit);
    EXPECT_EQ(unit.CurrentState(), UnitState::Commanding);
    EXPECT_EQ(unit.CurrentTerrain(), &tile);
    EXPECT_FALSE(BlueHand().Contains(unit.GetGameObject()));
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RetreatRefusalTest,
    ::testing::Values(
        RetreatCase{"FullHand", [](CommandActionsTest& fixture,
                                   TileUnit&) { static_cast<RetreatRefusalTest&>(fixture).FillHand(); }},
        RetreatCase{"Stunned", [](CommandActionsTest&, TileUnit& unit) { unit.IsStun = true; }},
        RetreatCase{"Charmed", [](CommandActionsTest&, TileUnit& unit) { unit.SetCharmCount(1); }}),
    [](const ::testing::TestParamInfo<RetreatCase>& param) { return param.param.Name; });

TEST_F(CommandActionsTest, ARetreatSendsTheCommandedCardBackToTheHand)
{
    TerrainTile& tile = Playable(0);
    TileUnit& unit = CommandFromHand(2);

    Manager->RetreatUnit();

    EXPECT_TRUE(Notices.empty());
    EXPECT_TRUE(BlueHand().Contains(unit.GetGameObject()));
    EXPECT_EQ(unit.CurrentTerrain(), nullptr);
    EXPECT_EQ(tile.Unit(), nullptr);
    EXPECT_FALSE(tile.Commanding);
    EXPECT_EQ(Manager->CurrentCommandUnit.Get(), nullptr);
    EXPECT_EQ(Manager->CurrentSelectUnit.Get(), nullptr);
    EXPECT_FALSE(Manager->IsCommanding());
}

// --- return from command

TEST_F(CommandActionsTest, ReturningToTheHandEndsTheCommandAndDraggingOnKeepsIt)
{
    TerrainTile& tile = Playable(0);
    TileUnit& card = CommandFromHand(2);

    // The argument decides where the card goes. With false it leaves the tile but remains
    // commanded and selected; with true it goes into the hand and both are cleared.
    Manager->ReturnFromCommand(false);
    EXPECT_EQ(Manager->CurrentCommandUnit.Get(), &card) << "dragged on, it stays commanded";
    EXPECT_EQ(Manager->CurrentSelectUnit.Get(), &card);
    EXPECT_EQ(card.CurrentTerrain(), nullptr);
    EXPECT_EQ(tile.Unit(), nullptr);
    EXPECT_FALSE(tile.Commanding);

    card.ApplyCommandingUnit(tile, true);
    Manager->ReturnFromCommand(true);
    EXPECT_TRUE(BlueHand().Contains(card.GetGameObject()));
    EXPECT_EQ(Manager->CurrentCommandUnit.Get(), nullptr);
    EXPECT_EQ(Manager->CurrentSelectUnit.Get(), nullptr);
    EXPECT_EQ(tile.Unit(), nullptr);
    EXPECT_FALSE(tile.Commanding);
}

// --- the dragging flag and the game speed

TEST_F(CommandActionsTest, TheDraggingFlagClearsATenthOfASecondLater)
{
    Manager->IsDraggingItem = true;
    Manager->ResetDraggingFlag();
    // The two waits sit on either side of the delay: 0.05 seconds is too early, and 0.05 plus 0.06
    // makes 0.11, just past 0.1.
    StepSeconds(0.05, engine::Clock::Scaled);
    EXPECT_TRUE(Manager->IsDraggingItem);
    StepSeconds(0.06, engine::Clock::Scaled);
    EXPECT_FALSE(Manager->IsDraggingItem);
}

class GameSpeedTest : public CommandActionsTest
{
protected:
    void SetUp() override
    {
        CommandActionsTest::SetUp();
        InMemorySave::AddManager(Engine().ActiveScene());
    }

    void TearDown() override
    {
        // The time scale is static and would carry over into the next test, so it is set back
        // here, which also runs after a failed check.
        engine::Time::SetTimeScale(1.0f);
        CommandActionsTest::TearDown();
    }

    bool SavedSpeedUp() const { return Save.ReadBool("GameSpeedUp"); }

    InMemorySave Save;
};

TEST_F(GameSpeedTest, TheToggleSetsTheTimeScaleAndWritesTheSettingAtOnce)
{
    Manager->DoubleGameSpeed();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 2.0f);
    EXPECT_TRUE(SavedSpeedUp());

    Manager->DefaultGameSpeed();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(SavedSpeedUp());

    // The battle's end shows: the speed stays, the setting is still stored.
    Manager->IsEndGame = true;
    // Before this call the scale was 1 and the setting false, so the two checks show that the call
    // changes the setting alone.
    Manager->DoubleGameSpeed();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(SavedSpeedUp());
}

} // namespace
} // namespace test
