/*
 * Runs one or two engines side by side in one process and advances them frame by frame with a
 * fixed frame time. Boot fills a Client, Step moves Blue and then Red by one frame, and the start
 * helpers chain boots, room calls and steps in the order a real match would. Code that touches a
 * client's objects opens that engine's ActiveScope first, because two engines can be alive at
 * once. StateOf turns a client's battle into comparable text and a hash, so online tests can check
 * that both sides agree.
 */
#pragma once

// Battles on the shipped content and board, driven through the battle manager's
// actions: one client for local play, or two clients in one in-process room for
// online versus. Each client has its own engine, game data and battle scene.

#include "tests/support/ScriptedBattle.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/net/RoomClient.hpp"
#include "engine/net/RoomLinkFactory.hpp"
#include "engine/net/RoomServer.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/BattleFingerprint.hpp"
#include "game/Gameplay/Bot/BotManager.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/HandDeck/CardsPile.hpp"
#include "game/HandDeck/DemoScript.hpp"
#include "game/Scenes/BattleScene.hpp"

#include <algorithm>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace test {

class BattleFlowFixture : public ::testing::Test
{
protected:
    using Manager = Vesk::Gameplay::ViraDuravoGameManager;
    using Phase = Vesk::Gameplay::Phase;
    using UnitType = Vesk::Gameplay::UnitType;
    // Both the simulated time of one frame and the divisor that turns seconds into frame counts,
    // so the two stay consistent.
    static constexpr float FRAME = 1.0f / 60.0f;

    // The engine owns what the raw pointers refer to, so they are valid between Boot and Shutdown.
    // Boot's event handlers hold a reference to this struct, so it must stay at the same address
    // while subscribed. A null Engine marks a client that is not running, and the step helpers
    // skip it.
    struct Client
    {
        std::unique_ptr<engine::Engine> Engine;
        // Stays null for an offline client.
        engine::net::RoomClient* Room = nullptr;
        Vesk::Core::GameData* Data = nullptr;
        Manager* Battle = nullptr;
        Vesk::Gameplay::TerrainManager* Board = nullptr;
        Vesk::Gameplay::BotManager* RedBot = nullptr;
        // Notification keys in order of arrival. They pile up until Shutdown, so a test interested
        // in one action has to clear the list or compare from a known length.
        std::vector<std::string> Notices;
        std::vector<int> Refused;
        std::vector<engine::Subscription> Subscriptions;
    };

    // The capture starts before an engine exists, so messages logged while booting can be checked
    // too. Tests that run several cases call TearDown and SetUp themselves between rounds.
    void SetUp() override
    {
        engine::Log::SetConsoleEnabled(false);
        _logs = std::make_unique<engine::LogCapture>();
    }

    // The engines go before the capture, so whatever they log while closing still has somewhere to
    // land. A client that was not booted passes through Shutdown without effect.
    void TearDown() override
    {
        Shutdown(red);
        Shutdown(blue);
        _logs.reset();
        engine::Log::SetConsoleEnabled(true);
    }

    // The handlers write into this struct, so they are dropped before the engine can raise another
    // event while closing. The final assignment nulls the borrowed pointers and empties the
    // recorded lists, which lets Boot use the same client again.
    static void Shutdown(Client& client)
    {
        client.Subscriptions.clear();
        client.Engine.reset();
        client = Client{};
    }

    // Starts a client's engine with the shipped content; online clients get a room link.
    void Boot(Client& client, bool online, std::uint32_t seed = 12345)
    {
        client.Engine = std::make_unique<engine::Engine>(engine::EngineConfig{KALDRUN_TEST_ASSETS});
        engine::Engine::ActiveScope scope(*client.Engine);
        if (online) {
            // The first online boot creates the server and the second reuses it. With a server
            // each, the two clients could not meet in a room.
            if (!_server) {
                _server = std::make_shared<engine::net::RoomServer>();
            }
            // The room client goes in before the battle is built, since Build is told whether the
            // battle is online.
            client.Room = &client.Engine->AddService(
                std::make_unique<engine::net::RoomClient>(engine::net::CreateLoopbackLink(_server)));
        }
        const auto parts = ScriptedBattle::Build(*client.Engine, seed, online);
        client.Data = parts.Data;
        client.Battle = parts.Battle;
        client.Board = parts.Board;
        client.RedBot = parts.RedBot;
        client.Subscriptions.push_back(client.Battle->OnNotification.Subscribe(
            [&client](const std::string& key) { client.Notices.push_back(key); }));
        client.Subscriptions.push_back(client.Battle->OnRequestRefused.Subscribe(
            [&client](int view) { client.Refused.push_back(view); }));
        // The game data reads its shipped tables when it starts, so one frame has to pass before a
        // deck can be looked up.
        client.Engine->RunFrame(FRAME);
    }

