#include "tests/support/ScriptedBattle.hpp"

#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/BotManager.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/HandDeck/CardsPile.hpp"
#include "game/HandDeck/DemoScript.hpp"
#include "game/Scenes/BattleScene.hpp"

#include <vector>

namespace test {

using namespace Vesk::Gameplay;

ScriptedBattle::Parts ScriptedBattle::Build(engine::Engine& engine, std::uint32_t seed, bool online)
{
    engine::Random::InitState(seed);
    Parts parts;
    auto& scene = engine.ActiveScene();
    parts.Data = &scene.CreateObject("GameData").AddComponent<Vesk::Core::GameData>();
    engine.RunFrame(FRAME);
    Vesk::BattleSceneConfig config;
    Vesk::BuildBattleScene(scene, config);
    parts.Battle = engine.FindObjectOfType<Manager>(true);
    parts.Board = engine.FindObjectOfType<TerrainManager>(true);
    // The battle's own set-up places the locations.
    for (const auto& tile : parts.Board->Terrains()) {
        tile->ClearTerrainLocation();
    }
    parts.RedBot = &scene.CreateObject("RedBot").AddComponent<BotManager>();
    parts.RedBot->Wire(*parts.Battle);
    parts.RedBot->CardManager.Reset(parts.Battle->DeckManager()[1].Get());
    parts.Battle->WireBattle(nullptr, nullptr, parts.RedBot, nullptr, nullptr);
    parts.Battle->GetView().SetViewID(1);
    parts.Battle->TestVersusMode = online;
    return parts;
}

void ScriptedBattle::SetupLocalVersus(const Parts& parts, int p1Deck, int p2Deck, bool withBot)
{
    auto& data = *parts.Data;
    data.StoryMode = false;
    data.PlayWithBot = withBot;
    data.P1VersusDeckData = *data.BattleDeckData.at(static_cast<std::size_t>(p1Deck));
    data.P2VersusDeckData = *data.BattleDeckData.at(static_cast<std::size_t>(p2Deck));
    parts.Battle->Setup();
}

bool ScriptedBattle::ReadyToAct(const Manager& battle)
{
    return battle.Phase == Phase::Playing && !battle.PhaseBannerShown && !battle.Combating &&
           !battle.IsEndGame;
}

TileUnit* ScriptedBattle::AffordableCard(Manager& battle)
{
    const auto side = static_cast<std::size_t>(battle.CurrentPlayerTurnIndex());
    for (engine::GameObject* card : battle.PlayerHand()[side]->Cards()) {
        auto* unit = card->GetComponent<TileUnit>();
        if (unit != nullptr && unit->DeployCost() <= battle.CurrentPlayerCommandPoint()[side]->Value()) {
            return unit;
        }
    }
    return nullptr;
}

TerrainTile* ScriptedBattle::FightingTile(Manager& battle, TerrainManager& board)
{
    const auto side = static_cast<UnitType>(battle.CurrentPlayerTurnIndex() + 1);
    TerrainTile* best = nullptr;
    std::size_t bestEnemies = 0;
    for (auto* tile : board.PlayableTile()) {
        if (!tile->IsFreePlain()) {
            continue;
        }
        const std::size_t enemies = tile->GetEnemyAdjacentUnit(side).size();
        if (best == nullptr || enemies > bestEnemies) {
            best = tile;
            bestEnemies = enemies;
        }
    }
    return best;
}

bool ScriptedBattle::StepUntil(const std::function<bool()>& condition, float maxSeconds)
{
    const auto frames = static_cast<std::int64_t>(maxSeconds / FRAME);
    for (std::int64_t frame = 0; frame < frames; ++frame) {
        if (condition()) {
            return true;
        }
        // The condition is read between frames only, so an idle frame may be left out.
        if (!_fastForward || _engine.SkipIdleFrames(FRAME, 1) == 0) {
            _engine.RunFrame(FRAME);
            ++_framesRun;
        }
    }
    return false;
}

std::string ScriptedBattle::Settle(const char* what)
{
    const Manager& m = *_parts.Battle;
    if (StepUntil(
            [&m] {
                return m.IsEndGame || (ReadyToAct(m) && !m.IsSummonSequenceActive() && !m.IsCommanding());
            },
            STEP_LIMIT)) {
        return "";
    }
    return std::string("stuck ") + what + " in phase " + std::to_string(static_cast<int>(m.Phase)) +
           " turn " + std::to_string(m.TurnCount()) + " combating " + std::to_string(m.Combating) +
           " summoning " + std::to_string(m.IsSummonSequenceActive());
}

std::string ScriptedBattle::PlayTurn(std::mt19937& script)
{
    Manager& m = *_parts.Battle;
    const int turn = m.TurnCount();
    TileUnit* card = AffordableCard(m);
    std::vector<TerrainTile*> free;
    for (TerrainTile* tile : _parts.Board->PlayableTile()) {
        if (tile->IsFreePlain()) {
            free.push_back(tile);
        }
    }
    const bool deploy = card != nullptr && !free.empty();
    if (deploy) {
        // Half the time next to the most enemies, so that units fight and headquarters fall.
        TerrainTile* tile = script() % 2 == 0 ? FightingTile(m, *_parts.Board) : free[script() % free.size()];
        m.CommandUnit(*card, *tile);
        if (m.CurrentCommandUnit.Get() != card) {
            return "a free playable tile did not take the card";
        }
        for (unsigned turns = script() % 6; turns > 0; --turns) {
            m.RotateRight();
        }
        m.Deploy();
        if (m.CurrentCommandUnit) {
            return "a card the side can pay for did not deploy";
        }
        if (auto stuck = Settle("after a deployment"); !stuck.empty()) {
            return stuck;
        }
        AfterAction();
        if (m.IsEndGame) {
            return "";
        }
        m.Combat();
    } else {
        m.Pass();
    }
    return WaitForTurnEnd(turn, STEP_LIMIT, "the turn did not end");
}

std::string ScriptedBattle::WaitForTurnEnd(int turn, float maxSeconds, const char* failure)
{
    const Manager& m = *_parts.Battle;
    if (!StepUntil([&m, turn] { return m.IsEndGame || m.Phase == Phase::EndRound || m.TurnCount() > turn; },
                   maxSeconds)) {
        return failure;
    }
    AfterAction();
    return "";
}

std::string ScriptedBattle::PlayToTheEnd(std::uint32_t seed)
{
    const engine::Engine::ActiveScope scope(_engine);
    std::mt19937 script(seed);
    engine::Time::SetTimeScale(TIME_SCALE);
    for (int turn = 0; turn < MAX_TURNS; ++turn) {
        if (auto stuck = Settle("before a turn"); !stuck.empty()) {
            return stuck;
        }
        if (_parts.Battle->IsEndGame) {
            return "";
        }
        if (_parts.Battle->Phase == Phase::EndRound) {
            continue;
        }
        const bool botTurn = _redPlayedByBot && _parts.Battle->CurrentPlayerTurnIndex() == 1;
        const std::string failed =
            botTurn ? WaitForTurnEnd(_parts.Battle->TurnCount(), BOT_TURN_LIMIT, "the bot's turn did not end")
                    : PlayTurn(script);
        if (!failed.empty()) {
            return failed;
        }
    }
    return "no result after " + std::to_string(MAX_TURNS) + " turns";
}

} // namespace test
