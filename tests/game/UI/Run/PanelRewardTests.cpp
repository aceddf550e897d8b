// The reward panel on the fixed-step clock: the timed reveal, the continuation after a
// dismissal, rewards that wait their turn, a bad id, and the run's reward steps through it.

#include "tests/game/support/GameFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/GameData.hpp"
#include "game/UI/Cards/ItemShopButton.hpp"
#include "game/UI/Cards/RecruitButton.hpp"
#include "game/UI/Run/PanelReward.hpp"

#include <string>
#include <vector>

namespace test {
namespace {

using Vesk::Core::RewardType;
using Vesk::UI::PanelReward;

// Exercises the reward panel on a hand-built window with one unit card and one item card. Showing
// a reward opens the window at once and fades the matching card in after a delay; Hide starts the
// closing delays, after which the continuation runs and a waiting reward may open. Tests read the
// cards' alpha for visibility and a list of names for continuations. The last tests reach the
// panel through the run's own reward steps instead of calling it directly.
constexpr int FRAMES_PER_SECOND = 60;

class PanelRewardTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        StartEngine(true);
        Add<Vesk::Common::VeskSaveManager>("VeskSaveManager");
        data = &Add<Vesk::Core::GameData>("GameData");
        Step();
        data->HaveSession = true;

        engine::GameObject& holder = engine::GameObject::Create("RewardPanel");
        engine::GameObject& frame = engine::GameObject::Create("Window", &holder);
        window = &frame.AddComponent<engine::ui::UIWindow>();
        engine::GameObject& unitHolder = engine::GameObject::Create("GainUnit", &frame);
        engine::GameObject& itemHolder = engine::GameObject::Create("GainItem", &frame);
        unitCard =
            &engine::GameObject::Create("UnitCard", &unitHolder).AddComponent<Vesk::UI::RecruitButton>();
        // The reveal works on this group's alpha, so tests can read from it whether the card is
        // visible while its object is already active.
        unitContent = &unitCard->GetGameObject().AddComponent<engine::ui::CanvasGroup>();
        unitCard->_contentCanvasGroup.Reset(unitContent);
        itemCard =
            &engine::GameObject::Create("ItemCard", &itemHolder).AddComponent<Vesk::UI::ItemShopButton>();
        itemContent = &itemCard->GetGameObject().AddComponent<engine::ui::CanvasGroup>();
        itemCard->_contentCanvasGroup.Reset(itemContent);
        // Both holders start inactive, so finding them active later proves that showing a reward
        // switched them on.
        unitHolder.SetActive(false);
        itemHolder.SetActive(false);
        window->HideInstant();

        panel = &holder.AddComponent<PanelReward>();
        // All references are set before the Step below gives the panel its first frame.
        panel->_window.Reset(window);
        panel->_panelGainUnit.Reset(&unitHolder);
        panel->_unitDisplay.Reset(unitCard);
        panel->_panelGainItem.Reset(&itemHolder);
        panel->_itemDisplay.Reset(itemCard);
        Step();
    }

    // Adding 0.5 before the cast rounds to the nearest frame: 0.6 s is 36 frames even if the
    // product comes out slightly below 36.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * FRAMES_PER_SECOND + 0.5)); }

    // Shows a reward whose continuation records its name.
    void Show(RewardType type, int id, const std::string& name)
    {
        // The name is captured by value because the continuation runs many frames after this call
        // has returned.
        panel->ShowRewardByType(type, id, [this, name] { closed.push_back(name); });
    }

    Vesk::Core::GameData* data = nullptr;
    engine::ui::UIWindow* window = nullptr;
    Vesk::UI::RecruitButton* unitCard = nullptr;
    Vesk::UI::ItemShopButton* itemCard = nullptr;
    engine::ui::CanvasGroup* unitContent = nullptr;
    engine::ui::CanvasGroup* itemContent = nullptr;
    PanelReward* panel = nullptr;
    std::vector<std::string> closed;
};

