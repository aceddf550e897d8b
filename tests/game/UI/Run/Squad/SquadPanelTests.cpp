/*
 * Tests the squad window from its helpers up to the whole panel. SquadGridLinks and SquadPanelList
 * are called as static functions on plain data; the panel tests then set a type, open the window,
 * press card buttons and compare cards, deck, gold, focus and save. Two numberings run side by
 * side: the index of a card in the window and its DeckIndex in the run's deck. Several decks hold
 * an unknown id, which gets no card but keeps its place, so that the two differ.
 */
#include "tests/game/UI/Run/Squad/SquadFixture.hpp"

#include "engine/ui/UIWindow.hpp"
#include "game/UI/Run/Squad/BlessingPanel.hpp"
#include "game/UI/Run/Squad/SquadGridLinks.hpp"
#include "game/UI/Run/Squad/SquadPanel.hpp"
#include "game/UI/Run/Squad/SquadPanelList.hpp"
#include "game/UI/Run/Squad/SquadPanelPiles.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

#include <map>

using Vesk::Core::UnitData;
using Vesk::Core::UnitTier;
using Vesk::UI::RecruitButton;
using Vesk::UI::SquadGridLinks;
using Vesk::UI::SquadPanel;
using Vesk::UI::SquadPanelList;
using Vesk::UI::SquadPanelType;

namespace {

// Supplies battle piles without a battle. A key that is not in the map gives nullopt, meaning that
// side has no such pile at all, which differs from a pile that is present but empty.
class FakePiles final : public Vesk::UI::SquadPanelPiles
{
public:
    std::optional<std::vector<UnitData>> Pile(int playerIndex, bool discard) const override
    {
        const auto found = Piles.find({playerIndex, discard});
        return found != Piles.end() ? std::optional(found->second) : std::nullopt;
    }

