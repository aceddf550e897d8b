/*
 * Runs the core tutorial on an idle battle and checks what completing a step does to the scene.
 * The fixture gives every step a page, an object to switch on and one to switch off, all starting
 * in the opposite state, so any change must come from the tutorial. Tests then advance through the
 * battle manager and read the active flags, the step number and the log.
 */
#include "tests/game/Gameplay/BattleFixture.hpp"
#include "tests/game/Gameplay/TutorialSupport.hpp"

#include "engine/core/Log.hpp"
#include "game/Gameplay/Tutorial/CoreGameplayTutorial.hpp"

#include <array>

namespace {

using Vesk::CoreGameplayTutorial;

// A tutorial on an idle battle with six pages and, for every step, one object it
// switches on and one it switches off.
class CoreGameplayTutorialTest : public test::BattleFixture
{
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        BuildIdleBattle();
        Tutorial = &StartTutorialAt(*Manager, 0);
        for (int step = 0; step < CoreGameplayTutorial::STEP_COUNT; ++step) {
            Pages[static_cast<std::size_t>(step)] = &Make("Page", false);
            Tutorial->TutorialModule.emplace_back(Pages[static_cast<std::size_t>(step)]);
            Unlocked[static_cast<std::size_t>(step)] = &Make("Unlock", false);
            // Starts active, the reverse of the unlock object, so that being switched off can be
            // seen.
            Locked[static_cast<std::size_t>(step)] = &Make("Lock", true);
            Tutorial->UnlockItemStep[static_cast<std::size_t>(step)].emplace_back(
                Unlocked[static_cast<std::size_t>(step)]);
            Tutorial->LockItemStep[static_cast<std::size_t>(step)].emplace_back(
                Locked[static_cast<std::size_t>(step)]);
        }
        // Tile 0 is where the retreat test puts its unit; the two have to agree.
        Tutorial->RetreatTutorialTile.Reset(Board->GetTile(0));
    }

    engine::GameObject& Make(const char* name, bool active)
    {
        auto& object = Engine().ActiveScene().CreateObject(name);
        object.SetActive(active);
        return object;
    }

    // The index of the one page shown, or -1 when none or several are.
    int ShownPage() const
    {
        int shown = -1;
        for (int page = 0; page < CoreGameplayTutorial::STEP_COUNT; ++page) {
            if (Pages[static_cast<std::size_t>(page)]->ActiveSelf()) {
                // A second active page makes the answer -1, so a page that was not hidden fails
                // the test just like a missing one.
                if (shown >= 0) {
                    return -1;
                }
                shown = page;
            }
        }
        return shown;
    }

    CoreGameplayTutorial* Tutorial = nullptr;
    std::array<engine::GameObject*, CoreGameplayTutorial::STEP_COUNT> Pages{};
    std::array<engine::GameObject*, CoreGameplayTutorial::STEP_COUNT> Unlocked{};
    std::array<engine::GameObject*, CoreGameplayTutorial::STEP_COUNT> Locked{};
};

TEST_F(CoreGameplayTutorialTest, EachStepShowsItsPageAndSwitchesOnlyItsOwnGroups)
{
    Step(); // the tutorial starts and shows its first page
    EXPECT_EQ(ShownPage(), 0);
    // Stops one short of the last step, as completing that one has no next page to show.
    for (int step = 0; step + 1 < CoreGameplayTutorial::STEP_COUNT; ++step) {
        Manager->ProgressTutorialStep();
        EXPECT_EQ(Manager->TutorialStep(), step + 1);
        EXPECT_EQ(ShownPage(), step + 1) << "after step " << step;
        for (int group = 0; group < CoreGameplayTutorial::STEP_COUNT; ++group) {
            // Groups add up: after step 2, groups 0 to 2 are applied and 3 to 5 are still
            // untouched.
            const bool applied = group <= step;
            EXPECT_EQ(Unlocked[static_cast<std::size_t>(group)]->ActiveSelf(), applied) << group;
            EXPECT_EQ(Locked[static_cast<std::size_t>(group)]->ActiveSelf(), !applied) << group;
        }
    }
}

TEST_F(CoreGameplayTutorialTest, CompletingStepTwoPointsAtTheUnitOnTheRetreatTile)
{
    auto& unit = Put(0, UnitType::Blue, 0);
    // Starting at 1, the first call completes step 1 and must not show the indicator; the second
    // completes step 2 and must.
    Tutorial->TutorialStep = 1;
    Manager->ProgressTutorialStep();
    EXPECT_FALSE(unit.TutorialIndicatorShown());
    Manager->ProgressTutorialStep();
    EXPECT_TRUE(unit.TutorialIndicatorShown());
}

TEST_F(CoreGameplayTutorialTest, MissingPagesAndObjectsWarnAndTheStepStillGoesOn)
{
    Tutorial->TutorialModule.resize(1);
    // The null comes after a valid object, which still has to be switched on.
    Tutorial->UnlockItemStep[0].emplace_back(nullptr);
    Manager->ProgressTutorialStep();
    EXPECT_EQ(Manager->TutorialStep(), 1);
    EXPECT_TRUE(Unlocked[0]->ActiveSelf());
    EXPECT_TRUE(Logs().ContainsFragment(engine::LogLevel::Warning, "no page for step 1"));
    EXPECT_TRUE(Logs().ContainsFragment(engine::LogLevel::Warning, "names a missing object"));
}

TEST_F(CoreGameplayTutorialTest, PastTheLastStepNoGroupIsApplied)
{
    // One past the last valid index, so there is no group to look up; the counter still moves on.
    Tutorial->TutorialStep = CoreGameplayTutorial::STEP_COUNT;
    Unlocked[5]->SetActive(false);
    Manager->ProgressTutorialStep();
    EXPECT_EQ(Manager->TutorialStep(), CoreGameplayTutorial::STEP_COUNT + 1);
    EXPECT_FALSE(Unlocked[5]->ActiveSelf());
    EXPECT_TRUE(Locked[5]->ActiveSelf());
}

using TutorialAbsentTest = test::BattleFixture;

// Without the component the step reads -1, and progressing leaves it there.
TEST_F(TutorialAbsentTest, ABattleWithoutTheComponentIsNoTutorial)
{
    BuildIdleBattle();
    EXPECT_FALSE(Manager->IsTutorialScene);
    EXPECT_EQ(Manager->TutorialStep(), -1);
    Manager->ProgressTutorialStep(); // nothing to complete
    EXPECT_EQ(Manager->TutorialStep(), -1);
}

} // namespace
