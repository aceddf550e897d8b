#pragma once

// Runs whole bot-against-bot battles headless and tallies them per matchup, for
// `kaldrun --bot-battles`, the tests and the benchmark. Every battle has its own engine
// and its seed, so a battle plays the same alone or in a series.

#include "BotBattleReferee.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace Vesk {

using BotMatchup = std::array<BotPlayer, 2>;

// A matchup's battles: wins of each player, draws, unfinished and broken ones.
struct BotMatchupTally
{
    BotMatchup Players{};
    int Battles = 0;
    std::array<int, 2> Wins{};
    int Draws = 0;
    int Unfinished = 0;
    int Failed = 0;
    double Seconds = 0.0;
};

class BotBattleRunner
{
public:
    static constexpr float FRAME = 1.0f / 60.0f;
    // Waits run on scaled time; a headless battle only needs the rules, not the pauses.
    static constexpr float TIME_SCALE = 12.0f;

    // "easy", "medium", "hard" or "random".
    static std::optional<BotPlayer> ParsePlayer(std::string_view name);
    // "A:B", each a player name.
    static std::optional<BotMatchup> ParseMatchup(std::string_view text);
    static std::string NameOf(const BotMatchup& matchup);

    // Builds the game data and the battle scene in the engine's active scene, hands the
    // battle to a referee and sets it up; the referee's object holds the bots.
    static BotBattleReferee& Start(engine::Engine& engine, const BotMatchup& players, std::uint32_t seed);
    // One battle in a fresh headless engine, with or without leaving idle frames out.
    static BotBattleOutcome Play(const BotMatchup& players, std::uint32_t seed, bool fastForward);
    // Battles for the seeds first, first + 1, ...; fast-forward on.
    static BotMatchupTally Run(const BotMatchup& players, int battles, std::uint32_t firstSeed);
    // "hard:easy: 100 battles, hard 61 wins, easy 30 wins, 5 draws, 4 unfinished, 0 failed, 412.5 battles/s".
    static std::string Report(const BotMatchupTally& tally);
};

} // namespace Vesk
