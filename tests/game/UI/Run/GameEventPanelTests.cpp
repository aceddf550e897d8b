// The event screen on a hand-made event: which choices are offered and can be taken, the
// key texts, a sin boss event, the node's played mark after each kind of choice, the
// dead end, re-roll prices and what a reload of the run reads after a resolution.

#include "tests/game/support/GameFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/GameData.hpp"
#include "game/UI/Run/EventChoiceOffer.hpp"
#include "game/UI/Run/GameEventPanel.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace test {
namespace {

using Vesk::Core::Consequence;
using Vesk::Core::GameEventDataConfig;
using Vesk::Core::RewardType;
using Vesk::UI::GameEventPanel;

// The node id is also the end of the save key that Played() reads; the two below are faction ids.
constexpr int NODE = 6;
constexpr int VALORIEN = 0;
constexpr int VUROR = 3;

// A choice with one reward label, as the table's reward texts give.
Consequence Choice(RewardType gain, int gainValue, RewardType lost = RewardType::None, int lostValue = 0)
{
    Consequence choice;
    std::tie(choice.Gain, choice.GainValue, choice.Lost, choice.LostValue) =
        std::tuple(gain, gainValue, lost, lostValue);
    // With a single text, a choice button should show its first reward label and hide the other
    // two.
    choice.RewardText = {"+" + std::to_string(gainValue)};
    return choice;
}

// Event "12" whose listed choices (numbers 1 to 7) have the given consequences; the rest do nothing.
GameEventDataConfig Event(const std::vector<std::pair<int, Consequence>>& choices)
{
    GameEventDataConfig event;
    event.eventID = "12";
    event.NPCImage = "Gameplay/Units/Npc";
    event.BGImage = "Gameplay/Backgrounds/Camp";
    for (const auto& [number, consequence] : choices) {
        // Choice numbers start at 1 and the array at 0, so number 7 goes to slot 6.
        event.Choices[static_cast<std::size_t>(number - 1)].Consequence = consequence;
    }
    return event;
}

// Builds the event panel by hand, with just the objects these tests look at, and gives each test a
// run standing on the node with 500 gold, 5 BP and MaxLP 10.
class GameEventPanelTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        StartEngine(true);
        save = &Add<Vesk::Common::VeskSaveManager>("VeskSaveManager");
        data = &Add<Vesk::Core::GameData>("GameData");
        Add<engine::ui::EventSystem>("EventSystem");
        Step();
        data->HaveSession = true;
        Run().CurrentNodeID = NODE;
        Run().Gold.SetValue(500);
        Run().CurrentBP.SetValue(5);
        Run().MaxLP = 10;

