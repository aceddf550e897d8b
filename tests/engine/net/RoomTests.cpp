#include "tests/engine/net/TwoClients.hpp"

#include "engine/core/Scene.hpp"
#include "engine/net/NetworkView.hpp"
#include "engine/net/RoomBehaviour.hpp"

namespace test {
namespace {

using engine::net::MessageInfo;
using engine::net::RpcTarget;
using ::testing::ElementsAre;

// A battle-manager-like listener with a scene view of id 1.
class Hub : public engine::net::RoomBehaviour
{
public:
    std::vector<std::string> Journal;

    void OnPlayerLeftRoom(const engine::net::Player& player) override
    {
        Journal.push_back("left " + std::to_string(player.ActorNumber));
    }
    void OnMasterClientSwitched(const engine::net::Player& player) override
    {
        Journal.push_back("master " + std::to_string(player.ActorNumber));
    }
    void OnPlayerPropertiesUpdate(const engine::net::Player& player,
                                  const engine::net::NetValue& changed) override
    {
        Journal.push_back("props " + std::to_string(player.ActorNumber) + " " + changed.dump());
    }

protected:
    void Awake() override
    {
        auto& view = GetView();
        view.RegisterRpcWithInfo<int>("RPC_RequestDeploy", [this](int unit, const MessageInfo& info) {
            Journal.push_back("request " + std::to_string(unit) + " from " +
                              std::to_string(info.Sender.ActorNumber));
        });
        view.RegisterRpc<int>("RPC_ApplyDeploy",
                              [this](int unit) { Journal.push_back("apply " + std::to_string(unit)); });
        view.RegisterRpc<int, bool>("RPC_ApplyRotate", [this](int unit, bool clockwise) {
            Journal.push_back("rotate " + std::to_string(unit) + (clockwise ? " cw" : " ccw"));
        });
    }
};

Hub& AddHub(engine::Engine& engine)
{
    const engine::Engine::ActiveScope scope(engine);
    auto& object = engine::GameObject::Create("GameManager");
    object.AddComponent<engine::net::NetworkView>().SetViewID(1);
    return object.AddComponent<Hub>();
}

class RoomTest : public TwoClients
{};

TEST_F(RoomTest, CreatorIsTheMasterClientAndPlayersAreListedByActorNumber)
{
    MeetInRoom();
    ASSERT_TRUE(blue.Room->InRoom());
    ASSERT_TRUE(red.Room->InRoom());
    EXPECT_TRUE(blue.Room->IsMasterClient());
    EXPECT_FALSE(red.Room->IsMasterClient());
    EXPECT_EQ(blue.Room->LocalPlayer().ActorNumber, 1);
    EXPECT_EQ(red.Room->LocalPlayer().ActorNumber, 2);
    for (auto* client : {&blue, &red}) {
        const auto players = client->Room->PlayerList();
        ASSERT_EQ(players.size(), 2u);
        EXPECT_EQ(players[0].ActorNumber, 1);
        EXPECT_EQ(players[1].ActorNumber, 2);
        EXPECT_EQ(client->Room->MasterClient()->ActorNumber, 1);
    }
    EXPECT_EQ(blue.Room->Server(), engine::net::ServerKind::GameServer);
}

TEST_F(RoomTest, RemoteCallsCarryTheSenderTheServerStampedAndAllCallsArriveInOneOrder)
{
    MeetInRoom();
    Hub& blueHub = AddHub(*blue.Engine);
    Hub& redHub = AddHub(*red.Engine);

    {
        const engine::Engine::ActiveScope scope(*red.Engine);
        redHub.GetView().Rpc("RPC_RequestDeploy", RpcTarget::MasterClient, 1001);
    }
    Exchange();
    EXPECT_THAT(blueHub.Journal, ElementsAre("request 1001 from 2"));
    EXPECT_TRUE(redHub.Journal.empty()) << "a request goes to the master client only";

    {
        const engine::Engine::ActiveScope scope(*blue.Engine);
        blueHub.GetView().Rpc("RPC_ApplyDeploy", RpcTarget::All, 1001);
        blueHub.GetView().Rpc("RPC_ApplyRotate", RpcTarget::All, 1001, true);
    }
    Exchange();
    EXPECT_THAT(redHub.Journal, ElementsAre("apply 1001", "rotate 1001 cw"));
    EXPECT_THAT(blueHub.Journal, ElementsAre("request 1001 from 2", "apply 1001", "rotate 1001 cw"));
}

TEST_F(RoomTest, CallWhoseValuesMatchNoMethodIsDroppedWithAnErrorLine)
{
    MeetInRoom();
    Hub& redHub = AddHub(*red.Engine);
    AddHub(*blue.Engine);
    {
        const engine::Engine::ActiveScope scope(*blue.Engine);
        blue.Room->SendRpc(1, "RPC_ApplyDeploy", RpcTarget::Others, {true});
        blue.Room->SendRpc(1, "RPC_ApplyRotate", RpcTarget::Others, {5});
        blue.Room->SendRpc(77, "RPC_ApplyDeploy", RpcTarget::Others, {5});
    }
    Exchange();
    EXPECT_TRUE(redHub.Journal.empty());
    EXPECT_TRUE(logs.Contains(
        engine::LogLevel::Error,
        "[ROOM] Remote call \"RPC_ApplyDeploy\" with these parameters is not a method of view 1"));
    EXPECT_TRUE(logs.Contains(
        engine::LogLevel::Error,
        "[ROOM] Received remote call \"RPC_ApplyDeploy\" for view 77, which does not exist here"));
}

TEST_F(RoomTest, PlayerPropertiesReachEveryClient)
{
    MeetInRoom();
    Hub& blueHub = AddHub(*blue.Engine);
    {
        const engine::Engine::ActiveScope scope(*red.Engine);
        red.Room->SetLocalPlayerProperties({{"units", {0, 2, 5}}});
    }
    Exchange();
    EXPECT_THAT(blueHub.Journal, ElementsAre("props 2 {\"units\":[0,2,5]}"));
    EXPECT_EQ(blue.Room->FindPlayer(2)->Properties["units"], (engine::net::NetValue{0, 2, 5}));
    EXPECT_EQ(red.Room->LocalPlayer().Properties["units"], (engine::net::NetValue{0, 2, 5}));
}

TEST_F(RoomTest, NetworkCreatedObjectHasTheSameViewIdOwnerAndValuesOnEveryClient)
{
    MeetInRoom();
    const engine::Prefab unit("TileUnit", [](engine::GameObject& root) { root.SetTag("Unit"); });
    blue.Room->RegisterPrefab("Units/TileUnit", unit);
    red.Room->RegisterPrefab("Units/TileUnit", unit);

    engine::GameObject* created = nullptr;
    {
        const engine::Engine::ActiveScope scope(*blue.Engine);
        created = blue.Room->Instantiate("Units/TileUnit", {2, 3}, 0, {46, 1, 1});
    }
    ASSERT_NE(created, nullptr);
    const int viewId = created->GetComponent<engine::net::NetworkView>()->GetViewID();
    Exchange();

    const engine::Engine::ActiveScope scope(*red.Engine);
    engine::net::NetworkView* copy = red.Room->FindView(viewId);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->OwnerActorNumber(), 1);
    EXPECT_EQ(copy->InstantiationData(), (engine::net::NetArgs{46, 1, 1}));
    EXPECT_EQ(copy->GetGameObject().Position(), (engine::Vector2{2, 3}));
    EXPECT_TRUE(copy->GetGameObject().CompareTag("Unit"));
    EXPECT_FALSE(copy->IsMine());
}

TEST_F(RoomTest, WhenTheMasterLeavesTheOtherPlayerTakesOver)
{
    MeetInRoom();
    Hub& redHub = AddHub(*red.Engine);
    {
        const engine::Engine::ActiveScope scope(*blue.Engine);
        blue.Room->LeaveRoom();
    }
    Exchange();
    EXPECT_FALSE(blue.Room->InRoom());
    EXPECT_THAT(redHub.Journal, ElementsAre("left 1", "master 2"));
    EXPECT_TRUE(red.Room->IsMasterClient());
}

TEST_F(RoomTest, MasterLoadsASceneForTheWholeRoom)
{
    for (auto* client : {&blue, &red}) {
        client->Engine->RegisterScene("PvPTest", 4,
                                      [](engine::Scene& scene) { scene.CreateObject("Board"); });
        client->Room->AutomaticallySyncScene = true;
    }
    MeetInRoom();
    {
        const engine::Engine::ActiveScope scope(*red.Engine);
        red.Room->LoadLevel("PvPTest");
    }
    Exchange();
    EXPECT_EQ(red.Engine->ActiveScene().GetName(), "Untitled")
        << "only the master client may load for the room";

    {
        const engine::Engine::ActiveScope scope(*blue.Engine);
        blue.Room->LoadLevel("PvPTest");
    }
    Exchange();
    EXPECT_EQ(blue.Engine->ActiveScene().GetName(), "PvPTest");
    EXPECT_EQ(red.Engine->ActiveScene().GetName(), "PvPTest");
}

TEST_F(RoomTest, LobbyListsOnlyRoomsWithSpace)
{
    for (auto* client : {&blue, &red}) {
        client->Room->Connect();
    }
    Exchange();
    red.Room->JoinLobby();
    blue.Room->CreateRoom("111111", {});
    Exchange();
    ASSERT_EQ(red.Room->RoomList().size(), 1u);
    EXPECT_EQ(red.Room->RoomList()[0].Name, "111111");
    EXPECT_EQ(red.Room->RoomList()[0].PlayerCount, 1);

    red.Room->JoinRoom("111111");
    Exchange();
    EXPECT_TRUE(red.Room->InRoom());
    EXPECT_EQ(server->Rooms()[0].PlayerCount, 2);
}

TEST_F(RoomTest, TextThatIsNotUtf8ReachesTheRoomMangledInsteadOfStoppingTheSender)
{
    MeetInRoom();
    {
        const engine::Engine::ActiveScope scope(*blue.Engine);
        blue.Room->SetNickName("Blue\xff");
    }
    Exchange();
    EXPECT_EQ(red.Room->FindPlayer(1)->NickName, "Blue\xef\xbf\xbd");
}

} // namespace
} // namespace test
