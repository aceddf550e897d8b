/*
 * Builds a small scroll list in code, with a row prefab made by a lambda, and checks what the log
 * panel writes into it. The fixture joins scroll view, content and panel, then counts scroll
 * events so that a test can tell whether and when the list moved. Parameterised cases write one
 * row each and compare its text and alignment. The other tests cover swapped colours, the delayed
 * scroll, an inactive panel and a missing list. Rows exist right after a log call, but the scroll
 * comes some steps later, so tests about scrolling must call Step before they look.
 */
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/LinearLayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "game/UI/Battle/BattleLogPanel.hpp"
#include "game/UI/Battle/BattleLogRow.hpp"
#include "tests/game/support/GameFixture.hpp"

#include <functional>
#include <string>

namespace test {
namespace {

using Vesk::UI::BattleLogPanel;
using Vesk::UI::BattleLogRow;
using Align = engine::text::HorizontalAlignment;

// Eight rows of this height need at least 160 units while the view is 100 high, so the scroll test
// has something to scroll.
constexpr float ROW_HEIGHT = 20.0f;

class BattleLogPanelTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        StartEngine();
        engine::GameObject& root = Engine().ActiveScene().CreateObject("BattleLogPanel");
        engine::ui::RectTransform::Of(root).SizeDelta = {300.0f, 100.0f};
        _scroll = &root.AddComponent<engine::ui::ScrollRect>();
        engine::GameObject& content = engine::GameObject::Create("Content", &root);
        auto& rect = engine::ui::RectTransform::Of(content);
        // Anchors and pivot at y 1 pin the content by its top edge, so it grows downward as rows
        // are added. The x anchors from 0 to 1 with a zero SizeDelta keep it as wide as the view,
        // and its height is left to the fitter.
        rect.AnchorMin = {0.0f, 1.0f};
        rect.AnchorMax = {1.0f, 1.0f};
        rect.Pivot = {0.5f, 1.0f};
        rect.SizeDelta = {0.0f, 0.0f};
        content.AddComponent<engine::ui::VerticalLayoutGroup>();
        content.AddComponent<engine::ui::ContentSizeFitter>();
        _scroll->Content.Reset(&rect);
        _log = &root.AddComponent<BattleLogPanel>();
        _log->scrollRect.Reset(_scroll);
        // The label sits on the row object itself and is handed to BattleLogRow, which is where
        // Row() reads it back.
        _log->logRowTemplate = engine::Prefab("Row", [](engine::GameObject& row) {
            engine::ui::RectTransform::Of(row).SizeDelta = {300.0f, ROW_HEIGHT};
            row.AddComponent<BattleLogRow>().logText.Reset(&row.AddComponent<engine::ui::Text>());
        });
        // Counting starts after the list is wired, so ScrollCount holds the position changes a
        // test causes from here on.
        _scrolls = _scroll->ValueChanged.Subscribe([this](engine::Vector2) { ++ScrollCount; });
    }

    BattleLogPanel& Log() { return *_log; }
    engine::ui::ScrollRect& Scroll() { return *_scroll; }
    int RowCount() const { return _scroll->Content->GetGameObject().ChildCount(); }
    // Children are in the order they were logged, so index 0 is the oldest row. The index must be
    // below RowCount(), as nothing here checks for a missing child.
    engine::ui::Text& Row(int index)
    {
        return *_scroll->Content->GetGameObject().GetChild(index)->GetComponent<BattleLogRow>()->logText;
    }

    int ScrollCount = 0;

private:
    BattleLogPanel* _log = nullptr;
    engine::ui::ScrollRect* _scroll = nullptr;
    engine::Subscription _scrolls;
};

// One log call and the row it must produce. Write receives the fixture's panel at run time,
// because the cases are created before any panel exists.
struct LogCase
{
    // Becomes part of the generated test name, so it must be unique in the list and made of
    // letters and digits.
    const char* Name;
    std::function<void(BattleLogPanel&)> Write;
    std::string Text;
    Align Alignment;
};

class BattleLogTextTest : public BattleLogPanelTest, public ::testing::WithParamInterface<LogCase>
{};

TEST_P(BattleLogTextTest, WritesTheRowInTheTurnsColourAndAlignment)
{
    const LogCase& row = GetParam();
    row.Write(Log());
    // An assertion that stops the test, since Row(0) would go through a missing child if no row
    // had been added.
    ASSERT_EQ(RowCount(), 1);
    EXPECT_EQ(Row(0).GetText(), row.Text);
    EXPECT_EQ(Row(0).Horizontal, row.Alignment);
}