        engine::GameObject& root = engine::GameObject::Create("EventPanel");
        window = &root.AddComponent<engine::ui::UIWindow>();
        panel = &root.AddComponent<GameEventPanel>();
        // The panel's references are filled in here one by one, since no scene builder runs. The
        // panel's later behaviour depends on these, so a new reference it comes to need has to be
        // added here as well.
        panel->_window.Reset(window);
        panel->EventName.Reset(&Label("Name", root));
        panel->EventContext.Reset(&Label("Story", root));
        panel->NPCImage.Reset(&engine::GameObject::Create("Npc", &root).AddComponent<engine::ui::Image>());
        panel->BGImage.Reset(&engine::GameObject::Create("Bg", &root).AddComponent<engine::ui::Image>());
        engine::GameObject& reroll = engine::GameObject::Create("ReRoll", &root);
        reroll.AddComponent<engine::ui::Button>();
        panel->ReRollChoice.Reset(&reroll);
        panel->_rerollCost.Reset(&Label("Price", reroll));
        engine::GameObject& close = engine::GameObject::Create("Close", &root);
        close.AddComponent<engine::ui::Button>();
        panel->CloseButton.Reset(&close);
        panel->ResolveButton.Reset(
            &engine::GameObject::Create("Resolve", &root).AddComponent<engine::ui::Button>());
        engine::GameObject& tutorial = engine::GameObject::Create("Tutorial", &root);
        // Starts hidden, so a test that finds it shown knows that the panel did it.
        tutorial.SetActive(false);
        panel->Tutorial.Reset(&tutorial);
        // The order of the children matters: Frame is child 0, Caption child 1 and Rewards child
        // 2, and the tests fetch the caption and the labels by these indexes.
        for (int index = 0; index < 3; ++index) {
            engine::GameObject& object = engine::GameObject::Create("Choice" + std::to_string(index), &root);
            auto& button = object.AddComponent<engine::ui::Button>();
            engine::GameObject::Create("Frame", &object);
            Label("Caption", object);
            engine::GameObject& labels = engine::GameObject::Create("Rewards", &object);
            for (int label = 0; label < 3; ++label) {
                Label("Reward", labels);
            }
            panel->ChoiceButtons.emplace_back(&button);
        }
        Step();
    }

    static engine::ui::Text& Label(const std::string& name, engine::GameObject& parent)
    {
        return engine::GameObject::Create(name, &parent).AddComponent<engine::ui::Text>();
    }

    Vesk::Gameplay::Session& Run() { return data->CurrentSession; }

    engine::ui::Button& Button(int index) { return *panel->ChoiceButtons[static_cast<std::size_t>(index)]; }

    // The choice numbers on the buttons that can be clicked, in button order.
    std::vector<int> Enabled()
    {
        std::vector<int> numbers;
        // Buttons and shown numbers run in parallel, so the loop stops at the number of shown
        // choices. Unused buttons beyond it are never asked.
        for (std::size_t index = 0; index < panel->ShownChoiceNumbers().size(); ++index) {
            if (Button(static_cast<int>(index)).Interactable()) {
                numbers.push_back(panel->ShownChoiceNumbers()[index]);
            }
        }
        return numbers;
    }

    // Drops the order, which is random, so a test can compare which choices appear. A number shown
    // twice would make the set smaller than the list.
    std::set<int> Shown() const
    {
        return {panel->ShownChoiceNumbers().begin(), panel->ShownChoiceNumbers().end()};
    }

    static std::string Caption(engine::ui::Button& button)
    {
        return button.GetGameObject().GetChild(1)->GetComponent<engine::ui::Text>()->GetText();
    }

    // A node that was never marked has no key and reads as 0, the same as one marked unplayed.
    int Played() const { return save->GetInt("NODE_PLAYED_" + std::to_string(NODE), 0); }

    // The objects created in SetUp own these components; the fixture only points at them.
    Vesk::Common::VeskSaveManager* save = nullptr;
    Vesk::Core::GameData* data = nullptr;
    engine::ui::UIWindow* window = nullptr;
    GameEventPanel* panel = nullptr;
};

// Two different rules are at work: a faction that cannot marry does not see marriage choices at
// all, while a Valorien who is already married sees them but cannot click them.
TEST_F(GameEventPanelTest, ChoicesFollowTheMainCharacterAndTheMarriage)
{
    // Here the marriage is the reward for a won battle and not the direct gain. The panel must
    // treat it as a marriage all the same, so choice 4 is hidden and disabled together with choice
    // 1.
    Consequence marryAfterBattle = Choice(RewardType::None, 0, RewardType::Battle, 1);
    marryAfterBattle.RewardAfterBattle = RewardType::Marriage;
    marryAfterBattle.GainValueRewardAfterBattle = 2;
    const GameEventDataConfig event = Event(
        {{1, Choice(RewardType::Marriage, 3)}, {2, Choice(RewardType::Gold, 50)}, {4, marryAfterBattle}});
    struct Case
    {
        const char* Name;
        int Faction;
        int Marriage;
        std::set<int> Shown;
        std::vector<int> Enabled;
    };
    for (const Case& c : {Case{"a Vuror run never sees a marriage", VUROR, 0, {2}, {2}},
                          Case{"an unmarried Valorien may marry", VALORIEN, 0, {1, 2, 4}, {}},
                          Case{"a married Valorien sees marriages disabled", VALORIEN, 1, {1, 2, 4}, {2}}}) {
        SCOPED_TRACE(c.Name);
        Run().Faction = c.Faction;
        Run().Marriage = c.Marriage;
        panel->SetupGameEvent(event, -1);
        EXPECT_EQ(Shown(), c.Shown) << "a choice that does nothing is never offered";
        std::vector<int> enabled = Enabled();
        // The buttons come in random order, so the numbers are sorted before they are compared.
        std::ranges::sort(enabled);
        // An empty list in a case stands for "all shown choices are enabled", not for "none".
        if (c.Enabled.empty()) {
            EXPECT_EQ(enabled, std::vector<int>(c.Shown.begin(), c.Shown.end()));
        } else {
            EXPECT_EQ(enabled, c.Enabled);
        }
    }
}

