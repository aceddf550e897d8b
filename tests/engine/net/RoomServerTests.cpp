#include "engine/core/Log.hpp"
#include "engine/net/RoomServer.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace test {
namespace {

using engine::net::NetValue;

class RoomServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Log::SetConsoleEnabled(false);
        for (int i = 0; i < 3; ++i) {
            ids.push_back(
                server.AddClient([this, i](const NetValue& message) { inbox[i].push_back(message); }));
            server.Receive(ids[i], {{"op", "hello"}});
        }
        server.Receive(ids[0], {{"op", "create"}, {"room", "100001"}});
        server.Receive(ids[1], {{"op", "join"}, {"room", "100001"}});
        for (auto& messages : inbox) {
            messages.clear();
        }
    }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }

    engine::net::RoomServer server;
    std::vector<int> ids;
    std::vector<NetValue> inbox[3];
    engine::LogCapture logs;
};

TEST_F(RoomServerTest, SenderComesFromTheConnectionNeverFromThePayload)
{
    server.Receive(ids[1], {{"op", "rpc"},
                            {"view", 1},
                            {"method", "RPC_RequestSurrender"},
                            {"target", "master"},
                            {"args", NetValue::array()},
                            {"sender", 1}});
    ASSERT_EQ(inbox[0].size(), 1u);
    EXPECT_EQ(inbox[0][0]["sender"], 2);
}

TEST_F(RoomServerTest, ThirdPlayerFindsTheRoomFullAndUnknownRoomsAreRefused)
{
    server.Receive(ids[2], {{"op", "join"}, {"room", "100001"}});
    server.Receive(ids[2], {{"op", "join"}, {"room", "999999"}});
    ASSERT_EQ(inbox[2].size(), 2u);
    EXPECT_EQ(inbox[2][0]["op"], "joinFailed");
    EXPECT_EQ(inbox[2][0]["message"], "The room is full");
    EXPECT_EQ(inbox[2][1]["message"], "The room does not exist");
    server.Receive(ids[2], {{"op", "create"}, {"room", "100001"}});
    EXPECT_EQ(inbox[2][2]["message"], "A room with this name already exists");
}

TEST_F(RoomServerTest, NetworkObjectIdsMustBeInTheSendersOwnBlock)
{
    server.Receive(ids[1], {{"op", "instantiate"}, {"prefab", "Units/TileUnit"}, {"view", 1001}});
    EXPECT_TRUE(inbox[0].empty());
    EXPECT_TRUE(logs.Contains(
        engine::LogLevel::Warning,
        "[ROOM] Ignored a malformed message from connection 2: view id 1001 is not free for actor 2"));
    server.Receive(ids[1], {{"op", "instantiate"}, {"prefab", "Units/TileUnit"}, {"view", 2001}});
    ASSERT_EQ(inbox[0].size(), 1u);
    EXPECT_EQ(inbox[0][0]["owner"], 2);
}

TEST_F(RoomServerTest, MalformedMessagesAreLoggedAndIgnored)
{
    const std::vector<NetValue> bad = {
        NetValue::array(),
        {{"op", 5}},
        {{"op", "rpc"}, {"view", "one"}, {"method", "RPC_ApplyDeploy"}, {"target", "all"}, {"args", {}}},
        {{"op", "rpc"},
         {"view", 1},
         {"method", "RPC_ApplyDeploy"},
         {"target", "everyone"},
         {"args", NetValue::array()}},
        {{"op", "props"}, {"props", "units"}},
        {{"op", "load"}, {"scene", "PvPTest"}},
        {{"op", "teleport"}},
    };
    for (const NetValue& message : bad) {
        server.Receive(ids[1], message);
    }
    EXPECT_TRUE(inbox[0].empty());
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), static_cast<int>(bad.size()));
}

} // namespace
} // namespace test