    // Two clients meet in room "123456" with their units as player properties; the master starts the game.
    void StartOnline(std::vector<int> blueUnits, std::vector<int> redUnits)
    {
        // The seeds differ on purpose: if both clients end up with the same battle, it cannot come
        // from equal local random streams.
        Boot(blue, true, 1);
        Boot(red, true, 2);
        for (auto* client : {&blue, &red}) {
            engine::Engine::ActiveScope scope(*client->Engine);
            client->Data->StoryMode = false;
            client->Room->Connect();
        }
        // Room calls take effect while frames run. The pauses between the steps give both clients
        // time to connect, see the room and receive the properties before the next call depends on
        // them.
        Step(3);
        {
            engine::Engine::ActiveScope scope(*blue.Engine);
            // Blue creates the room and is therefore its master client, the one that may start the
            // game.
            blue.Room->CreateRoom("123456", {});
        }
        Step(3);
        {
            engine::Engine::ActiveScope scope(*red.Engine);
            red.Room->JoinRoom("123456");
        }
        Step(3);
        for (auto [client, units] : {std::pair{&blue, &blueUnits}, std::pair{&red, &redUnits}}) {
            engine::Engine::ActiveScope scope(*client->Engine);
            // Both decks have to be in the room before StartGame, because the set-up reads them
            // from the player properties.
            client->Room->SetLocalPlayerProperties({{"units", *units}});
        }
        Step(3);
        {
            engine::Engine::ActiveScope scope(*blue.Engine);
            blue.Battle->StartGame();
        }
        // Lets the set-up calls reach both clients. The opening may still be running afterwards,
        // so a test that wants to act calls WaitForPlaying next.
        Step(10);
    }

    // An online battle of two shipped versus decks, Blue on the master client.
    void StartOnlineWithShippedDecks(int p1Deck = 47, int p2Deck = 48)
    {
        // A short-lived offline client serves to read the decks. The unit lists are copied before
        // Shutdown destroys the game data, and StartOnline then boots Blue afresh.
        Boot(blue, false);
        const auto blueUnits = ShippedDeck(blue, p1Deck).Units;
        const auto redUnits = ShippedDeck(blue, p2Deck).Units;
        Shutdown(blue);
        StartOnline(blueUnits, redUnits);
    }

    // A local versus battle of two shipped versus decks, set up and waiting for its start.
    void SetupLocalVersus(Client& client, bool withBot = false, int p1Deck = 47, int p2Deck = 48,
                          std::uint32_t seed = 12345)
    {
        Boot(client, false, seed);
        engine::Engine::ActiveScope scope(*client.Engine);
        ScriptedBattle::SetupLocalVersus({client.Data, client.Battle, client.Board, client.RedBot}, p1Deck,
                                         p2Deck, withBot);
    }

