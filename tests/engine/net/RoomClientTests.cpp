#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/net/RoomBehaviour.hpp"
#include "engine/net/RoomClient.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace test {
namespace {

using engine::net::NetValue;

// A server that says only what the test scripts.
class ScriptedLink final : public engine::net::RoomLink
{
public:
    explicit ScriptedLink(std::shared_ptr<std::vector<NetValue>> script) : _script(std::move(script)) {}

    void Send(const NetValue&) override {}
    std::vector<NetValue> Receive() override
    {
        std::vector<NetValue> messages;
        messages.swap(*_script);
        return messages;
    }
    bool IsOpen() const override { return true; }

private:
    std::shared_ptr<std::vector<NetValue>> _script;
};

class Journal : public engine::net::RoomBehaviour
{
public:
    std::vector<std::string> Calls;

protected:
    void Awake() override
    {
        auto& view = GetView();
        view.RegisterRpc<int>("RPC_Ping", [this](int n) { Calls.push_back("ping " + std::to_string(n)); });
        view.RegisterRpc<float>("RPC_Move", [this](float) { Calls.push_back("move"); });
        view.RegisterRpc<std::vector<int>>("RPC_Units",
                                           [this](const std::vector<int>&) { Calls.push_back("units"); });
    }
};

NetValue Player(int actor, bool master)
{
    return {{"actor", actor},
            {"nick", std::string("p").append(std::to_string(actor))},
            {"userId", std::string("user-").append(std::to_string(actor))},
            {"props", NetValue::object()},
            {"master", master}};
}

NetValue With(NetValue message, const std::string& key, NetValue value)
{
    message[key] = std::move(value);
    return message;
}

NetValue Without(NetValue message, const std::string& key)
{
    message.erase(key);
    return message;
}

NetValue Ping(int n)
{
    return {{"op", "rpc"}, {"view", 1}, {"method", "RPC_Ping"}, {"args", {n}}, {"sender", 1}};
}

NetValue Joined()
{
    return {{"op", "joined"}, {"room", "123456"}, {"maxPlayers", 2},
            {"actor", 2},     {"master", 1},      {"players", {Player(1, true), Player(2, false)}}};
}

NetValue RoomList(NetValue entry)
{
    return {{"op", "roomList"}, {"rooms", {std::move(entry)}}};
}

NetValue Instantiate()
{
    return {{"op", "instantiate"}, {"prefab", "Unit"}, {"view", 1001}, {"owner", 1},
            {"pos", {1, 2}},       {"rot", 0},         {"data", {5}}};
}

// The second player of room "123456", with a scene view of id 1.
class RoomClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Log::SetConsoleEnabled(false);
        engine::Engine::ActiveScope scope(engine);
        room = &engine.AddService(
            std::make_unique<engine::net::RoomClient>(std::make_unique<ScriptedLink>(script)));
        room->Connect();
        *script = {{{"op", "connected"}, {"userId", "user-2"}}, Joined()};
        engine.RunFrame(FRAME);
        auto& object = engine::GameObject::Create("GameManager");
        object.AddComponent<engine::net::NetworkView>().SetViewID(1);
        journal = &object.AddComponent<Journal>();
        engine.RunFrame(FRAME);
    }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }

    void Deliver(const NetValue& message)
    {
        script->push_back(message);
        engine.RunFrame(FRAME);
    }

    static constexpr float FRAME = 1.0f / 60.0f;
    std::shared_ptr<std::vector<NetValue>> script = std::make_shared<std::vector<NetValue>>();
    engine::Engine engine;
    engine::net::RoomClient* room = nullptr;
    Journal* journal = nullptr;
    engine::LogCapture logs;
};

