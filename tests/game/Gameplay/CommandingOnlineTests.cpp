/*
 * Runs an online battle between two clients, blue as master and red as guest, and checks that the
 * master alone decides whether a unit is commanded. The table's rows choose a unit and a tile on
 * the master, the requester asks through its own copy of the unit, and after some steps both
 * clients must hold the same state. A refused request leaves that state as it was and puts the
 * unit's view id in the requester's Refused list. Two separate tests cover the wrong phase and an
 * apply call sent by the guest. Work on a client's objects runs inside an ActiveScope for its
 * engine.
 */
#include "tests/game/Gameplay/BattleFlowFixture.hpp"

#include "engine/net/NetworkView.hpp"

#include <functional>
#include <string>

namespace test {
namespace {

using Vesk::Gameplay::TerrainTile;
using Vesk::Gameplay::TileUnit;
using Vesk::Gameplay::UnitState;
using Manager = Vesk::Gameplay::ViraDuravoGameManager;

// What a row asks for, seen on the master: the unit's view id and the tile id.
struct Ask
{
    int UnitView = 0;
    int TileId = -1;
};

struct CommandingRow
{
    // Used as the generated test's name, so it must be unique and a valid identifier part.
    const char* Name;
    // 0 Blue (the master), 1 Red (the guest).
    int Turn;
    int Requester;
    // Called once the battle is running, because view ids and free tiles are not known when the
    // table is built.
    std::function<Ask(Manager&, Vesk::Gameplay::TerrainManager&)> Choose;
    // True expects the unit commanded on both clients; false expects no current unit, an unchanged
    // state and a refusal.
    bool Applied;
};

// Gives -1, the same value as an unset Ask, when no playable tile is free.
int FirstFreePlayable(Vesk::Gameplay::TerrainManager& board)
{
    for (TerrainTile* tile : board.PlayableTile()) {
        if (tile->IsFreePlain()) {
            return tile->TileID;
        }
    }
    return -1;
}

// Takes the first card of the side's hand, 0 for Blue and 1 for Red. The checked at(0) throws on
// an empty hand instead of reading past its end.
int HandCardView(Manager& m, int side)
{
    return Manager::ViewIdOf(
        *m.PlayerHand()[static_cast<std::size_t>(side)]->Cards().at(0)->GetComponent<TileUnit>());
}

// Each refused row breaks one condition and keeps the rest valid, so a failure points at a single
// rule: whose card it is, who asks, or what kind of tile is named.
const CommandingRow COMMANDING_ROWS[] = {
    {"TheMasterFromItsHand", 0, 0,
     [](Manager& m, Vesk::Gameplay::TerrainManager& b) {
         return Ask{HandCardView(m, 0), FirstFreePlayable(b)};
     },
     true},
    {"TheGuestFromItsHand", 1, 1,
     [](Manager& m, Vesk::Gameplay::TerrainManager& b) {
         return Ask{HandCardView(m, 1), FirstFreePlayable(b)};
     },
     true},
    {"TheOtherSidesCard", 0, 0,
     [](Manager& m, Vesk::Gameplay::TerrainManager& b) {
         return Ask{HandCardView(m, 1), FirstFreePlayable(b)};
     },
     false},
    {"TheGuestForTheMastersCard", 0, 1,
     [](Manager& m, Vesk::Gameplay::TerrainManager& b) {
         return Ask{HandCardView(m, 0), FirstFreePlayable(b)};
     },
     false},
    {"ALocationTile", 0, 0,
     [](Manager& m, Vesk::Gameplay::TerrainManager& b) {
         for (const auto& tile : b.Terrains()) {
             if (tile->IsLocation() && tile->Unit() == nullptr) {
                 return Ask{HandCardView(m, 0), tile->TileID};
             }
         }
         // This failure does not stop the lambda, so an unset Ask is still returned while the test
         // is already marked as failed.
         ADD_FAILURE() << "the shipped versus board has no free location";
         return Ask{};
     },
     false},
    {"AnOccupiedTile", 0, 0,
     [](Manager& m, Vesk::Gameplay::TerrainManager& b) {
         return Ask{HandCardView(m, 0), b.PlayerHQTerrain->TileID};
     },
     false},
    {"ATileOutsideTheBoard", 0, 0,
     [](Manager& m, Vesk::Gameplay::TerrainManager& b) {
         // The tile count serves as an id one past a zero-based range: with 40 tiles the ids would
         // end at 39 and this asks for 40.
         return Ask{HandCardView(m, 0), static_cast<int>(b.Terrains().size())};
     },
     false},
};

class CommandingOnlineFixture : public BattleFlowFixture
{
protected:
    // Starts the online battle and hands the turn to the side at the index.
    void StartAt(int turn)
    {
        StartOnlineWithShippedDecks();
        ASSERT_TRUE(WaitForPlaying());
        if (turn == 1) {
            {
                // The inner block ends the scope before stepping, so blue's engine is not left
                // active while the clients advance.
                engine::Engine::ActiveScope scope(*blue.Engine);
                blue.Battle->Combat();
            }
            // Ending the turn takes a number of steps, so this waits for index 1 and for the
            // client to be ready to act before a test asks for anything.
            ASSERT_TRUE(StepUntil(
                [](Client& c) { return ReadyToAct(c) && c.Battle->CurrentPlayerTurnIndex() == 1; }));
        }
    }

