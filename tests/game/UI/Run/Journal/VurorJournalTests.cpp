// The journal and the growth picker as the world map's builder makes them, on the shipped
// content: the labels and the level-up button follow the run, a pick raises the level and
// rebuilds the journal, and the card carries the bonuses of the abilities taken.

#include "tests/game/support/RunContentFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Scenes/BattleHudLook.hpp"
#include "game/Scenes/GameDataSceneValues.hpp"
#include "game/Scenes/WorldMapSceneJournal.hpp"
#include "game/UI/Cards/RecruitButton.hpp"
#include "game/UI/Run/Journal/GrowthAbiPicker.hpp"
#include "game/UI/Run/Journal/VurorDisplay.hpp"
#include "game/UI/Run/Journal/VurorJournalManager.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

#include <algorithm>
#include <string>

namespace test {
namespace {

using Vesk::Gameplay::VurorAbility;
using Vesk::UI::GrowthAbiPicker;
using Vesk::UI::VurorDisplay;
using Vesk::UI::VurorJournalManager;

// Checks the journal window and its growth picker against a live run. The fixture prepares a run
// that is ready to level, builds the journal once on a world map canvas, and leaves it for a test
// to open. Tests then change the run, open or rebuild the journal, and read labels, cards and the
// level-up button back. A pick goes from the picker's offers through its button into the run's
// ability list, level and experience, and from there to the rebuilt journal and the save. Changes
// to the run must come before the journal is opened or set up again.
constexpr int VUROR_FACTION = 3;
constexpr int VUROR_UNIT = 142;

class VurorJournalTest : public RunContentFixture
{
protected:
    void SetUp() override
    {
        RunContentFixture::SetUp();
        Vesk::GameDataSceneValues::Apply(Data(), Engine().GetResources());
        Data().HaveSession = true;
        // The run is filled in before the journal is built, so the journal never sees a session
        // without a faction, deck or level.
        Run().Faction = VUROR_FACTION;
        // The first entry is the main unit, the one the journal's card shows; the second is just
        // another squad member.
        Run().CurrentDeckData.Units = {VUROR_UNIT, 1};
        Run().LV = 1;
        // Three experience at level 1 meets the threshold exactly (\"3/3\"), so by default a test
        // starts with a level-up waiting.
        Run().EXP = 3;
        Engine().BeginConstruction();
        engine::GameObject& canvas = Vesk::CreateBattleCanvas(Engine().ActiveScene(), "WorldMapCanvas");
        Journal = &Vesk::BuildVurorJournal(canvas);
        Engine().EndConstruction();
        Step();
    }

    void Open()
    {
        // Showing the window is what a player's click leads to; the frames after it let the window
        // finish opening before anything is read.
        Journal->GetGameObject().GetComponent<engine::ui::UIWindow>()->Show();
        Step(30);
    }

    GrowthAbiPicker& Picker() { return *Journal->GrowthAbiPicker; }
    bool LevelUpShown() const { return Journal->lvUpButton->ActiveInHierarchy(); }

    std::vector<std::string> ShownAbilityNames() const
    {
        std::vector<std::string> names;
        // Cards are kept and hidden rather than counted, so a null entry or an inactive card must
        // be skipped to get the names a player sees.
        for (const auto& display : Journal->VurorDisplays) {
            if (display && display->GetGameObject().ActiveSelf()) {
                names.push_back(display->_name->GetText());
            }
        }
        return names;
    }

    const VurorAbility& Ability(int id)
    {
        const auto& table = Data().GrowthAbilities;
        // The id must exist in the growth table, because the result of the search is dereferenced
        // directly. A test that clears the table cannot use this helper.
        return *std::find_if(table.begin(), table.end(), [id](const VurorAbility& a) { return a.ID == id; });
    }

    int ShownOffers()
    {
        return static_cast<int>(
            std::count_if(Picker().Buttons.begin(), Picker().Buttons.end(), [](const auto& button) {
                // The whole parent chain must be active, so a button whose card or picker is
                // hidden does not count as an offer.
                return button && button->GetGameObject().ActiveInHierarchy();
            }));
    }

    VurorJournalManager* Journal = nullptr;
};

TEST_F(VurorJournalTest, AtThreeOfThreeItOffersALevelUpAndAPickShowsLevelTwoNoughtOfNine)
{
    Open();
    EXPECT_EQ(Journal->levelText->GetText(), "Lv.1");
    EXPECT_EQ(Journal->expText->GetText(), "3/3");
    EXPECT_FLOAT_EQ(Journal->expSlider->MaxValue, 3.0f);
    EXPECT_FLOAT_EQ(Journal->expSlider->Value(), 3.0f);
    EXPECT_TRUE(LevelUpShown());
    EXPECT_TRUE(ShownAbilityNames().empty()) << "a fresh run has taken nothing";
    EXPECT_FALSE(Picker().GetGameObject().ActiveSelf());

    Journal->lvUpButton->GetComponent<engine::ui::Button>()->Press();
    Step(70);
    ASSERT_TRUE(Picker().GetGameObject().ActiveInHierarchy());
    ASSERT_EQ(Picker().Offers().size(), 3U);
    EXPECT_EQ(ShownOffers(), 3);
    // A copy, because it is compared with the run, the journal and the loaded save long after the
    // picker has shut.
    const VurorAbility taken = Picker().Offers()[1];
    auto* card = Picker().Buttons[1]->GetGameObject().GetComponentInParent<VurorDisplay>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->CurrentAbility(), taken) << "the card shows the offer of its button";

