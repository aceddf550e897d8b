// One engine frame of a full battle on the shipped board at 1280x720 with the null
// renderer (mark: under 2 ms of CPU): every tile occupied, both hands full, the info
// panel open on a unit on a location holding equipment, 200 log rows, every ability
// pop-up and the notice shown. The timed region is the whole frame: update, the UI
// walk, the draw list and the null draw. The pop-ups and the notice are shown again,
// with fresh texts, outside the timed region before their timers would hide them.

#include "bench/StandUnit.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/prefs/null/NullPrefsBackend.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/render/null/NullRenderer.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/HandDeck/CardsPile.hpp"
#include "game/HandDeck/DemoScript.hpp"
#include "game/Scenes/BattleScene.hpp"
#include "game/Scenes/GameScenes.hpp"
#include "game/UI/AbilityActivationQueue.hpp"
#include "game/UI/Battle/BattleLogPanel.hpp"
#include "game/UI/Battle/InventoryUI.hpp"
#include "game/UI/Battle/HoverUnitInfo.hpp"
#include "game/UI/Battle/NotiAbilityActivation.hpp"
#include "game/UI/Battle/NotificationManager.hpp"

#include <array>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

using namespace Vesk::Gameplay;

constexpr float STEP = 1.0f / 60.0f;
constexpr int LOG_ROWS = 200;
// The bag the open inventory shows, consumables and equipment in turn.
constexpr std::size_t BAG_ITEMS = 8;
// Shorter than the notice's 2 s, so nothing hides between two showings.
constexpr int RESHOW_FRAMES = 60;
// Long enough for the drawn cards to reach their hands and the log to settle.
constexpr int SETTLE_FRAMES = 90;
// Shipped units with strikes, war cries, TagTeam, Solitary and affected-tile abilities.
constexpr std::array<int, 10> BOARD_UNIT_IDS = {8, 28, 32, 42, 72, 74, 77, 78, 88, 96};

// Keeps the save in memory while it lives, so the bench never touches a player's file.
class InMemorySave
{
public:
    InMemorySave()
    {
        Vesk::Common::SaveConfig save;
        save.MakeBackend = [storage = std::make_shared<engine::prefs::NullPrefsStorage>()] {
            return std::make_unique<engine::prefs::NullPrefsBackend>(storage);
        };
        Vesk::Common::VeskSaveManager::Configure(std::move(save));
    }
    ~InMemorySave() { Vesk::Common::VeskSaveManager::ResetConfiguration(); }
    InMemorySave(const InMemorySave&) = delete;
    InMemorySave& operator=(const InMemorySave&) = delete;
};

class FullBattle
{
public:
    FullBattle() : _engine(engine::EngineConfig{KALDRUN_ASSETS_DIR})
    {
        engine::Log::SetConsoleEnabled(false);
        const engine::LogCapture capture;
        _render = &_engine.AddService(std::make_unique<engine::render::RenderService>(
            std::make_unique<engine::render::NullRenderer>(engine::Vector2{1280.0f, 720.0f})));
        // The start scene wakes the long-lived services the battle reads, as in the game.
        Vesk::RegisterGameScenes(_engine);
        _engine.LoadScene(Vesk::START_SCENE_INDEX);
        Frames(2);
        _engine.LoadScene(Vesk::STORY_BATTLE_SCENE_NAME);
        Frames(2);
        _data = Vesk::Core::GameData::Instance();
        _manager = _engine.FindObjectOfType<ViraDuravoGameManager>(true);
        _board = _engine.FindObjectOfType<TerrainManager>(true);

        Occupy();
        FillHands();
        OpenInfoPanel();
        OpenInventory();
        for (int row = 0; row < LOG_ROWS; ++row) {
            AddLogRow(row);
        }
        ShowPopups();
        Frames(SETTLE_FRAMES);
        ShowPopups();
        Frames(1);
        _setupProblems = capture.Count(engine::LogLevel::Warning) + capture.Count(engine::LogLevel::Error);
    }

    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame) {
            _engine.RunFrame(STEP);
        }
    }

    // Every pop-up of the pool and the notice, each with a text not shown yet.
    void ShowPopups()
    {
        auto* queue = _manager->AbilityActivationQueue();
        const auto popups = static_cast<int>(queue->NotiAbilityActivations.size());
        for (int index = 0; index < popups; ++index) {
            const UnitType faction = index % 2 == 0 ? UnitType::Blue : UnitType::Red;
            queue->AbilityActivated(faction, "Gameplay/Units/8", "Ability_Desc_" + std::to_string(_shown++),
                                    index == popups - 1);
        }
        _manager->NotificationManager->SetupNotification("Notification_" + std::to_string(_shown));
    }

    int ShownPopups() const
    {
        int shown = 0;
        for (const auto& popup : _manager->AbilityActivationQueue()->NotiAbilityActivations) {
            shown += popup->IsShown() ? 1 : 0;
        }
        return shown;
    }

    int OccupiedTiles() const
    {
        int occupied = 0;
        for (const auto& tile : _board->Terrains()) {
            occupied += tile->Unit() != nullptr ? 1 : 0;
        }
        return occupied;
    }

    int HandCards() const
    {
        int cards = 0;
        for (const auto& side : _manager->DeckManager()) {
            cards += side->hand->Count();
        }
        return cards;
    }

    bool NoticeShown() const { return _manager->NotificationManager->_panel->ActiveSelf(); }

    // Warnings and errors while the battle was set up; a sound set-up has none.
    int SetupProblems() const { return _setupProblems; }

    int InventoryEntries() const
    {
        const auto* inventory = _engine.FindObjectOfType<Vesk::UI::InventoryUI>(true);
        return inventory != nullptr && inventory->IsOpen() ? static_cast<int>(inventory->DragItemItems().size()) : 0;
    }

    // The info panel's unit, location and equipment sections that are shown.
    int InfoSections() const
    {
        const auto& info = *_manager->HoverUnitInfo;
        int shown = 0;
        for (const auto* section :
             {&info._unitDisplayPanel, &info._terrainDisplayPanel, &info._equipmentInfo}) {
            shown += (*section)->ActiveSelf() ? 1 : 0;
        }
        return shown;
    }

    int LogRows() const
    {
        const auto* content = _manager->BattleLogPanel->scrollRect->Content.Get();
        return static_cast<int>(content->GetGameObject().Children().size());
    }

    std::size_t DrawCommands() const { return _render->LastFrame().Size(); }

