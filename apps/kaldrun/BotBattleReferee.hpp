#pragma once

// Plays both sides of a local versus battle for the bot runner: each side is a bot tier
// or the random player. The referee starts every turn itself and ends it with the
// battle's combat command once the side is done, so a Blue bot plays just like a Red one.
// It acts only from its own update, so a run that leaves idle frames out reaches the same end.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace Vesk::Gameplay {
class BotManager;
class TerrainManager;
class ViraDuravoGameManager;
} // namespace Vesk::Gameplay

namespace Vesk {

enum class BotPlayer
{
    Easy,
    Medium,
    Hard,
    Random
};

// How one battle ended, seen from the matchup's two players (first and second).
struct BotBattleOutcome
{
    // 0: the first player won, 1: the second; -1: a draw or no result.
    int Winner = -1;
    bool Unfinished = false;
    // What went wrong (a stuck phase); empty when the battle played cleanly.
    std::string Failure;
    std::uint64_t Fingerprint = 0;
    int Turns = 0;
};

class BotBattleReferee : public engine::Component
{
public:
    // Turns without a result after which a battle counts as unfinished.
    static constexpr int MAX_TURNS = 200;
    // Scaled seconds one turn may take before the battle counts as stuck.
    static constexpr float TURN_LIMIT = 300.0f;

    // The first player plays Blue on even seeds and Red on odd ones.
    static bool FirstPlaysBlue(std::uint32_t seed) { return seed % 2 == 0; }
    static std::string_view NameOf(BotPlayer player);

    // Takes over the battle in this scene: adds a bot for each bot side and sets up the
    // local versus battle of the seed's pair of shipped versus decks.
    void Begin(Gameplay::ViraDuravoGameManager& battle, Gameplay::TerrainManager& board,
               std::array<BotPlayer, 2> players, std::uint32_t seed);
    bool Finished() const { return _finished; }
    // True when the next update acts, so that frame may not be left out.
    bool WouldAct() const;
    const BotBattleOutcome& Outcome() const { return _outcome; }

protected:
    void Update() override;

private:
    // The side whose turn it is can take an action now.
    bool ReadyToAct() const;
    static bool BotIsDone(const Gameplay::BotManager& bot);
    void StartTurn(int side);
    // One action of the random player: a deployment, or the end of its turn.
    void PlayRandomStep();
    // Ends the side's turn with the combat command, or a pass when it played nothing.
    void EndTurn(bool pass);
    void Finish(std::string failure);

    engine::Ref<Gameplay::ViraDuravoGameManager> _battle;
    engine::Ref<Gameplay::TerrainManager> _board;
    // By side: Blue, Red.
    std::array<BotPlayer, 2> _sidePlayers{};
    std::array<engine::Ref<Gameplay::BotManager>, 2> _bots;
    bool _firstPlaysBlue = true;
    std::mt19937 _random;
    int _turnSide = -1;
    int _turnNumber = -1;
    bool _turnStarted = false;
    // Set once the turn's end was asked for: nothing more until the next turn.
    bool _turnEnded = false;
    int _deployedThisTurn = 0;
    float _turnStartTime = 0.0f;
    bool _finished = false;
    BotBattleOutcome _outcome;
};

} // namespace Vesk
