// One frame of the battle's input dispatch on the shipped board (mark: under 50 us
// of CPU): with a unit commanded and every other tile occupied, a click on each
// tile (its hit list resolved beforehand) mapped and run against a target that does
// nothing. Reading a frame's input, the engine's ray cast included, is timed apart.

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/null/NullInputBackend.hpp"
#include "engine/physics/HexagonCollider2D.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/render/null/NullRenderer.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/Input/BattleClickQueries.hpp"
#include "game/Gameplay/Input/BattleInputDispatch.hpp"
#include "game/Gameplay/Input/BattleInputReader.hpp"
#include "game/Gameplay/Input/BattleInputRunner.hpp"
#include "game/Gameplay/Input/InputManagerBattleGate.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/Scenes/BattleScene.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace Vesk::Gameplay;

constexpr float STEP = 1.0f / 60.0f;

class IdleTarget final : public BattleInputTarget
{
public:
    void AdoptSelectedUnitAsCommand() override {}
    void TryCloseOpenBattlePanel() override {}
    void ToggleInGameOptionPanel() override {}
    void ToggleMainCharacterAbilityPanel() override {}
    void OpenMainCharacterAbilityInfoWindow() override {}
    void ToggleBattleInventory() override {}
    void ToggleThreatLevelInfo() override {}
    void OpenSquadPanel(BattleSquadPile) override {}
    void OpenSinPanel(BattleSinPanel) override {}
    void ResetCameraForTurnStart() override {}
    void ToggleGameSpeed() override {}
    void AddPlayTime(float) override {}
    void TickCombatStateWatchdog() override {}
    void ExecuteSpecialDraw(bool) override {}
    void ExecuteCombat() override {}
    void MarkCommanding() override {}
    void RotateRight() override {}
    void RotateLeft() override {}
    void ClearCommandSelection() override {}
    void Deploy() override {}
    void CancelRedeployUnit() override {}
    void RetreatUnit() override {}
    void StartSimulateMoveToTile(engine::GameObject&) override {}
    void ShowNotification(const std::string&) override {}
    void UnitPointerOver(TileUnit&) override {}
    void UnitPointerDown(TileUnit&) override {}
    void UnitPointerDrag(TileUnit&) override {}
    void UnitPointerUp(TileUnit&) override {}
    void UnitPointerExit(TileUnit&) override {}
    void ShowUnitInfo(TileUnit&) override {}
    void CloseUnitInfo() override {}
};

// Occupied tiles are attackable, free ones movable.
class BoardQueries final : public BattleClickQueries
{
public:
    bool IsClickOnAttackableTile(engine::GameObject& target) const override
    {
        const TerrainTile* tile = target.GetComponent<TerrainTile>();
        return tile != nullptr && tile->Unit() != nullptr;
    }
    bool IsClickOnMovableTile(engine::GameObject& target) const override
    {
        return target.GetComponent<TerrainTile>() != nullptr;
    }
};