// Index 0 gives the blue tag and index 1 the red one. The flag of StartTurnLog changes just the
// wording: index 0 reads "Player's" when false and "Player1's" when true. Turn headers are
// centred, while slain and ability rows go right for index 0 and left for index 1.
INSTANTIATE_TEST_SUITE_P(
    Logs, BattleLogTextTest,
    ::testing::Values(
        LogCase{"StoryPlayerTurn", [](BattleLogPanel& log) { log.StartTurnLog(0, false); },
                "<color=#3A4BE0FF>Player's Turn</color>", Align::Center},
        LogCase{"StoryOpponentTurn", [](BattleLogPanel& log) { log.StartTurnLog(1, false); },
                "<color=#EF4004FF>Opponent's Turn</color>", Align::Center},
        LogCase{"VersusFirstTurn", [](BattleLogPanel& log) { log.StartTurnLog(0, true); },
                "<color=#3A4BE0FF>Player1's Turn</color>", Align::Center},
        LogCase{"VersusSecondTurn", [](BattleLogPanel& log) { log.StartTurnLog(1, true); },
                "<color=#EF4004FF>Player2's Turn</color>", Align::Center},
        LogCase{"SlainOnTheFirstTurn", [](BattleLogPanel& log) { log.SlainLog(0, "Skeleton"); },
                "<color=#3A4BE0FF>Skeleton</color> has been slain", Align::Right},
        LogCase{"SlainOnTheSecondTurn", [](BattleLogPanel& log) { log.SlainLog(1, "Skeleton"); },
                "<color=#EF4004FF>Skeleton</color> has been slain", Align::Left},
        LogCase{"AbilityOnTheFirstTurn", [](BattleLogPanel& log) { log.AbilityActivateLog(0, "Knight", "WarCry"); },
                "<color=#3A4BE0FF>Knight</color> <color=#DAC903FF>WarCry</color> activated", Align::Right},
        LogCase{"AbilityOnTheSecondTurn", [](BattleLogPanel& log) { log.AbilityActivateLog(1, "Witch", "Taunt"); },
                "<color=#EF4004FF>Witch</color> <color=#DAC903FF>Taunt</color> activated", Align::Left}),
    [](const auto& row) { return std::string(row.param.Name); });

// With the flag set, index 1 gets the blue that index 0 has in the turn logs, and index 0 gets the
// red.
TEST_F(BattleLogPanelTest, InvertingTheColourSwapsTheSides)
{
    EXPECT_EQ(Log().GetTextColor("A", 1, true), "<color=#3A4BE0FF>A</color>");
    EXPECT_EQ(Log().GetTextColor("A", 0, true), "<color=#EF4004FF>A</color>");
}

TEST_F(BattleLogPanelTest, RowsLoggedTogetherScrollOnceToTheNewest)
{
    for (int turn = 0; turn < 8; ++turn) {
        Log().StartTurnLog(turn % 2, false);
    }
    // The scroll has to wait until the new rows have their places, so one step shows no event yet.
    // Three more steps bring exactly one event for eight rows, not one per row.
    Step();
    EXPECT_EQ(ScrollCount, 0) << "it waits for the rows to settle";
    Step(3);
    EXPECT_EQ(ScrollCount, 1);
    EXPECT_EQ(RowCount(), 8) << "rows stay";
    // Vertical position 0 is the lower end of the content. The rectangles below confirm it by
    // comparing lower edges, since y grows upward.
    EXPECT_FLOAT_EQ(Scroll().NormalizedPosition().y, 0.0f);
    const engine::Rect view = engine::ui::RectTransform::Of(Scroll().GetGameObject()).LayoutRect();
    const engine::Rect newest = engine::ui::RectTransform::Of(Row(7).GetGameObject()).LayoutRect();
    EXPECT_NEAR(newest.y, view.y, 0.01f) << "the newest row sits at the bottom of the view";
}

TEST_F(BattleLogPanelTest, AnInactivePanelAddsTheRowWithoutScrolling)
{
    Log().GetGameObject().SetActive(false);
    Log().SlainLog(0, "Skeleton");
    Log().GetGameObject().SetActive(true);
    // Five steps are more than the four in which the scroll test sees its event, so a scroll that
    // was merely late would be noticed here.
    Step(5);
    EXPECT_EQ(RowCount(), 1);
    EXPECT_EQ(ScrollCount, 0);
}

TEST_F(BattleLogPanelTest, WithoutAListItWarnsAndAddsNothing)
{
    // This clears the panel's own reference. RowCount() goes through the fixture's pointer and can
    // still look at the untouched list.
    Log().scrollRect.Reset();
    Log().SlainLog(0, "Skeleton");
    // ElementsAre also demands that this is the sole warning. The message carries the finished row
    // text, colour tags included.
    EXPECT_THAT(Messages(engine::LogLevel::Warning),
                ::testing::ElementsAre("BattleLogPanel: no list to add \"<color=#3A4BE0FF>Skeleton</color> has "
                                       "been slain\" to"));
    EXPECT_EQ(RowCount(), 0);
}

} // namespace
} // namespace test