// Gold and BP may be spent down to zero: 100 for 100 is allowed. LP may not: a loss of 5 needs
// MaxLP 6, since 5 - 5 would leave nothing. Costs are written as negative values.
TEST_F(GameEventPanelTest, ACostIsAffordableExactlyAtItsEdge)
{
    struct Case
    {
        const char* Name;
        Consequence Choice;
        int Gold;
        int Bp;
        int MaxLP;
        bool Enabled;
    };
    const Consequence gold = Choice(RewardType::Unit, 1, RewardType::Gold, -100);
    const Consequence bp = Choice(RewardType::Unit, 1, RewardType::Bp, -2);
    const Consequence lp = Choice(RewardType::Unit, 1, RewardType::Hp, -5);
    for (const Case& c :
         {Case{"99 gold for 100", gold, 99, 5, 10, false}, Case{"100 gold for 100", gold, 100, 5, 10, true},
          Case{"1 BP for 2", bp, 500, 1, 10, false}, Case{"2 BP for 2", bp, 500, 2, 10, true},
          Case{"5 LP at MaxLP 5", lp, 500, 5, 5, false}, Case{"5 LP at MaxLP 6", lp, 500, 5, 6, true}}) {
        SCOPED_TRACE(c.Name);
        Run().Gold.SetValue(c.Gold);
        Run().CurrentBP.SetValue(c.Bp);
        Run().MaxLP = c.MaxLP;
        // The rule is checked twice, by itself and through the button, so a panel that stopped
        // asking it would fail here too.
        EXPECT_EQ(Vesk::UI::EventChoiceOffer::CanTake(c.Choice, Run()), c.Enabled);
        // With just one choice that does anything, it is certain to be on button 0.
        panel->SetupGameEvent(Event({{3, c.Choice}}), -1);
        EXPECT_EQ(Button(0).Interactable(), c.Enabled);
    }
}

// Tests two separate things over 20 seeds: that three distinct choices are drawn, and that their
// order on the buttons is shuffled.
TEST_F(GameEventPanelTest, SevenChoicesShowThreeInRandomOrder)
{
    std::vector<std::pair<int, Consequence>> all;
    for (int number = 1; number <= 7; ++number) {
        all.emplace_back(number, Choice(RewardType::Gold, number));
    }
    const GameEventDataConfig event = Event(all);
    std::set<std::vector<int>> seen;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        // Fixed seeds make the draws the same on every run, so the counts below cannot fail by
        // chance.
        engine::Random::InitState(seed);
        panel->SetupGameEvent(event, -1);
        const std::vector<int> numbers = panel->ShownChoiceNumbers();
        ASSERT_EQ(numbers.size(), 3u);
        // The set has three entries only if no choice was drawn twice.
        EXPECT_EQ(Shown().size(), 3u);
        seen.insert(numbers);
    }
    EXPECT_GT(seen.size(), 5u);
    // Different draws alone could still be listed from low to high; one unsorted row proves that
    // the order varies as well.
    EXPECT_TRUE(
        std::ranges::any_of(seen, [](const auto& numbers) { return !std::ranges::is_sorted(numbers); }));
}

// The texts read as their keys here, so the test sees which key was asked for. The last number is
// the choice's own, 5, and not its button's index, 0.
TEST_F(GameEventPanelTest, CaptionStoryAndResponseReadTheirKeys)
{
    panel->SetupGameEvent(Event({{5, Choice(RewardType::Gold, 20)}}), -1);
    EXPECT_EQ(panel->EventName->GetText(), "Event_Name_12");
    EXPECT_EQ(panel->EventContext->GetText(), "Event_Description_12");
    EXPECT_EQ(Caption(Button(0)), "Event_Choice_12_5");
    EXPECT_EQ(panel->NPCImage->Sprite, "Gameplay/Units/Npc");
    EXPECT_EQ(panel->BGImage->Sprite, "Gameplay/Backgrounds/Camp");
    const auto* labels = Button(0).GetGameObject().GetChild(2);
    EXPECT_EQ(labels->GetChild(0)->GetComponent<engine::ui::Text>()->GetText(), "+20");
    EXPECT_TRUE(labels->GetChild(0)->ActiveSelf());
    EXPECT_FALSE(labels->GetChild(1)->ActiveSelf());
    // Hiding works on visibility and not on the active flag, so a hidden button must be checked
    // with IsUiVisible; ActiveSelf stays true for it.
    EXPECT_FALSE(GameEventPanel::IsUiVisible(&Button(1).GetGameObject()));
    EXPECT_TRUE(Button(1).GetGameObject().ActiveSelf()) << "a hidden button keeps its place";

    // Picking only moves the screen on: the story gives way to the response, the choices vanish,
    // and the resolve button appears.
    Button(0).Press();
    EXPECT_EQ(panel->EventContext->GetText(), "Event_Respond_12_5");
    EXPECT_FALSE(GameEventPanel::IsUiVisible(&Button(0).GetGameObject()));
    EXPECT_TRUE(GameEventPanel::IsUiVisible(&panel->ResolveButton->GetGameObject()));
    EXPECT_TRUE(panel->CloseButton->ActiveSelf());
}

