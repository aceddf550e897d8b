/*
 * Follows the sin picker from its opening to the sin the run ends up with. A test narrows the
 * pickable sins if needed, opens the picker directly or through the session's hook, presses a
 * choice and waits out the fade before it looks at the callback counter. Opening adds the path's
 * experience, while picking adds or raises the sin, so the two are checked apart. The later tests
 * cover how the hook is filled and cleared, and how a level display passes an opening on and
 * colours its labels.
 */
#include "tests/game/UI/Run/Sins/SinFixture.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/Scenes/BattleHudLook.hpp"
#include "game/Scenes/WorldMapSceneSins.hpp"
#include "game/UI/Run/Sins/SinLevelManager.hpp"
#include "game/UI/Run/Sins/SinPicker.hpp"

#include <gtest/gtest.h>
#include <set>

using test::MakeSin;
using Vesk::Gameplay::Sin;
using Vesk::Gameplay::SinAbility;
using Vesk::Gameplay::SinPath;
using Vesk::UI::SinDisplay;
using Vesk::UI::SinLevelManager;
using Vesk::UI::SinPicker;

namespace {

// These index SinXP, which has one counter per path: opening for Lust once gives {0, 0, 1, 0, 0,
// 0, 0}.
constexpr int LUST_INDEX = 2;
constexpr int SLOTH_INDEX = 6;

class SinPickerTest : public test::SinFixture
{
protected:
    void SetUp() override
    {
        SinFixture::SetUp();
        engine::GameObject& root = engine::GameObject::Create("SinPicker");
        root.AddComponent<engine::ui::CanvasGroup>();
        picker = &root.AddComponent<SinPicker>();
        for (int index = 0; index < SinPicker::CHOICE_COUNT; ++index) {
            SinDisplay& card = MakeCard("Choice" + std::to_string(index), false, &root);
            cards.push_back(&card);
            // Buttons, cards and offers share one index, so pressing Buttons[0] takes Offers()[0],
            // which is shown on cards[0].
            picker->Buttons.emplace_back(card.GetGameObject().GetComponent<engine::ui::Button>());
        }
        picker->SlothButton.Reset(
            &engine::GameObject::Create("Sloth", &root).AddComponent<engine::ui::Button>());
        picker->CloseButton.Reset(
            &engine::GameObject::Create("Close", &root).AddComponent<engine::ui::Button>());
        picker->ReRollButton.Reset(
            &engine::GameObject::Create("ReRoll", &root).AddComponent<engine::ui::Button>());
        // Four Lust sins for three choices, so a full offer always leaves one out. The single
        // Sloth sin belongs to another path and must not appear among them.
        lust = {MakeSin(SinAbility::KillingSpree, SinPath::Lust),
                MakeSin(SinAbility::EternalProfit, SinPath::Lust),
                MakeSin(SinAbility::FirstBlood, SinPath::Lust),
                MakeSin(SinAbility::CovetousPriceCut, SinPath::Lust)};
        sloth = MakeSin(SinAbility::PridefulAscent, SinPath::Sloth);
        data->AvailableSin = lust;
        data->AvailableSin.push_back(sloth);
        // A separate copy: tests cut down the pickable sins and leave the catalogue whole.
        data->PickableSin = data->AvailableSin;
        Step();
    }

    // Opens from a reward and counts the callbacks.
    void OpenLust()
    {
        picker->OpenForReward(LUST_INDEX, [this] { ++closed; });
    }

    // The fade out is one second of unscaled time.
    void WaitForClose() { Step(90); }

    bool Shown(const engine::Ref<engine::ui::Button>& button) const
    {
        return button->GetGameObject().ActiveSelf();
    }

