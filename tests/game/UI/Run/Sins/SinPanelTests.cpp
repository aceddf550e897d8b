/*
 * Checks which sins a sin panel lists and how the panel behaves once it is open. The listing tests
 * call SinsToDisplay directly with hand-made lists and a fake battle, without an engine. The
 * others run a SinPanelManager on a real window, with a factory from the fixture supplying its
 * cards. There the run gets its sins first, because opening turns them into cards; a confession
 * then travels from a card's button to the run's BP and sins and on to the save. The current
 * selection in the event system is shared state that drives both the focus and the scrolling.
 */
#include "tests/game/UI/Run/Sins/SinFixture.hpp"
#include "tests/game/UI/support/GridScrollView.hpp"

#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/UI/Run/Sins/SinLevelManager.hpp"
#include "game/UI/Run/Sins/SinPanelBattle.hpp"
#include "game/UI/Run/Sins/SinPanelList.hpp"
#include "game/UI/Run/Sins/SinPanelManager.hpp"

#include <gtest/gtest.h>
#include <map>

using Vesk::Gameplay::Sin;
using Vesk::Gameplay::SinAbility;
using Vesk::Gameplay::SinPath;
using Vesk::UI::SinDisplay;
using Vesk::UI::SinPanelList;
using Vesk::UI::SinPanelManager;
using Vesk::UI::SinPanelType;

namespace {

// A battle reduced to two public containers that a test fills directly: Red maps an ability to the
// level held, Blue is a plain list.
class FakeBattle final : public Vesk::UI::SinPanelBattle
{
public:
    int RedSinLevel(SinAbility ability) const override
    {
        // An ability that is not in the map reads as level 0, which means not held. Using find
        // keeps the lookup from inserting an entry.
        const auto found = Red.find(ability);
        return found != Red.end() ? found->second : 0;
    }
    const std::vector<Sin>& BlueSins() const override { return Blue; }

