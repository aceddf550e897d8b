/*
 * Tests spending blessing points (BP) to turn one deck unit into its blessed form. The fixture
 * builds a BlessingPanel and a SquadPanel that point at each other; tests either call
 * SetupBlessingPanel and then Bless, or press the bless button on a squad card and then call
 * Bless. Successful blessings are checked first in the live run and then through Continue, which
 * empties that same run and loads it from the save. The last test covers GainNewFormPanel on its
 * own.
 */
#include "tests/game/UI/Run/Squad/SquadFixture.hpp"

#include "engine/ui/UIWindow.hpp"
#include "game/UI/Run/Squad/BlessingPanel.hpp"
#include "game/UI/Run/Squad/GainNewFormPanel.hpp"
#include "game/UI/Run/Squad/SquadPanel.hpp"

using Vesk::Core::UnitTier;
using Vesk::UI::BlessingPanel;
using Vesk::UI::SquadPanel;
using Vesk::UI::SquadPanelType;

namespace {

class BlessingPanelTest : public test::SquadFixture
{
protected:
    void SetUp() override
    {
        SquadFixture::SetUp();
        engine::GameObject& root = engine::GameObject::Create("Blessing");
        blessing = &root.AddComponent<BlessingPanel>();
        blessing->_window.Reset(&root.AddComponent<engine::ui::UIWindow>());
        root.GetComponent<engine::ui::UIWindow>()->StartHidden = true;
        blessing->_blessCost.Reset(&engine::GameObject::Create("Cost", &root).AddComponent<engine::ui::Text>());
        blessing->_currentForm.Reset(&MakeCard("Current", &root));
        blessing->_newForm.Reset(&MakeCard("New", &root));
        engine::GameObject& squadRoot = engine::GameObject::Create("Squad");
        squad = &squadRoot.AddComponent<SquadPanel>();
        squad->_window.Reset(&squadRoot.AddComponent<engine::ui::UIWindow>());
        squad->SquadPanelType = SquadPanelType::Blessing;
        // The hook outlives SetUp, so it refers to the squad object itself and not to a local
        // copy. The count of cards already held gives each new card its own name: Card0, Card1 and
        // so on.
        squad->MakeCard = [this, &squadRoot] {
            return &MakeCard("Card" + std::to_string(squad->_unitRecruitButtons.size()), &squadRoot);
        };
        // The link is needed both ways: a card's bless button has to reach the blessing panel, and
        // a finished blessing reopens the squad window.
        blessing->_squadPanel.Reset(squad);
        squad->BlessingPanel.Reset(blessing);
        Step();
    }