    SinPicker* picker = nullptr;
    std::vector<SinDisplay*> cards;
    std::vector<Sin> lust;
    Sin sloth;
    // Counts how often the closing callback has run; one opening may add no more than one.
    int closed = 0;
};

TEST_F(SinPickerTest, OffersThreeDistinctSinsOfThePathOnCardsFilledThroughTheirOwnLabels)
{
    OpenLust();
    ASSERT_EQ(picker->Offers().size(), 3U);
    // A set drops duplicates, so three entries at the end prove three different sins.
    std::set<SinAbility> abilities;
    for (std::size_t index = 0; index < picker->Offers().size(); ++index) {
        const Sin& offer = picker->Offers()[index];
        EXPECT_EQ(offer.SinPath, SinPath::Lust);
        abilities.insert(offer.Ability);
        EXPECT_EQ(cards[index]->_sinName->GetText(), offer.SinName) << "a new sin has no +";
        EXPECT_EQ(cards[index]->_sinDesc->GetText(), offer.SinDescription);
        EXPECT_FALSE(cards[index]->UpgradedFrame());
    }
    EXPECT_EQ(abilities.size(), 3U);
    EXPECT_TRUE(Shown(picker->SlothButton)) << "a Sloth sin is pickable";
    EXPECT_FALSE(Shown(picker->CloseButton));
}

TEST_F(SinPickerTest, OpeningCountsThePathOnceAndTheRunLoadsBackWithTheSin)
{
    OpenLust();
    picker->Buttons[0]->Press();
    WaitForClose();
    // The offers can still be read after the pick and the close. The sin is copied because
    // Continue empties and reloads the run.
    const Sin taken = picker->Offers()[0];
    EXPECT_EQ(Run().SinXP, (std::vector<int>{0, 0, 1, 0, 0, 0, 0}))
        << "the pick must not count the path again";
    EXPECT_EQ(CountOf("3"), 1);
    EXPECT_EQ(closed, 1);

    const auto& loaded = Continue();
    ASSERT_EQ(loaded.CurrentSins.size(), 1U);
    EXPECT_EQ(loaded.CurrentSins[0].Ability, taken.Ability);
    EXPECT_EQ(loaded.CurrentSins[0].Level, 1);
    EXPECT_EQ(loaded.SinXP, (std::vector<int>{0, 0, 1, 0, 0, 0, 0}));
}

TEST_F(SinPickerTest, AnOwnedSinIsShownWithPlusRaisedToLevelTwoAndThenNeverOffered)
{
    // The only pickable sin is one the run already owns at level 1, so the draw is certain to
    // offer it as an upgrade.
    data->PickableSin = {lust[0]};
    Run().CurrentSins = {lust[0]};
    OpenLust();
    ASSERT_EQ(picker->Offers().size(), 1U);
    EXPECT_EQ(cards[0]->_sinName->GetText(), lust[0].SinName + "+");
    EXPECT_EQ(cards[0]->_sinDesc->GetText(), lust[0].SinDescription2);
    EXPECT_TRUE(cards[0]->UpgradedFrame());
    EXPECT_FALSE(Shown(picker->Buttons[1])) << "choices without an offer are hidden";
    EXPECT_FALSE(Shown(picker->Buttons[2]));

    picker->Buttons[0]->Press();
    // Pressed again before the fade has ended, while the picker is still active.
    picker->Buttons[0]->Press();
    WaitForClose();
    ASSERT_EQ(Run().CurrentSins.size(), 1U);
    EXPECT_EQ(Run().CurrentSins[0].Level, 2);
    EXPECT_EQ(closed, 1) << "the callback runs once, a second press takes nothing";
    EXPECT_EQ(CountOf("3"), 1);
    // The raised level must also be in the save, not just in memory.
    EXPECT_EQ(Continue().CurrentSins.at(0).Level, 2);

    OpenLust();
    // Only lust[0] was pickable before, so loading must have rebuilt the list from the catalogue:
    // four Lust sins less the one at level 2 leaves three.
    ASSERT_EQ(picker->Offers().size(), 3U) << "the continued run offers the path's other sins";
    for (const Sin& offer : picker->Offers()) {
        EXPECT_NE(offer.Ability, lust[0].Ability);
    }
}

TEST_F(SinPickerTest, SlothPickTakesASlothSinWhateverThePath)
{
    OpenLust();
    // Opened for Lust, yet the sin taken is the Sloth one: this pick does not depend on the path
    // the picker was opened for.
    picker->SlothPick();
    WaitForClose();
    ASSERT_EQ(Run().CurrentSins.size(), 1U);
    EXPECT_EQ(Run().CurrentSins[0].Ability, sloth.Ability);
    EXPECT_EQ(closed, 1);
}

TEST_F(SinPickerTest, SlothPickWithNoneLeftAddsNothingAndRecordsNoAchievement)
{
    // With nothing pickable there is neither an offer nor a Sloth sin.
    data->PickableSin = {};
    OpenLust();
    EXPECT_FALSE(Shown(picker->SlothButton));
    EXPECT_TRUE(Shown(picker->CloseButton)) << "no offer and no Sloth sin: the close control leads on";
    // Called directly, since its button is hidden. It still has to close and run the callback, or
    // whoever opened the picker would wait for ever.
    picker->SlothPick();
    WaitForClose();
    EXPECT_TRUE(Run().CurrentSins.empty());
    EXPECT_EQ(CountOf("3"), 0);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(picker->GetGameObject().ActiveSelf());
}

TEST_F(SinPickerTest, TheRunsHookOpensThePickerWhileItIsInTheScene)
{
    // The hook is empty unless a picker in the scene has filled it, so it is tested before being
    // called.
    ASSERT_TRUE(Run().Screens.SinPicker);
    Run().Screens.OpenSinPicker(SLOTH_INDEX, [this] { ++closed; });
    EXPECT_EQ(picker->CurrentSinParth, SinPath::Sloth);
    EXPECT_EQ(Run().SinXP[SLOTH_INDEX], 1);

    // The hook has to be cleared along with the picker, or a later opening would call into a
    // destroyed object.
    engine::Destroy(picker->GetGameObject());
    Step();
    EXPECT_FALSE(Run().Screens.SinPicker);
}

// The world map's picker waits hidden, yet must have filled the hook: a picker that never woke
// left every event's sin unpicked.
TEST_F(SinPickerTest, TheWorldMapsPickerWaitsHiddenWithTheHookFilled)
{
    // The fixture's own picker goes first; otherwise the hook it filled would satisfy the check
    // below.
    engine::Destroy(picker->GetGameObject());
    Step();
    Engine().BeginConstruction();
    engine::GameObject& canvas = Vesk::CreateBattleCanvas(Engine().ActiveScene(), "WorldMapCanvas");
    SinPicker& built = Vesk::BuildSinPicker(canvas);
    Engine().EndConstruction();
    Step();
    EXPECT_FALSE(built.GetGameObject().ActiveSelf());
    ASSERT_TRUE(Run().Screens.SinPicker);

    Run().Screens.OpenSinPicker(LUST_INDEX, [this] { ++closed; });
    EXPECT_TRUE(built.GetGameObject().ActiveSelf());
    EXPECT_EQ(built.CurrentSinParth, SinPath::Lust);
    // One more frame shows that the picker does not hide itself again once it has become active.
    Step();
    EXPECT_TRUE(built.GetGameObject().ActiveSelf());
}

TEST_F(SinPickerTest, ALevelDisplayWithoutPickerHandsOverOrClosesAtOnceWithoutExperience)
{
    auto& display = Add<SinLevelManager>("SinWindow");
    // No display has a picker here, so the callback runs at once and the path gets no experience:
    // the caller goes on as if the choice were over.
    display.OpenSinPicker(LUST_INDEX, [this] { ++closed; });
    EXPECT_EQ(picker->CurrentSinParth, SinPath::None) << "no display carries the picker yet";
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Run().SinXP[LUST_INDEX], 0);

