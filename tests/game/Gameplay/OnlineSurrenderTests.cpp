/*
 * Sends surrender calls straight through a client's network view, so a test can choose the sender,
 * the target and the arguments. The parameterised test expects both clients to end with one result
 * and then ask for the lobby. The other test sends calls that must be dropped and expects the
 * battle to go on unchanged. Both rely on a shared list of scene requests, filled from the moment
 * the battle is set up.
 */
#include "tests/game/Gameplay/BattleFlowFixture.hpp"

namespace test {
namespace {

using engine::net::RpcTarget;

// Who gives up, and to whom the surrender goes: the master alone must be enough.
struct SurrenderCase
{
    const char* Name;
    bool FromMaster;
    RpcTarget Target;
    // The expected result, the same on both clients: 0 when Red gives up and 2 when Blue does.
    int Result;
};

// Blue (the master) and Red in an online battle, each client's scene requests recorded.
class OnlineBattleTest : public BattleFlowFixture
{
protected:
    void SetUp() override
    {
        BattleFlowFixture::SetUp();
        StartOnlineWithShippedDecks();
        for (auto* client : {&blue, &red}) {
            // Both clients append to the same list, so its length tells how many requests were
            // made in total. The subscription is stored with the client to keep it alive through
            // the test.
            client->Subscriptions.push_back(client->Battle->OnSceneRequested.Subscribe(
                [this](const std::string& scene) { scenes.push_back(scene); }));
        }
    }

    // Makes the sender's engine active for the call, so the message leaves as that client's own.
    static void Send(Client& client, const std::string& method, RpcTarget target, engine::net::NetArgs args)
    {
        engine::Engine::ActiveScope scope(*client.Engine);
        client.Battle->GetView().SendRpc(method, target, std::move(args));
    }

    std::vector<std::string> scenes;
};

class OnlineSurrenderTest : public OnlineBattleTest, public ::testing::WithParamInterface<SurrenderCase>
{};

TEST_P(OnlineSurrenderTest, BothClientsEndTheBattleWithTheSameResultAndLeaveForTheLobby)
{
    const SurrenderCase& surrender = GetParam();
    ASSERT_TRUE(WaitForPlaying());
    // The empty argument list names no player, so the one who gives up follows from who sent the
    // call.
    Send(surrender.FromMaster ? blue : red, "RPC_Surrender", surrender.Target, {});
    Step(6);
    for (auto* client : {&blue, &red}) {
        engine::Engine::ActiveScope scope(*client->Engine);
        SCOPED_TRACE(client == &blue ? "blue" : "red");
        EXPECT_TRUE(client->Battle->IsEndGame);
        EXPECT_EQ(client->Battle->LastBattleResult(), surrender.Result);
        EXPECT_EQ(client->Battle->ShownResultPanel, "versus");
        // Result 0 means the enemy headquarters fell, so Red's case looks at EnemyHQ and Blue's
        // case, with 2, at PlayerHQ.
        const auto& loser = surrender.Result == 0 ? client->Battle->EnemyHQ : client->Battle->PlayerHQ;
        // The losing headquarters may be gone already or still be there as dead; both count.
        EXPECT_TRUE(loser.Get() == nullptr || loser->IsDeath());
    }
    // Half a second past the leave delay, so that both requests have been made. Two entries mean
    // one from each client and no repeat.
    StepSeconds(Manager::LEAVE_ROOM_DELAY + 0.5f);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Lobby", "Lobby"}));
}

// The last argument turns each row's Name into part of the test's name, so names must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(Senders, OnlineSurrenderTest,
                         ::testing::Values(SurrenderCase{"RedToTheMaster", false, RpcTarget::MasterClient, 0},
                                           SurrenderCase{"BlueToItself", true, RpcTarget::MasterClient, 2},
                                           SurrenderCase{"RedToAll", false, RpcTarget::All, 0}),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST_F(OnlineBattleTest, NeitherASurrenderForTheOtherPlayerNorAForgedEndStopsTheBattle)
{
    ASSERT_TRUE(WaitForPlaying());
    const ClientState before = StateOf(blue);
    // Red names Blue as the one who gives up, then sends the end of the battle as if it were the master.
    Send(red, "RPC_Surrender", RpcTarget::MasterClient, {1});
    Send(red, "RPC_ApplySurrender", RpcTarget::All, {0});
    Step(10);
    for (auto* client : {&blue, &red}) {
        engine::Engine::ActiveScope scope(*client->Engine);
        EXPECT_FALSE(client->Battle->IsEndGame);
    }
    EXPECT_EQ(StateOf(blue), before);
    EXPECT_EQ(StateOf(red), before);
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Warning,
                                "Ignored a battle apply call that is not from the master client"));
    // The list has been filling since SetUp, so this also rules out a scene request made before
    // the forged calls.
    EXPECT_TRUE(scenes.empty());
}

} // namespace
} // namespace test
