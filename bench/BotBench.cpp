// The bot's benchmarks.
//
// Planning: one planning pass at Hard on the worked board (5 hand units, 15 playable
// tiles, 5 re-commandable units with 15 reachable tiles each; target at most 1 ms) and
// the same pass with far sight making every free tile reachable (at most 4 ms). Each
// pass goes through the bot's own planning entry; the action it starts is called off.
//
// Whole battles: Hard against Easy on the fast clock, each battle its own seed and
// engine, set-up included (target 500 battles a second per core).

#include "BotBattleRunner.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "game/Game/Equipment.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/Bot/BotManager.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/HandDeck/CardsPile.hpp"
#include "game/HandDeck/DemoScript.hpp"
#include "game/Scenes/BattleScene.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// --- planning passes

using namespace Vesk::Gameplay;

// The worked board on the shipped layout, every location plain: Red's five units and
// headquarters leave 15 playable tiles, and each lifted unit could go to 15; five Blue
// units stand where four of them can be struck.
constexpr int RED_TILES[] = {3, 10, 24, 25, 29};
constexpr int BLUE_TILES[] = {7, 14, 28, 32, 33};
constexpr int HAND_UNITS = 5;

class WorkedBoard
{
public:
    explicit WorkedBoard(bool farSight) : _scope(_engine)
    {
        engine::Log::SetConsoleEnabled(false);
        engine::Random::InitState(1);
        auto& scene = _engine.ActiveScene();
        _data = &scene.CreateObject("GameData").AddComponent<Vesk::Core::GameData>();
        _engine.RunFrame(FRAME);
        _data->StoryMode = false; // versus against the bot plays Hard
        Vesk::BuildBattleScene(scene, Vesk::BattleSceneConfig{});
        _manager = _engine.FindObjectOfType<ViraDuravoGameManager>(true);
        _board = _engine.FindObjectOfType<TerrainManager>(true);
        _manager->TestVersusMode = true; // keeps the turn flow from starting
        _engine.RunFrame(FRAME);
        _manager->TestVersusMode = false;
        for (const auto& tile : _board->Terrains()) {
            tile->ClearTerrainLocation();
        }
        _manager->Phase = Phase::Playing;
        _manager->SetCurrentPlayerTurnIndex(1);
        _manager->PlayWithAI = true;
        _manager->CurrentPlayerCommandPointAt(1)->SetValue(10);
        _bot = &scene.CreateObject("RedBot").AddComponent<BotManager>();
        _bot->Wire(*_manager);
        _bot->CardManager.Reset(_manager->DeckManager()[1].Get());

        const std::vector<const Vesk::Core::UnitData*> fighters = Fighters();
        std::size_t next = 0;
        auto pick = [&]() -> const Vesk::Core::UnitData& { return *fighters[next++ % fighters.size()]; };
        for (int tile : RED_TILES) {
            Stand(pick(), UnitType::Red, tile);
        }
        for (int tile : BLUE_TILES) {
            Stand(pick(), UnitType::Blue, tile);
        }
        for (int i = 0; i < HAND_UNITS; ++i) {
            TileUnit& card = NewUnit(pick(), UnitType::Red);
            _manager->DeckManager()[1]->hand->Add(&card.GetGameObject(), false);
        }
        if (farSight) {
            auto sight = std::make_shared<Vesk::Core::Equipment>();
            sight->Ability = Vesk::Core::EquipmentAbility::ExtentPlayableTile;
            sight->Upgraded = true;
            _board->GetTile(RED_TILES[0])->Unit()->Equip(sight);
        }
    }

    // One planning pass up to the start of the action it picks, which is then called off.
    void Plan()
    {
        _bot->Planing();
        _bot->StopAllSequences();
        _manager->NormalizeBotTurnInteractionState(UnitType::Red);
    }