    // The key is the player index and the discard flag: {0, true} is the player's own discard
    // pile, {1, false} the opponent's deck pile.
    std::map<std::pair<int, bool>, std::vector<UnitData>> Piles;
};

// The other fields keep their defaults, as the list tests compare ids and places only.
UnitData UnitWithId(int id)
{
    UnitData unit;
    unit.ID = id;
    return unit;
}

// Reduces entries to pairs of id and place in listed order, so one comparison covers the content,
// the order and the places.
std::vector<std::pair<int, int>> IdsAndPlaces(const std::vector<SquadPanelList::Entry>& entries)
{
    std::vector<std::pair<int, int>> listed;
    for (const auto& entry : entries) {
        listed.emplace_back(entry.Unit.ID, entry.DeckIndex);
    }
    return listed;
}

// The rows are 0 1 2 and 3 4 5, and -1 means no link. A step goes one button left or right, or one
// row of three up or down; if it lands on a hidden button, it runs on in the same direction to the
// next shown one. Left and right cross row ends, so 3 leads left to 2, but nothing wraps from the
// last button to the first.
TEST(SquadGridLinksTest, HiddenButtonsAreSteppedOverWithoutWrapping)
{
    // Six buttons in rows of three; the main unit's (0) and the fifth (4) are hidden.
    const auto links = SquadGridLinks::Compute({false, true, true, true, false, true}, 3);
    struct Case
    {
        int Button;
        SquadGridLinks::Links Expected; // up, down, left, right
    };
    const Case cases[] = {
        {1, {-1, 5, -1, 2}}, // down to 4 is hidden: the next shown after it
        {2, {-1, 5, 1, 3}},  // right runs on into the next row
        {3, {-1, -1, 2, 5}}, // up to 0 is hidden and nothing is before it
        {5, {2, -1, 3, -1}}, // left over the hidden 4; the last has no right
        {4, {1, -1, 3, 5}},  // a hidden button still gets links, but none leads to it
    };
    for (const Case& test : cases) {
        EXPECT_EQ(links[static_cast<std::size_t>(test.Button)], test.Expected) << "button " << test.Button;
    }
    EXPECT_TRUE(SquadGridLinks::Compute({}, 3).empty());
}

// Adds nothing to the fixture; it gives the list tests a suite of their own, with no window built.
class SquadListTest : public test::SquadFixture
{
};

// The deck types skip the unknown id at place 1 but still count it, giving places 0, 2 and 3. The
// pile types ignore the deck and number their units from 0.
TEST_F(SquadListTest, EachTypeListsTheRunDeckByPlaceOrItsSidesPile)
{
    const int main = BaseOfTier(UnitTier::Leader);
    const int other = BaseOfTier(UnitTier::Follower);
    const std::vector<int> deck = {main, UNKNOWN_ID, other, main};
    FakePiles piles;
    // No id appears in two piles, so a mix-up of side or of deck and discard shows up in the
    // result.
    piles.Piles = {{{0, false}, {UnitWithId(10), UnitWithId(12)}},
                   {{0, true}, {UnitWithId(14)}},
                   {{1, false}, {UnitWithId(20)}},
                   {{1, true}, {UnitWithId(22), UnitWithId(24), UnitWithId(26)}}};
    const std::vector<std::pair<int, int>> runDeck = {{main, 0}, {other, 2}, {main, 3}};

    struct Case
    {
        SquadPanelType Type;
        const FakePiles* Piles;
        std::vector<std::pair<int, int>> Expected;
    };
    // Regular is given piles and must ignore them. The last row passes null for a pile type, which
    // has to give an empty list.
    const Case cases[] = {
        {SquadPanelType::Regular, &piles, runDeck},
        {SquadPanelType::Blessing, nullptr, runDeck},
        {SquadPanelType::SaleOrRemove, nullptr, runDeck},
        {SquadPanelType::DeckPile, &piles, {{10, 0}, {12, 1}}},
        {SquadPanelType::DiscardPile, &piles, {{14, 0}}},
        {SquadPanelType::OpponentDeckPile, &piles, {{20, 0}}},
        {SquadPanelType::OpponentDiscardPile, &piles, {{22, 0}, {24, 1}, {26, 2}}},
        {SquadPanelType::DeckPile, nullptr, {}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(IdsAndPlaces(SquadPanelList::UnitsToShow(test.Type, deck, test.Piles)), test.Expected)
            << "type " << static_cast<int>(test.Type) << (test.Piles != nullptr ? "" : " without piles");
    }
    // Just the player's own discard pile exists here, so a lookup that fell back to the wrong side
    // would list unit 14.
    FakePiles bluesOnly;
    bluesOnly.Piles = {{{0, true}, {UnitWithId(14)}}};
    EXPECT_TRUE(SquadPanelList::UnitsToShow(SquadPanelType::OpponentDiscardPile, deck, &bluesOnly).empty())
        << "the opponent without a card manager";
}

// Builds a closed squad window whose cards come from the MakeCard hook. The close button and the
// header are never handed to the panel, yet the tests expect it to use both, so it has to find
// them itself; their names and their parent are part of the set-up.
class SquadPanelTest : public test::SquadFixture
{
protected:
    void SetUp() override
    {
        SquadFixture::SetUp();
        engine::GameObject& root = engine::GameObject::Create("SquadWindow");
        panel = &root.AddComponent<SquadPanel>();
        panel->_window.Reset(&root.AddComponent<engine::ui::UIWindow>());
        root.GetComponent<engine::ui::UIWindow>()->StartHidden = true;
        close = &engine::GameObject::Create("CloseButton", &root).AddComponent<engine::ui::Button>();
        header = &engine::GameObject::Create("TMP_Header", &root).AddComponent<engine::ui::Text>();
        panel->MakeCard = [this, &root] {
            return &MakeCard("Card" + std::to_string(panel->_unitRecruitButtons.size()), &root);
        };
        Step();
    }

    // The index counts cards in the window, not places in the deck. It is not range-checked, so
    // tests assert the shown list or its size before relying on a card.
    RecruitButton& Card(int index) { return *panel->_unitRecruitButtons[static_cast<std::size_t>(index)]; }

    // A card that is still in the panel's list but switched off does not count as shown.
    std::vector<int> ShownIds()
    {
        std::vector<int> ids;
        for (const auto& card : panel->_unitRecruitButtons) {
            if (card->GetGameObject().ActiveSelf()) {
                ids.push_back(card->CurrentID);
            }
        }
        return ids;
    }

    // Relies on the EventSystem that SquadFixture::SetUp creates.
    engine::GameObject* Selected() { return engine::ui::EventSystem::Current()->CurrentSelected(); }

    SquadPanel* panel = nullptr;
    engine::ui::Button* close = nullptr;
    engine::ui::Text* header = nullptr;
};

// Cards 0 to 3 stand for places 0, 2, 3 and 4. Removing card 1 erases place 2, so the last unit
// moves from place 4 to 3 and from card 3 to card 2.
TEST_F(SquadPanelTest, SellingPaysTheShownPriceAndTheRebuiltWindowKeepsDeckPlaces)
{
    // A tier-2 unit sells for 200: nothing without the sin, half at level 1, all at level 2.
    const int main = BaseOfTier(UnitTier::Leader);
    // BaseOfTier returns the first match, so this is the same id as main, and only the place tells
    // the two apart.
    const int sold = BaseOfTier(UnitTier::Leader);
    const int kept = BaseOfTier(UnitTier::Follower);
    struct Case
    {
        int SinLevel;
        int Price;
    };
    for (const Case test : {Case{0, 0}, Case{1, 100}, Case{2, 200}}) {
        const std::string label = "SlaveRansom level " + std::to_string(test.SinLevel);
        // The sins, gold and deck are set anew in each round, because the Continue at the end of a
        // round leaves loaded values in the same run.
        OwnSlaveRansom(test.SinLevel);
        Run().Gold.SetValue(50);
        Run().CurrentDeckData.Units = {main, UNKNOWN_ID, sold, kept, main};
        achievements.clear();
        panel->SquadPanelType = SquadPanelType::SaleOrRemove;
        panel->OpenSquadPanel();
        ASSERT_EQ(ShownIds(), (std::vector<int>{main, sold, kept, main})) << label;
        EXPECT_FALSE(Card(0).RemoveButton->GetGameObject().ActiveSelf()) << "the main unit stays: " << label;
        EXPECT_EQ(Selected(), &Card(1).RemoveButton->GetGameObject()) << label;
        EXPECT_EQ(Card(1).DeckIndex, 2) << "the unknown id keeps its place: " << label;
        EXPECT_EQ(Card(1).PriceTag->ActiveSelf(), test.SinLevel > 0) << label;
        EXPECT_EQ(Card(1).RemoveText->ActiveSelf(), test.SinLevel == 0) << label;
        // Read before the press, while the card still stands for the unit being sold.
        const std::string shown = Card(1).PriceText->GetText();

        // Removal works in two stages. The press changes the deck, pays the gold and records the
        // achievement at once; the cards are rebuilt only after a delay.
        Card(1).RemoveButton->Press();
        EXPECT_TRUE(panel->_isRemoving) << label;
        // Until the rebuild the cards belong to the old deck: card 3 was made for place 4, which
        // the deck, now four entries long, no longer has.
        EXPECT_FALSE(Card(3).RemoveButton->Interactable()) << "every remove button waits: " << label;
        EXPECT_EQ(Run().Gold.Value(), 50 + test.Price) << label;
        // At level 0 the price tag is hidden, so its text is not compared.
        if (test.SinLevel > 0) {
            EXPECT_EQ(shown, std::to_string(test.Price)) << label;
        }
        EXPECT_EQ(achievements, (std::vector<std::string>{"7"})) << label;
        const std::vector<int> left = {main, UNKNOWN_ID, kept, main};
        EXPECT_EQ(Run().CurrentDeckData.Units, left) << label;

        // The delay is turned into whole frames, which rounds down; the two extra frames make sure
        // it has passed.
        Step(static_cast<int>(SquadPanel::REBUILD_AFTER_REMOVAL_SECONDS / FRAME) + 2);
        EXPECT_FALSE(panel->_isRemoving) << label;
        EXPECT_EQ(ShownIds(), (std::vector<int>{main, kept, main})) << "the later units moved up: " << label;
        EXPECT_EQ(Card(2).DeckIndex, 3) << label;
        EXPECT_TRUE(Card(2).RemoveButton->Interactable()) << label;

        const auto& loaded = Continue();
        EXPECT_EQ(loaded.CurrentDeckData.Units, Saved(left)) << label;
        EXPECT_EQ(loaded.Gold.Value(), 50 + test.Price) << label;
    }
}

// Removing by id would take the first match and leave {other, main}. No frame passes between the
// press and Continue, so the save may not wait for the rebuild.
TEST_F(SquadPanelTest, RemovingTheSecondCopyOfTheMainUnitLeavesTheMainUnitFirst)
{
    const int main = BaseOfTier(UnitTier::Leader);
    const int other = BaseOfTier(UnitTier::Follower);
    Run().CurrentDeckData.Units = {main, other, main};
    panel->SquadPanelType = SquadPanelType::SaleOrRemove;
    panel->OpenSquadPanel();
    Card(2).RemoveButton->Press();
    EXPECT_EQ(Continue().CurrentDeckData.Units, (std::vector<int>{main, other}));
}

TEST_F(SquadPanelTest, BlessButtonsShowTheBlessingPriceAndOpenTheBlessingScreen)
{
    // This panel gets no window, cards or labels, as only the ids and the place it stores are
    // read.
    auto& blessing = engine::GameObject::Create("Blessing").AddComponent<Vesk::UI::BlessingPanel>();
    panel->BlessingPanel.Reset(&blessing);
    const int main = BaseOfTier(UnitTier::Leader);
    const int hero = BaseOfTier(UnitTier::Hero);
    Run().CurrentDeckData.Units = {main, UNKNOWN_ID, BlessedOf(main), hero};
    panel->SquadPanelType = SquadPanelType::Blessing;
    panel->OpenSquadPanel();
    ASSERT_EQ(ShownIds(), (std::vector<int>{main, BlessedOf(main), hero}));
    EXPECT_EQ(Card(0).EnhanceButton->GetGameObject().ActiveSelf(), true);
    EXPECT_FALSE(Card(1).EnhanceButton->GetGameObject().ActiveSelf()) << "a blessed form is not blessed again";
    EXPECT_FALSE(Card(0).RemoveButton->GetGameObject().ActiveSelf());
    // Card 1 offers no blessing, so the right link of card 0 passes over it to card 2, by the same
    // rule as in SquadGridLinksTest.
    EXPECT_EQ(Card(0).EnhanceButton->SelectOnRight.Get(), Card(2).EnhanceButton.Get()) << "over the hidden one";
    EXPECT_EQ(close->Navigation, engine::ui::NavigationMode::None);
    // BlessCost takes the id of the blessed form, not of the base form. The literal 4 below also
    // catches an error that the label and BlessCost would share.
    EXPECT_EQ(Card(2)._enhanceCost->GetText(), std::to_string(Vesk::UI::BlessingPanel::BlessCost(BlessedOf(hero))))
        << "the price the blessing charges";
    EXPECT_EQ(Card(2)._enhanceCost->GetText(), "4");

    // The third card must hand over place 3, not its own index 2.
    Card(2).EnhanceButton->Press();
    EXPECT_EQ(blessing._currentID, hero);
    EXPECT_EQ(blessing._newID, BlessedOf(hero));
    EXPECT_EQ(blessing._currentIndex, 3) << "the place in the deck, past the unknown id";
}

// Both cards stay visible, but with no bless button to focus, the selection falls to the close
// button.
TEST_F(SquadPanelTest, ASquadOfBlessedFormsOffersNoBlessingAndSelectsClose)
{
    const int main = BlessedOf(BaseOfTier(UnitTier::Leader));
    Run().CurrentDeckData.Units = {main, BlessedOf(BaseOfTier(UnitTier::Follower))};
    panel->SquadPanelType = SquadPanelType::Blessing;
    panel->OpenSquadPanel();
    EXPECT_EQ(ShownIds().size(), 2U);
    EXPECT_FALSE(Card(0).EnhanceButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Card(1).EnhanceButton->GetGameObject().ActiveSelf());
    EXPECT_EQ(Selected(), &close->GetGameObject());
    EXPECT_TRUE(panel->IsOpen());
    panel->CloseSquadPanel();
    EXPECT_FALSE(panel->IsOpen());
}

// The panel type is left at its default, which has to behave as Regular. The deck holds one id
// eight times, and copies are not merged: each gets its own card.
TEST_F(SquadPanelTest, ARegularWindowShowsTheSquadWithoutControlsAndOpensFromTheShortcut)
{
    const int main = BaseOfTier(UnitTier::Leader);
    Run().CurrentDeckData.Units = {main, main, main, main, main, main, main, main};
    EXPECT_TRUE(panel->CanOpenFromWorldMapShortcut());
    panel->OpenSquadPanel();
    EXPECT_EQ(ShownIds().size(), 8U) << "one card per unit from the template";
    for (int index = 0; index < 8; ++index) {
        EXPECT_FALSE(Card(index).BuyButton->GetGameObject().ActiveSelf());
        EXPECT_FALSE(Card(index).EnhanceButton->GetGameObject().ActiveSelf());
        EXPECT_FALSE(Card(index).RemoveButton->GetGameObject().ActiveSelf());
    }
    EXPECT_EQ(header->GetText(), "") << "only the pile windows name their pile";
    EXPECT_EQ(Selected(), &close->GetGameObject());
    // Changing the type is enough to refuse the shortcut; the window is not reopened first.
    panel->SquadPanelType = SquadPanelType::SaleOrRemove;
    EXPECT_FALSE(panel->CanOpenFromWorldMapShortcut());
}

// The deck holds a unit, so an empty window shows that a pile type does not fall back to the run's
// deck. The opponent's discard pile uses a header key that names no side.
TEST_F(SquadPanelTest, APileWindowOutsideABattleWithoutAHolderOpensEmptyUnderItsHeader)
{
    Run().CurrentDeckData.Units = {BaseOfTier(UnitTier::Leader)};
    struct Case
    {
        SquadPanelType Type;
        const char* Header;
    };
    for (const Case test : {Case{SquadPanelType::DeckPile, "GameplayUI_DeckPile"},
                            Case{SquadPanelType::OpponentDiscardPile, "GameplayUI_DiscardPile"}}) {
        panel->SquadPanelType = test.Type;
        panel->OpenSquadPanel();
        EXPECT_TRUE(ShownIds().empty()) << test.Header;
        EXPECT_TRUE(panel->IsOpen()) << test.Header;
        // The expected text goes through Localize too, so it follows the language in use.
        EXPECT_EQ(header->GetText(), Vesk::UI::VeskLocalizeManager::Localize(test.Header));
    }
}

} // namespace
