/*
 * Reads and prints matchups, and plays them. Play makes a fresh engine current, lets Start prepare
 * the scene and return a referee, then advances frames until that referee has finished. Run
 * repeats this with consecutive seeds and puts each outcome into exactly one counter, which Report
 * turns into a line of text. The engine must be current before the referee works, because the
 * referee asks the current engine about running sequences.
 */
#include "BotBattleRunner.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/Scenes/BattleScene.hpp"

#include <chrono>
#include <cstdio>
#include <memory>

namespace Vesk {

using namespace Gameplay;

namespace {

constexpr BotPlayer ALL_PLAYERS[] = {BotPlayer::Easy, BotPlayer::Medium, BotPlayer::Hard, BotPlayer::Random};

// Enough frames for every turn to reach its limit; the referee stops long before.
constexpr std::int64_t MAX_FRAMES = static_cast<std::int64_t>(
    (BotBattleReferee::MAX_TURNS + 1) * BotBattleReferee::TURN_LIMIT / BotBattleRunner::TIME_SCALE /
    BotBattleRunner::FRAME);

} // namespace

std::optional<BotPlayer> BotBattleRunner::ParsePlayer(std::string_view name)
{
    // The match is exact and case-sensitive, so "Easy" and an empty name give no player.
    for (BotPlayer player : ALL_PLAYERS) {
        if (BotBattleReferee::NameOf(player) == name) {
            return player;
        }
    }
    return std::nullopt;
}

std::optional<BotMatchup> BotBattleRunner::ParseMatchup(std::string_view text)
{
    // Only the first colon splits. In "easy:hard:random" the second part is "hard:random", which
    // is no player name, so the whole text is refused.
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const auto first = ParsePlayer(text.substr(0, colon));
    const auto second = ParsePlayer(text.substr(colon + 1));
    if (!first || !second) {
        return std::nullopt;
    }
    return BotMatchup{*first, *second};
}

std::string BotBattleRunner::NameOf(const BotMatchup& matchup)
{
    return std::string(BotBattleReferee::NameOf(matchup[0])) + ":" +
           std::string(BotBattleReferee::NameOf(matchup[1]));
}

BotBattleReferee& BotBattleRunner::Start(engine::Engine& engine, const BotMatchup& players, std::uint32_t seed)
{
    // Seeds the engine's generator before anything is built, so draws made during the building
    // follow from the seed too.
    engine::Random::InitState(seed);
    auto& scene = engine.ActiveScene();
    if (Core::GameData::Instance() == nullptr) {
        scene.CreateObject("GameData").AddComponent<Core::GameData>();
        // One frame runs so that the new component can start up before the battle scene is built.
        // The referee later uses the instance without a null check.
        engine.RunFrame(FRAME);
    }
    // A battle already in the engine is reused, so a caller may bring its own scene.
    if (engine.FindObjectOfType<ViraDuravoGameManager>(true) == nullptr) {
        BuildBattleScene(scene, BattleSceneConfig{});
    }
    // Both lookups are dereferenced unchecked: a scene that brings its own battle must bring a
    // TerrainManager as well.
    auto& battle = *engine.FindObjectOfType<ViraDuravoGameManager>(true);
    auto& board = *engine.FindObjectOfType<TerrainManager>(true);
    // The battle's own set-up places the locations.
    for (const auto& tile : board.Terrains()) {
        tile->ClearTerrainLocation();
    }
    auto& referee = scene.CreateObject("BotBattleReferee").AddComponent<BotBattleReferee>();
    referee.Begin(battle, board, players, seed);
    return referee;
}

BotBattleOutcome BotBattleRunner::Play(const BotMatchup& players, std::uint32_t seed, bool fastForward)
{
    // The scope is declared after the engine and so ends before it, which keeps the engine alive
    // for as long as it is the current one.
    engine::Engine engine;
    const engine::Engine::ActiveScope scope(engine);
    engine::Time::SetTimeScale(TIME_SCALE);
    const BotBattleReferee& referee = Start(engine, players, seed);
    // The cap is about 301500 frames: 300 scaled seconds at scale 12 are 25 seconds, or 1500
    // frames, for each of 201 turns.
    for (std::int64_t frame = 0; frame < MAX_FRAMES && !referee.Finished(); ++frame) {
        // The referee reads the battle in its update: a frame it would act in always runs.
        if (!fastForward || referee.WouldAct() || engine.SkipIdleFrames(FRAME, 1) == 0) {
            // Also reached when no frame could be skipped. A pass either leaves out one frame or
            // runs one, and both count toward the cap.
            engine.RunFrame(FRAME);
        }
    }
    if (!referee.Finished()) {
        // A fresh outcome, so besides the failure text it holds only defaults: no winner, no turns
        // and a zero fingerprint.
        BotBattleOutcome outcome;
        outcome.Failure = "no end after " + std::to_string(MAX_FRAMES) + " frames";
        return outcome;
    }
    // Returned as a copy, because the referee goes away with the engine when this function ends.
    return referee.Outcome();
}

BotMatchupTally BotBattleRunner::Run(const BotMatchup& players, int battles, std::uint32_t firstSeed)
{
    BotMatchupTally tally;
    tally.Players = players;
    const auto started = std::chrono::steady_clock::now();
    for (int battle = 0; battle < battles; ++battle) {
        // The seed is unsigned and wraps: after 4294967295 comes 0. A battle count of zero or less
        // plays nothing and leaves the counters at zero.
        const BotBattleOutcome outcome = Play(players, firstSeed + static_cast<std::uint32_t>(battle), true);
        ++tally.Battles;
        // The order matters. Failed and unfinished battles also have a Winner of -1 and would
        // count as draws if that test came first.
        if (!outcome.Failure.empty()) {
            ++tally.Failed;
        } else if (outcome.Unfinished) {
            ++tally.Unfinished;
        } else if (outcome.Winner < 0) {
            ++tally.Draws;
        } else {
            ++tally.Wins[static_cast<std::size_t>(outcome.Winner)];
        }
    }
    tally.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return tally;
}

std::string BotBattleRunner::Report(const BotMatchupTally& tally)
{
    // Guards against dividing by zero when no time was measured. 100 battles in 8 seconds give
    // 12.5.
    const double rate = tally.Seconds > 0.0 ? tally.Battles / tally.Seconds : 0.0;
    char speed[32];
    std::snprintf(speed, sizeof speed, "%.1f", rate);
    return NameOf(tally.Players) + ": " + std::to_string(tally.Battles) + " battles, " +
           std::string(BotBattleReferee::NameOf(tally.Players[0])) + " " + std::to_string(tally.Wins[0]) +
           " wins, " + std::string(BotBattleReferee::NameOf(tally.Players[1])) + " " +
           std::to_string(tally.Wins[1]) + " wins, " + std::to_string(tally.Draws) + " draws, " +
           std::to_string(tally.Unfinished) + " unfinished, " + std::to_string(tally.Failed) + " failed, " +
           speed + " battles/s";
}

} // namespace Vesk