// The second argument is the sin boss battle's id, 4 here, and it is stored in the run. The other
// tests pass -1 for an ordinary event.
TEST_F(GameEventPanelTest, ASinBossEventOffersItsFirstChoiceOnlyAndNoReRoll)
{
    data->Crown.SetValue(10);
    panel->SetupGameEvent(
        Event({{1, Choice(RewardType::None, 0, RewardType::Battle, 2)}, {2, Choice(RewardType::Gold, 5)}}),
        4);
    EXPECT_EQ(panel->ShownChoiceNumbers(), std::vector<int>{1});
    EXPECT_TRUE(GameEventPanel::IsUiVisible(&Button(0).GetGameObject()));
    EXPECT_FALSE(GameEventPanel::IsUiVisible(&Button(1).GetGameObject()));
    EXPECT_FALSE(panel->ReRollChoice->ActiveSelf());
    EXPECT_EQ(Run().SinBossBattleID, 4);
    // Called directly, as the button is hidden. The first re-roll of an event is free, so the
    // crowns alone would not reveal one that went through; the count does.
    panel->ReRollEventChoice();
    EXPECT_EQ(Run().EventReRollCount, 0);
    EXPECT_EQ(data->Crown.Value(), 10);
}

// Choices that lead into a fight or a battle leave the mark at 0 when they are resolved; gains and
// losses set it at once.
TEST_F(GameEventPanelTest, TheNodeIsPlayedAfterAChoiceUnlessItStartsABattle)
{
    struct Case
    {
        const char* Name;
        Consequence Choice;
        int Played;
    };
    for (const Case& c : {Case{"a gain", Choice(RewardType::Gold, 50), 1},
                          Case{"a loss", Choice(RewardType::None, 0, RewardType::Bp, -1), 1},
                          Case{"a fight", Choice(RewardType::None, 0, RewardType::Fight, 1), 0},
                          Case{"a battle", Choice(RewardType::None, 0, RewardType::Battle, 1), 0}}) {
        SCOPED_TRACE(c.Name);
        // The cases share one save and one run, so the mark and the battle flag are reset to keep
        // a case from passing on what the one before it left.
        save->SetInt("NODE_PLAYED_" + std::to_string(NODE), 0);
        Run().BattleBegin = false;
        // The case before ended with the screen switched off, so it has to be switched on and
        // shown again.
        panel->GetGameObject().SetActive(true);
        panel->Show();
        panel->SetupGameEvent(Event({{2, c.Choice}}), -1);
        Button(0).Press();
        panel->ResolveButton->Press();
        EXPECT_EQ(Played(), c.Played);
        EXPECT_FALSE(window->IsOpen());
        // Closing the window and switching off its object are two steps: the window is closed at
        // once, the object goes after the delay, which 50 steps outlast.
        Step(50);
        EXPECT_FALSE(panel->GetGameObject().ActiveSelf()) << "the screen goes 0.75 s after closing";
    }
}

// Both choices cost more than the 10 gold at hand. The visit still has to end, or the player would
// be stuck, so closing marks the node as played while gold and deck stay as they were.
TEST_F(GameEventPanelTest, WithNoChoiceToTakeTheCloseButtonEndsTheVisitAndResolvesNothing)
{
    Run().Gold.SetValue(10);
    panel->SetupGameEvent(Event({{1, Choice(RewardType::Unit, 1, RewardType::Gold, -100)},
                                 {2, Choice(RewardType::Unit, 2, RewardType::Gold, -200)}}),
                          -1);
    ASSERT_TRUE(panel->CloseButton->ActiveSelf());
    // The selection moves to the close button, the one control that is left to use.
    EXPECT_EQ(engine::ui::EventSystem::Current()->CurrentSelected(), panel->CloseButton.Get());
    const std::size_t deck = Run().CurrentDeckData.Units.size();
    panel->ClosePanel();
    EXPECT_EQ(Played(), 1);
    EXPECT_EQ(Run().Gold.Value(), 10);
    EXPECT_EQ(Run().CurrentDeckData.Units.size(), deck);
    EXPECT_FALSE(window->IsOpen());
}