TEST_F(PanelRewardTest, EachCardRevealsOnlyAfterItsDelay)
{
    struct Case
    {
        RewardType Type;
        bool UnitCard;
    };
    for (const Case& c : {Case{RewardType::Unit, true}, Case{RewardType::ConsumableItem, false},
                          Case{RewardType::EquipmentItem, false}}) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        // Both item kinds share one card, so only a unit reward swaps which group should appear
        // and which must stay at zero.
        engine::ui::CanvasGroup& shown = c.UnitCard ? *unitContent : *itemContent;
        engine::ui::CanvasGroup& other = c.UnitCard ? *itemContent : *unitContent;
        Show(c.Type, 1, "reward");
        EXPECT_TRUE(window->IsOpen());
        // Both holders are switched on whatever the reward is; the card that does not belong is
        // kept out of sight by its alpha alone.
        EXPECT_TRUE(panel->_panelGainUnit->ActiveSelf());
        EXPECT_TRUE(panel->_panelGainItem->ActiveSelf());
        // Stops 0.1 s before the reveal, and the next wait ends 0.5 s after it, so the two checks
        // lie on either side of the delay.
        StepSeconds(PanelReward::RevealDelaySeconds - 0.1);
        EXPECT_EQ(shown.Alpha, 0.0f);
        StepSeconds(0.6);
        EXPECT_GT(shown.Alpha, 0.0f);
        EXPECT_EQ(other.Alpha, 0.0f);
        panel->Hide();
        // The panel must close fully before the next row, or that reward would only join the
        // queue.
        StepSeconds(2.0);
        ASSERT_EQ(closed.size(), 1u);
        closed.clear();
    }
    // The id is an index into the list for its type. The item card was used twice, so it holds the
    // equipment from the last row, not the consumable.
    EXPECT_EQ(unitCard->CurrentID, data->UnitList[1]->ID);
    EXPECT_EQ(itemCard->Data(), data->AvailableEquipment[1]);
}

