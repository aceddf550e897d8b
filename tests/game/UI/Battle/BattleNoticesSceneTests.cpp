/*
 * Plays short pieces of a battle and checks the ability popups, the notification and the battle
 * log by their text and by where they lie on screen. A null renderer supplies a 1280 by 720
 * window, so positions can be tested as plain numbers, with y growing upward. Tests set the turn
 * first, then trigger an event through the manager or a unit, and read the result from the panels.
 * The long-text tests run once per script and switch the static word wrap on before and off after
 * each run.
 */
#include "tests/game/Gameplay/BattleFixture.hpp"

#include "engine/render/RenderService.hpp"
#include "engine/render/null/NullRenderer.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/UI/AbilityActivationQueue.hpp"
#include "game/UI/Battle/BattleLogPanel.hpp"
#include "game/UI/Battle/BattleLogRow.hpp"
#include "game/UI/Battle/NotiAbilityActivation.hpp"
#include "game/UI/Battle/NotificationManager.hpp"
#include "game/UI/ThaiTextRuntimeWordWrap.hpp"
#include "game/UI/VeskLocalizeManager.hpp"
#include "game/VFX/AutoDeactivate.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace test {
namespace {

using Vesk::Gameplay::ViraDuravoGameManager;

class BattleNoticesSceneTest : public BattleFixture
{
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        // The placement test depends on this size: 640 and 360 are the window's midlines, 1280 and
        // 720 its far edges.
        Render = &Engine().AddService(std::make_unique<engine::render::RenderService>(
            std::make_unique<engine::render::NullRenderer>(engine::Vector2{1280.0f, 720.0f})));
    }

    // The cast is needed because a const object is passed to a lookup used elsewhere on mutable
    // ones. The helper itself just reads the rectangle.
    static engine::Rect ScreenOf(const engine::GameObject& object)
    {
        return engine::ui::RectTransform::Of(const_cast<engine::GameObject&>(object)).ScreenRect();
    }

    // Texts come in hierarchy order, oldest row first, so back() is the newest entry.
    std::vector<std::string> LogTexts() const
    {
        std::vector<std::string> texts;
        for (auto* row : Manager->BattleLogPanel->GetGameObject().GetComponentsInChildren<Vesk::UI::BattleLogRow>()) {
            texts.push_back(row->logText->GetText());
        }
        return texts;
    }

    // Each hex's bounding box on screen: the board's tiles lie one spacing apart.
    std::vector<engine::Rect> HexBoxes() const
    {
        const auto& camera = Render->MainCamera();
        const auto& tiles = Board->Terrains();
        // The spacing is measured as the smallest distance between two tiles, which avoids
        // repeating a board constant here. It needs at least two tiles at different places,
        // otherwise it stays at the float maximum and the boxes become useless.
        float spacing = std::numeric_limits<float>::max();
        for (const auto& a : tiles) {
            for (const auto& b : tiles) {
                const engine::Vector2 d = a->GetGameObject().Position() - b->GetGameObject().Position();
                const float length = std::sqrt(d.x * d.x + d.y * d.y);
                // Tiles at the same position are left out, as a distance of 0 would shrink every
                // box to nothing.
                if (a != b && length > 0.0f) {
                    spacing = std::min(spacing, length);
                }
            }
        }
        // For hexes standing on a point, the width equals the spacing and the half height is
        // spacing / sqrt(3). A spacing of 1 at 100 pixels per unit gives 50 and about 57.7, so a
        // box of 100 by 115.5 pixels.
        const float halfWidth = spacing / 2.0f * camera.PixelsPerUnit();
        const float halfHeight = spacing / std::sqrt(3.0f) * camera.PixelsPerUnit();
        std::vector<engine::Rect> boxes;
        for (const auto& tile : tiles) {
            const engine::Vector2 at = camera.WorldToScreen(tile->GetGameObject().Position());
            boxes.push_back({at.x - halfWidth, at.y - halfHeight, 2.0f * halfWidth, 2.0f * halfHeight});
        }
        return boxes;
    }

    engine::render::RenderService* Render = nullptr;
};