// The price is three times the re-rolls already made. From 9 crowns: 9 - 0 = 9, 9 - 3 = 6, 6 - 6 =
// 0, and the next would cost 9.
TEST_F(GameEventPanelTest, ReRollsCostZeroThenThreeThenSixCrowns)
{
    data->Crown.SetValue(9);
    std::vector<std::pair<int, Consequence>> all;
    for (int number = 1; number <= 7; ++number) {
        all.emplace_back(number, Choice(RewardType::Gold, number));
    }
    panel->SetupGameEvent(Event(all), -1);
    EXPECT_EQ(panel->_rerollCost->GetText(), "0");
    // Each pair holds the crowns left after a re-roll and the price shown for the following one.
    for (const auto& [crownsAfter, nextPrice] :
         std::vector<std::pair<int, std::string>>{{9, "3"}, {6, "6"}, {0, "9"}}) {
        panel->ReRollEventChoice();
        EXPECT_EQ(data->Crown.Value(), crownsAfter);
        // The new amount is in the save right after the re-roll. The default of -1 tells a missing
        // key from a saved 0.
        EXPECT_EQ(save->GetInt("CROWN", -1), crownsAfter);
        EXPECT_EQ(panel->_rerollCost->GetText(), nextPrice);
        EXPECT_EQ(panel->ShownChoiceNumbers().size(), 3u);
    }
    // The fourth attempt costs 9 with 0 crowns left; the count stays at 3, so the price does not
    // rise either.
    panel->ReRollEventChoice();
    EXPECT_EQ(data->Crown.Value(), 0) << "too few crowns: nothing paid";
    EXPECT_EQ(Run().EventReRollCount, 3);

    Button(0).Press();
    // With 100 crowns the price is no obstacle, so the refusal can only come from the choice
    // already picked.
    data->Crown.SetValue(100);
    panel->ReRollEventChoice();
    EXPECT_EQ(Run().EventReRollCount, 3) << "no re-roll once a choice is picked";
}

TEST_F(GameEventPanelTest, AReloadAfterAResolutionThatGainsAnItemReadsTheSameRun)
{
    // This first save holds 500 gold. If resolving the event did not save again, the reload would
    // bring back 500 and not 400.
    Run().Save("Start");
    panel->SetupGameEvent(Event({{3, Choice(RewardType::EquipmentItem, 0, RewardType::Gold, -100)}}), -1);
    Button(0).Press();
    panel->ResolveButton->Press();
    // Taken after the resolution and before the reload, as the item gained is not known in advance
    // and has to be compared by name.
    const int gold = Run().Gold.Value();
    const int bp = Run().CurrentBP.Value();
    const int lp = Run().CurrentLP.Value();
    const std::vector<int> deck = Run().CurrentDeckData.Units;
    const std::size_t items = Run().Items.size();
    EXPECT_EQ(gold, 400);
    ASSERT_FALSE(Run().Items.empty());
    const std::string item = Run().Items.back()->Name;

    // A versus session is set up in between, so that the values compared below are the ones Load
    // read and not simply the run left as it was.
    Run().SetupVersusSession();
    ASSERT_TRUE(Run().Load());
    EXPECT_EQ(Run().Gold.Value(), gold);
    EXPECT_EQ(Run().CurrentBP.Value(), bp);
    EXPECT_EQ(Run().CurrentLP.Value(), lp);
    EXPECT_EQ(Run().CurrentDeckData.Units, deck);
    ASSERT_EQ(Run().Items.size(), items);
    EXPECT_EQ(Run().Items.back()->Name, item);
    EXPECT_EQ(Played(), 1);
}

// The panel decides on the tutorial when its object is switched on, so each check switches it off
// and on again.
TEST_F(GameEventPanelTest, TheTutorialShowsUntilItsPageWasSeen)
{
    panel->GetGameObject().SetActive(false);
    panel->GetGameObject().SetActive(true);
    EXPECT_TRUE(panel->Tutorial->ActiveSelf());
    // Hidden by hand first; otherwise the last check would see the page still open from before.
    panel->Tutorial->SetActive(false);
    save->SetInt(GameEventPanel::TutorialKey, 1);
    panel->GetGameObject().SetActive(false);
    panel->GetGameObject().SetActive(true);
    EXPECT_FALSE(panel->Tutorial->ActiveSelf());
}

} // namespace
} // namespace test