// The shipped board with tile colliders as the battle scene will author them, every
// free tile occupied, the first unit commanded, and each tile's hit list.
class ShippedBoard
{
public:
    ShippedBoard() : _engine(engine::EngineConfig{KALDRUN_ASSETS_DIR})
    {
        engine::Log::SetConsoleEnabled(false);
        _engine.AddService(std::make_unique<engine::render::RenderService>(
            std::make_unique<engine::render::NullRenderer>(engine::Vector2{1280, 720})));
        auto backend = std::make_unique<engine::input::NullInputBackend>();
        backend->AddMouse();
        backend->AddKeyboard();
        _input = &_engine.AddService(std::make_unique<engine::input::InputSystem>(
            std::move(backend), engine::input::InputActionSet::Load(_engine.GetResources())));
        auto& scene = _engine.ActiveScene();
        auto& data = scene.CreateObject("GameData").AddComponent<Vesk::Core::GameData>();
        _engine.RunFrame(STEP);
        Vesk::BuildBattleScene(scene, Vesk::BattleSceneConfig{});
        auto* manager = _engine.FindObjectOfType<ViraDuravoGameManager>(true);
        auto* board = _engine.FindObjectOfType<TerrainManager>(true);
        _engine.RunFrame(STEP);

        const auto& tiles = board->Terrains();
        const TerrainTile& first = *tiles.front();
        const TerrainTile* neighbour = nullptr;
        for (int direction = 0; direction < 6 && neighbour == nullptr; ++direction) {
            neighbour = first.Neighbour(direction);
        }
        const float spacing =
            neighbour != nullptr
                ? (neighbour->GetGameObject().Position() - first.GetGameObject().Position()).Length()
                : 1.0f;
        for (const auto& ref : tiles) {
            auto& collider = ref->GetGameObject().AddComponent<engine::physics::HexagonCollider2D>();
            collider.Radius = spacing / std::sqrt(3.0f);
            collider.PointyTop = true;
            if (ref->Unit() != nullptr || ref->IsLocation()) {
                continue;
            }
            const auto faction = Units % 2 == 0 ? UnitType::Blue : UnitType::Red;
            auto& unit = scene.CreateObject("BenchUnit").AddComponent<TileUnit>();
            unit.Setup(*manager, *board);
            unit.CreateUnit(*data.UnitList.at(static_cast<std::size_t>(8 + Units % 4)), faction, false);
            unit.SetCurrentTerrain(ref.Get());
            ref->SetUnit(&unit);
            ref->CurrentFaction = faction;
            unit.SetCurrentState(UnitState::Deploy);
            if (Commanded == nullptr) {
                Commanded = &unit;
            }
            ++Units;
        }
        _engine.RunFrame(STEP);
        auto& render = *engine::render::RenderService::Find();
        for (const auto& ref : tiles) {
            const engine::Vector2 screen = render.MainCamera().WorldToScreen(ref->GetGameObject().Position());
            BattleInputReader::CastInto(TileHits.emplace_back(), screen, Commanded, &Queries);
        }
    }

    engine::input::InputSystem& Input() { return *_input; }

    BoardQueries Queries;
    TileUnit* Commanded = nullptr;
    int Units = 0;
    std::vector<std::vector<BattlePointerHit>> TileHits;

private:
    engine::Engine _engine;
    engine::input::InputSystem* _input = nullptr;
};

// Mapping and running a click on every tile in one frame, a unit commanded.
void BM_BattleInputDispatchFrame(benchmark::State& state)
{
    ShippedBoard board;
    InputManagerBattleGate gate;
    IdleTarget target;
    BattleInputDispatch dispatch;
    BattleInputSnapshot snapshot;
    BattleInputReader(&board.Input()).Read(snapshot, board.Commanded, &board.Queries);
    snapshot.MouseLeftPressedThisFrame = true;
    snapshot.ClickPressedThisFrame = true;
    BattleInputState battle;
    battle.CommandUnitCommanding = true;
    battle.CommandUnitDeployCost = 2;
    battle.CurrentPlayerCommandPoints = 5;
    std::size_t intents = 0;
    for (auto _ : state) {
        for (const auto& hits : board.TileHits) {
            snapshot.ClickHits = hits;
            snapshot.PointerHits = hits;
            const auto& frame = dispatch.Dispatch(snapshot, battle, gate);
            intents += frame.size();
            BattleInputRunner::Run(frame, target);
        }
    }
    benchmark::DoNotOptimize(intents);
    state.counters["tiles"] = static_cast<double>(board.TileHits.size());
    state.counters["units"] = board.Units;
}
BENCHMARK(BM_BattleInputDispatchFrame)->Unit(benchmark::kMicrosecond);

// Reading one frame's input: commands, actions, devices, the interface test and the
// engine's ray cast through the pointer.
void BM_BattleInputRead(benchmark::State& state)
{
    ShippedBoard board;
    BattleInputReader reader(&board.Input());
    BattleInputSnapshot snapshot;
    for (auto _ : state) {
        reader.Read(snapshot, board.Commanded, &board.Queries);
        benchmark::DoNotOptimize(snapshot.ClickHits.data());
    }
}
BENCHMARK(BM_BattleInputRead)->Unit(benchmark::kMicrosecond);

} // namespace