    BlessingPanel* blessing = nullptr;
    SquadPanel* squad = nullptr;
};

// Each tier is tried one BP short and then with one to spare. For Hero the price is 4: a balance
// of 3 is refused, and 5 leaves 1.
TEST_F(BlessingPanelTest, EachTierCostsItsTierInBpAndOneShortChangesNothing)
{
    const UnitTier tiers[] = {UnitTier::Follower, UnitTier::Leader, UnitTier::Commander, UnitTier::Hero,
                              UnitTier::Legendary};
    const int main = BaseOfTier(UnitTier::Leader);
    for (const UnitTier tier : tiers) {
        const int price = static_cast<int>(tier);
        const int unit = BaseOfTier(tier);
        const std::string label = "tier " + std::to_string(price);
        // For the Leader tier unit equals main, so the deck holds the same id at 0, 2 and 3, and
        // only place 2 may change.
        const std::vector<int> deck = {main, UNKNOWN_ID, unit, main};
        Run().CurrentDeckData.Units = deck;
        Run().CurrentBP.SetValue(price - 1);
        // The save starts with the old deck and the short balance, so the Continue below can show
        // the blessing only if blessing also saved the run.
        Run().Save("test");
        achievements.clear();
        blessing->SetupBlessingPanel(unit, BlessedOf(unit), 2);
        EXPECT_EQ(blessing->_blessCost->GetText(), std::to_string(price)) << label;
        EXPECT_EQ(blessing->_currentForm->CurrentID, unit) << label;
        EXPECT_EQ(blessing->_newForm->CurrentID, BlessedOf(unit)) << label;
        EXPECT_TRUE(blessing->_window->IsOpen()) << label;

        blessing->Bless();
        EXPECT_EQ(Run().CurrentBP.Value(), price - 1) << "one BP short: " << label;
        EXPECT_EQ(Run().CurrentDeckData.Units, deck) << label;
        EXPECT_TRUE(achievements.empty()) << label;

        // Only the balance changes here. The refused attempt must leave the panel set up, since
        // Bless is called again without a new SetupBlessingPanel.
        Run().CurrentBP.SetValue(price + 1);
        blessing->Bless();
        EXPECT_EQ(Run().CurrentBP.Value(), 1) << label;
        const std::vector<int> blessed = {main, UNKNOWN_ID, BlessedOf(unit), main};
        EXPECT_EQ(Run().CurrentDeckData.Units, blessed) << label;
        EXPECT_EQ(achievements, (std::vector<std::string>{"4"})) << label;
        EXPECT_FALSE(blessing->_window->IsOpen()) << label;
        EXPECT_TRUE(squad->IsOpen()) << "the squad window is reopened: " << label;
        // This overwrites the live run, so it comes after the live checks. The unknown id is not
        // saved, which leaves three units.
        const auto& loaded = Continue();
        EXPECT_EQ(loaded.CurrentDeckData.Units, Saved(blessed)) << label;
        EXPECT_EQ(loaded.CurrentBP.Value(), 1) << label;
    }
}

// The main unit's id stands at places 0 and 3. A search by id would bless place 0, so the place
// has to travel from the card to the blessing panel.
TEST_F(BlessingPanelTest, TheSecondCopyOfTheMainUnitIsBlessedInItsOwnPlace)
{
    const int main = BaseOfTier(UnitTier::Leader);
    const int other = BaseOfTier(UnitTier::Follower);
    Run().CurrentDeckData.Units = {main, other, UNKNOWN_ID, main};
    Run().CurrentBP.SetValue(10);
    squad->OpenSquadPanel();
    // The unknown id gets no card, so the third card stands for deck place 3.
    auto& copy = *squad->_unitRecruitButtons[2];
    ASSERT_EQ(copy.CurrentID, main);
    ASSERT_EQ(copy.DeckIndex, 3);
    copy.EnhanceButton->Press();
    blessing->Bless();
    const std::vector<int> blessed = {main, other, UNKNOWN_ID, BlessedOf(main)};
    EXPECT_EQ(Run().CurrentDeckData.Units, blessed);
    EXPECT_EQ(squad->_unitRecruitButtons[2]->CurrentID, BlessedOf(main)) << "the window shows the new form";
    EXPECT_EQ(Continue().CurrentDeckData.Units, Saved(blessed));
}

// With 10 BP the Follower price is covered, so the wrong place is the sole reason for refusal. In
// a deck of two, place 0 holds another unit, while 5 and -1 lie outside it and must not be used as
// an index.
TEST_F(BlessingPanelTest, APlaceThatDoesNotHoldTheUnitIsRefusedWithAWarning)
{
    const int main = BaseOfTier(UnitTier::Leader);
    const int other = BaseOfTier(UnitTier::Follower);
    const std::vector<int> deck = {main, other};
    struct Case
    {
        const char* Name;
        int Index;
    };
    for (const Case test : {Case{"another unit there", 0}, Case{"past the deck", 5}, Case{"before it", -1}}) {
        Run().CurrentDeckData.Units = deck;
        Run().CurrentBP.SetValue(10);
        Logs().Clear();
        blessing->SetupBlessingPanel(other, BlessedOf(other), test.Index);
        blessing->Bless();
        EXPECT_EQ(Run().CurrentDeckData.Units, deck) << test.Name;
        EXPECT_EQ(Run().CurrentBP.Value(), 10) << test.Name;
        EXPECT_TRUE(Logs().Contains(engine::LogLevel::Warning,
                                    "[BlessingPanel] The deck holds no unit " + std::to_string(other) + " at place " +
                                        std::to_string(test.Index) + " to bless into " +
                                        std::to_string(BlessedOf(other)) + "; nothing changed"))
            << test.Name;
    }
}

TEST_F(BlessingPanelTest, TheNewFormPanelShowsBothFormsWithTheirCodexStatus)
{
    auto& forms = engine::GameObject::Create("NewForm").AddComponent<Vesk::UI::GainNewFormPanel>();
    forms._currentForm.Reset(&MakeCard("Current"));
    forms._newForm.Reset(&MakeCard("New"));
    auto& unowned = engine::GameObject::Create("UnOwned");
    // MakeCard gives a card no status object, so one is attached here, to the new form's card
    // only.
    forms._newForm->UnOwnedStatus.Reset(&unowned);
    const int unit = BaseOfTier(UnitTier::Commander);
    forms.SetupTransformPanel(unit, BlessedOf(unit), 7);
    EXPECT_EQ(forms._currentForm->CurrentID, unit);
    EXPECT_EQ(forms._newForm->CurrentID, BlessedOf(unit));
    EXPECT_TRUE(unowned.ActiveSelf()) << "shown with the codex status: not obtained yet";
}

} // namespace