    // Returns a copy, so the caller may change it or keep it after Shutdown. An index outside the
    // table throws, and so does a negative one, which becomes a huge unsigned value.
    Vesk::Gameplay::DeckData ShippedDeck(Client& client, int index)
    {
        return *client.Data->BattleDeckData.at(static_cast<std::size_t>(index));
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            for (auto* client : {&blue, &red}) {
                if (client->Engine) {
                    client->Engine->RunFrame(FRAME);
                }
            }
        }
    }

    // Adding a half rounds to the nearest frame: 0.1 seconds gives 6 even if the float division
    // lands slightly below it.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / FRAME + 0.5f)); }

    // Steps until the condition holds on every running client; false after the time limit.
    bool StepUntil(const std::function<bool(Client&)>& condition, float maxSeconds = 12.0f)
    {
        // The condition is tested before the first step, so one that already holds costs no frame.
        // The default 12 seconds allow about 720 frames.
        for (int frame = 0; frame < static_cast<int>(maxSeconds / FRAME); ++frame) {
            bool all = true;
            for (auto* client : {&blue, &red}) {
                if (client->Engine) {
                    engine::Engine::ActiveScope scope(*client->Engine);
                    // Once Blue fails the condition, Red is not asked in that frame, so a
                    // condition should not rely on being called for both.
                    all = all && condition(*client);
                }
            }
            if (all) {
                return true;
            }
            Step();
        }
        return false;
    }

    static bool ReadyToAct(Client& client) { return ScriptedBattle::ReadyToAct(*client.Battle); }

    bool WaitForPlaying() { return StepUntil(ReadyToAct); }

    static Vesk::Gameplay::TileUnit* AffordableCard(Client& client)
    {
        return ScriptedBattle::AffordableCard(*client.Battle);
    }

    static Vesk::Gameplay::TerrainTile* FightingTile(Client& client)
    {
        return ScriptedBattle::FightingTile(*client.Battle, *client.Board);
    }

    // What two clients in step agree on: the battle's fingerprint, and which network view stands
    // for which card in the piles and on the tiles (the fingerprint leaves view ids out).
    struct ClientState
    {
        std::uint64_t Fingerprint = 0;
        std::string Views;
        std::string Description;

        // Description is left out because it serves the failure message, not the comparison.
        bool operator==(const ClientState& other) const
        {
            return Fingerprint == other.Fingerprint && Views == other.Views;
        }
        // GoogleTest finds this by argument-dependent lookup and prints both states when a
        // comparison fails.
        friend void PrintTo(const ClientState& state, std::ostream* out)
        {
            *out << "\n" << state.Description << state.Views;
        }
    };

    static ClientState StateOf(Client& client)
    {
        engine::Engine::ActiveScope scope(*client.Engine);
        Manager& m = *client.Battle;
        ClientState state;
        state.Fingerprint = Vesk::Gameplay::BattleFingerprint::Of(m);
        state.Description = Vesk::Gameplay::BattleFingerprint::Describe(m);
        std::ostringstream out;
        // Ids are written in pile order, so two piles with the same cards in a different order
        // count as different.
        const auto views = [&out](const char* name, const Vesk::Gameplay::CardsPile& pile) {
            out << " " << name;
            for (engine::GameObject* card : pile.Cards()) {
                out << " " << Manager::ViewIdOf(*card->GetComponent<Vesk::Gameplay::TileUnit>());
            }
        };
        for (std::size_t side = 0; side < 2; ++side) {
            out << "side " << side;
            views("hand", *m.PlayerHand()[side]);
            views("pile", *m.DeckManager()[side]->deck);
            out << "\n";
        }
        for (const auto& tile : client.Board->Terrains()) {
            const auto* unit = tile->Unit();
            out << "tile " << tile->TileID << " unit " << (unit ? Manager::ViewIdOf(*unit) : -1) << "\n";
        }
        std::vector<std::string> units;
        for (auto* unit : client.Engine->FindObjectsOfType<Vesk::Gameplay::TileUnit>(true)) {
            // The view id is what pairs a unit with its counterpart on the other client, so units
            // with id 0 are left out.
            if (Manager::ViewIdOf(*unit) == 0) {
                continue;
            }
            std::ostringstream line;
            line << "unit " << Manager::ViewIdOf(*unit) << " id " << unit->Data().ID << " faction "
                 << static_cast<int>(unit->UnitFaction()) << " state "
                 << static_cast<int>(unit->CurrentState()) << " tile "
                 << (unit->CurrentTerrain() ? unit->CurrentTerrain()->TileID : -1) << " rotate "
                 << unit->RotateTime() << " hp " << unit->TotalHP() << " atk " << unit->TotalPower() << "\n";
            units.push_back(line.str());
        }
        // The two engines may list their objects in different orders. Sorting the finished lines
        // removes that difference; the order is textual, with 10 before 2, which is enough for an
        // equality check.
        std::sort(units.begin(), units.end());
        for (const auto& line : units) {
            out << line;
        }
        state.Views = out.str();
        return state;
    }

    engine::LogCapture& Logs() { return *_logs; }

    Client blue;
    Client red;

private:
    std::shared_ptr<engine::net::RoomServer> _server;
    std::unique_ptr<engine::LogCapture> _logs;
};

} // namespace test