    std::map<SinAbility, int> Red;
    std::vector<Sin> Blue;
};

// Keeps only the abilities, in their order. Comparing the results therefore checks count and
// order, while levels and parameters need checks of their own.
std::vector<SinAbility> Abilities(const std::vector<Sin>& sins)
{
    std::vector<SinAbility> abilities;
    for (const Sin& sin : sins) {
        abilities.push_back(sin.Ability);
    }
    return abilities;
}

TEST(SinPanelListTest, EachPanelTypeListsItsSins)
{
    const Sin wrath = test::MakeSin(SinAbility::KillingSpree, SinPath::Wrath);
    const Sin greed = test::MakeSin(SinAbility::EternalProfit, SinPath::Greed);
    const Sin lust = test::MakeSin(SinAbility::FirstBlood, SinPath::Lust);
    // Each source holds a different sin: the run wrath, Blue lust, Red greed. The ability that
    // comes back thus tells which list was used.
    const std::vector<Sin> run = {wrath};
    const std::vector<Sin> catalogue = {wrath, greed, lust};
    FakeBattle battle;
    battle.Blue = {lust};
    battle.Red = {{SinAbility::EternalProfit, 1}};

    struct Case
    {
        const char* Name;
        SinPanelType Type;
        std::vector<Sin> Run;
        // Null stands for the map, where no battle is running.
        const FakeBattle* Battle;
        std::vector<SinAbility> Expected;
    };
    // A confession keeps to the run's sins even in battle. The regular panel turns to Blue only
    // when the run has none, and the opponent's panel needs a battle to show Red's.
    const Case cases[] = {
        {"regular on the map", SinPanelType::Regular, run, nullptr, {SinAbility::KillingSpree}},
        {"opponent on the map: the run's",
         SinPanelType::OpponentRegular,
         run,
         nullptr,
         {SinAbility::KillingSpree}},
        {"confession", SinPanelType::Confession, run, &battle, {SinAbility::KillingSpree}},
        {"regular in battle", SinPanelType::Regular, run, &battle, {SinAbility::KillingSpree}},
        {"regular in battle without run sins: Blue's",
         SinPanelType::Regular,
         {},
         &battle,
         {SinAbility::FirstBlood}},
        {"opponent in battle: Red's",
         SinPanelType::OpponentRegular,
         run,
         &battle,
         {SinAbility::EternalProfit}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Abilities(SinPanelList::SinsToDisplay(c.Type, c.Run, catalogue, c.Battle)), c.Expected);
    }
}

TEST(SinPanelListTest, TheOpponentsSinsAreCopiesAtRedsLevelInCatalogueOrder)
{
    Sin greed = test::MakeSin(SinAbility::EternalProfit, SinPath::Greed);
    // Greed is in the catalogue twice, at level 1 and at level 2 with Param 90, while Red holds
    // level 1. The copy takes its level from Red and the rest from the highest entry, so level 1
    // with Param 90 is expected.
    Sin greedUpgraded = greed;
    greedUpgraded.Level = 2;
    greedUpgraded.Param = 90;
    const Sin wrath = test::MakeSin(SinAbility::KillingSpree, SinPath::Wrath);
    // FirstBlood is missing from Red, so it reads as level 0 and must not be listed.
    const std::vector<Sin> catalogue = {wrath, greed, greedUpgraded,
                                        test::MakeSin(SinAbility::FirstBlood, SinPath::Lust)};
    const std::vector<Sin> before = catalogue;
    FakeBattle battle;
    // Greed is written first here but wrath is expected first: the order comes from the catalogue,
    // not from Red.
    battle.Red = {{SinAbility::EternalProfit, 1}, {SinAbility::KillingSpree, 2}};

    const auto listed = SinPanelList::SinsToDisplay(SinPanelType::OpponentRegular, {}, catalogue, &battle);
    // This has to be an ASSERT, since the lines below index the first two entries.
    ASSERT_EQ(Abilities(listed),
              (std::vector<SinAbility>{SinAbility::KillingSpree, SinAbility::EternalProfit}));
    EXPECT_EQ(listed[0].Level, 2) << "held at level 2 though the catalogue has only level 1";
    EXPECT_EQ(listed[1].Level, 1);
    EXPECT_EQ(listed[1].Param, 90) << "the group's highest entry";
    for (std::size_t index = 0; index < catalogue.size(); ++index) {
        EXPECT_EQ(catalogue[index].Level, before[index].Level) << "the catalogue is never changed";
    }
}

class SinPanelTest : public test::SinFixture
{
protected:
    void SetUp() override
    {
        SinFixture::SetUp();
        engine::GameObject::Create("EventSystem").AddComponent<engine::ui::EventSystem>();
        engine::GameObject& window = engine::GameObject::Create("SinWindow");
        panel = &window.AddComponent<SinPanelManager>();
        panel->_window.Reset(&window.AddComponent<engine::ui::UIWindow>());
        close = &engine::GameObject::Create("CloseButton", &window).AddComponent<engine::ui::Button>();
        scroll = &test::GridScrollView::Make(window, "Grid");
        // The card count is read at each call, so the cards are numbered and placed 0, 1, 2 and so
        // on as the panel asks for them.
        panel->MakeCard = [this] { return &MakeGridCard(static_cast<int>(panel->_sinDisplays.size())); };
        Step();
    }

    SinDisplay& MakeGridCard(int index)
    {
        SinDisplay& card = MakeCard("Card" + std::to_string(index), true, &scroll->Content->GetGameObject());
        test::GridScrollView::PlaceCard(card.GetGameObject(), index);
        return card;
    }

    // Works only after the panel has been opened with more than index sins; the cards do not exist
    // earlier and the index is not checked.
    engine::ui::Button& Confess(int index) { return *panel->_sinDisplays[index]->ConfessButton; }