    // A second display carries the picker. The first still has none of its own, finds it through
    // the other and hands the opening over.
    Add<SinLevelManager>("WorldMapLevels")._sinPicker.Reset(picker);
    display.OpenSinPicker(LUST_INDEX, [this] { ++closed; });
    EXPECT_EQ(picker->CurrentSinParth, SinPath::Lust);
    EXPECT_EQ(Run().SinXP[LUST_INDEX], 1);
}

struct LevelCase
{
    int Experience;
    // True when the label is expected in the boss-ready colour.
    bool Red;
};

class SinLevelLabelTest : public test::SinFixture, public ::testing::WithParamInterface<LevelCase>
{};

TEST_P(SinLevelLabelTest, APathTurnsRedAtExactlyTheBossLevel)
{
    auto& display = Add<SinLevelManager>("SinWindow");
    auto& label = engine::GameObject::Create("Wrath").AddComponent<engine::ui::Text>();
    // Fewer labels than paths: only those there are get filled.
    display._sinLevel = {engine::Ref<engine::ui::Text>(&label), engine::Ref<engine::ui::Text>()};
    // The threshold is inclusive: with 5 set here, 4 stays below, while 5 and 6 are both ready.
    data->SinLevelToMeetBoss = 5;
    Run().SinXP[0] = GetParam().Experience;
    display.LoadSinXP();
    EXPECT_EQ(label.GetText(), std::to_string(GetParam().Experience));
    EXPECT_EQ(label.Tint,
              GetParam().Red ? SinLevelManager::BOSS_READY_COLOR : SinLevelManager::BELOW_BOSS_COLOR);
}

// The values sit just below, on and just above the threshold, so a comparison that is off by one
// fails in at least one of them.
INSTANTIATE_TEST_SUITE_P(Experience, SinLevelLabelTest,
                         ::testing::Values(LevelCase{4, false}, LevelCase{5, true}, LevelCase{6, true}),
                         [](const ::testing::TestParamInfo<LevelCase>& param) {
                             // Names each case by its value, as in Experience4. GoogleTest needs
                             // these names to be unique and free of spaces.
                             return "Experience" + std::to_string(param.param.Experience);
                         });

} // namespace