// The comparisons are strict, so rectangles that merely touch do not overlap: spans 0 to 10 and 10
// to 20 fail on 10 < 10.
bool Overlap(const engine::Rect& a, const engine::Rect& b)
{
    return a.x < b.Max().x && b.x < a.Max().x && a.y < b.Max().y && b.y < a.Max().y;
}

TEST_F(BattleNoticesSceneTest, PopupsTopLeftNoticeTopCentreAndLogBottomLeftInsideTheWindowOffTheBoard)
{
    BuildBattle({0, 2}, {1});
    Step();
    const auto& popups = Manager->AbilityActivationQueue()->NotiAbilityActivations;
    ASSERT_EQ(popups.size(), 4u);
    // Collects each panel under a name, so that the window and board checks at the end run the
    // same way for popups, notice and log.
    std::vector<std::pair<std::string, engine::Rect>> panels;
    for (const auto& popup : popups) {
        EXPECT_FLOAT_EQ(popup->GetGameObject().GetComponent<Vesk::VFX::AutoDeactivate>()->deactivationTime, 3.0f);
        // The popups are measured while hidden, so their place is checked without an ability
        // having to fire.
        EXPECT_FALSE(popup->IsShown());
        const engine::Rect rect = ScreenOf(popup->GetGameObject());
        // The right edge is compared with the vertical midline and the lower edge with the
        // horizontal one, so the whole popup must lie in the top left quarter, not just its
        // centre.
        EXPECT_LT(rect.Max().x, 640.0f) << "left half";
        EXPECT_GT(rect.y, 360.0f) << "top half";
        panels.emplace_back(popup->GetGameObject().GetName(), rect);
    }
    engine::GameObject& notice = *Manager->NotificationManager->_panel;
    EXPECT_FLOAT_EQ(notice.GetComponent<Vesk::VFX::AutoDeactivate>()->deactivationTime, 2.0f);
    EXPECT_FALSE(notice.ActiveSelf());
    const engine::Rect noticeRect = ScreenOf(notice);
    // The centre is x plus half the width, with half a pixel allowed for rounding.
    EXPECT_NEAR(noticeRect.x + noticeRect.width / 2.0f, 640.0f, 0.5f);
    EXPECT_GT(noticeRect.y, 600.0f);
    panels.emplace_back("notice", noticeRect);
    const engine::Rect logRect = ScreenOf(Manager->BattleLogPanel->GetGameObject());
    EXPECT_LT(logRect.Max().x, 640.0f);
    EXPECT_LT(logRect.Max().y, 360.0f);
    panels.emplace_back("log", logRect);

    const std::vector<engine::Rect> hexes = HexBoxes();
    for (const auto& [name, rect] : panels) {
        // Adds the panel's name to any failure below, since the checks are shared by the whole
        // list.
        SCOPED_TRACE(name);
        EXPECT_GE(rect.x, 0.0f);
        EXPECT_GE(rect.y, 0.0f);
        EXPECT_LE(rect.Max().x, 1280.0f);
        EXPECT_LE(rect.Max().y, 720.0f);
        for (std::size_t tile = 0; tile < hexes.size(); ++tile) {
            EXPECT_FALSE(Overlap(rect, hexes[tile])) << "covers tile " << tile;
        }
    }
}

TEST_F(BattleNoticesSceneTest, ARefusedDrawShowsItsNotice)
{
    BuildIdleBattle();
    Manager->SetCurrentPlayerTurnIndex(0);
    Manager->ChangePhase(Vesk::Gameplay::Phase::Playing);
    // The points are cleared after the phase change and right before the draw, so whatever the
    // phase start does to them cannot let the draw through.
    Manager->CurrentPlayerCommandPointAt(0)->SetValue(0);
    Manager->DrawCardWithCP();
    const auto& notice = *Manager->NotificationManager;
    EXPECT_TRUE(notice._panel->ActiveSelf());
    // The expected text goes through the same lookup as the notice, so the test does not depend on
    // the wording.
    EXPECT_EQ(notice._text->GetText(), Vesk::UI::VeskLocalizeManager::Localize("Notification_NoCP"));
}

