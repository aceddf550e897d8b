#include "engine/core/Log.hpp"
#include "engine/net/RoomServer.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <string>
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

// An instantiate request as the client sends it.
NetValue Instantiate(int view)
{
    return {
        {"op", "instantiate"}, {"prefab", "Units/TileUnit"}, {"view", view}, {"pos", {1.5, -2}}, {"rot", 0},
        {"data", {46, 1, 2}}};
}

TEST_F(RoomServerTest, NetworkObjectIdsMustBeInTheSendersOwnBlock)
{
    server.Receive(ids[1], Instantiate(1001));
    EXPECT_TRUE(inbox[0].empty());
    EXPECT_TRUE(logs.Contains(
        engine::LogLevel::Warning,
        "[ROOM] Ignored a malformed message from connection 2: view id 1001 is not free for actor 2"));
    server.Receive(ids[1], Instantiate(2001));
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

// A hostile or broken request: who sends it (1 is in the room, 2 only connected),
// and the reason the server gives for ignoring it.
struct BadRequest
{
    int From;
    NetValue Message;
    std::string Reason;
};

NetValue With(NetValue message, const std::string& key, NetValue value)
{
    message[key] = std::move(value);
    return message;
}

NetValue Create(NetValue options)
{
    return {{"op", "create"}, {"room", "200000"}, {"options", std::move(options)}};
}

NetValue Rpc()
{
    return {
        {"op", "rpc"}, {"view", 1}, {"method", "RPC_RequestDeploy"}, {"target", "master"}, {"args", {1001}}};
}

const NetValue HUGE_FLOAT = 1e10;
const NetValue HUGE_INT = 10000000000LL;
const std::string MAX_INT_TEXT = std::to_string(std::numeric_limits<int>::max());

TEST_F(RoomServerTest, AMalformedRequestIsLoggedAndIgnoredAndThePlayersPlayOn)
{
    const std::vector<BadRequest> cases = {
        {1, NetValue::array(), "expected an object holding op"},
        {1, "hello", "expected an object holding op"},
        {1, nullptr, "expected an object holding op"},
        {1, {{"view", 1}}, "op is missing"},
        {1, {{"op", 5}}, "op is not a text of at most 256 characters"},
        {1, {{"op", std::string(300, 'a')}}, "op is not a text of at most 256 characters"},
        {1, {{"op", "teleport"}}, "unknown operation teleport"},
        {1, {{"op", "hello"}, {"nick", 5}}, "nick is not a text of at most 256 characters"},
        {1, {{"op", "hello"}, {"userId", {"u"}}}, "userId is not a text of at most 256 characters"},
        {2, {{"op", "create"}, {"room", 200000}}, "room is not a text of at most 256 characters"},
        {2, {{"op", "create"}}, "room is missing"},
        {2, With(Create({}), "options", "x"), "options is not an object"},
        {2, Create({{"maxPlayers", "x"}}), "maxPlayers is not an integer from 1 to 16"},
        {2, Create({{"maxPlayers", HUGE_FLOAT}}), "maxPlayers is not an integer from 1 to 16"},
        {2, Create({{"maxPlayers", HUGE_INT}}), "maxPlayers is not an integer from 1 to 16"},
        {2, Create({{"maxPlayers", -1}}), "maxPlayers is not an integer from 1 to 16"},
        {2, Create({{"maxPlayers", 17}}), "maxPlayers is not an integer from 1 to 16"},
        {2, Create({{"visible", "yes"}}), "visible is not true or false"},
        {2, Create({{"open", 1}}), "open is not true or false"},
        {2, Create({{"publishUserId", nullptr}}), "publishUserId is not true or false"},
        {2, {{"op", "join"}}, "room is missing"},
        {2, {{"op", "join"}, {"room", 123456}}, "room is not a text of at most 256 characters"},
        {1, {{"op", "props"}}, "props is missing"},
        {1, {{"op", "props"}, {"props", {1, 2}}}, "props is not an object"},
        {2, {{"op", "props"}, {"props", {{"units", {1}}}}}, "properties outside a room"},
        {1, {{"op", "nick"}, {"nick", NetValue::object()}}, "nick is not a text of at most 256 characters"},
        {1, With(Rpc(), "view", "one"), "view is not an integer from 1 to " + MAX_INT_TEXT},
        {1, With(Rpc(), "view", HUGE_FLOAT), "view is not an integer from 1 to " + MAX_INT_TEXT},
        {1, With(Rpc(), "view", 4294967297LL), "view is not an integer from 1 to " + MAX_INT_TEXT},
        {1, With(Rpc(), "view", -1), "view is not an integer from 1 to " + MAX_INT_TEXT},
        {1, With(Rpc(), "method", 7), "method is not a text of at most 256 characters"},
        {1, With(Rpc(), "target", 3), "target is not a text of at most 256 characters"},
        {1, With(Rpc(), "target", "everyone"), "unknown remote call target everyone"},
        {1, With(Rpc(), "args", "x"), "args is not a list"},
        {2, Rpc(), "remote call outside a room"},
        {1, With(Instantiate(2001), "prefab", nullptr), "prefab is not a text of at most 256 characters"},
        {1, With(Instantiate(2001), "view", HUGE_FLOAT), "view is not an integer from 1 to " + MAX_INT_TEXT},
        {1, With(Instantiate(2001), "pos", {1}), "pos is not a list of two numbers"},
        {1, With(Instantiate(2001), "pos", {"a", "b"}), "pos is not a list of two numbers"},
        {1, With(Instantiate(2001), "pos", {1e300, 0}), "pos is not a list of two numbers"},
        {1, With(Instantiate(2001), "rot", 1e300), "rot is not a number"},
        {1, With(Instantiate(2001), "data", NetValue::object()), "data is not a list"},
        {1, {{"op", "destroy"}, {"view", "2001"}}, "view is not an integer from 1 to " + MAX_INT_TEXT},
        {1, {{"op", "destroy"}, {"view", 2001}}, "view id 2001 may not be destroyed by actor 2"},
        {1, {{"op", "load"}, {"scene", 5}}, "scene is not a text of at most 256 characters"},
        {1, {{"op", "load"}, {"scene", "PvPTest"}}, "only the master client of a room loads scenes for it"},
    };
    for (const BadRequest& bad : cases) {
        SCOPED_TRACE(bad.Message.dump());
        logs.Clear();
        server.Receive(ids[bad.From], bad.Message);
        EXPECT_EQ(logs.Messages(engine::LogLevel::Warning),
                  std::vector<std::string>{"[ROOM] Ignored a malformed message from connection " +
                                           std::to_string(ids[bad.From]) + ": " + bad.Reason});
        for (auto& messages : inbox) {
            EXPECT_TRUE(messages.empty());
        }

        // The room still plays: a request reaches the master and its answer reaches everyone.
        server.Receive(ids[1], Rpc());
        server.Receive(ids[0], With(With(Rpc(), "method", "RPC_ApplyDeploy"), "target", "all"));
        ASSERT_EQ(inbox[0].size(), 2u);
        EXPECT_EQ(inbox[0][0]["sender"], 2);
        ASSERT_EQ(inbox[1].size(), 1u);
        EXPECT_EQ(inbox[1][0]["method"], "RPC_ApplyDeploy");
        // And the one outside it can still reach the lobby.
        server.Receive(ids[2], {{"op", "joinLobby"}});
        ASSERT_FALSE(inbox[2].empty());
        EXPECT_EQ(inbox[2][0]["op"], "lobby");
        for (auto& messages : inbox) {
            messages.clear();
        }
    }
    EXPECT_TRUE(server.Rooms().size() == 1 && server.Rooms()[0].PlayerCount == 2);
}

} // namespace
} // namespace test
