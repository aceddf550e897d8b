#include "tests/game/support/GameFixture.hpp"

#include "engine/render/RenderService.hpp"
#include "engine/render/null/NullRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "game/Common/SkipCinemetic.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/Tutorial/CoreGameplayTutorial.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/Scenes/BattleScene.hpp"
#include "game/Scenes/GameScenes.hpp"
#include "game/HandDeck/CardsPile.hpp"
#include "game/Scenes/StartScene.hpp"
#include "game/UI/LocalizedLabel.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

namespace test {
namespace {

class GameScenesTest : public GameFixture
{
protected:
    // The game's scenes on a 1280x720 null renderer, after the start scene's first frames.
    void StartFromTheStartScene()
    {
        StartEngine(true);
        Engine().AddService(std::make_unique<engine::render::RenderService>(
            std::make_unique<engine::render::NullRenderer>(engine::Vector2{1280.0f, 720.0f})));
        Vesk::RegisterGameScenes(Engine());
        ASSERT_TRUE(Engine().LoadScene(Vesk::START_SCENE_INDEX));
        Step(2);
    }

    // Combat after a deployment runs for a while; the next action waits for it.
    void Settle(const Vesk::Gameplay::ViraDuravoGameManager& manager)
    {
        for (int frame = 0; frame < 900 && (manager.Combating || manager.Phase != Vesk::Gameplay::Phase::Playing);
             ++frame) {
            Step(1);
        }
        Step(5);
    }
};

TEST_F(GameScenesTest, StartSceneWakesTheLongLivedServicesAndLoadsTheContent)
{
    StartEngine(true);
    Vesk::RegisterGameScenes(Engine());
    ASSERT_TRUE(Engine().LoadScene(Vesk::START_SCENE_INDEX));
    Step(2);
    EXPECT_EQ(Engine().ActiveScene().GetName(), Vesk::START_SCENE_NAME);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Warning), 0);
    ASSERT_NE(Vesk::Common::VeskSaveManager::Instance(), nullptr);
    ASSERT_NE(Vesk::UI::VeskLocalizeManager::Instance(), nullptr);
    ASSERT_NE(Vesk::Common::VeskInputManager::Instance(), nullptr);
    const auto* data = Vesk::Core::GameData::Instance();
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->UnitList.empty());
    EXPECT_FALSE(data->BattleDeckData.empty());
    // The save manager woke first: the game data's reads come after the store opened.
    const auto& lines = Logs().Lines();
    EXPECT_EQ(lines.front().Message, "Obtained Unit Count = 0");
}

TEST_F(GameScenesTest, BattleScenesLoadTheShippedBoardAndDecksAndDrawThem)
{
    StartEngine(true);
    auto& render = Engine().AddService(std::make_unique<engine::render::RenderService>(
        std::make_unique<engine::render::NullRenderer>(engine::Vector2{1280.0f, 720.0f})));
    Vesk::RegisterGameScenes(Engine());
    ASSERT_TRUE(Engine().LoadScene(Vesk::START_SCENE_INDEX));
    Step(2);
    const auto* data = Vesk::Core::GameData::Instance();
    ASSERT_NE(data, nullptr);
    const auto deckSize = [&](int row) { return static_cast<int>(data->BattleDeckData[row]->Units.size()); };

    for (const bool byName : {true, false}) {
        SCOPED_TRACE(byName ? "versus by name" : "story by build index");
        ASSERT_TRUE(byName ? Engine().LoadScene(Vesk::VERSUS_BATTLE_SCENE_NAME)
                           : Engine().LoadScene(Vesk::STORY_BATTLE_SCENE_INDEX));
        Step(2);
        const auto* board = Engine().FindObjectOfType<Vesk::Gameplay::TerrainManager>();
        const auto* manager = Engine().FindObjectOfType<Vesk::Gameplay::ViraDuravoGameManager>();
        ASSERT_TRUE(board && manager);
        EXPECT_EQ(board->Terrains().size(), 34u);
        EXPECT_EQ(manager->PlayerDeckCount()[0]->Value(), deckSize(47));
        EXPECT_EQ(manager->PlayerDeckCount()[1]->Value(), deckSize(48));
        const auto& frame = render.LastFrame();
        EXPECT_GE(frame.Count(engine::render::DrawKind::Hexagon), 2 * 34);
        ASSERT_NE(frame.FindSprite("Gameplay/Units/9999P"), nullptr);
        EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0);
    }
}

