/*
 * Follows the bot's deploy and re-command sequences step by step on the stepped clock, through
 * selecting, dragging, turning, deploying and the wait for combat. Positions are built so that one
 * tile and facing stand out, which makes the bot's choice and its timing predictable. Tests then
 * disturb a running sequence by muting an event, holding a busy flag, moving a target or removing
 * the unit. The results are read from the unit's state, the manager's slots and the bot's
 * counters.
 */
#include "tests/game/Gameplay/Bot/BotTurnFixture.hpp"

#include <cmath>

namespace test {
namespace {

using namespace Vesk::Gameplay;

// The bot's hand deployment and re-command steps on the fake clock.
class BotSequenceTest : public BotTurnFixture
{
protected:
    // Below Red's headquarters, away from Blue's.
    static constexpr int WIDENING_TILE = 29;

    // An empty plain tile in the direction from exactly one of Red's playable tiles, so a
    // striker killing a unit there can do it only from that tile with that facing. A Red
    // unit too dear to re-command widens Red's playable tiles beyond its headquarters'.
    std::pair<TerrainTile*, TerrainTile*> TargetSeenFromOnePlayableTile(int direction)
    {
        Put(3, UnitType::Red, WIDENING_TILE).SpecialCost = 50;
        // Has to follow the Put above, because the list read next must already include the tiles
        // the new unit opens up.
        Board->UpdatePlayableTerrainForFaction(static_cast<int>(UnitType::Red), false);
        const std::vector<TerrainTile*> playable = Board->PlayableTile();
        auto isPlayable = [&](const TerrainTile* t) {
            return std::find(playable.begin(), playable.end(), t) != playable.end();
        };
        for (TerrainTile* from : playable) {
            TerrainTile* at = from->Neighbour(direction);
            // Skips places where the target could not stand or would spoil the setup: off the
            // board, occupied, playable for Red itself, or the opponent's headquarters.
            if (at == nullptr || at->Unit() != nullptr || isPlayable(at) || at == Board->PlayerHQTerrain.Get()) {
                continue;
            }
            int seenFrom = 0;
            for (TerrainTile* n : at->ConnectedTerrains()) {
                seenFrom += isPlayable(n) ? 1 : 0;
            }
            // The tile we came from is one of the neighbours counted, so a count of 1 means that
            // it is the only one.
            if (seenFrom == 1) {
                return {from, at};
            }
        }
        // No such tile was found; callers check for null before they place the target.
        return {nullptr, nullptr};
    }

