/*
 * Tests the two short-lived battle messages: ability pop-ups handed out from a fixed pool, and a
 * single notice panel. An activation goes to the queue, which drops it when an equal pop-up is
 * still showing, and otherwise fills the entry at the current index and moves the index on,
 * wrapping at the end of the pool. AutoDeactivate hides a shown object after its wait, and showing
 * it again restarts that wait. The pool must be filled before the queue is used, or it only logs a
 * warning.
 */
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Gameplay/FactionColors.hpp"
#include "game/UI/AbilityActivationQueue.hpp"
#include "game/UI/Battle/NotiAbilityActivation.hpp"
#include "game/UI/Battle/NotificationManager.hpp"
#include "game/VFX/AutoDeactivate.hpp"
#include "tests/game/support/GameFixture.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace test {
namespace {

using Vesk::Gameplay::UnitType;
using Vesk::UI::AbilityActivationQueue;
using Vesk::UI::NotiAbilityActivation;

// The waits in the tests are chosen around this value: 2.9 falls short of it and 3.2 goes past it.
constexpr float POPUP_SECONDS = 3.0f;

class TimedFixture : public GameFixture
{
protected:
    void Wait(float seconds) { Step(static_cast<int>(std::lround(seconds / FRAME))); }

    // An inactive object that hides itself a while after each show.
    engine::GameObject& HidingObject(const std::string& name, float seconds)
    {
        engine::GameObject& object = Engine().ActiveScene().CreateObject(name);
        object.AddComponent<Vesk::VFX::AutoDeactivate>().deactivationTime = seconds;
        object.SetActive(false);
        return object;
    }
};

class AbilityPopupTest : public TimedFixture
{
protected:
    void SetUp() override
    {
        TimedFixture::SetUp();
        StartEngine();
        _queue = &Add<AbilityActivationQueue>("AbilityActivationQueue");
    }

    // Builds the entries the queue cycles through. The frame image sits on the pop-up object
    // itself, while portrait and text are children, so hiding the object hides all three.
    void MakePool(int count)
    {
        for (int index = 0; index < count; ++index) {
            engine::GameObject& object = HidingObject("Popup" + std::to_string(index), POPUP_SECONDS);
            auto& popup = object.AddComponent<NotiAbilityActivation>();
            popup.FrameColor.Reset(&object.AddComponent<engine::ui::Image>());
            popup.PortraitImage.Reset(&engine::GameObject::Create("Portrait", &object).AddComponent<engine::ui::Image>());
            popup.Description.Reset(
                &engine::GameObject::Create("Description", &object).AddComponent<engine::ui::Text>());
            _queue->NotiAbilityActivations.emplace_back(&popup);
        }
    }

    // Dereferences the entry unchecked, so it is only for entries that still exist.
    NotiAbilityActivation& Popup(int index) { return *_queue->NotiAbilityActivations[static_cast<std::size_t>(index)]; }
    AbilityActivationQueue& Queue() { return *_queue; }