TEST_F(BattleNoticesSceneTest, EachTurnThatStartsIsLoggedWithItsSide)
{
    BuildIdleBattle();
    for (int player = 0; player < 2; ++player) {
        // The turn index must be set before the phase changes, because the row is written during
        // the change and takes its side from the index. The second pass asks for Playing again and
        // still expects a new row.
        Manager->SetCurrentPlayerTurnIndex(player);
        Manager->ChangePhase(Vesk::Gameplay::Phase::Playing);
    }
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"<color=#3A4BE0FF>Player1's Turn</color>",
                                                    "<color=#EF4004FF>Player2's Turn</color>"}))
        << "a versus battle names the players";
}

TEST_F(BattleNoticesSceneTest, ADeathIsLoggedInTheColourOfTheTurnNotOfTheUnit)
{
    BuildIdleBattle();
    Manager->SetCurrentPlayerTurnIndex(0);
    // The red unit dies during turn 0, so its name is expected in blue, the colour of that turn.
    auto& red = Put(1, UnitType::Red, 10);
    red.OnDeath();
    const std::vector<std::string> texts = LogTexts();
    // Calling back() on an empty vector is undefined, so the test must stop here if nothing was
    // logged.
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "<color=#3A4BE0FF>Unit_1</color> has been slain");
}

TEST_F(BattleNoticesSceneTest, ALoggedUnitIsNamedInThePlayersLanguageNotByItsKey)
{
    BuildIdleBattle();
    Manager->SetCurrentPlayerTurnIndex(0);
    // The localisation component gets one step to start before any name is looked up. The key is
    // then put into the unit data ahead of Put, so the unit carries a key instead of a readable
    // name.
    Engine().ActiveScene().CreateObject("Localize").AddComponent<Vesk::UI::VeskLocalizeManager>();
    Step();
    Data->UnitList[1]->Name = "Unit_14_Name";
    auto& red = Put(1, UnitType::Red, 10);
    red.OnDeath();
    const std::vector<std::string> texts = LogTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "<color=#3A4BE0FF>Talon Shieldbearer</color> has been slain");
}

TEST_F(BattleNoticesSceneTest, ATauntingUnitLogsItsAbilityWhenDeployed)
{
    BuildIdleBattle();
    Manager->SetCurrentPlayerTurnIndex(1);
    Vesk::Gameplay::EffectData taunt;
    taunt.Result = Vesk::Gameplay::EffectResult::Taunt;
    // The unit gets the taunt as its effect, and Deploying is what makes it log. Turn index 1
    // explains the red name, while the ability has its own yellow in either turn.
    auto& unit = Put(2, UnitType::Red, 10, {}, taunt);
    unit.Deploying(false);
    const std::vector<std::string> texts = LogTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "<color=#EF4004FF>Unit_2</color> <color=#DAC903FF>Taunt</color> activated");
}

// Long texts in both scripts: Thai breaks only where the word wrap puts its breaks.
struct LongText
{
    const char* Name;
    // Selects the locale given to the word wrap in SetUp.
    bool Thai;
    std::string Text;
};

// GoogleTest finds this overload by argument type and prints the short name in messages in place
// of the object's raw bytes.
void PrintTo(const LongText& text, std::ostream* out)
{
    *out << text.Name;
}

// Joins the copies with single spaces and none at the ends: "ab" three times gives "ab ab ab", and
// zero times gives an empty string.
std::string Repeat(const std::string& part, int times)
{
    std::string text;
    for (int index = 0; index < times; ++index) {
        text += (index > 0 ? " " : "") + part;
    }
    return text;
}

// The Thai phrase has no spaces inside, so apart from the three joints between its four copies a
// line can break just where the word wrap allows it.
const LongText LONG_TEXTS[] = {
    {"English", false, Repeat("Every adjacent enemy loses two health points", 3)},
    {"Thai", true, Repeat("ผู้เล่นชนะการต่อสู้", 4)},
};

class LongTextNoticesTest : public BattleNoticesSceneTest, public ::testing::WithParamInterface<LongText>
{
protected:
    void SetUp() override
    {
        BattleNoticesSceneTest::SetUp();
        BuildIdleBattle();
        // The locales are passed by pointer. Being static, they stay valid after SetUp returns,
        // even if the word wrap keeps the pointer.
        static const engine::l10n::Locale THAI{"th", "ไทย"};
        static const engine::l10n::Locale ENGLISH{"en", "English"};
        Vesk::UI::ThaiTextRuntimeWordWrap::Initialize();
        Vesk::UI::ThaiTextRuntimeWordWrap::RefreshForLocale(GetParam().Thai ? &THAI : &ENGLISH);
    }
    void TearDown() override
    {
        // The word wrap is static and outlives the fixture, so without this the locale of one test
        // would carry over into the next.
        Vesk::UI::ThaiTextRuntimeWordWrap::Reset();
        BattleNoticesSceneTest::TearDown();
    }

