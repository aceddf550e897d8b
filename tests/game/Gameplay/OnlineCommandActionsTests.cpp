// The commanded-unit actions between two in-process clients: every request goes to the
// master, every apply comes from it, and both clients agree after each.

#include "tests/game/Gameplay/BattleFlowFixture.hpp"

namespace test {
namespace {

using namespace Vesk::Gameplay;
using engine::net::RpcTarget;

// Works on two engines in one process, so code that touches a client's objects runs inside an
// ActiveScope of that client's engine. Units are carried between the clients by view id and tiles
// by tile id, since each client has its own objects for them.
class OnlineCommandActionsTest : public BattleFlowFixture
{
protected:
    void SetUp() override
    {
        BattleFlowFixture::SetUp();
        StartOnlineWithShippedDecks();
        // A fatal failure here keeps the test body from running on a battle that has not started.
        ASSERT_TRUE(WaitForPlaying());
    }

    // Runs six steps so that a request can reach the master and its apply can come back to both
    // sides, then compares the two clients' whole states. A mismatch is reported under the step's
    // name and the test goes on.
    void Agree(const char* step)
    {
        Step(6);
        EXPECT_EQ(StateOf(blue), StateOf(red)) << step;
    }

    // Runs on Blue's client (the master, whose turn it is).
    template <class F>
    void OnBlue(F&& action)
    {
        // The scope lasts for this call, so the engine that was active before is back when the
        // helper returns.
        engine::Engine::ActiveScope scope(*blue.Engine);
        action(*blue.Battle);
    }

    // Blue's affordable card waits on the first playable tile; gives its view id.
    int CommandCard()
    {
        // An ASSERT inside the lambda leaves the lambda alone. If no card is affordable, the view
        // id stays 0 and the method still goes on to return it.
        int view = 0;
        OnBlue([&](Manager& m) {
            TileUnit* card = AffordableCard(blue);
            ASSERT_NE(card, nullptr);
            view = Manager::ViewIdOf(*card);
            // Kept in the fixture because the tests look the same tile up on each client's board
            // later.
            _tileId = blue.Board->PlayableTile().front()->TileID;
            m.CommandUnit(*card, *blue.Board->GetTile(_tileId));
        });
        Agree("commanded");
        return view;
    }

    // The unit of the view as the client sees it.
    static TileUnit* UnitOn(Client& client, int view)
    {
        engine::Engine::ActiveScope scope(*client.Engine);
        for (auto* unit : client.Engine->FindObjectsOfType<TileUnit>(true)) {
            if (Manager::ViewIdOf(*unit) == view) {
                return unit;
            }
        }
        return nullptr;
    }

    // Blue deploys a card on the first playable tile, then takes it up again from there.
    int DeployAndReCommand()
    {
        const int view = CommandCard();
        OnBlue([](Manager& m) { m.Deploy(); });
        Step(6); // the apply starts the combat
        // Deploying starts a combat, and the card can be taken up again once Blue may act and the
        // summon sequence is over.
        EXPECT_TRUE(
            StepUntil([](Client& c) { return ReadyToAct(c) && !c.Battle->IsSummonSequenceActive(); }));
        Agree("deployed");
        OnBlue([&](Manager& m) {
            TileUnit* unit = UnitOn(blue, view);
            ASSERT_NE(unit, nullptr);
            // A card that died or changed state in the combat stops the lambda here, before a
            // request that could not succeed.
            ASSERT_EQ(unit->CurrentState(), UnitState::Deploy) << "the deployed card survived its combat";
            m.RequestReCommand(_tileId, view);
        });

        Agree("re-commanded");
        return view;
    }