    // Collects texts in pool order, not in the order of activation, and passes over destroyed
    // entries.
    std::vector<std::string> Shown()
    {
        std::vector<std::string> texts;
        for (const auto& entry : _queue->NotiAbilityActivations) {
            if (entry && entry->IsShown()) {
                texts.push_back(entry->ShownDescription());
            }
        }
        return texts;
    }

private:
    AbilityActivationQueue* _queue = nullptr;
};

struct Activation
{
    UnitType Faction;
    const char* Text;
    // Part of what makes two activations differ, even with the same side and text.
    bool IsSin;
};

struct DuplicateCase
{
    const char* Name;
    Activation First;
    Activation Second;
    // Compared with POPUP_SECONDS to tell whether the first pop-up has hidden by the time of the
    // second activation.
    float SecondsBetween;
    // Texts showing straight after the second activation, in pool order.
    std::vector<std::string> Expected;
};

class PopupDuplicateTest : public AbilityPopupTest, public ::testing::WithParamInterface<DuplicateCase>
{};

TEST_P(PopupDuplicateTest, ShowsTheSecondActivationOnlyWhenItDiffers)
{
    const DuplicateCase& row = GetParam();
    MakePool(4);
    Queue().AbilityActivated(row.First.Faction, "Portraits/A", row.First.Text, row.First.IsSin);
    Wait(row.SecondsBetween);
    // The portrait differs from the first call in every row, yet the repeats are refused, so it
    // plays no part in the comparison.
    Queue().AbilityActivated(row.Second.Faction, "Portraits/B", row.Second.Text, row.Second.IsSin);
    EXPECT_EQ(Shown(), row.Expected);
    // The index counts accepted activations, as a pool of 4 does not wrap here. A refused repeat
    // gives 1 + 0 = 1, two different ones 2 + 0 = 2, and AfterTheFirstHid 1 + 1 = 2, since its
    // first pop-up was accepted but is no longer shown.
    EXPECT_EQ(Queue().CurrentIndex(), static_cast<int>(row.Expected.size()) + (row.SecondsBetween > POPUP_SECONDS))
        << "a refused duplicate does not move the ring";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PopupDuplicateTest,
    ::testing::Values(
        DuplicateCase{"SameAbilityTwice", {UnitType::Blue, "Heal", false}, {UnitType::Blue, "Heal", false}, 0.5f,
                      {"Heal"}},
        DuplicateCase{"SameSinTwice", {UnitType::Red, "Greed", true}, {UnitType::Red, "Greed", true}, 0.5f, {"Greed"}},
        DuplicateCase{"OtherSide", {UnitType::Blue, "Heal", false}, {UnitType::Red, "Heal", false}, 0.5f,
                      {"Heal", "Heal"}},
        DuplicateCase{"SinAndAbility", {UnitType::Blue, "Heal", true}, {UnitType::Blue, "Heal", false}, 0.5f,
                      {"Heal", "Heal"}},
        DuplicateCase{"OtherText", {UnitType::Blue, "Heal", false}, {UnitType::Blue, "heal", false}, 0.5f,
                      {"Heal", "heal"}},
        DuplicateCase{"AfterTheFirstHid", {UnitType::Blue, "Heal", false}, {UnitType::Blue, "Heal", false}, 3.2f,
                      {"Heal"}}),
    [](const auto& row) { return std::string(row.param.Name); });

TEST_F(AbilityPopupTest, TintsTheFrameWithTheSideAndASinPortraitWithTheSinColour)
{
    MakePool(2);
    Queue().AbilityActivated(UnitType::Red, "Gameplay/Icons/SinIcons/Greed", "Greed", true);
    Queue().AbilityActivated(UnitType::Blue, "Portraits/Knight", "Rally", false);
    // Applies to the portrait only; the frame of a sin still takes the side's colour.
    const engine::Color sinTint{0.55f, 0.2f, 0.95f, 1.0f};
    EXPECT_EQ(Popup(0).FrameColor->Tint, Vesk::Gameplay::FactionColors::Of(UnitType::Red));
    EXPECT_EQ(Popup(0).PortraitImage->Tint, sinTint);
    EXPECT_EQ(Popup(0).PortraitImage->Sprite, "Gameplay/Icons/SinIcons/Greed");
    EXPECT_EQ(Popup(0).Description->GetText(), "Greed");
    EXPECT_EQ(Popup(1).FrameColor->Tint, Vesk::Gameplay::FactionColors::Of(UnitType::Blue));
    EXPECT_EQ(Popup(1).PortraitImage->Tint, engine::Color::White());
}

TEST_F(AbilityPopupTest, TheRingReusesTheFirstEntryWhileItIsStillShown)
{
    MakePool(3);
    // Four activations on three entries: D lands on entry 0 over A, and the index goes 1, 2, 0, 1.
    for (const char* text : {"A", "B", "C", "D"}) {
        Queue().AbilityActivated(UnitType::Blue, "Portraits/Knight", text, false);
    }
    EXPECT_EQ(Shown(), (std::vector<std::string>{"D", "B", "C"}));
    EXPECT_EQ(Queue().CurrentIndex(), 1);
}

TEST_F(AbilityPopupTest, AReusedPopupGetsAFreshWait)
{
    MakePool(1);
    Queue().AbilityActivated(UnitType::Blue, "Portraits/Knight", "A", false);
    Wait(2.0f);
    Queue().AbilityActivated(UnitType::Blue, "Portraits/Knight", "B", false);
    // This ends 4.9 seconds after A was shown, past the 3.0 of its own wait, while B has 0.1 left.
    Wait(2.9f);
    EXPECT_EQ(Shown(), std::vector<std::string>{"B"}) << "the first show's wait no longer counts";
    Wait(0.2f);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(AbilityPopupTest, AnEmptyPoolWarnsAndShowsNothing)
{
    Queue().AbilityActivated(UnitType::Blue, "Portraits/Knight", "Rally", false);
    EXPECT_EQ(Queue().CurrentIndex(), 0);
    EXPECT_THAT(Messages(engine::LogLevel::Warning),
                ::testing::ElementsAre("AbilityActivationQueue: no pop-up to show \"Rally\""));
}

TEST_F(AbilityPopupTest, AGonePopupIsSkippedWithAWarning)
{
    MakePool(2);
    engine::Engine::Current().Destroy(Popup(0).GetGameObject());
    // Lets the destruction take effect, so that the queue's reference reads as gone.
    Step();
    Queue().AbilityActivated(UnitType::Blue, "Portraits/Knight", "A", false);
    Queue().AbilityActivated(UnitType::Blue, "Portraits/Knight", "B", false);
    // A is lost and not passed to entry 1, but the index still moves on, which is why B is shown
    // there.
    EXPECT_EQ(Shown(), std::vector<std::string>{"B"});
    EXPECT_THAT(Messages(engine::LogLevel::Warning),
                ::testing::ElementsAre("AbilityActivationQueue: pop-up 0 is gone; \"A\" is not shown"));
}

class NotificationManagerTest : public TimedFixture
{
protected:
    void SetUp() override
    {
        TimedFixture::SetUp();
        StartEngine();
        _notice = &Add<Vesk::UI::NotificationManager>("NotificationManager");
        _panel = &HidingObject("Panel", 2.0f);
        _notice->_panel.Reset(_panel);
        _notice->_text.Reset(&engine::GameObject::Create("Text", _panel).AddComponent<engine::ui::Text>());
    }

    Vesk::UI::NotificationManager& Notice() { return *_notice; }
    engine::GameObject& Panel() { return *_panel; }

private:
    Vesk::UI::NotificationManager* _notice = nullptr;
    engine::GameObject* _panel = nullptr;
};

TEST_F(NotificationManagerTest, ASecondNoticeReplacesTheFirstForItsFullTime)
{
    Notice().SetupNotification("Not enough command points");
    EXPECT_TRUE(Panel().ActiveSelf());
    Wait(1.5f);
    Notice().SetupNotification("No space");
    EXPECT_EQ(Notice()._text->GetText(), "No space");
    // This ends 3.4 seconds after the first notice, whose 2 seconds would have run out.
    Wait(1.9f);
    EXPECT_TRUE(Panel().ActiveSelf()) << "the panel stays for the second notice's whole time";
    Wait(0.2f);
    EXPECT_FALSE(Panel().ActiveSelf());
}

TEST_F(NotificationManagerTest, ANoticeWithoutItsPanelIsIgnored)
{
    // Only the manager's references are cleared; the fixture keeps its own pointer, so the panel
    // can still be checked below.
    Notice()._panel.Reset();
    Notice()._text.Reset();
    Notice().SetupNotification("No space");
    EXPECT_FALSE(Panel().ActiveSelf());
}

} // namespace
} // namespace test