private:
    // A fresh unit on every tile the headquarters do not hold, the sides alternating.
    void Occupy()
    {
        int index = 0;
        for (const auto& ref : _board->Terrains()) {
            if (ref->Unit() != nullptr) {
                continue;
            }
            const auto faction = index % 2 == 0 ? UnitType::Blue : UnitType::Red;
            const int id = BOARD_UNIT_IDS[static_cast<std::size_t>(index) % BOARD_UNIT_IDS.size()];
            TileUnit& unit =
                bench::StandUnit(_engine.ActiveScene(), *_manager, *_board, *_data, id, faction, *ref);
            if (ref->IsLocation() && _onLocation == nullptr) {
                _onLocation = &unit;
            }
            ++index;
        }
        Frames(1);
    }

    void FillHands()
    {
        for (const auto& side : _manager->DeckManager()) {
            for (int card = 0; card < ViraDuravoGameManager::DEFAULT_MAX_HAND; ++card) {
                side->SpawnCard();
            }
        }
    }

    void OpenInfoPanel()
    {
        if (_onLocation == nullptr || _data->AvailableEquipment.empty()) {
            engine::Log::Error("The full battle has no unit on a location or no equipment to show");
            return;
        }
        _onLocation->Equip(_data->AvailableEquipment.front());
        _manager->ShowUnitInfo(_onLocation);
    }

    // A full bag of the shipped consumables and equipment, the window open.
    void OpenInventory()
    {
        auto* inventory = _engine.FindObjectOfType<Vesk::UI::InventoryUI>(true);
        if (inventory == nullptr || _data->AvailableConsumable.empty() || _data->AvailableEquipment.empty()) {
            engine::Log::Error("The full battle has no inventory or no items to put in it");
            return;
        }
        for (std::size_t index = 0; index < BAG_ITEMS / 2; ++index) {
            _items.push_back(_data->AvailableConsumable[index % _data->AvailableConsumable.size()]);
            _items.push_back(_data->AvailableEquipment[index % _data->AvailableEquipment.size()]);
        }
        inventory->SetUp(&_items, *_manager);
        inventory->ForceOpenInventoryPanel(true);
    }

    void AddLogRow(int row)
    {
        auto& log = *_manager->BattleLogPanel;
        const int side = row % 2;
        switch (row % 3) {
        case 0:
            log.StartTurnLog(side, false);
            break;
        case 1:
            log.SlainLog(side, "Unit_Name_" + std::to_string(row));
            break;
        default:
            log.AbilityActivateLog(side, "Unit_Name_" + std::to_string(row),
                                   "Ability_Name_" + std::to_string(row));
            break;
        }
    }

    // Set up before the engine and torn down after it, so the engine's last save stays in memory.
    InMemorySave _save;
    // The run's bag the inventory reads; it outlives the engine's objects.
    Vesk::UI::InventoryUI::ItemList _items;
    engine::Engine _engine;
    engine::render::RenderService* _render = nullptr;
    Vesk::Core::GameData* _data = nullptr;
    ViraDuravoGameManager* _manager = nullptr;
    TerrainManager* _board = nullptr;
    TileUnit* _onLocation = nullptr;
    int _shown = 0;
    int _setupProblems = 0;
};

void BM_FullBattleFrame(benchmark::State& state)
{
    FullBattle battle;
    int frames = 0;
    for (auto _ : state) {
        if (++frames % RESHOW_FRAMES == 0) {
            state.PauseTiming();
            battle.ShowPopups();
            state.ResumeTiming();
        }
        battle.Frames(1);
    }
    state.counters["tiles"] = battle.OccupiedTiles();
    state.counters["hand_cards"] = battle.HandCards();
    state.counters["popups"] = battle.ShownPopups();
    state.counters["notice"] = battle.NoticeShown() ? 1 : 0;
    state.counters["setup_problems"] = battle.SetupProblems();
    state.counters["info_sections"] = battle.InfoSections();
    state.counters["log_rows"] = battle.LogRows();
    state.counters["inventory_entries"] = battle.InventoryEntries();
    state.counters["draws"] = static_cast<double>(battle.DrawCommands());
}
BENCHMARK(BM_FullBattleFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

} // namespace
