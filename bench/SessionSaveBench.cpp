// The run's save then its load, as a node move followed by a Continue does it: a full run of
// 30 units, 5 items, 7 sins and 40 events still in the pool, on the save file (target under 5 ms).

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/prefs/file/FilePrefsBackend.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/GameData.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

using Vesk::Core::GameData;

constexpr int UNITS = 30;
constexpr int ITEMS = 5;
constexpr int SINS = 7;
constexpr int EVENTS = 40;

// Fills the run; the pool of events is made large enough to keep 40 after the first event is set aside.
void FillRun(GameData& data)
{
    auto& run = data.CurrentSession;
    data.HaveSession = true;
    for (int i = 0; i < UNITS; ++i) {
        run.CurrentDeckData.Units.push_back(i % static_cast<int>(data.UnitList.size()));
    }
    for (int i = 0; i < ITEMS; ++i) {
        if (i % 2 == 0 && !data.AvailableConsumable.empty()) {
            run.Items.push_back(
                data.AvailableConsumable[static_cast<std::size_t>(i) % data.AvailableConsumable.size()]);
        } else if (!data.AvailableEquipment.empty()) {
            run.Items.push_back(
                data.AvailableEquipment[static_cast<std::size_t>(i) % data.AvailableEquipment.size()]
                    ->Clone());
        }
    }
    for (int i = 0; i < SINS; ++i) {
        Vesk::Gameplay::Sin sin;
        sin.ID = i;
        sin.SinName = "Sin_Name_" + std::to_string(i);
        sin.Ability = static_cast<Vesk::Gameplay::SinAbility>(1 + i * 9);
        sin.Level = 1 + i % 2;
        data.AvailableSin.push_back(sin);
        run.CurrentSins.push_back(sin);
    }
    while (data.AvailableGameEvent.size() < static_cast<std::size_t>(EVENTS + 1)) {
        Vesk::Core::GameEventDataConfig event;
        event.Name = "Event_Name_" + std::to_string(data.AvailableGameEvent.size());
        data.AvailableGameEvent.push_back(event);
    }
    data.AvailableGameEvent.resize(EVENTS + 1);
    data.RefreshEvent();
}

void BM_SaveThenLoadFullRun(benchmark::State& state)
{
    engine::Log::SetConsoleEnabled(false);
    const auto path = std::filesystem::temp_directory_path() / "kaldrun-bench-session" / "kd_save.txt";
    Vesk::Common::SaveConfig config;
    config.MakeBackend = [path] { return std::make_unique<engine::prefs::FilePrefsBackend>(path); };
    Vesk::Common::VeskSaveManager::Configure(std::move(config));
    engine::Engine engine(engine::EngineConfig{KALDRUN_ASSETS_DIR});
    engine.ActiveScene().CreateObject("VeskSaveManager").AddComponent<Vesk::Common::VeskSaveManager>();
    auto& data = engine.ActiveScene().CreateObject("GameData").AddComponent<GameData>();
    engine.RunFrame(1.0f / 60.0f);
    FillRun(data);
    for (auto _ : state) {
        data.CurrentSession.Save("Benchmark");
        benchmark::DoNotOptimize(data.CurrentSession.Load());
    }
    if (data.CurrentSession.CurrentDeckData.Units.size() != static_cast<std::size_t>(UNITS) ||
        data.CurrentGameEvents.size() != static_cast<std::size_t>(EVENTS)) {
        state.SkipWithError("the loaded run differs from the saved one");
    }
    std::filesystem::remove_all(path.parent_path());
}
BENCHMARK(BM_SaveThenLoadFullRun)->Unit(benchmark::kMillisecond);

} // namespace