    static double Gap(engine::Vector2 a, engine::Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

    // Deploys a striker that kills a unit with another card left in hand; true once deployed.
    bool DeployFirstOfTwoCards()
    {
        const auto [from, at] = TargetSeenFromOnePlayableTile(0);
        if (at == nullptr) {
            return false;
        }
        Put(TARGET, UnitType::Blue, at->TileID);
        // Enough for both strikers at 2 each, so after the first deployment the bot still has a
        // card and points to plan with.
        RedPoints().SetValue(10);
        TileUnit& first = HandCard(STRIKER);
        HandCard(STRIKER);
        Bot->StartBotTurn();
        // SecondsUntil gives a negative value when the condition is never met, which becomes false
        // here.
        return SecondsUntil([&] { return first.CurrentState() == UnitState::Deploy; }) >= 0.0;
    }

    // The bot's next planning pass has acted: selected a unit, drawn or ended its turn.
    bool PlannedAgain(int points)
    {
        // Any one of the three signs is enough. The caller reads the points after the deployment,
        // so that payment is not mistaken for a new action.
        return Manager->CurrentSelectUnit || RedPoints().Value() != points || Manager->CurrentPlayerTurnIndex() != 1;
    }

    // Fills in only the unit, tile and facing, because these tests hand the decision straight to
    // the re-command and skip the planning.
    DeployDecision Recommand(TileUnit& unit, TerrainTile* tile, int direction) const
    {
        DeployDecision d;
        d.Unit.Reset(&unit);
        d.Terrain.Reset(tile);
        d.Direction = direction;
        return d;
    }
};

TEST_F(BotSequenceTest, WithoutTheAttackFinishedEventTheBotWaitsSixSecondsThenPausesOne)
{
    const bool heardCases[] = {true, false};
    OnFreshBoards(heardCases, [&](bool heard) {
        SCOPED_TRACE(heard ? "heard" : "never heard");
        ASSERT_TRUE(DeployFirstOfTwoCards());
        if (!heard) {
            // Drops the subscribers once the card is deployed, so the end of the attack goes
            // unheard and only the timeout can move the bot on.
            Board->OnCalculateAttackFinished.Clear();
        }
        const int points = RedPoints().Value();
        const double seconds = SecondsUntil([&] { return PlannedAgain(points); });
        ASSERT_GE(seconds, 0.0);
        if (heard) {
            EXPECT_LT(seconds, BotManager::ATTACK_FINISHED_TIMEOUT);
        } else {
            // The full wait is 6 s for the timeout and 1 s of pause, 7 s in all, within two
            // frames.
            EXPECT_NEAR(seconds, BotManager::ATTACK_FINISHED_TIMEOUT + BotManager::ACTION_DELAY, 2 * FRAME);
        }
    });
}

TEST_F(BotSequenceTest, ASlowCombatOrSummonIsNeverOverlappedByTheNextAction)
{
    struct Case
    {
        const char* Name;
        // A pointer to a member lets the same loop hold either flag.
        bool ViraDuravoGameManager::*Flag;
    };
    const Case cases[] = {{"combat", &ViraDuravoGameManager::Combating},
                          {"summon", &ViraDuravoGameManager::IsSummoning}};
    OnFreshBoards(cases, [&](const Case& c) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(DeployFirstOfTwoCards());
        const int points = RedPoints().Value();
        // Past the 6 s timeout, the battle still busy.
        for (double t = 0.0; t < 10.0; t += FRAME) {
            // Set again before every frame, so the battle stays busy even if its own update clears
            // the flag.
            Manager->*c.Flag = true;
            Step();
            ASSERT_FALSE(PlannedAgain(points)) << "at " << t << " s";
        }
        Manager->*c.Flag = false;
        // The pause is counted from the moment the flag drops, so the 10 s already spent waiting
        // do not shorten it.
        const double seconds = SecondsUntil([&] { return PlannedAgain(points); });
        EXPECT_NEAR(seconds, BotManager::ACTION_DELAY, 2 * FRAME);
    });
}

TEST_F(BotSequenceTest, AHandCardTakesThreeStepsAndOneMorePerTurnEachHalvedAtDoubleSpeed)
{
    struct Case
    {
        int Facing;
        float Scale;
        double Seconds;
    };
    // The hand card always turns clockwise, even four steps.
    const Case cases[] = {{0, 1.0f, 0.75}, {0, 2.0f, 0.375}, {4, 1.0f, 1.75}, {4, 2.0f, 0.875}};
    OnFreshBoards(cases, [&](const Case& c) {
        SCOPED_TRACE(::testing::Message() << "facing " << c.Facing << " at time scale " << c.Scale);
        // The target can be struck only from one tile with this facing, which forces the number of
        // turns being timed.
        const auto [from, at] = TargetSeenFromOnePlayableTile(c.Facing);
        ASSERT_NE(at, nullptr);
        Put(TARGET, UnitType::Blue, at->TileID);
        RedPoints().SetValue(3);
        TileUnit& card = HandCard(STRIKER);
        engine::Time::SetTimeScale(c.Scale);
        const double start = engine::Time::UnscaledTime();
        Bot->StartBotTurn();
        ASSERT_GE(SecondsUntil([&] { return card.CurrentState() == UnitState::Deploy; }), 0.0);
        // Each step can end up to one frame late, and a frame counts for less real time at a
        // higher scale, hence the division.
        EXPECT_NEAR(engine::Time::UnscaledTime() - start, c.Seconds, 0.5 * FRAME + (c.Facing + 3) * FRAME / c.Scale);
        EXPECT_EQ(card.CurrentTerrain(), from);
        EXPECT_EQ(card.RotateTime(), c.Facing);
    });
}

TEST_F(BotSequenceTest, AHandCardIsSelectedDraggedToItsTileCommandedAndLetGo)
{
    const auto [from, at] = TargetSeenFromOnePlayableTile(0);
    ASSERT_NE(at, nullptr);
    Put(TARGET, UnitType::Blue, at->TileID);
    RedPoints().SetValue(3);
    TileUnit& card = HandCard(STRIKER);
    auto& animator = card.AnimatorController();
    Bot->StartBotTurn();
    // The selection happens inside StartBotTurn, so it is visible before any time has passed.
    EXPECT_TRUE(animator.GetBool("Select"));
    EXPECT_FALSE(animator.GetBool("IsDrag"));
    StepSeconds(BotManager::DEPLOY_DELAY, engine::Clock::Scaled);
    EXPECT_TRUE(animator.GetBool("IsDrag"));
    const double start = Gap(card.GetGameObject().Position(), from->DeployPoint());
    ASSERT_GT(start, 1.0) << "the card starts in the hand, away from the tile";
    // Half of the drag step. The two loose bounds only require the card to be under way, not to
    // follow a particular curve.
    StepSeconds(BotManager::DEPLOY_DELAY * 0.5, engine::Clock::Scaled);
    const double halfway = Gap(card.GetGameObject().Position(), from->DeployPoint());
    EXPECT_GT(halfway, 0.1 * start) << "still on its way";
    EXPECT_LT(halfway, 0.75 * start) << "moving toward the tile";
    // This brings the clock to 0.5625 s, after the drag ends at 0.5 s and before the deployment at
    // 0.75 s, so the commanded state can be seen.
    StepSeconds(BotManager::DEPLOY_DELAY * 0.75, engine::Clock::Scaled);
    EXPECT_EQ(card.CurrentState(), UnitState::Commanding);
    EXPECT_LT(Gap(card.GetGameObject().Position(), from->DeployPoint()), 0.01);
    EXPECT_FALSE(animator.GetBool("IsDrag"));
    EXPECT_EQ(animator.TriggerCount("Command"), 1);
    EXPECT_TRUE(animator.GetBool("Select"));
    ASSERT_GE(SecondsUntil([&] { return card.CurrentState() == UnitState::Deploy; }), 0.0);
    EXPECT_FALSE(animator.GetBool("Select"));
}

TEST_F(BotSequenceTest, AReCommandTurnsAgainWhenTheBoardChangesWhileItTurns)
{
    std::vector<SideType> ranged(6, SideType::None);
    ranged[0] = SideType::Range;
    // No other tile the archer could be carried to strikes anything from there.
    TerrainTile* home = Centre()->Neighbour(1);
    TileUnit& archer = Put(STRIKER, UnitType::Red, home->TileID, ranged);
    RedPoints().SetValue(5);
    TerrainTile* first = home->RangeNeighbour(2);
    TerrainTile* second = home->RangeNeighbour(4);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    TileUnit& early = Put(TARGET, UnitType::Blue, first->TileID);
    // The target tile is the archer's own, so the sequence turns it without carrying it away.
    Bot->RecommandAndDeployUnit(Recommand(archer, home, 2));
    // Select, lift, and the pause before the first of two clockwise steps.
    StepSeconds(3 * BotManager::DEPLOY_DELAY + 0.05, engine::Clock::Scaled);
    // Confirms that the change below comes between the two planned turns, with the archer at
    // facing 1 of 2.
    ASSERT_EQ(archer.RotateTime(), 1);
    first->SetUnit(nullptr);
    early.SetCurrentTerrain(nullptr);
    // The only target is now in direction 4, so stopping at the planned facing 2 would strike
    // nothing.
    Put(TARGET, UnitType::Blue, second->TileID);
    ASSERT_GE(SecondsUntil([&] { return archer.CurrentState() == UnitState::Deploy; }), 0.0);
    EXPECT_EQ(archer.CurrentTerrain(), home);
    EXPECT_EQ(archer.RotateTime(), 4) << "turned on to the target that came";
}

TEST_F(BotSequenceTest, AUnitGoneFromItsTileAfterItsActionMarksTheSpotForTheTurn)
{
    const bool knockedOffCases[] = {false, true};
    OnFreshBoards(knockedOffCases, [&](bool knockedOff) {
        SCOPED_TRACE(knockedOff ? "knocked off" : "survives");
        const auto [from, at] = TargetSeenFromOnePlayableTile(1);
        ASSERT_NE(at, nullptr);
        Put(TARGET, UnitType::Blue, at->TileID);
        RedPoints().SetValue(3);
        TileUnit& card = HandCard(STRIKER);
        Bot->StartBotTurn();
        ASSERT_GE(SecondsUntil([&] { return card.CurrentState() == UnitState::Deploy; }), 0.0);
        if (knockedOff) {
            // Only the tile's link is cleared; an empty tile is enough for the bot to count the
            // unit as lost.
            from->SetUnit(nullptr);
        }
        // Waits past the longest time the bot listens for the end of the attack, so its check of
        // the tile has been made.
        StepSeconds(BotManager::ATTACK_FINISHED_TIMEOUT + 0.1, engine::Clock::Scaled);
        EXPECT_EQ(Bot->BotUnitsLostThisTurn(), knockedOff ? 1 : 0);
        EXPECT_EQ(Bot->IsSuicideSpot(from, 1), knockedOff);
        EXPECT_EQ(Bot->IsSuicideSpot(from, 7), knockedOff) << "facing taken modulo six";
        // The mark belongs to the tile and facing together, so another facing on the same tile
        // stays open.
        EXPECT_FALSE(Bot->IsSuicideSpot(from, 2));
    });
}

TEST_F(BotSequenceTest, AReCommandWhoseUnitGoesDuringTheDragIsAnIdlePass)
{
    TileUnit& unit = Put(STRIKER, UnitType::Red, CENTRE);
    RedPoints().SetValue(5);
    Bot->RecommandAndDeployUnit(Recommand(unit, Centre()->Neighbour(3), 0));
    // Select and lift, then the drag begins.
    StepSeconds(2 * BotManager::DEPLOY_DELAY + 0.05, engine::Clock::Scaled);
    ASSERT_NE(unit.CurrentTerrain(), nullptr);
    // From here on the unit is gone, so the checks below go through the bot and the manager and
    // not through the reference.
    engine::Destroy(unit.GetGameObject());
    StepSeconds(BotManager::DEPLOY_DELAY, engine::Clock::Scaled);
    // The broken-off action counts as one idle pass, and the bot is not left waiting on a sequence
    // that cannot finish.
    EXPECT_EQ(Bot->TimeOutLoop(), 1);
    EXPECT_FALSE(Bot->IsActing());
    EXPECT_FALSE(Manager->CurrentCommandUnit) << "the half-done command is dropped";
}

} // namespace
} // namespace test