TEST_F(PanelRewardTest, ContinuationRunsOnceOnUnscaledTimeAfterTheDismissal)
{
    // With game time stopped, the reveal and the closing delays only pass if they use unscaled
    // time, as they must when a reward appears over a paused game.
    engine::Time::SetTimeScale(0.0f);
    Show(RewardType::Unit, 1, "unit");
    StepSeconds(2.0);
    panel->Hide();
    // A second dismissal while the first is closing must not restart the delays or queue the
    // continuation again.
    panel->Hide();
    // Ends 0.05 s, or 3 frames, before the continuation is due; the following 0.1 s passes that
    // point by another 3 frames.
    StepSeconds(PanelReward::HideDelaySeconds + PanelReward::CallbackDelaySeconds - 0.05);
    EXPECT_TRUE(closed.empty());
    EXPECT_TRUE(panel->IsBusy());
    StepSeconds(0.1);
    EXPECT_EQ(closed, std::vector<std::string>{"unit"});
    EXPECT_FALSE(window->IsOpen());
    StepSeconds(3.0);
    EXPECT_EQ(closed.size(), 1u);
    // The time scale is global, so it is put back for the tests that run after this one.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(PanelRewardTest, DismissingBeforeTheRevealKeepsTheCardHidden)
{
    Show(RewardType::ConsumableItem, 0, "item");
    StepSeconds(0.5);
    // Dismissed before the card's reveal. The pending reveal has to be dropped, otherwise the card
    // would fade in on a closing window.
    panel->Hide();
    StepSeconds(1.0);
    EXPECT_EQ(itemContent->Alpha, 0.0f);
    StepSeconds(1.0);
    EXPECT_EQ(closed, std::vector<std::string>{"item"});
}

TEST_F(PanelRewardTest, ASecondRewardWaitsForTheFirstToClose)
{
    Show(RewardType::Unit, 1, "first");
    // Asked for while the first is on screen, so it must wait in line without replacing the card
    // or losing its own continuation.
    Show(RewardType::ConsumableItem, 0, "second");
    StepSeconds(2.0);
    EXPECT_EQ(itemContent->Alpha, 0.0f) << "the second reward must not show over the first";
    panel->Hide();
    StepSeconds(1.5);
    EXPECT_EQ(closed, std::vector<std::string>{"first"});
    EXPECT_TRUE(window->IsOpen()) << "the waiting reward opens as the first closes";
    // The second reward counts its reveal delay from its own opening, not from when it was asked
    // for.
    StepSeconds(1.5);
    EXPECT_GT(itemContent->Alpha, 0.0f);
    panel->Hide();
    StepSeconds(1.5);
    EXPECT_EQ(closed, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(panel->IsBusy());
}

TEST_F(PanelRewardTest, ABadIdOrAnotherTypeShowsAnEmptyWindowThatStillCallsBack)
{
    struct Case
    {
        RewardType Type;
        int Id;
        // The list named in the warning, or null for a type that has no card and so nothing to
        // look up.
        const char* List;
    };
    for (const Case& c : {Case{RewardType::Unit, -1, "UnitList"},
                          Case{RewardType::ConsumableItem, 100000, "AvailableConsumable"},
                          Case{RewardType::EquipmentItem, 100000, "AvailableEquipment"},
                          Case{RewardType::Gold, 100, nullptr}}) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        // Cleared per row, so the warning checked below belongs to this reward alone.
        Logs().Clear();
        Show(c.Type, c.Id, "empty");
        EXPECT_TRUE(window->IsOpen());
        const auto warnings = Messages(engine::LogLevel::Warning);
        // For gold the number is an amount, not an index, so 100 must not be reported as a bad id.
        if (c.List == nullptr) {
            EXPECT_TRUE(warnings.empty());
        } else {
            EXPECT_THAT(warnings,
                        testing::ElementsAre("[PanelReward] Reward id " + std::to_string(c.Id) +
                                             " is outside " + c.List + "; the window shows no card"));
        }
        StepSeconds(2.0);
        EXPECT_EQ(unitContent->Alpha, 0.0f);
        EXPECT_EQ(itemContent->Alpha, 0.0f);
        panel->Hide();
        // The continuation must come even when no card was shown, since a run waiting on it could
        // not go on otherwise.
        StepSeconds(2.0);
        EXPECT_EQ(closed, std::vector<std::string>{"empty"});
        closed.clear();
    }
}

TEST_F(PanelRewardTest, IsTheRunsRewardScreenOnlyWhileInTheScene)
{
    auto& screens = data->CurrentSession.Screens;
    ASSERT_TRUE(static_cast<bool>(screens.RewardPanel));
    bool continued = false;
    // Goes through the run's screen hook, which the panel fills in itself; the test never assigns
    // it.
    screens.ShowReward(RewardType::Unit, 1, [&continued] { continued = true; });
    EXPECT_TRUE(panel->IsBusy());
    panel->Hide();
    StepSeconds(2.0);
    EXPECT_TRUE(continued);

    // Switching the panel off must clear the hook, so the run does not call a panel that cannot
    // show anything, and switching it on must set it again.
    panel->GetGameObject().SetActive(false);
    EXPECT_FALSE(static_cast<bool>(screens.RewardPanel));
    panel->GetGameObject().SetActive(true);
    EXPECT_TRUE(static_cast<bool>(screens.RewardPanel));
}

TEST_F(PanelRewardTest, ARewardPaidAfterABattleShowsOnThePanel)
{
    auto& run = data->CurrentSession;
    const std::size_t items = run.Items.size();
    // The queued value is an index into the consumable list, and the flag below marks the battle's
    // reward as due.
    run.RewardTypeInQueue = RewardType::ConsumableItem;
    run.RewardValueInQueue = 0;
    run.VerifiedBattleReward = true;
    run.CheckAndGainRewardAfterBattle();
    EXPECT_TRUE(panel->IsBusy());
    // The item joins the run at once, while the panel is still open, so its gain does not depend
    // on the dismissal.
    EXPECT_EQ(run.Items.size(), items + 1);
    StepSeconds(2.0);
    EXPECT_GT(itemContent->Alpha, 0.0f);
    EXPECT_EQ(itemCard->Data(), data->AvailableConsumable[0]);
}

TEST_F(PanelRewardTest, AnEventsRewardsShowOneAfterAnotherThroughThePanel)
{
    auto& run = data->CurrentSession;
    Vesk::Core::Consequence choice;
    choice.Gain = RewardType::Unit;
    choice.GainValue = 1;
    run.SelectEventChoice(choice);
    run.EventResolve();
    // Resolving only starts a queue; the panel opens on a later frame, which is why time has to
    // pass before the next check.
    EXPECT_FALSE(panel->IsBusy());
    StepSeconds(1.0);
    ASSERT_TRUE(panel->IsBusy()) << "the first reward screen opens 0.8 s after the resolve";
    EXPECT_TRUE(run.IsEventResolveQueueRunning());
    StepSeconds(2.0);
    EXPECT_GT(unitContent->Alpha, 0.0f);
    panel->Hide();
    StepSeconds(2.0);
    EXPECT_FALSE(panel->IsBusy());
    // The queue counts as running until the reward has been dismissed and its continuation has
    // come back to it.
    EXPECT_FALSE(run.IsEventResolveQueueRunning());
}

} // namespace
} // namespace test