    // The requester's own copy of the unit asks through its view, as the drop does.
    static void Request(Client& requester, const Ask& ask)
    {
        engine::Engine::ActiveScope scope(*requester.Engine);
        // View ids name the same unit on both clients, so an id chosen on the master finds the
        // requester's copy here.
        auto* view = requester.Room->FindView(ask.UnitView);
        ASSERT_NE(view, nullptr);
        auto* unit = view->GetGameObject().GetComponent<TileUnit>();
        TerrainTile* tile = requester.Board->GetTile(ask.TileId);
        if (tile != nullptr) {
            unit->CommandingUnit(*tile, true);
        } else {
            // CommandingUnit needs a real tile, so an id without one is sent straight to the
            // master, whose own check then has to refuse it.
            view->Rpc("RPC_RequestCommandingUnit", engine::net::RpcTarget::MasterClient, ask.UnitView,
                      ask.TileId, true);
        }
    }
};

class CommandingOnlineTest : public CommandingOnlineFixture,
                             public ::testing::WithParamInterface<CommandingRow>
{};

TEST_P(CommandingOnlineTest, TheMasterDecidesAndBothClientsAgree)
{
    const CommandingRow& row = GetParam();
    StartAt(row.Turn);
    Ask ask;
    {
        engine::Engine::ActiveScope scope(*blue.Engine);
        // The choice is made on blue even when red is the requester.
        ask = row.Choose(*blue.Battle, *blue.Board);
    }
    const ClientState before = StateOf(blue);
    Client& requester = row.Requester == 0 ? blue : red;
    Request(requester, ask);
    // Gives the request time to reach the master and the answer time to come back.
    Step(10);

    EXPECT_EQ(StateOf(blue), StateOf(red));
    for (auto* client : {&blue, &red}) {
        engine::Engine::ActiveScope scope(*client->Engine);
        const TileUnit* commanded = client->Battle->CurrentCommandUnit.Get();
        if (row.Applied) {
            ASSERT_NE(commanded, nullptr);
            EXPECT_EQ(Manager::ViewIdOf(*commanded), ask.UnitView);
            EXPECT_EQ(commanded->CurrentState(), UnitState::Commanding);
            ASSERT_NE(commanded->CurrentTerrain(), nullptr);
            EXPECT_EQ(commanded->CurrentTerrain()->TileID, ask.TileId);
        } else {
            EXPECT_EQ(commanded, nullptr);
        }
    }
    if (row.Applied) {
        EXPECT_TRUE(requester.Refused.empty());
    } else {
        EXPECT_EQ(StateOf(blue), before);
        // The list must hold exactly this one id: a missing or repeated refusal fails too.
        EXPECT_EQ(requester.Refused, std::vector<int>{ask.UnitView}) << "the requester takes its card back";
    }
}

INSTANTIATE_TEST_SUITE_P(Requests, CommandingOnlineTest, ::testing::ValuesIn(COMMANDING_ROWS),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST_F(CommandingOnlineFixture, NothingIsCommandedOutsideThePlayingPhase)
{
    StartAt(0);
    Ask ask;
    for (auto* client : {&blue, &red}) {
        engine::Engine::ActiveScope scope(*client->Engine);
        // The phase is changed by hand on both clients. The ask left after the loop is red's,
        // which blue can use because both clients share the ids.
        client->Battle->Phase = Phase::Transition;
        ask = {HandCardView(*client->Battle, 0), FirstFreePlayable(*client->Board)};
    }
    // Taken after the phase change, so that the change itself cannot show up as a difference.
    const ClientState before = StateOf(blue);
    Request(blue, ask);
    Step(10);
    EXPECT_EQ(StateOf(blue), before);
    EXPECT_EQ(StateOf(red), before);
    EXPECT_EQ(blue.Refused, std::vector<int>{ask.UnitView});
}

TEST_F(CommandingOnlineFixture, AnApplyFromAClientThatIsNotTheMasterIsIgnored)
{
    StartAt(1);
    Ask ask;
    {
        engine::Engine::ActiveScope scope(*red.Engine);
        // Red's own card, on Red's turn, to a free tile: the request would be valid, so only the
        // sender of the apply call is wrong.
        ask = {HandCardView(*red.Battle, 1), FirstFreePlayable(*red.Board)};
    }
    const ClientState before = StateOf(blue);
    {
        engine::Engine::ActiveScope scope(*red.Engine);
        // Sent to all clients, so red must ignore its own call as well as blue.
        red.Room->FindView(ask.UnitView)
            ->Rpc("RPC_ApplyCommandingUnit", engine::net::RpcTarget::All, ask.UnitView, ask.TileId, true);
    }
    Step(10);
    EXPECT_EQ(StateOf(blue), before);
    EXPECT_EQ(StateOf(red), before);
    // Unchanged states alone could mean that the call never arrived; the warning shows it was
    // received and turned down because of its sender.
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Warning,
                                "Ignored a battle apply call that is not from the master client"));
}

} // namespace
} // namespace test
