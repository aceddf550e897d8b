// A story run walked through the real scenes, headless: a new run of character 0 on world
// 0's map, node clicks along the shortest way past the port, the water node behind it (its
// crossing confirmed in the port popup), nodes whose screens are missing, a battle and the
// boss played to their end in the battle scene
// (Blue by a hard bot, Red by the battle's own), back to the map through the result panel,
// and the NextWorld node onto world 1's map. The save file it leaves is continued by a
// second process (kaldrun_continue_check).

#include "RunStart.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/events/Subscription.hpp"
#include "engine/sequence/SequenceScheduler.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/Bot/BotManager.hpp"
#include "game/Gameplay/Map/LevelManager.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/HandDeck/DemoScript.hpp"
#include "game/Scenes/BattleScene.hpp"
#include "game/Scenes/GameScenes.hpp"
#include "game/UI/Battle/NotificationManager.hpp"
#include "game/UI/Run/GameEventPanel.hpp"
#include "game/UI/Run/PortManager.hpp"
#include "game/UI/Run/ShopPanel.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using Vesk::Gameplay::NodeBase;
using Vesk::Gameplay::ViraDuravoGameManager;
using Vesk::Gameplay::WorldMapNodeType;

constexpr float FRAME = 1.0f / 60.0f;
constexpr std::uint32_t SEED = 4;
// A lost battle is retried, as the player would; losing this often means Blue's bot is broken.
constexpr int MAX_TRIES = 8;
// Waits run on scaled time; the walk needs the rules, not the pauses.
constexpr float TIME_SCALE = 12.0f;
constexpr int MAX_BATTLE_FRAMES = 60 * 60 * 10;

class WorldWalkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Log::SetConsoleShowsInfo(false);
        _logs = std::make_unique<engine::LogCapture>();
        Vesk::Common::SaveConfig config = Vesk::Common::SaveConfig::FromEnvironment();
        _saveFile = config.ResolveFilePath();
        std::filesystem::create_directories(_saveFile.parent_path());
        // A fresh file, so an earlier walk's keys cannot leak into this one.
        std::filesystem::remove(_saveFile);
        Vesk::Common::VeskSaveManager::Configure(config);
        _engine = std::make_unique<engine::Engine>();
        _scope = std::make_unique<engine::Engine::ActiveScope>(*_engine);
        engine::Random::InitState(SEED);
        Vesk::RegisterGameScenes(*_engine);
        _loadToken = _engine->SceneLoaded.Subscribe([this](engine::Scene&) { ++_sceneLoads; });
        _engine->LoadScene(Vesk::START_SCENE_INDEX);
        _engine->ProcessPendingSceneLoad();
        _engine->RunFrame(FRAME);
    }

    void TearDown() override
    {
        _loadToken.Reset();
        _scope.reset();
        _engine.reset();
        _logs.reset();
        Vesk::Common::VeskSaveManager::ResetConfiguration();
        engine::Log::SetConsoleShowsInfo(true);
    }

    engine::Engine& Engine() { return *_engine; }
    Vesk::Core::GameData& Data() { return *Vesk::Core::GameData::Instance(); }
    Vesk::Gameplay::Session& Run() { return Data().CurrentSession; }
    std::string SceneName() { return Engine().ActiveScene().GetName(); }

    // Steps frames until the condition holds; false after the frame budget.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames)
    {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (condition()) {
                return true;
            }
            Engine().RunFrame(FRAME);
        }
        return condition();
    }

    bool ArriveOn(const std::string& scene)
    {
        return StepUntil(
            [&] {
                auto* level = Engine().FindObjectOfType<Vesk::Core::LevelManager>();
                return SceneName() == scene && level != nullptr && !level->ResolvedNodes().empty();
            },
            600);
    }

    Vesk::Core::LevelManager& Level() { return *Engine().FindObjectOfType<Vesk::Core::LevelManager>(); }

    NodeBase& Node(int id)
    {
        const auto& nodes = Level().ResolvedNodes();
        EXPECT_LT(id, static_cast<int>(nodes.size()));
        return *nodes.at(static_cast<std::size_t>(id));
    }

    // Clicks the node's button, as the pointer would; it must be open from the current node.
    void Press(int id)
    {
        auto& button = *Level().Nodes().at(static_cast<std::size_t>(id));
        ASSERT_TRUE(button.IsInteractable())
            << "node " << id << " is not reachable from " << Run().CurrentNodeID;
        button.Press();
    }

    void Click(int id)
    {
        ASSERT_NO_FATAL_FAILURE(Press(id));
        EXPECT_EQ(Run().CurrentNodeID, id);
    }

    // A water node: the click asks for the crossing, and the popup's confirm pays it and moves on.
    void Cross(int id)
    {
        const int gold = Run().Gold.Value();
        ASSERT_NO_FATAL_FAILURE(Press(id));
        EXPECT_NE(Run().CurrentNodeID, id) << "moved before the crossing was confirmed";
        auto* port = Engine().FindObjectOfType<Vesk::UI::PortManager>(true);
        ASSERT_NE(port, nullptr);
        ASSERT_TRUE(StepUntil([&] { return port->_window && port->_window->IsOpen(); }, 60));
        ASSERT_NO_FATAL_FAILURE(PressButton("PortPopup", "Confirm"));
        EXPECT_EQ(Run().CurrentNodeID, id);
        EXPECT_EQ(Run().Gold.Value(), gold - Vesk::UI::PortManager::PortTravelCost);
    }

    bool SavedPlayed(int id)
    {
        return Vesk::Common::VeskSaveManager::Instance()->GetInt(
                   std::string("NODE_PLAYED_") + std::to_string(id), 0) == 1;
    }

    // An event node: its screen opens, the first choice is taken and resolved, and the node is played.
    void VisitEvent(int id)
    {
        SCOPED_TRACE(std::string("event of node ") + std::to_string(id));
        ASSERT_NO_FATAL_FAILURE(Click(id));
        auto* panel = Engine().FindObjectOfType<Vesk::UI::GameEventPanel>(true);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(StepUntil([&] { return panel->_window->IsOpen() && !panel->ShownEventId().empty(); }, 180));
        engine::ui::Button* choice = panel->ResolveFirstVisibleChoiceButton();
        ASSERT_NE(choice, nullptr);
        choice->Press();
        panel->ResolveButton->Press();
        ASSERT_TRUE(StepUntil([&] { return SavedPlayed(id) && !Level().Moving(); }, 180));
    }

    // A node without its screen: the warning naming its type, the notice, and it counts as played.
    void VisitMissingScreen(int id, bool water = false)
    {
        SCOPED_TRACE(std::string("missing screen of node ") + std::to_string(id));
        const auto type = std::string(Vesk::Gameplay::WorldMapNodeTypeName(Node(id).NodeType()));
        if (water) {
            ASSERT_NO_FATAL_FAILURE(Cross(id));
        } else {
            ASSERT_NO_FATAL_FAILURE(Click(id));
        }
        ASSERT_TRUE(StepUntil([&] { return SavedPlayed(id) && !Level().Moving(); }, 180)) << type;
        EXPECT_TRUE(_logs->ContainsFragment(engine::LogLevel::Warning,
                                            std::string("The ") + type + " screen is not built yet; node '" +
                                                Node(id).GetGameObject().GetName() + "' counts as played"));
        auto* notices = Engine().FindObjectOfType<Vesk::UI::NotificationManager>(true);
        ASSERT_NE(notices, nullptr);
        ASSERT_TRUE(notices->_text);
        EXPECT_EQ(notices->_text->GetText(),
                  Vesk::UI::VeskLocalizeManager::Localize(NodeBase::SCREEN_MISSING_KEY));
    }

    // The window of a node that opens a screen with a close button; empty for the other kinds.
    static std::string NodeScreen(WorldMapNodeType type)
    {
        switch (type) {
        case WorldMapNodeType::Church: return "ChurchPanel";
        case WorldMapNodeType::Tavern: return "TavernPanel";
        case WorldMapNodeType::Blacksmith: return "BlackSmithPanel";
        case WorldMapNodeType::BlackMarket: return "BlackMarketPanel";
        case WorldMapNodeType::Treasure: return "TreasurePanel";
        default: return "";
        }
    }

    // A node with a screen opens it; its close button shuts it and the node counts as played.
    void VisitScreen(int id, const std::string& screen, bool water)
    {
        SCOPED_TRACE(std::string("screen of node ") + std::to_string(id));
        if (water) {
            ASSERT_NO_FATAL_FAILURE(Cross(id));
        } else {
            ASSERT_NO_FATAL_FAILURE(Click(id));
        }
        const auto open = [&] {
            const engine::GameObject* close = FindButton(screen, "Close");
            return close != nullptr && close->ActiveInHierarchy();
        };
        const auto shown = [&] { return open() && !Level().Moving(); };
        ASSERT_TRUE(StepUntil(shown, 180)) << screen;
        // Past the window's opening.
        StepUntil([] { return false; }, 60);
        ASSERT_NO_FATAL_FAILURE(PressButton(screen, "Close"));
        ASSERT_TRUE(StepUntil([&] { return SavedPlayed(id) && !open(); }, 180))
            << screen;
    }

    // A node of the walk: its event or its screen when it has one, else its missing screen.
    void Visit(int id, bool water = false)
    {
        const WorldMapNodeType type = Node(id).NodeType();
        if (type == WorldMapNodeType::Event || type == WorldMapNodeType::EventCrisis ||
            type == WorldMapNodeType::Cultist) {
            VisitEvent(id);
            return;
        }
        const std::string screen = NodeScreen(type);
        if (screen.empty()) {
            VisitMissingScreen(id, water);
        } else {
            VisitScreen(id, screen, water);
        }
    }

    // Blue by the script, Red by the battle's bot, until Blue wins; then the victory panel's
    // Continue button back to the map.
    void WinBattle(int id, const std::string& map)
    {
        SCOPED_TRACE(std::string("battle of node ") + std::to_string(id));
        int loads = _sceneLoads;
        ASSERT_NO_FATAL_FAILURE(Click(id));
        for (int attempt = 1;; ++attempt) {
            ASSERT_TRUE(StepUntil(
                [&] { return _sceneLoads > loads && SceneName() == Vesk::STORY_BATTLE_SCENE_NAME; }, 600));
            loads = _sceneLoads;
            auto* battle = Engine().FindObjectOfType<ViraDuravoGameManager>(true);
            ASSERT_NE(battle, nullptr);
            // The battle's set-up picks its own time scale; ours comes after it.
            ASSERT_TRUE(StepUntil([&] { return battle->Phase != Vesk::Gameplay::Phase::Start; }, 600));
            ASSERT_NO_FATAL_FAILURE(PlayBlueByBot(*battle));
            ASSERT_TRUE(StepUntil([&] { return !battle->ShownResultPanel.empty(); }, 600));
            if (battle->ShownResultPanel == "victory") {
                break;
            }
            ASSERT_EQ(battle->ShownResultPanel, "retry");
            ASSERT_LT(attempt, MAX_TRIES) << "Blue lost every try";
            PressButton("RetryPanel", "Retry");
        }
        PressButton("VictoryPanel", "Continue");
        ASSERT_TRUE(ArriveOn(map));
        EXPECT_TRUE(SavedPlayed(id));
        EXPECT_EQ(Run().CurrentNodeID, id);
    }

    // Blue's turns by a hard bot, started and ended as the player would: the bot once the
    // turn is Blue's and the board is still, the combat command once the bot is done. Red
    // is the battle's own bot.
    void PlayBlueByBot(ViraDuravoGameManager& battle)
    {
        auto& bot = battle.GetGameObject().AddComponent<Vesk::Gameplay::BotManager>();
        bot.Wire(battle, Vesk::Gameplay::UnitType::Blue);
        bot.SetDifficultyTier(Vesk::Gameplay::BotDifficultyTier::Hard);
        bot.CardManager.Reset(battle.DeckManager()[0].Get());
        engine::Time::SetTimeScale(TIME_SCALE);
        int turn = -1;
        bool ended = false;
        const auto still = [&battle] {
            return battle.Phase == Vesk::Gameplay::Phase::Playing && !battle.PhaseBannerShown &&
                   !battle.Combating && !battle.IsSummonSequenceActive() && !battle.IsCommanding() &&
                   !battle.CurrentCommandUnit;
        };
        const bool over = StepUntil(
            [&] {
                if (battle.IsEndGame) {
                    return true;
                }
                if (battle.CurrentPlayerTurnIndex() != 0 || !still()) {
                    return false;
                }
                if (battle.TurnCount() != turn) {
                    turn = battle.TurnCount();
                    ended = false;
                    bot.StartBotTurn();
                } else if (!ended && Engine().Sequences().RunningCount(bot) == 0) {
                    ended = true;
                    battle.Combat();
                }
                return false;
            },
            MAX_BATTLE_FRAMES);
        engine::Time::SetTimeScale(1.0f);
        ASSERT_TRUE(over) << "no result after " << MAX_BATTLE_FRAMES << " frames, turn "
                          << battle.TurnCount();
    }

    // The shown button of that name inside the named panel.
    // The button of that name under the object of the panel's name, shown or not.
    engine::GameObject* FindButton(const std::string& panel, const std::string& name)
    {
        engine::GameObject* found = nullptr;
        for (engine::ui::Button* button : Engine().FindObjectsOfType<engine::ui::Button>(true)) {
            const engine::GameObject& object = button->GetGameObject();
            for (const engine::GameObject* up = &object; up != nullptr; up = up->GetParent()) {
                if (up->GetName() == panel && object.GetName() == name) {
                    found = &button->GetGameObject();
                }
            }
        }
        return found;
    }

    void PressButton(const std::string& panel, const std::string& name)
    {
        engine::GameObject* found = FindButton(panel, name);
        ASSERT_NE(found, nullptr) << panel << "/" << name;
        ASSERT_TRUE(found->ActiveInHierarchy()) << panel << " is not shown";
        found->GetComponent<engine::ui::Button>()->Press();
    }

    std::filesystem::path _saveFile;
    int _sceneLoads = 0;
    engine::Subscription _loadToken;
    std::unique_ptr<engine::LogCapture> _logs;