    int _tileId = 0;
};

TEST_F(OnlineCommandActionsTest, ARetreatSendsTheCardBackToTheHandOnBothClients)
{
    const int view = CommandCard();
    OnBlue([](Manager& m) { m.RetreatUnit(); });
    Agree("retreated");
    for (Client* client : {&blue, &red}) {
        engine::Engine::ActiveScope scope(*client->Engine);
        // Looked up anew on each client, because Blue's pointer means nothing on Red's side.
        TileUnit* unit = UnitOn(*client, view);
        ASSERT_NE(unit, nullptr);
        // Index 0 is Blue's hand on both clients, whoever is looking. The card must be back there,
        // with no unit under command and the tile empty.
        EXPECT_TRUE(client->Battle->PlayerHand()[0]->Contains(unit->GetGameObject()));
        EXPECT_EQ(client->Battle->CurrentCommandUnit.Get(), nullptr);
        EXPECT_EQ(client->Board->GetTile(_tileId)->Unit(), nullptr);
    }
}

TEST_F(OnlineCommandActionsTest, AReturnToTheHandEndsTheCommandOnBothClients)
{
    const int view = CommandCard();
    OnBlue([](Manager& m) { m.ReturnFromCommand(true); });
    Agree("returned");
    for (Client* client : {&blue, &red}) {
        engine::Engine::ActiveScope scope(*client->Engine);
        EXPECT_TRUE(client->Battle->PlayerHand()[0]->Contains(UnitOn(*client, view)->GetGameObject()));
        EXPECT_EQ(client->Battle->CurrentCommandUnit.Get(), nullptr);
    }
}

TEST_F(OnlineCommandActionsTest, ReCommandTurnAndCancelAgreeAndTheBoardUnitCannotGoToTheHand)
{
    const int view = DeployAndReCommand();
    for (Client* client : {&blue, &red}) {
        engine::Engine::ActiveScope scope(*client->Engine);
        TileUnit* unit = UnitOn(*client, view);
        EXPECT_EQ(unit->CurrentState(), UnitState::Commanding);
        // While the unit is held, it still remembers the tile it came from, which is where the
        // cancel below has to put it back.
        EXPECT_EQ(unit->LastDeployedTile.Get(), client->Board->GetTile(_tileId));
        EXPECT_EQ(client->Battle->CurrentCommandUnit.Get(), unit);
    }

    // A unit taken from the board goes back by a cancel only: the master drops the request.
    OnBlue([](Manager& m) { m.ReturnFromCommand(true); });
    Agree("return to the hand refused");
    // Exactly one refusal, with this unit's view id, is recorded on the client that asked. The
    // unit stays in command on both sides.
    EXPECT_EQ(blue.Refused, std::vector<int>{view});
    EXPECT_EQ(UnitOn(red, view)->CurrentState(), UnitState::Commanding);

    OnBlue([](Manager& m) { m.RotateRight(); });
    Agree("turned");
    // The cancel has to restore both directions of the link: the unit names the tile and the tile
    // names the unit.
    OnBlue([](Manager& m) { m.CancelRedeployUnit(); });
    Agree("cancelled");
    for (Client* client : {&blue, &red}) {
        engine::Engine::ActiveScope scope(*client->Engine);
        TileUnit* unit = UnitOn(*client, view);
        EXPECT_EQ(unit->CurrentState(), UnitState::Deploy);
        EXPECT_EQ(unit->CurrentTerrain(), client->Board->GetTile(_tileId));
        EXPECT_EQ(client->Board->GetTile(_tileId)->Unit(), unit);
        EXPECT_EQ(client->Battle->CurrentCommandUnit.Get(), nullptr);
    }
}

TEST_F(OnlineCommandActionsTest, ForgedAppliesAndTheOtherSidesRequestsChangeNothing)
{
    const int view = CommandCard();
    // Taken with the card under command, so an accepted retreat, cancel, return or re-command
    // would show as a difference.
    const ClientState before = StateOf(blue);
    {
        engine::Engine::ActiveScope scope(*red.Engine);
        auto& rpc = red.Battle->GetView();
        // The four applies are sent by Red to everyone, so both clients must drop them because the
        // sender is not the master. The two requests after them do go to the master, which must
        // refuse them because the card is Blue's.
        rpc.Rpc("RPC_ApplyRetreatUnit", RpcTarget::All, view);
        rpc.Rpc("RPC_ApplyCancelRedeployUnit", RpcTarget::All, view);
        rpc.Rpc("RPC_ApplyReturnFromCommand", RpcTarget::All, view, true);
        rpc.Rpc("RPC_ApplyReCommand", RpcTarget::All, _tileId, view);
        rpc.Rpc("RPC_RequestRetreatUnit", RpcTarget::MasterClient, view);
        rpc.Rpc("RPC_RequestReturnFromCommand", RpcTarget::MasterClient, view, true);
    }
    Step(10);
    EXPECT_EQ(StateOf(blue), before);
    EXPECT_EQ(StateOf(red), before);
    // Two requests give two refusals with the same view id. The four forged applies add none, and
    // are shown by the warning instead.
    EXPECT_EQ(red.Refused, (std::vector<int>{view, view}));
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Warning,
                                "Ignored a battle apply call that is not from the master client"));
    // Ids that name nothing do nothing, even from the master.
    OnBlue([&](Manager& m) {
        // Blue is the master, so these calls pass the check of the sender and the lookup of the
        // ids has to stop them. The first names an unknown unit; the second names the real unit
        // with an unknown tile.
        m.GetView().Rpc("RPC_ApplyRetreatUnit", RpcTarget::All, view + 1000);
        m.GetView().Rpc("RPC_ApplyReCommand", RpcTarget::All, 9999, view);
    });
    Step(10);
    EXPECT_EQ(StateOf(blue), before);
    EXPECT_EQ(StateOf(red), before);
}

} // namespace
} // namespace test