    int PlayableTiles() const { return static_cast<int>(_board->PlayableTile().size()); }
    double ReachableTiles()
    {
        double sum = 0.0;
        for (int tile : RED_TILES) {
            sum += static_cast<double>(_bot->GetPlayableAfterUnitRecommand(_board->GetTile(tile)->Unit()).size());
        }
        return sum / static_cast<double>(std::size(RED_TILES));
    }
    int HandOptions() const { return static_cast<int>(_bot->PlayableUnits().size()); }
    int Recommandable() const { return static_cast<int>(_bot->RetreatAbleUnits().size()); }

private:
    static constexpr float FRAME = 1.0f / 60.0f;

    // Base forms of the shipped units with a side that strikes; a taunt or far sight
    // would reshape the board's tiles.
    std::vector<const Vesk::Core::UnitData*> Fighters() const
    {
        std::vector<const Vesk::Core::UnitData*> list;
        for (const auto& def : _data->UnitList) {
            if (def == nullptr || def->EvoToID == 0) {
                continue;
            }
            const EffectResult result = def->Effect.value_or(EffectData{}).Result;
            const bool strikes = std::any_of(def->Side.begin(), def->Side.end(), [](SideType side) {
                return side == SideType::Attack || side == SideType::Range || side == SideType::PierceAttack ||
                       side == SideType::PierceRange;
            });
            if (strikes && result != EffectResult::Taunt && result != EffectResult::FarSight) {
                list.push_back(def.get());
            }
        }
        return list;
    }

    TileUnit& NewUnit(const Vesk::Core::UnitData& def, UnitType faction)
    {
        auto& unit = _engine.ActiveScene().CreateObject("BenchUnit").AddComponent<TileUnit>();
        unit.Setup(*_manager, *_board);
        unit.CreateUnit(def, faction, false);
        unit.ResetUnitStat();
        return unit;
    }

    void Stand(const Vesk::Core::UnitData& def, UnitType faction, int tileId)
    {
        TileUnit& unit = NewUnit(def, faction);
        TerrainTile* tile = _board->GetTile(tileId);
        unit.SetCurrentTerrain(tile);
        tile->SetUnit(&unit);
        tile->CurrentFaction = faction;
        unit.SetCurrentState(UnitState::Deploy);
    }

    engine::Engine _engine;
    engine::Engine::ActiveScope _scope;
    Vesk::Core::GameData* _data = nullptr;
    ViraDuravoGameManager* _manager = nullptr;
    TerrainManager* _board = nullptr;
    BotManager* _bot = nullptr;
};

void PlanningPass(benchmark::State& state, bool farSight)
{
    WorkedBoard board(farSight);
    for (auto _ : state) {
        board.Plan();
    }
    state.counters["hand_units"] = board.HandOptions();
    state.counters["playable_tiles"] = board.PlayableTiles();
    state.counters["recommandable_units"] = board.Recommandable();
    state.counters["reachable_tiles"] = board.ReachableTiles();
}

void BM_HardPlanningPass(benchmark::State& state)
{
    PlanningPass(state, false);
}
BENCHMARK(BM_HardPlanningPass)->Unit(benchmark::kMicrosecond);

void BM_HardPlanningPassFarSight(benchmark::State& state)
{
    PlanningPass(state, true);
}
BENCHMARK(BM_HardPlanningPassFarSight)->Unit(benchmark::kMicrosecond);

// --- whole battles

constexpr std::uint32_t SEEDS = 64;

void BM_HardAgainstEasyBattle(benchmark::State& state)
{
    engine::Log::SetConsoleEnabled(false);
    std::uint32_t seed = 0;
    double turns = 0.0;
    for (auto _ : state) {
        seed = seed % SEEDS + 1;
        const Vesk::BotBattleOutcome outcome =
            Vesk::BotBattleRunner::Play({Vesk::BotPlayer::Hard, Vesk::BotPlayer::Easy}, seed, true);
        turns += outcome.Turns;
        if (!outcome.Failure.empty()) {
            state.SkipWithError(("seed " + std::to_string(seed) + ": " + outcome.Failure).c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["battles_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["turns"] = benchmark::Counter(turns, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HardAgainstEasyBattle)->Unit(benchmark::kMillisecond);

} // namespace
