// The battle HUD in the shipped story battle, as the null renderer's last frame holds it.

#include "tests/game/support/GameFixture.hpp"

#include "engine/render/RenderService.hpp"
#include "engine/render/null/NullRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/Gameplay/SimCounterManager.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/Scenes/BattleScene.hpp"
#include "game/Scenes/GameScenes.hpp"
#include "game/Scenes/StartScene.hpp"
#include "game/UI/Battle/BattleResultPanels.hpp"
#include "game/UI/Battle/HoverSinAbilityInfo.hpp"
#include "game/UI/Battle/SinCounterView.hpp"
#include "game/UI/Battle/TurnBanner.hpp"
#include "game/UI/Battle/VictoryResult.hpp"

#include <algorithm>
#include <cctype>
#include <tuple>

namespace test {
namespace {

using engine::render::DrawCommand;

// The renderer is created with this size and the edge checks measure against it, so both have to
// use the one constant.
constexpr engine::Vector2 WINDOW{1280.0f, 720.0f};

// Two conditions are needed: every character is a digit or one of the few signs, and at least one
// is a digit. "12/30" and "250 + (500)" pass, while " / ", "-3", "Turn 4" and an empty text fail.
// The characters are taken as unsigned because isdigit is undefined for negative values, which
// bytes of non-ASCII text can have.
bool IsNumber(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isdigit(c) != 0 || c == '/' || c == '+' || c == ' ' || c == '(' || c == ')';
    }) && std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Position is taken as the lower corner of the box and Size as its extent. The comparisons are
// strict, so boxes that only touch do not overlap: one from 0 to 100 and one from 100 to 200 pass
// as apart.
bool Overlap(const DrawCommand& a, const DrawCommand& b)
{
    return a.Position.x < b.Position.x + b.Size.x && b.Position.x < a.Position.x + a.Size.x &&
           a.Position.y < b.Position.y + b.Size.y && b.Position.y < a.Position.y + a.Size.y;
}

// The story battle of a TalonTroop run with two sins on each side, after its first frames.
class BattleHudSceneTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        StartEngine(true);
        // The render service is added before a scene is loaded, so the frames stepped below are
        // drawn into it. The engine owns the service and the fixture keeps only a pointer.
        Render = &Engine().AddService(std::make_unique<engine::render::RenderService>(
            std::make_unique<engine::render::NullRenderer>(WINDOW)));
        Vesk::RegisterGameScenes(Engine());
        ASSERT_TRUE(Engine().LoadScene(Vesk::START_SCENE_INDEX));
        Step(2);
        auto* data = Vesk::Core::GameData::Instance();
        ASSERT_NE(data, nullptr);
        // The session is written between the two loads: the start scene has to have run for the
        // game data to be there, and the battle scene must find the run when it loads.
        data->HaveSession = true;
        data->CurrentSession.Faction = 1;
        ASSERT_TRUE(Engine().LoadScene(Vesk::STORY_BATTLE_SCENE_INDEX));
        Step(3);
        Manager = Engine().FindObjectOfType<Vesk::Gameplay::ViraDuravoGameManager>();
        ASSERT_NE(Manager, nullptr);
    }

    // The pointers lead into the renderer's last frame, so they should be used before another step
    // draws a new one. Texts placed in the world and empty texts are left out.
    std::vector<const DrawCommand*> ScreenTexts() const
    {
        std::vector<const DrawCommand*> texts;
        for (const DrawCommand& command : Render->LastFrame().Commands()) {
            if (command.Kind == engine::render::DrawKind::Text && command.Space == engine::render::DrawSpace::Screen &&
                !command.Text.empty()) {
                texts.push_back(&command);
            }
        }
        return texts;
    }

    engine::render::RenderService* Render = nullptr;
    Vesk::Gameplay::ViraDuravoGameManager* Manager = nullptr;
};