// Started by name, the versus scene sets its battle up as a local versus start does and
// deals both hands; the story scene waits for its run's start instead.
TEST_F(GameScenesTest, TheVersusSceneStartedDirectlyDealsBothHandsAndTheStorySceneWaits)
{
    StartFromTheStartScene();
    struct Case
    {
        const char* Scene;
        bool Deals;
    };
    for (const Case& c : {Case{Vesk::VERSUS_BATTLE_SCENE_NAME, true}, Case{Vesk::STORY_BATTLE_SCENE_NAME, false}}) {
        SCOPED_TRACE(c.Scene);
        ASSERT_TRUE(Engine().LoadScene(c.Scene));
        Step(360);
        const auto* manager = Engine().FindObjectOfType<Vesk::Gameplay::ViraDuravoGameManager>();
        ASSERT_NE(manager, nullptr);
        for (std::size_t side = 0; side < 2; ++side) {
            const int cards = manager->PlayerHand()[side]->Count();
            EXPECT_EQ(cards > 0, c.Deals) << "side " << side << " holds " << cards;
        }
        EXPECT_EQ(manager->Phase == Vesk::Gameplay::Phase::Playing, c.Deals);
        if (c.Deals) {
            EXPECT_FALSE(Vesk::Core::GameData::Instance()->StoryMode);
            const auto* input = Vesk::Common::VeskInputManager::Instance();
            EXPECT_EQ(input->p1Device.Get(), nullptr) << "no device is assigned, so one serves both sides";
            EXPECT_EQ(input->p2Device.Get(), nullptr);
        }
        EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0);
        EXPECT_EQ(Logs().Count(engine::LogLevel::Warning), 0);
    }
}

} // namespace
// The tutorial deals its first unit alone, shows its first page and has Red's two
// opponents standing on the board, without a warning.
TEST_F(GameScenesTest, TheTutorialSceneOpensOnItsFirstStep)
{
    StartFromTheStartScene();
    ASSERT_TRUE(Engine().LoadScene(Vesk::Common::SkipCinemetic::TUTORIAL_SCENE));
    Step(360);
    const auto* manager = Engine().FindObjectOfType<Vesk::Gameplay::ViraDuravoGameManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->IsTutorialScene);
    EXPECT_EQ(manager->TutorialStep(), 0);
    EXPECT_EQ(manager->Phase, Vesk::Gameplay::Phase::Playing);
    const auto& hand = manager->PlayerHand()[0]->Cards();
    ASSERT_EQ(hand.size(), 1U);
    EXPECT_EQ(hand.front()->GetComponent<Vesk::Gameplay::TileUnit>()->Data().ID, 0);
    ASSERT_TRUE(manager->TutorBotUnit && manager->TutorBotUnit2);
    EXPECT_EQ(manager->TutorBotUnit->Data().ID, Vesk::Gameplay::ViraDuravoGameManager::TUTORIAL_RED_UNIT);
    EXPECT_EQ(manager->TutorBotUnit2->Data().ID, Vesk::Gameplay::ViraDuravoGameManager::TUTORIAL_RED_UNIT_2);
    const auto& pages = manager->Tutorial()->TutorialModule;
    ASSERT_EQ(pages.size(), 6U);
    EXPECT_TRUE(pages[0]->ActiveSelf());
    EXPECT_FALSE(pages[1]->ActiveSelf());
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Warning), 0);
}

