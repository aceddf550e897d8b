#include "tests/support/ScriptedBattle.hpp"

#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "game/Game/Consumable.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/BattleFingerprint.hpp"
#include "game/Gameplay/Bot/BotManager.hpp"
#include "game/Gameplay/Spell/SpellManager.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/HandDeck/CardsPile.hpp"
#include "game/HandDeck/DemoScript.hpp"
#include "game/Scenes/BattleScene.hpp"

#include <algorithm>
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

ScriptedBattle::Client& ScriptedBattle::Acting()
{
    if (_clients.size() == 1) {
        return _clients.front();
    }
    const engine::Engine::ActiveScope scope(*_clients.front().Engine);
    return _clients[_clients.front().Battle.Battle->CurrentPlayerTurnIndex() == 0 ? 0 : 1];
}

bool ScriptedBattle::StepUntil(const std::function<bool()>& condition, float maxSeconds)
{
    const auto frames = static_cast<std::int64_t>(maxSeconds / FRAME);
    for (std::int64_t frame = 0; frame < frames; ++frame) {
        if (condition()) {
            return true;
        }
        // The condition is read between frames only, so an idle frame may be left out.
        const bool skip = _fastForward && _clients.size() == 1;
        for (const Client& client : _clients) {
            if (!skip || client.Engine->SkipIdleFrames(FRAME, 1) == 0) {
                client.Engine->RunFrame(FRAME);
                ++_framesRun;
            }
        }
    }
    return false;
}

std::string ScriptedBattle::Settle(const char* what)
{
    const auto settled = [this] {
        std::vector<std::uint64_t> fingerprints;
        for (const Client& client : _clients) {
            const engine::Engine::ActiveScope scope(*client.Engine);
            Manager& m = *client.Battle.Battle;
            if (!m.IsEndGame && !(ReadyToAct(m) && !m.IsSummonSequenceActive() && !m.IsCommanding())) {
                return false;
            }
            if (_clients.size() > 1) {
                fingerprints.push_back(BattleFingerprint::Of(m));
            }
        }
        return std::all_of(fingerprints.begin(), fingerprints.end(),
                           [&fingerprints](std::uint64_t print) { return print == fingerprints.front(); });
    };
    if (StepUntil(settled, STEP_LIMIT)) {
        return "";
    }
    std::string stuck = std::string("stuck ") + what;
    for (const Client& client : _clients) {
        const engine::Engine::ActiveScope scope(*client.Engine);
        Manager& m = *client.Battle.Battle;
        stuck += " in phase " + std::to_string(static_cast<int>(m.Phase)) + " turn " +
                 std::to_string(m.TurnCount()) + " combating " + std::to_string(m.Combating) + " summoning " +
                 std::to_string(m.IsSummonSequenceActive()) + " ended " + std::to_string(m.IsEndGame) +
                 " fingerprint " + std::to_string(BattleFingerprint::Of(m)) + ";";
    }
    return stuck;
}

bool ScriptedBattle::UseItem(const Parts& battle, std::mt19937& script)
{
    auto& items = battle.Data->CurrentSession.Items;
    if (items.empty()) {
        return false;
    }
    const std::shared_ptr<Vesk::Core::Item> item = items[script() % items.size()];
    const auto consumable = std::dynamic_pointer_cast<Vesk::Core::Consumable>(item);
    // The inventory's drop: a consumable goes on a unit on the board of the side its target
    // type allows; equipment on a Blue unit, on the board or in the hand, that carries none.
    std::vector<TileUnit*> targets;
    const auto consider = [&](TileUnit* unit) {
        if (unit == nullptr || unit->IsBuilding || unit->IsDeath() ||
            unit->CurrentState() == UnitState::Commanding) {
            return;
        }
        const bool blue = unit->UnitFaction() == UnitType::Blue;
        const bool fits = consumable == nullptr
                              ? blue && !unit->HasEquipment()
                              : consumable->TargetType == Vesk::Core::ItemTargetType::Any ||
                                    blue == (consumable->TargetType == Vesk::Core::ItemTargetType::Ally);
        if (fits) {
            targets.push_back(unit);
        }
    };
    for (const auto& tile : battle.Board->Terrains()) {
        consider(tile->Unit());
    }
    if (consumable == nullptr) {
        for (engine::GameObject* card : battle.Battle->PlayerHand()[0]->Cards()) {
            consider(card->GetComponent<TileUnit>());
        }
    }
    if (targets.empty()) {
        return false;
    }
    TileUnit& target = *targets[script() % targets.size()];
    if (consumable != nullptr) {
        target.ConsumeItem(*consumable);
    } else {
        target.Equip(item);
    }
    battle.Battle->UseItem(item);
    battle.Battle->ItemUse();
    ++_itemsUsed;
    return true;
}