TEST_F(BattleHudSceneTest, EveryHudNumberIsReadableInsideTheWindowAndOverlapsNoText)
{
    const auto texts = ScreenTexts();
    // Six counters for each side and one threat level make 6 * 2 + 1 = 13, the least that must be
    // found below. The count keeps the test from passing on a HUD that draws no numbers.
    int numbers = 0;
    for (const DrawCommand* text : texts) {
        if (!IsNumber(text->Text)) {
            continue;
        }
        ++numbers;
        EXPECT_GE(text->FontSize, 20.0f) << text->Text;
        EXPECT_GE(text->Position.x, 0.0f) << text->Text;
        EXPECT_GE(text->Position.y, 0.0f) << text->Text;
        EXPECT_LE(text->Position.x + text->Size.x, WINDOW.x) << text->Text;
        EXPECT_LE(text->Position.y + text->Size.y, WINDOW.y) << text->Text;
    }
    // LP, CP, BP, deck, discard and tiles of both sides, and the threat level.
    EXPECT_GE(numbers, 13);
    // Each pair is compared once, because the inner loop starts behind the outer one. All screen
    // texts take part here, labels as well as numbers.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            EXPECT_FALSE(Overlap(*texts[i], *texts[j])) << texts[i]->Text << " / " << texts[j]->Text;
        }
    }
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0);
}

TEST_F(BattleHudSceneTest, BluesCountersRunDownTheLeftEdgeAndRedsDownTheRight)
{
    // The expected text is built from the battle's own values, so a change to the starting life
    // points does not break the test.
    const std::string lp = std::to_string(Manager->PlayerLP()[0]->Value()) + "/" +
                           std::to_string(Manager->MaxPlayerLPAt(0));
    std::vector<float> lpX;
    for (const DrawCommand* text : ScreenTexts()) {
        // A number with a slash picks out the life points of both sides. Another counter written
        // as "x/y" would make three and fail the size check below.
        if (text->Text.find('/') != std::string::npos && IsNumber(text->Text)) {
            lpX.push_back(text->Position.x);
        }
    }
    ASSERT_EQ(lpX.size(), 2u);
    // Sorting makes the check independent of the order in which the sides are drawn. With a width
    // of 1280, the left one must start below 200 and the right one beyond 1080.
    std::sort(lpX.begin(), lpX.end());
    EXPECT_LT(lpX[0], 200.0f);
    EXPECT_GT(lpX[1], WINDOW.x - 200.0f);
    EXPECT_NE(Render->LastFrame().FindText(lp), nullptr);
}

// The panels that open over the battle cover neither side's counters, sins nor the log.
TEST_F(BattleHudSceneTest, OpeningPanelsLeaveTheCountersAndTheLogInSight)
{
    // Finds a rectangle by object name and takes the first match. A missing name records a
    // failure, so the empty rectangle returned for it cannot let the test pass unnoticed.
    const auto rectOf = [this](std::string_view name) {
        for (engine::ui::RectTransform* rect : Engine().FindObjectsOfType<engine::ui::RectTransform>(true)) {
            if (rect->GetGameObject().GetName() == name) {
                return rect->ScreenRect();
            }
        }
        ADD_FAILURE() << "no " << name;
        return engine::Rect{};
    };
    const auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    // None of the panels is opened; the rectangles they are laid out in are compared. Five panels
    // against five kept areas make 25 pairs.
    for (const char* opening : {"UnitInfoPanel", "TerrainInfoPanel", "EquipmentInfoPanel", "SynergyPanel", "SpellPanel"}) {
        for (const char* kept : {"BlueCounters", "RedCounters", "BlueSins", "RedSins", "BattleLogPanel"}) {
            EXPECT_FALSE(overlap(rectOf(opening), rectOf(kept))) << opening << " covers " << kept;
        }
    }
}