// The tutorial played as its pages ask, through the battle's own operations: each step
// goes on only with the action it asks for, and a refused one changes nothing.
TEST_F(GameScenesTest, TheTutorialScenePlaysThroughItsSteps)
{
    using Vesk::Gameplay::TileUnit;
    StartFromTheStartScene();
    ASSERT_TRUE(Engine().LoadScene(Vesk::Common::SkipCinemetic::TUTORIAL_SCENE));
    Step(360);
    auto* manager = Engine().FindObjectOfType<Vesk::Gameplay::ViraDuravoGameManager>();
    auto* board = Engine().FindObjectOfType<Vesk::Gameplay::TerrainManager>();
    ASSERT_TRUE(manager != nullptr && board != nullptr);
    const auto handCard = [manager](int id) -> TileUnit* {
        for (engine::GameObject* card : manager->PlayerHand()[0]->Cards()) {
            auto* unit = card->GetComponent<TileUnit>();
            if (unit->Data().ID == id) {
                return unit;
            }
        }
        return nullptr;
    };
    Vesk::Gameplay::TerrainTile& retreatTile = *manager->Tutorial()->RetreatTutorialTile;
    const auto settle = [this, manager] { Settle(*manager); };

    // Step 0: deploy the first card beside the headquarters.
    TileUnit* first = handCard(0);
    ASSERT_NE(first, nullptr);
    manager->CommandUnit(*first, retreatTile);
    manager->Deploy();
    settle();
    EXPECT_EQ(manager->TutorialStep(), 1);

    // Step 1: ending the turn is refused; the extra draw brings unit 6.
    manager->Combat();
    Step(30);
    EXPECT_EQ(manager->TutorialStep(), 1);
    manager->DrawCardWithCP();
    settle();
    EXPECT_EQ(manager->TutorialStep(), 2);
    TileUnit* commander = handCard(6);
    ASSERT_NE(commander, nullptr);

    // Step 2: unit 6 deploys only turned one step clockwise.
    Vesk::Gameplay::TerrainTile* free = nullptr;
    for (Vesk::Gameplay::TerrainTile* tile : board->PlayableTile()) {
        if (tile->IsFreePlain()) {
            free = tile;
            break;
        }
    }
    ASSERT_NE(free, nullptr);
    manager->CommandUnit(*commander, *free);
    manager->Deploy();
    Step(30);
    EXPECT_EQ(manager->TutorialStep(), 2) << "facing 0 is refused";
    manager->RotateRight();
    manager->Deploy();
    settle();
    EXPECT_EQ(manager->TutorialStep(), 3);
    EXPECT_TRUE(first->TutorialIndicatorShown());

    // Step 3: retreat unit 0 from its tile.
    retreatTile.HandleReCommand();
    Step(10);
    manager->RetreatUnit();
    settle();
    EXPECT_EQ(manager->TutorialStep(), 4);
    EXPECT_FALSE(first->TutorialIndicatorShown());

    // Step 4: end the turn; Red's turn follows.
    manager->Combat();
    Step(240);
    EXPECT_EQ(manager->TutorialStep(), 5);
    EXPECT_EQ(manager->CurrentPlayerTurnIndex(), 1);

    // Red's bot plays its turn and hands it back.
    for (int frame = 0; frame < 3000 && manager->CurrentPlayerTurnIndex() != 0; ++frame) {
        Step(1);
    }
    EXPECT_EQ(manager->CurrentPlayerTurnIndex(), 0) << "nobody played Red";
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0);
}

// The extra draw as a player takes it: at step 1 a Draw button on screen answers a press,
// though the battle's own stays off until the turn may end.
TEST_F(GameScenesTest, TheTutorialsExtraDrawStepShowsAPressableDrawButton)
{
    StartFromTheStartScene();
    ASSERT_TRUE(Engine().LoadScene(Vesk::Common::SkipCinemetic::TUTORIAL_SCENE));
    Step(360);
    auto* manager = Engine().FindObjectOfType<Vesk::Gameplay::ViraDuravoGameManager>();
    ASSERT_NE(manager, nullptr);
    const auto pressableDrawButtons = [this] {
        std::vector<engine::ui::Button*> pressable;
        for (auto* label : Engine().FindObjectsOfType<Vesk::UI::LocalizedLabel>()) {
            auto* button = label->GetGameObject().GetComponentInParent<engine::ui::Button>();
            if (label->Key == "Battle_Draw" && button != nullptr && button->IsInteractable()) {
                pressable.push_back(button);
            }
        }
        return pressable;
    };
    auto* first = manager->PlayerHand()[0]->Cards().front()->GetComponent<Vesk::Gameplay::TileUnit>();
    manager->CommandUnit(*first, *manager->Tutorial()->RetreatTutorialTile);
    manager->Deploy();
    Settle(*manager);
    ASSERT_EQ(manager->TutorialStep(), 1);

    const auto pressable = pressableDrawButtons();
    ASSERT_EQ(pressable.size(), 1U);
    pressable.front()->Press();
    Settle(*manager);
    EXPECT_EQ(manager->TutorialStep(), 2);
    EXPECT_EQ(manager->PlayerHand()[0]->Count(), 1);
    // The stand-in is gone with its step; later draws are refused anyway.
    EXPECT_TRUE(pressableDrawButtons().empty());
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0);
}

} // namespace test