    // Sins of distinct abilities, the given levels.
    void GiveSins(const std::vector<int>& levels)
    {
        // Five abilities are provided, so levels may hold at most five entries.
        const SinAbility abilities[] = {SinAbility::KillingSpree, SinAbility::EternalProfit,
                                        SinAbility::FirstBlood, SinAbility::CovetousPriceCut,
                                        SinAbility::PridefulAscent};
        for (std::size_t index = 0; index < levels.size(); ++index) {
            Sin sin = test::MakeSin(abilities[index], SinPath::Wrath, 1);
            // The catalogue gets its copy before the level is changed. GiveSins({1, 2}) leaves two
            // level 1 entries there and levels 1 and 2 in the run.
            data->AvailableSin.push_back(sin);
            sin.Level = levels[index];
            Run().CurrentSins.push_back(sin);
        }
    }

    SinPanelManager* panel = nullptr;
    engine::ui::Button* close = nullptr;
    engine::ui::ScrollRect* scroll = nullptr;
};

TEST_F(SinPanelTest, ConfessionGivesThreeOrSevenBpAndTheRunLoadsBackWithout)
{
    panel->SinPanelType = SinPanelType::Confession;
    GiveSins({1, 2});
    Run().CurrentBP.SetValue(4);
    panel->OpenSinPanel();
    ASSERT_EQ(panel->_sinDisplays.size(), 2U) << "one card per sin from the template";
    EXPECT_EQ(panel->_sinDisplays[0]->_sinValue->GetText(), "+ 3 <sprite name=\"BP\" tint=1>");
    EXPECT_EQ(panel->_sinDisplays[1]->_sinValue->GetText(), "+ 7 <sprite name=\"BP\" tint=1>");

    Confess(1).Press();
    // The second press must add nothing: 4 + 7 is 11, while paying twice would give 18. The first
    // card then brings it to 14.
    Confess(1).Press();
    EXPECT_EQ(Run().CurrentBP.Value(), 11) << "level 2 gives 7, once";
    Confess(0).Press();
    EXPECT_EQ(Run().CurrentBP.Value(), 14) << "the other card's button still works";
    // One achievement record for each sin confessed; the repeated press adds none.
    EXPECT_EQ(CountOf("9"), 2);

    const auto& loaded = Continue();
    EXPECT_TRUE(loaded.CurrentSins.empty());
    EXPECT_EQ(loaded.CurrentBP.Value(), 14) << "the BP went in before the save";

    // Ninety frames give a started close time to finish, so an open panel means that none was
    // started.
    Step(90);
    EXPECT_TRUE(panel->IsOpen()) << "the last confession leaves the panel open";
    EXPECT_FALSE(panel->_sinDisplays[0]->GetGameObject().ActiveSelf());
    // With both confess buttons used up, the focus falls back to the close button.
    EXPECT_EQ(engine::ui::EventSystem::Current()->CurrentSelected(), &close->GetGameObject());
}

TEST_F(SinPanelTest, TheConfessButtonsFormAGridWhoseRowsRunOnAtTheirEnds)
{
    panel->SinPanelType = SinPanelType::Confession;
    // Five cards in rows of three, 0 1 2 above 3 4. The level 2 card in the middle of the run must
    // not affect the links.
    GiveSins({1, 1, 1, 2, 1});
    panel->OpenSinPanel();
    auto at = [&](int index) -> engine::ui::Selectable* { return &Confess(index); };
    struct Link
    {
        int Button;
        engine::ui::Selectable* Up;
        engine::ui::Selectable* Down;
        engine::ui::Selectable* Left;
        engine::ui::Selectable* Right;
    };
    // Moving right from 2 leads to 3 and left from 3 back to 2. Card 2 has nothing below it
    // because the second row is short, and the chain stops at 0 and 4 instead of wrapping round.
    const Link links[] = {
        {0, nullptr, at(3), nullptr, at(1)},
        {2, nullptr, nullptr, at(1), at(3)},
        {3, at(0), nullptr, at(2), at(4)},
        {4, at(1), nullptr, at(3), nullptr},
    };
    for (const Link& link : links) {
        SCOPED_TRACE(link.Button);
        const engine::ui::Selectable& button = Confess(link.Button);
        EXPECT_EQ(button.Navigation, engine::ui::NavigationMode::Explicit);
        EXPECT_EQ(button.SelectOnUp.Get(), link.Up);
        EXPECT_EQ(button.SelectOnDown.Get(), link.Down);
        EXPECT_EQ(button.SelectOnLeft.Get(), link.Left);
        EXPECT_EQ(button.SelectOnRight.Get(), link.Right);
    }
    // The close button stays outside the grid, so no direction key leads away from it.
    EXPECT_EQ(close->Navigation, engine::ui::NavigationMode::None);
    EXPECT_EQ(engine::ui::EventSystem::Current()->CurrentSelected(), &Confess(0).GetGameObject());
}

TEST_F(SinPanelTest, TheSelectedCardIsScrolledJustIntoViewClamped)
{
    panel->SinPanelType = SinPanelType::Confession;
    GiveSins({1, 1, 1, 1, 1});
    panel->OpenSinPanel();
    Step();
    struct Case
    {
        const char* Name;
        // Normalized height: 1 is the top of the content, 0 the bottom.
        float From;
        int Card;
        // Card 2 asks for 150 of the 600 scrollable units, so 1 - 150 / 600 = 0.75. Card 4 lies
        // 360 further down: 1 - 510 / 600 = 0.15. Card 0 is held at 1.
        float Expected;
    };
    // At the top (offset 600), card 2's centre lies 590 above the content's bottom, 150 under
    // the lowest point a 100-tall card may take with its margin: 600 + (100 + 180) / 2.
    const Case cases[] = {
        {"in view with its margin", 1.0f, 1, 1.0f},
        {"below: 150 of 600 down", 1.0f, 2, 0.75f},
        {"far below", 1.0f, 4, 0.15f},
        {"above past the start", 0.0f, 0, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Selection first leaves the cards, so that choosing one is a change in every case. The
        // start position is set after this step, when no card is selected that could move it.
        engine::ui::EventSystem::Current()->SetSelected(&close->GetGameObject());
        Step();
        scroll->SetNormalizedPosition({0.0f, c.From});
        engine::ui::EventSystem::Current()->SetSelected(&Confess(c.Card).GetGameObject());
        Step();
        EXPECT_NEAR(scroll->NormalizedPosition().y, c.Expected, 1e-4f);
        // The panel tracks the whole card's rectangle, not that of the confess button which holds
        // the selection.
        EXPECT_EQ(panel->_selectedRectTransform.Get(),
                  &engine::ui::RectTransform::Of(panel->_sinDisplays[c.Card]->GetGameObject()));
    }
}

TEST_F(SinPanelTest, OpeningFillsTheLevelDisplayWhenTheWindowCarriesOne)
{
    GiveSins({1});
    Run().SinXP[0] = 3;
    panel->OpenSinPanel();
    EXPECT_TRUE(panel->IsOpen()) << "a window without the display opens all the same";
    EXPECT_FALSE(panel->_sinDisplays[0]->ConfessButton->GetGameObject().ActiveSelf()) << "no confession here";

    // The labels are filled on opening, so the panel is closed and opened again once the display
    // has been added.
    panel->CloseSinPanel();
    auto& levels = panel->_window->GetGameObject().AddComponent<Vesk::UI::SinLevelManager>();
    auto& wrath = engine::GameObject::Create("Wrath").AddComponent<engine::ui::Text>();
    // A single label, for path index 0, whose experience was set to 3 above.
    levels._sinLevel = {engine::Ref<engine::ui::Text>(&wrath)};
    panel->OpenSinPanel();
    EXPECT_EQ(wrath.GetText(), "3");
}

TEST_F(SinPanelTest, OutsideABattleTheOpenerShowsEvenWithoutSins)
{
    // The false answer only refuses the opening; asking must not hide the object.
    EXPECT_FALSE(panel->CanOpenSinPanel());
    EXPECT_TRUE(panel->GetGameObject().ActiveSelf());
}

} // namespace