TEST_F(BattleHudSceneTest, ASinIconOpensTheSinPanelOnHoverAndOnAHeldTouch)
{
    auto* info = Engine().FindObjectOfType<Vesk::Gameplay::HoverSinAbilityInfo>(true);
    ASSERT_NE(info, nullptr);
    const auto icons = Engine().FindObjectsOfType<Vesk::UI::SinCounterView>(true);
    ASSERT_GE(icons.size(), 2u);
    auto& panel = *info->_sinInfoDisplayPanel;
    ASSERT_FALSE(panel.ActiveSelf());
    engine::ui::PointerEventData pointer;
    // The last icon stands for an empty slot, so the run's sins must leave it unfilled for this
    // check to hold.
    Vesk::UI::SinCounterView& empty = *icons.back();
    empty.OnPointerEnter(pointer);
    EXPECT_FALSE(panel.ActiveSelf()) << "an icon without a sin opens nothing";

    Vesk::UI::SinCounterView& icon = *icons.front();
    auto& counter = *icon.Counter;
    // The counter is filled by hand, so the test does not depend on which sin the battle gave this
    // slot. SinName is a text key, and the panel is expected to show its translation, "Greedy
    // Plunder".
    counter.Shown = true;
    counter.SinName = "Sin_GreedyPlunder_Name";
    counter.SinPath = "Greed";
    counter.SinDescription = "Sin_GreedyPlunder_Desc";
    counter.ImagePath = "Gameplay/Icons/SinIcons/Greed";
    // Hovering has to act within the call itself, as no step is run before the check. A touch
    // needs frames to count as held.
    icon.OnPointerEnter(pointer);
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(info->_sinName->GetText(), "Greedy Plunder");
    icon.OnPointerExit(pointer);
    EXPECT_FALSE(panel.ActiveSelf());

    icon.OnPointerDown(pointer);
    // The panel must still be closed after 5 frames and open after 35, so the hold time has to lie
    // between the two. A change to it outside that range breaks this test.
    Step(5);
    EXPECT_FALSE(panel.ActiveSelf()) << "a short touch is not a hold";
    Step(30);
    EXPECT_TRUE(panel.ActiveSelf());
    icon.OnPointerUp(pointer);
    icon.OnPointerExit(pointer);
    EXPECT_FALSE(panel.ActiveSelf());
    Step();
    EXPECT_EQ(icon.Icon->Sprite, counter.ImagePath);
    EXPECT_TRUE(icon.Icon->IsEnabled());
}

TEST_F(BattleHudSceneTest, TheResultPanelTheBattleNamesShowsWithItsHeaderAndGold)
{
    const auto* panels = Engine().FindObjectOfType<Vesk::UI::BattleResultPanels>();
    ASSERT_NE(panels, nullptr);
    EXPECT_FALSE(panels->_victoryPanel->ActiveSelf());
    // No battle is won here. The texts and the panel name are written straight into the manager,
    // and the panels have to pick them up in the next step.
    Manager->ResultHeaderText = "Flawless Victory";
    Manager->GoldRewardText = "250 + (500)";
    Manager->ShownResultPanel = "victory";
    Step();
    EXPECT_TRUE(panels->_victoryPanel->ActiveSelf());
    EXPECT_FALSE(panels->_retryPanel->ActiveSelf());
    EXPECT_FALSE(panels->_victoryPanelVersus->ActiveSelf());
    EXPECT_EQ(panels->_victoryHeader->_header->GetText(), "Flawless Victory");
    EXPECT_EQ(panels->_goldRewardText->GetText(), "250 + (500)");
    // The name changes from one panel to another without being emptied between, so the view must
    // close the old panel as well as open the new one.
    Manager->ShownResultPanel = "retry";
    Step();
    EXPECT_FALSE(panels->_victoryPanel->ActiveSelf());
    EXPECT_TRUE(panels->_retryPanel->ActiveSelf());
}

TEST_F(BattleHudSceneTest, TheTurnBannerNamesTheSideInItsColourWhileTheBattleShowsIt)
{
    const auto* banner = Engine().FindObjectOfType<Vesk::UI::TurnBanner>();
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->Banner->ActiveSelf());
    for (const auto& [key, text, colour] : {std::tuple{"Notification_PlayerTurn", "Your turn", "#2E60E6FF"},
                                           {"Notification_EnemyTurn", "Enemy turn", "#E6322EFF"}}) {
        // The manager gets a text key and a hex colour, while the banner is checked for the
        // translated text and the parsed colour.
        Manager->PhaseBannerText = key;
        Manager->PhaseBannerColor = colour;
        Manager->PhaseBannerShown = true;
        Step();
        EXPECT_TRUE(banner->Banner->ActiveSelf());
        EXPECT_EQ(banner->Label->GetText(), text);
        EXPECT_EQ(banner->Stripe->Tint, *engine::Color::FromHex(colour));
        // Each round ends with the banner hidden, so the second side has to open it again and
        // cannot pass on what the first left.
        Manager->PhaseBannerShown = false;
        Step();
        EXPECT_FALSE(banner->Banner->ActiveSelf());
    }
}

} // namespace
} // namespace test
