#pragma once

// Two game clients, each with its own engine, connected to one in-process room
// server: the set-up of every online test.

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/net/RoomClient.hpp"
#include "engine/net/RoomLinkFactory.hpp"
#include "engine/net/RoomServer.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

namespace test {

class TwoClients : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Log::SetConsoleEnabled(false);
        server = std::make_shared<engine::net::RoomServer>();
        for (auto* client : {&blue, &red}) {
            client->Engine = std::make_unique<engine::Engine>();
            client->Room = &client->Engine->AddService(
                std::make_unique<engine::net::RoomClient>(engine::net::CreateLoopbackLink(server)));
        }
    }

    void TearDown() override
    {
        red.Engine.reset();
        blue.Engine.reset();
        engine::Log::SetConsoleEnabled(true);
    }

    struct Client
    {
        std::unique_ptr<engine::Engine> Engine;
        engine::net::RoomClient* Room = nullptr;
    };

    // Steps both clients a few frames, so every message on the way is handled.
    void Exchange(int frames = 3)
    {
        for (int i = 0; i < frames; ++i) {
            blue.Engine->RunFrame(1.0f / 60.0f);
            red.Engine->RunFrame(1.0f / 60.0f);
        }
    }

    // Blue creates room "123456" and Red joins it.
    void MeetInRoom()
    {
        for (auto* client : {&blue, &red}) {
            client->Room->Connect();
        }
        Exchange();
        blue.Room->CreateRoom("123456", {});
        Exchange();
        red.Room->JoinRoom("123456");
        Exchange();
    }

    std::shared_ptr<engine::net::RoomServer> server;
    engine::LogCapture logs;
    Client blue;
    Client red;
};

} // namespace test
