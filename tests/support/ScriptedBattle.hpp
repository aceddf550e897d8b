#pragma once

// A battle on the shipped content and board, both sides played by a simple script
// through the battle manager's public actions: each turn a card the side can pay for
// onto a free playable tile with a random facing, then the end of the turn; with
// nothing to play the side passes. Asked to, Blue also casts songs and uses the run's
// items, and two clients of one online room play with each side acting on its own client.
// The whole-battle tests and the battle benchmark play it; nothing here needs a test
// framework.

#include "engine/core/Engine.hpp"

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace Vesk::Core {
class GameData;
}
namespace Vesk::Gameplay {
class BotManager;
class TerrainManager;
class TerrainTile;
class TileUnit;
class ViraDuravoGameManager;
} // namespace Vesk::Gameplay

namespace test {

class ScriptedBattle
{
public:
    using Manager = Vesk::Gameplay::ViraDuravoGameManager;
    static constexpr float FRAME = 1.0f / 60.0f;
    // Waits run on scaled time; the script only needs the rules, not the pauses.
    static constexpr float TIME_SCALE = 12.0f;
    // Real seconds any one step of the battle may take before it counts as stuck.
    static constexpr float STEP_LIMIT = 3.0f;
    // Real seconds a bot's whole turn may take.
    static constexpr float BOT_TURN_LIMIT = 30.0f;
    static constexpr int MAX_TURNS = 200;

    // The battle's parts in one engine.
    struct Parts
    {
        Vesk::Core::GameData* Data = nullptr;
        Manager* Battle = nullptr;
        Vesk::Gameplay::TerrainManager* Board = nullptr;
        Vesk::Gameplay::BotManager* RedBot = nullptr;
    };

    // Builds the game data and the battle scene with a red bot in the current engine,
    // the gameplay stream seeded; the battle is not set up yet.
    static Parts Build(engine::Engine& engine, std::uint32_t seed, bool online);
    // Sets up a local versus battle of two shipped versus decks.
    static void SetupLocalVersus(const Parts& parts, int p1Deck, int p2Deck, bool withBot);

    // The side whose turn it is may act: Playing, banner gone, nothing running.
    static bool ReadyToAct(const Manager& battle);
    // The first card of the side's hand that it can pay for, or null.
    static Vesk::Gameplay::TileUnit* AffordableCard(Manager& battle);
    // The playable free tile next to the most enemy units (the first on a tie), or null:
    // a deployment there fights.
    static Vesk::Gameplay::TerrainTile* FightingTile(Manager& battle, Vesk::Gameplay::TerrainManager& board);

    ScriptedBattle(engine::Engine& engine, const Parts& parts) : _clients{{&engine, parts}} {}
    // Online: the other client of the room (Red's side). Both engines step, each side acts on
    // its own client, and an action has settled only once both clients have the same fingerprint.
    void SetPeer(engine::Engine& engine, const Parts& parts) { _clients.push_back({&engine, parts}); }
    // Jumps over frames in which only time passes, as a headless fast-forward run does (one client only).
    void SetFastForward(bool on) { _fastForward = on; }
    // On each of its turns Blue first casts a castable song, then half the time uses one of the
    // run's items on a unit that takes it.
    void SetBlueUsesPowers(bool on) { _bluePowers = on; }
    // Leaves Red's turns to the battle's red bot (a battle set up with the bot): the script
    // plays Blue only and waits for the bot to end its turn.
    void SetRedPlayedByBot(bool on) { _redPlayedByBot = on; }
    // Called once each action of the script has settled (a deployment's combat, a turn's end).
    void SetAfterEachAction(std::function<void()> hook) { _afterEachAction = std::move(hook); }
    // Plays the battle to its end; "" when it ended, else what went wrong.
    std::string PlayToTheEnd(std::uint32_t seed);
    // Frames the script ran, not counting those fast-forward left out.
    std::int64_t FramesRun() const { return _framesRun; }
    int SongsCast() const { return _songsCast; }
    int ItemsUsed() const { return _itemsUsed; }
    int ExtraDraws() const { return _extraDraws; }

private:
    struct Client
    {
        engine::Engine* Engine = nullptr;
        Parts Battle;
    };

    // The client of the side whose turn it is.
    Client& Acting();
    // Steps frames until the condition holds; false after maxSeconds of real frame time.
    bool StepUntil(const std::function<bool()>& condition, float maxSeconds);
    // Steps until the battle may take the next action or has ended; "" or why it hangs.
    std::string Settle(const char* what);
    void AfterAction() const
    {
        if (_afterEachAction) {
            _afterEachAction();
        }
    }
    // One turn of the side that has it; "" or what went wrong.
    std::string PlayTurn(Client& acting, std::mt19937& script);
    // Blue's song and item before its deployment; "" or what went wrong.
    std::string UseBluePowers(Client& acting, std::mt19937& script);
    // One of the run's items on a unit that takes it; false when none fits.
    bool UseItem(const Parts& battle, std::mt19937& script);
    // Steps until the turn after this one has come or the battle ended; "" or the failure.
    std::string WaitForTurnEnd(const Manager& battle, int turn, float maxSeconds, const char* failure);

    std::vector<Client> _clients;
    bool _fastForward = false;
    bool _bluePowers = false;
    int _songsCast = 0;
    int _itemsUsed = 0;
    int _extraDraws = 0;
    bool _redPlayedByBot = false;
    std::function<void()> _afterEachAction;
    std::int64_t _framesRun = 0;
};

} // namespace test