std::string ScriptedBattle::UseBluePowers(Client& acting, std::mt19937& script)
{
    Manager& m = *acting.Battle.Battle;
    if (auto* spells = acting.Engine->FindObjectOfType<SpellManager>(true);
        spells != nullptr && spells->canCastSpell && !spells->AvailableSong().empty()) {
        spells->UseAvailableSpell(static_cast<int>(script() % spells->AvailableSong().size()));
        ++_songsCast;
        if (auto stuck = Settle("after a song"); !stuck.empty()) {
            return stuck;
        }
        AfterAction();
        if (m.IsEndGame) {
            return "";
        }
    }
    // An extra card for a point, while a point stays for a deployment.
    if (script() % 3 == 0 && m.CurrentPlayerCommandPointAt(0)->Value() >= 2 && !m.IsHandFull(UnitType::Blue)) {
        m.DrawCardWithCP();
        ++_extraDraws;
        if (auto stuck = Settle("after an extra draw"); !stuck.empty()) {
            return stuck;
        }
        AfterAction();
    }
    if (script() % 2 == 0 && UseItem(acting.Battle, script)) {
        if (auto stuck = Settle("after an item"); !stuck.empty()) {
            return stuck;
        }
        AfterAction();
    }
    return "";
}

std::string ScriptedBattle::PlayTurn(Client& acting, std::mt19937& script)
{
    const engine::Engine::ActiveScope scope(*acting.Engine);
    Manager& m = *acting.Battle.Battle;
    TerrainManager& board = *acting.Battle.Board;
    if (_bluePowers && m.CurrentPlayerTurnIndex() == 0) {
        if (auto failed = UseBluePowers(acting, script); !failed.empty() || m.IsEndGame) {
            return failed;
        }
    }
    const int turn = m.TurnCount();
    TileUnit* card = AffordableCard(m);
    std::vector<TerrainTile*> free;
    for (TerrainTile* tile : board.PlayableTile()) {
        if (tile->IsFreePlain()) {
            free.push_back(tile);
        }
    }
    const bool deploy = card != nullptr && !free.empty();
    if (deploy) {
        // Half the time next to the most enemies, so that units fight and headquarters fall.
        TerrainTile* tile = script() % 2 == 0 ? FightingTile(m, board) : free[script() % free.size()];
        m.CommandUnit(*card, *tile);
        // Online the master answers a request a few frames later; locally it is already done.
        if (!StepUntil([&m, card] { return m.CurrentCommandUnit.Get() == card; }, STEP_LIMIT)) {
            return "a free playable tile did not take the card";
        }
        for (unsigned turns = script() % 6; turns > 0; --turns) {
            // Online the master refuses a request while its last answer is on the way.
            const int facing = card->RotateTime();
            m.RotateRight();
            if (!StepUntil([card, facing] { return card->RotateTime() != facing; }, STEP_LIMIT)) {
                return "a commanded card did not turn";
            }
        }
        m.Deploy();
        if (!StepUntil([&m] { return !m.CurrentCommandUnit; }, STEP_LIMIT)) {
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
    return WaitForTurnEnd(m, turn, STEP_LIMIT, "the turn did not end");
}

std::string ScriptedBattle::WaitForTurnEnd(const Manager& m, int turn, float maxSeconds, const char* failure)
{
    if (!StepUntil([&m, turn] { return m.IsEndGame || m.Phase == Phase::EndRound || m.TurnCount() > turn; },
                   maxSeconds)) {
        return failure;
    }
    // Online the other client catches up before the hook compares them.
    if (_clients.size() > 1) {
        if (auto stuck = Settle("after a turn's end"); !stuck.empty()) {
            return stuck;
        }
    }
    AfterAction();
    return "";
}

std::string ScriptedBattle::PlayToTheEnd(std::uint32_t seed)
{
    std::mt19937 script(seed);
    for (const Client& client : _clients) {
        const engine::Engine::ActiveScope scope(*client.Engine);
        engine::Time::SetTimeScale(TIME_SCALE);
    }
    const engine::Engine::ActiveScope scope(*_clients.front().Engine);
    const Manager& master = *_clients.front().Battle.Battle;
    for (int turn = 0; turn < MAX_TURNS; ++turn) {
        if (auto stuck = Settle("before a turn"); !stuck.empty()) {
            return stuck;
        }
        if (master.IsEndGame) {
            return "";
        }
        if (master.Phase == Phase::EndRound) {
            continue;
        }
        const bool botTurn = _redPlayedByBot && master.CurrentPlayerTurnIndex() == 1;
        const std::string failed =
            botTurn ? WaitForTurnEnd(master, master.TurnCount(), BOT_TURN_LIMIT, "the bot's turn did not end")
                    : PlayTurn(Acting(), script);
        if (!failed.empty()) {
            return failed;
        }
    }
    return "no result after " + std::to_string(MAX_TURNS) + " turns";
}

} // namespace test
