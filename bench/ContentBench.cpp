// Content loading and saving: every shipped table into a started game-data object
// (target under 20 ms), and the save of a full run (target under 5 ms).

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/prefs/file/FilePrefsBackend.hpp"
#include "engine/prefs/null/NullPrefsBackend.hpp"
#include "engine/resources/Resources.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/ContentTables.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/BoardLayout.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

using Vesk::Common::SaveConfig;
using Vesk::Common::VeskSaveManager;
using Vesk::Core::GameData;

void UseBackend(std::function<std::unique_ptr<engine::prefs::PrefsBackend>()> make)
{
    engine::Log::SetConsoleEnabled(false);
    SaveConfig config;
    config.MakeBackend = std::move(make);
    VeskSaveManager::Configure(std::move(config));
}

void BM_StartGameData(benchmark::State& state)
{
    UseBackend([] { return std::make_unique<engine::prefs::NullPrefsBackend>(); });
    for (auto _ : state) {
        engine::Engine engine(engine::EngineConfig{KALDRUN_ASSETS_DIR});
        engine.ActiveScene().CreateObject("VeskSaveManager").AddComponent<VeskSaveManager>();
        engine.ActiveScene().CreateObject("GameData").AddComponent<GameData>();
        engine.RunFrame(1.0f / 60.0f);
        benchmark::DoNotOptimize(GameData::Instance()->UnitList.size());
    }
}
BENCHMARK(BM_StartGameData)->Unit(benchmark::kMillisecond);

// What every engine of a process pays for the four tables and the codex order.
void BM_LoadContentTables(benchmark::State& state)
{
    engine::Log::SetConsoleEnabled(false);
    engine::Engine engine(engine::EngineConfig{KALDRUN_ASSETS_DIR});
    for (auto _ : state) {
        Vesk::Core::ContentLists lists;
        Vesk::Core::ContentTables::LoadAll(engine.GetResources(), lists);
        benchmark::DoNotOptimize(lists.UnitList.size());
    }
}
BENCHMARK(BM_LoadContentTables)->Unit(benchmark::kMicrosecond);

// The first load in a process, which parses.
void BM_LoadContentTablesFirstTime(benchmark::State& state)
{
    engine::Log::SetConsoleEnabled(false);
    engine::Engine engine(engine::EngineConfig{KALDRUN_ASSETS_DIR});
    for (auto _ : state) {
        Vesk::Core::ContentTables::ClearCache();
        Vesk::Core::ContentLists lists;
        Vesk::Core::ContentTables::LoadAll(engine.GetResources(), lists);
        benchmark::DoNotOptimize(lists.UnitList.size());
    }
}
BENCHMARK(BM_LoadContentTablesFirstTime)->Unit(benchmark::kMicrosecond);

void BM_LoadBoardLayout(benchmark::State& state)
{
    engine::Log::SetConsoleEnabled(false);
    engine::Engine engine(engine::EngineConfig{KALDRUN_ASSETS_DIR});
    for (auto _ : state) {
        benchmark::DoNotOptimize(Vesk::Gameplay::BoardLayout::Load("Data/Board"));
    }
}
BENCHMARK(BM_LoadBoardLayout)->Unit(benchmark::kMicrosecond);

void BM_SaveFullRun(benchmark::State& state)
{
    const auto path = std::filesystem::temp_directory_path() / "kaldrun-bench-save" / "kd_save.txt";
    UseBackend([path] { return std::make_unique<engine::prefs::FilePrefsBackend>(path); });
    engine::Engine engine(engine::EngineConfig{KALDRUN_ASSETS_DIR});
    auto& save = engine.ActiveScene().CreateObject("VeskSaveManager").AddComponent<VeskSaveManager>();
    auto& data = engine.ActiveScene().CreateObject("GameData").AddComponent<GameData>();
    engine.RunFrame(1.0f / 60.0f);
    // A run late in the game: a full deck, many sins and settings, records and node flags.
    data.HaveSession = true;
    for (int i = 0; i < 40; ++i) {
        data.CurrentSession.CurrentDeckData.Units.push_back(i % 4);
        save.SetInt("NODE_PLAYED_" + std::to_string(i), 1);
    }
    for (int i = 1; i <= 20; ++i) {
        Vesk::Gameplay::Sin sin;
        sin.Ability = static_cast<Vesk::Gameplay::SinAbility>(i);
        sin.Level = 1 + i % 2;
        data.CurrentSession.CurrentSins.push_back(sin);
    }
    save.SetDataList("AchievementRecordDatas", std::vector<std::int32_t>(27, 1));
    save.SetString("WORLDMAP_LAYOUT_WorldMap", std::string(2000, 'n'));
    for (auto _ : state) {
        data.CurrentSession.Save("Benchmark");
    }
    std::filesystem::remove_all(path.parent_path());
}
BENCHMARK(BM_SaveFullRun)->Unit(benchmark::kMillisecond);

} // namespace
