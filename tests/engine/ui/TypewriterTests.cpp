// The typewriter effect: a reveal that ends showing everything, and a disappearing
// effect that takes the shown characters away on its clock.

#include "tests/engine/ui/UiTestFixture.hpp"

#include "engine/core/Time.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Typewriter.hpp"

namespace {

using namespace engine;
using namespace engine::ui;

class TypewriterTest : public test::UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        GameObject& label = Box("Label", {500, 500}, {400, 100});
        TextBox = &label.AddComponent<Text>();
        TextBox->SetText("abc <b>def</b> ghij"); // 12 characters
        Writer = &label.AddComponent<Typewriter>();
        Writer->CharactersPerSecond = 6.0f;
    }
    int Visible() const { return TextBox->Block.Settings().VisibleCharacters; }

    Text* TextBox = nullptr;
    Typewriter* Writer = nullptr;
};

TEST_F(TypewriterTest, ShowingRevealsAtItsRateAndEndsShowingAll)
{
    Writer->StartShowing();
    EXPECT_EQ(Visible(), 0);
    StepSeconds(1.0);
    EXPECT_NEAR(Visible(), 6, 1);
    EXPECT_TRUE(Writer->IsShowing());
    StepSeconds(1.5);
    EXPECT_EQ(Visible(), -1) << "a finished reveal shows the whole text";
    EXPECT_FALSE(Writer->IsShowing());
}

TEST_F(TypewriterTest, DisappearingTakesAwayWhatShowsOnItsOwnClock)
{
    Writer->StartDisappearing();
    EXPECT_TRUE(Writer->IsDisappearing());
    StepSeconds(1.0);
    EXPECT_NEAR(Visible(), 6, 1);
    StepSeconds(1.5);
    EXPECT_EQ(Visible(), 0);
    EXPECT_FALSE(Writer->IsDisappearing());

    // Half-way through a reveal, it disappears from where it stands; paused scaled time holds it.
    Writer->TimeClock = Clock::Scaled;
    Writer->StartShowing();
    StepSeconds(1.0, Clock::Scaled);
    const int shown = Visible();
    Writer->StartDisappearing();
    Time::SetTimeScale(0.0f);
    StepSeconds(0.5);
    EXPECT_EQ(Visible(), shown);
    Time::SetTimeScale(1.0f);
    StepSeconds(0.5, Clock::Scaled);
    EXPECT_NEAR(Visible(), shown - 3, 1);
}

} // namespace