    // Two presses with no frame between them: the first takes the ability and the second must find
    // the picker already used, or the run would hold two abilities for one level.
    Picker().Buttons[1]->Press();
    Picker().Buttons[1]->Press();
    Step();
    EXPECT_FALSE(Picker().GetGameObject().ActiveSelf());
    EXPECT_EQ(Run().VurorAbilities, std::vector<VurorAbility>{taken}) << "one ability per opening";
    EXPECT_EQ(Journal->levelText->GetText(), "Lv.2");
    EXPECT_EQ(Journal->expText->GetText(), "0/9");
    EXPECT_FLOAT_EQ(Journal->expSlider->MaxValue, 9.0f);
    EXPECT_FALSE(LevelUpShown());
    EXPECT_EQ(ShownAbilityNames(),
              std::vector<std::string>{Vesk::UI::VeskLocalizeManager::Localize(taken.AbiName)});

    // What a continued run reads back.
    Run().SetupVersusSession();
    // The values set here differ from those expected below (7 and 7 against 2 and 0), so the
    // checks pass only if Load really restores the saved run.
    Run().VurorAbilities.clear();
    Run().LV = 7;
    Run().EXP = 7;
    ASSERT_TRUE(Run().Load());
    EXPECT_EQ(Run().VurorAbilities, std::vector<VurorAbility>{taken});
    EXPECT_EQ(Run().LV, 2);
    EXPECT_EQ(Run().EXP, 0);
}

TEST_F(VurorJournalTest, BelowTheThresholdThereIsNoLevelUp)
{
    // One point short of the three needed at level 1. Setting it after the fixture has built the
    // journal also shows that opening reads the run afresh.
    Run().EXP = 2;
    Open();
    EXPECT_EQ(Journal->expText->GetText(), "2/3");
    EXPECT_FALSE(LevelUpShown());
}

TEST_F(VurorJournalTest, ALevelWithOneAbilityOffersOneCardAndHidesTheOthers)
{
    Run().LV = 3;
    Run().EXP = 27;
    Open();
    // Opens the picker directly instead of through the level-up button, so the test depends only
    // on which abilities level 3 offers.
    Journal->OpenAbilityPicker();
    Step();
    ASSERT_EQ(Picker().Offers().size(), 1U);
    EXPECT_EQ(Picker().Offers()[0], Ability(3));
    EXPECT_EQ(ShownOffers(), 1);
    // The single offer sits at index 0, so button 2 has nothing behind it. Pressing it must
    // neither read past the offers nor add to the run.
    Picker().Buttons[2]->Press();
    EXPECT_TRUE(Run().VurorAbilities.empty()) << "a button without an offer takes nothing";
}

TEST_F(VurorJournalTest, WithNothingToOfferThePickerWarnsAndStaysShut)
{
    // With the table empty there is no offer at any level; the picker must log the reason and stay
    // inactive instead of opening with no cards.
    Data().GrowthAbilities.clear();
    Open();
    Journal->OpenAbilityPicker();
    Step();
    EXPECT_FALSE(Picker().GetGameObject().ActiveSelf());
    EXPECT_TRUE(
        Logs().Contains(engine::LogLevel::Warning,
                        "[GrowthAbiPicker] No growth ability is offered at level 1; the picker stays shut"));
}

TEST_F(VurorJournalTest, TheCardCarriesTheBonusesAndEveryTakenAbilityHasACard)
{
    const auto unit = Data().FindUnit(VUROR_UNIT);
    ASSERT_NE(unit, nullptr);
    // More abilities than the window holds at once: the column grows to reach them all. HP_ATK_PLUS
    // three times, HP_PLUS and ATK_PLUS once: +5 and +5.
    Run().VurorAbilities = {Ability(2), Ability(2), Ability(4), Ability(0),
                            Ability(1), Ability(3), Ability(5)};
    Open();
    const auto& profile = *Journal->vurorProfile;
    EXPECT_TRUE(profile.GetGameObject().ActiveSelf());
    // Bonuses add up over repeated picks and go on top of the unit's own value, so the card shows
    // base plus 5, not the bare unit.
    EXPECT_EQ(profile._hp->GetText(), std::to_string(unit->HP + 5));
    EXPECT_EQ(profile._atk->GetText(), std::to_string(unit->Attack + 5));
    EXPECT_EQ(ShownAbilityNames().size(), 7U);

    // Fewer abilities later hide the cards left over.
    Run().VurorAbilities = {Ability(2), Ability(2)};
    // The window is already open, so the journal is rebuilt directly. Two copies of ability 2 give
    // +2 to each value, and five of the seven cards must go back to hidden.
    Journal->SetUp();
    EXPECT_EQ(profile._hp->GetText(), std::to_string(unit->HP + 2));
    EXPECT_EQ(profile._atk->GetText(), std::to_string(unit->Attack + 2));
    EXPECT_EQ(ShownAbilityNames().size(), 2U);
}

TEST_F(VurorJournalTest, WithoutAValidMainUnitTheCardIsHidden)
{
    // An empty deck and a deck whose first id matches no unit. The second deck does hold a valid
    // unit in second place, which must not be used in its stead.
    for (const std::vector<int>& deck : {std::vector<int>{}, std::vector<int>{999999, VUROR_UNIT}}) {
        Run().CurrentDeckData.Units = deck;
        Open();
        // Rebuilds explicitly, so the second deck is read even though the window was already
        // opened for the first.
        Journal->SetUp();
        EXPECT_FALSE(Journal->vurorProfile->GetGameObject().ActiveSelf()) << deck.size() << " units";
        EXPECT_EQ(Journal->levelText->GetText(), "Lv.1") << "the rest of the journal still shows";
    }
}

} // namespace
} // namespace test