    // The text laid out as drawn fits its own rectangle, which lies inside the box.
    static void ExpectInside(engine::ui::Text& text, const engine::GameObject& box)
    {
        const auto& layout = text.Layout();
        // Guards the test itself: a text that fits on one line would pass the checks below without
        // proving anything about wrapping.
        EXPECT_GT(layout.LineCount, 1) << "long enough to wrap";
        const engine::Vector2 room = text.Rect().Size();
        // The small tolerance here and below absorbs float rounding in the layout.
        EXPECT_LE(layout.Size.x, room.x + 0.01f);
        EXPECT_LE(layout.Size.y, room.y + 0.01f);
        const engine::Rect inner = text.Rect().ScreenRect();
        const engine::Rect outer = ScreenOf(box);
        EXPECT_GE(inner.x, outer.x - 0.01f);
        EXPECT_GE(inner.y, outer.y - 0.01f);
        EXPECT_LE(inner.Max().x, outer.Max().x + 0.01f);
        EXPECT_LE(inner.Max().y, outer.Max().y + 0.01f);
    }
};

TEST_P(LongTextNoticesTest, ALongPopupWrapsInsideItsGrownFrameAndPushesTheNextDown)
{
    const LongText& c = GetParam();
    const auto& popups = Manager->AbilityActivationQueue()->NotiAbilityActivations;
    // Taken before Setup changes any text, so this is the height the scene gives a popup.
    const float baseHeight = ScreenOf(popups[0]->GetGameObject()).height;
    popups[0]->Setup(engine::Color::White(), "", c.Text);
    popups[1]->Setup(engine::Color::White(), "", "Taunt");
    popups[0]->GetGameObject().SetActive(true);
    popups[1]->GetGameObject().SetActive(true);
    // The frames are read after a step, once both popups are active with their new texts.
    Step();
    const engine::Rect first = ScreenOf(popups[0]->GetGameObject());
    const engine::Rect second = ScreenOf(popups[1]->GetGameObject());
    EXPECT_GT(first.height, baseHeight);
    EXPECT_FLOAT_EQ(second.height, baseHeight) << "a short text keeps the scene's height";
    // The second popup's upper edge may at most touch the first one's lower edge, so the growth of
    // the first must have moved it.
    EXPECT_LE(second.Max().y, first.y) << "stacked below, not over it";
    ExpectInside(*popups[0]->Description, popups[0]->GetGameObject());
}

TEST_P(LongTextNoticesTest, ALongLogRowWrapsAndTheRowsStillStack)
{
    const LongText& c = GetParam();
    auto& log = *Manager->BattleLogPanel;
    log.SlainLog(0, "Unit_1");
    // The long row is placed between two short ones, so the loop below checks its distance to a
    // neighbour on either side.
    log.AbilityActivateLog(1, c.Text, "Taunt");
    log.SlainLog(1, "Unit_2");
    Step(3);
    const auto rows = log.GetGameObject().GetComponentsInChildren<Vesk::UI::BattleLogRow>();
    ASSERT_EQ(rows.size(), 3u);
    // The box is the whole log panel, not the row, so the wrapped text must also be in view after
    // the scroll.
    ExpectInside(*rows[1]->logText, log.GetGameObject());
    for (std::size_t index = 1; index < rows.size(); ++index) {
        EXPECT_LE(ScreenOf(rows[index]->GetGameObject()).Max().y, ScreenOf(rows[index - 1]->GetGameObject()).y)
            << "row " << index << " below the one before";
    }
}

INSTANTIATE_TEST_SUITE_P(BothScripts, LongTextNoticesTest, ::testing::ValuesIn(LONG_TEXTS),
                         [](const ::testing::TestParamInfo<LongText>& param) { return std::string(param.param.Name); });

} // namespace
} // namespace test