private:
    std::unique_ptr<engine::Engine> _engine;
    std::unique_ptr<engine::Engine::ActiveScope> _scope;
};

TEST_F(WorldWalkTest, WorldZeroIsWalkedIntoWorldOneAndSaved)
{
    ASSERT_TRUE(Vesk::RunStart::NewRun(Engine(), 0));
    ASSERT_TRUE(ArriveOn("WorldMap"));
    EXPECT_EQ(Run().CurrentNodeID, 0);

    // The shortest way past the port: 0, 2, 5, 10 (port), 13 (water), 15, 17, 18 (boss), 19.
    ASSERT_NO_FATAL_FAILURE(Visit(2));
    ASSERT_NO_FATAL_FAILURE(Visit(5));

    ASSERT_EQ(Node(10).NodeType(), WorldMapNodeType::Port);
    ASSERT_NO_FATAL_FAILURE(Click(10));
    EXPECT_TRUE(SavedPlayed(10));
    ASSERT_TRUE(StepUntil([&] { return !Level().Moving(); }, 180));

    ASSERT_TRUE(Node(13).IsWaterNode);
    ASSERT_NO_FATAL_FAILURE(Visit(13, true));

    if (const auto type = Node(15).NodeType(); type == WorldMapNodeType::Battle) {
        ASSERT_NO_FATAL_FAILURE(WinBattle(15, "WorldMap"));
    } else {
        ASSERT_NO_FATAL_FAILURE(Visit(15));
    }
    ASSERT_NO_FATAL_FAILURE(Visit(17));

    ASSERT_EQ(Node(18).NodeType(), WorldMapNodeType::BossBattle);
    ASSERT_NO_FATAL_FAILURE(WinBattle(18, "WorldMap"));

    ASSERT_EQ(Node(19).NodeType(), WorldMapNodeType::NextWorld);
    ASSERT_NO_FATAL_FAILURE(Click(19));
    ASSERT_TRUE(ArriveOn("WorldMap1"));
    EXPECT_EQ(Run().WorldIndex, 1);
    EXPECT_EQ(Run().CurrentNodeID, 0);
    EXPECT_EQ(Level().PlayerNodeLocationID, 0);
    // Saved on the way: the run read back from the save is world 1 on node 0.
    Run().WorldIndex = 0;
    Run().CurrentNodeID = 5;
    ASSERT_TRUE(Run().Load());
    EXPECT_EQ(Run().WorldIndex, 1);
    EXPECT_EQ(Run().CurrentNodeID, 0);
    EXPECT_TRUE(std::filesystem::exists(_saveFile));
    EXPECT_EQ(_logs->Count(engine::LogLevel::Error), 0) << _logs->Messages(engine::LogLevel::Error).front();
}

} // namespace