TEST_F(RoomClientTest, AMalformedEventIsLoggedAndIgnoredAndTheRoomPlaysOn)
{
    const NetValue hugeFloat = 1e10;
    const NetValue hugeInt = 10000000000LL;
    const std::vector<NetValue> cases = {
        NetValue::array(),
        "joined",
        nullptr,
        {{"room", "123456"}},
        {{"op", 5}},
        {{"op", "connected"}, {"userId", 5}},
        RoomList({{"name", "a"}, {"players", -1}, {"max", 2}, {"open", true}}),
        RoomList({{"name", "a"}, {"players", "1"}, {"max", 2}, {"open", true}}),
        RoomList({{"name", "a"}, {"players", 1}, {"max", hugeFloat}, {"open", true}}),
        RoomList({{"name", "a"}, {"players", 1}, {"max", 2}, {"open", "yes"}}),
        RoomList(5),
        {{"op", "roomList"}, {"rooms", "all"}},
        {{"op", "createFailed"}, {"code", "x"}, {"message", "no"}},
        {{"op", "createFailed"}, {"code", hugeFloat}, {"message", "no"}},
        {{"op", "joinFailed"}, {"code", hugeInt}, {"message", "no"}},
        {{"op", "joinFailed"}, {"code", 32765}},
        With(Joined(), "maxPlayers", "x"),
        With(Joined(), "maxPlayers", hugeFloat),
        With(Joined(), "actor", -3),
        With(Joined(), "players", "x"),
        With(Joined(), "players", {With(Player(1, true), "actor", "1")}),
        With(Joined(), "room", 5),
        {{"op", "playerEntered"}},
        {{"op", "playerEntered"}, {"player", With(Player(3, false), "actor", hugeFloat)}},
        {{"op", "playerEntered"}, {"player", With(Player(3, false), "props", "x")}},
        {{"op", "playerLeft"}, {"actor", "1"}},
        {{"op", "playerLeft"}, {"actor", hugeFloat}},
        {{"op", "masterSwitched"}, {"actor", -1}},
        {{"op", "props"}, {"actor", 1}, {"props", "x"}},
        {{"op", "props"}, {"actor", hugeInt}, {"props", NetValue::object()}},
        {{"op", "nick"}, {"actor", 1}, {"nick", 5}},
        With(Ping(7), "view", "1"),
        With(Ping(7), "view", hugeFloat),
        With(Ping(7), "method", 5),
        With(Ping(7), "args", NetValue::object()),
        With(Ping(7), "sender", "1"),
        Without(Ping(7), "sender"),
        With(Ping(7), "args", {4294967297LL}),
        With(With(Ping(7), "method", "RPC_Move"), "args", {1e300}),
        With(With(Ping(7), "method", "RPC_Units"), "args", {{1, 4294967297LL}}),
        With(Instantiate(), "view", "x"),
        With(Instantiate(), "pos", {1e300, 0}),
        With(Instantiate(), "rot", "x"),
        With(Instantiate(), "owner", nullptr),
        With(Instantiate(), "owner", 2),
        With(Instantiate(), "data", 5),
        {{"op", "destroy"}, {"view", "1"}},
        {{"op", "load"}, {"scene", 5}},
        {{"op", "teleport"}},
    };
    int n = 0;
    for (const NetValue& bad : cases) {
        SCOPED_TRACE(bad.dump());
        logs.Clear();
        Deliver(bad);
        const auto warnings = logs.Messages(engine::LogLevel::Warning);
        const auto errors = logs.Messages(engine::LogLevel::Error);
        ASSERT_EQ(warnings.size() + errors.size(), 1u);
        EXPECT_THAT(warnings.empty() ? errors[0] : warnings[0], ::testing::StartsWith("[ROOM] "));

        EXPECT_TRUE(room->InRoom());
        EXPECT_EQ(room->PlayerList().size(), 2u);
        ASSERT_NE(room->MasterClient(), nullptr);
        EXPECT_EQ(room->MasterClient()->ActorNumber, 1);
        EXPECT_TRUE(room->RoomList().empty());
        Deliver(Ping(++n));
        EXPECT_EQ(journal->Calls.back(), "ping " + std::to_string(n));
    }
    EXPECT_EQ(journal->Calls.size(), cases.size());
}

} // namespace
} // namespace test
