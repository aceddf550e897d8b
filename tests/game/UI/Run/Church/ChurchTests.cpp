// The church and the monastery: prayers at a price that rises through the run and outlives a
// reload, the offering against the threat level, refusals that only sound, nothing saved
// until the run's next save point, and what opening each screen shows.

#include "tests/game/UI/Run/RunScreenFixture.hpp"

#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/UI/Run/Church/ChurchPanel.hpp"
#include "game/UI/Run/Church/MonasteryPanel.hpp"

#include <algorithm>

namespace test {
namespace {

using Vesk::UI::ChurchPanel;
using Vesk::UI::MonasteryPanel;

// What the church trades in, beside what RunValues holds.
struct Purse
{
    int Gold;
    int BP;
    int Threat;
    // Taken from the run's BPPurchasedTime, the count that sets the next price: 25 gold times one
    // more than the count.
    int Prayers;

    // Comparing the four values together makes a trade fail its test when it changes something it
    // should have left alone.
    bool operator==(const Purse&) const = default;
};

// Lets a failed comparison print the values by name. It has to stay in the namespace of Purse for
// the test library to find it.
std::ostream& operator<<(std::ostream& out, const Purse& p)
{
    return out << "gold " << p.Gold << ", BP " << p.BP << ", threat " << p.Threat << ", prayers " << p.Prayers;
}

// Fixture with hand-wired church and monastery screens, without the scene builders. The run starts
// with 1000 gold, 5 BP and threat 1, which the expected purses below count from.
class ChurchTest : public RunScreenFixture
{
protected:
    void SetUp() override
    {
        RunScreenFixture::SetUp();
        // One threat level allows exactly one offering, so a second one has to be refused.
        Run().ThreatLevel.SetValue(1);
        Run().Save("church run");
    }

    engine::ui::Text& Label(const std::string& name)
    {
        return engine::GameObject::Create(name).AddComponent<engine::ui::Text>();
    }

    // A screen as the scene builds it: window, labels, keeper image; off until its node opens it.
    template <class Screen>
    Screen& MakeScreen(const std::string& name)
    {
        engine::GameObject& frame = engine::GameObject::Create(name);
        auto& screen = frame.AddComponent<Screen>();
        screen._window = &frame.AddComponent<engine::ui::UIWindow>();
        screen.PrayCost = &Label("PrayCost");
        screen.ChurchNPC = &engine::GameObject::Create("NPC").AddComponent<engine::ui::Image>();
        screen.NPCSprites = {"Church/Monk", "Church/Nun"};
        // Switched off only after its parts are attached, so Open is what brings a complete screen
        // to life.
        frame.SetActive(false);
        return screen;
    }

    ChurchPanel& MakeChurch()
    {
        auto& church = MakeScreen<ChurchPanel>("Church");
        church.OfferingTextCost = &Label("OfferingCost");
        return church;
    }

    template <class Screen>
    void Open(Screen& screen)
    {
        // The object has to be active before Show; the single frame afterwards is enough for the
        // labels and sprites these tests read.
        screen.GetGameObject().SetActive(true);
        screen.Show();
        Step();
    }

    Purse Now() const
    {
        // Looks the session up on each call, so after a reload it reports the loaded run and not
        // the earlier one.
        const Vesk::Gameplay::Session& run = data->CurrentSession;
        return {run.Gold.Value(), run.CurrentBP.Value(), run.ThreatLevel.Value(), run.BPPurchasedTime};
    }

    // The purse a continued game reads from the save file.
    Purse ReloadedPurse()
    {
        Reloaded();
        return Now();
    }

    // Counts how often an id was recorded, not whether it was, so tests can tell a repeated record
    // from a single one.
    int Recorded(const std::string& id) const
    {
        return static_cast<int>(std::count_if(Achievements.begin(), Achievements.end(),
                                              [&id](const auto& entry) { return entry.first == id; }));
    }
};

TEST_F(ChurchTest, PrayersCostMoreEachTimeAndTheCountOutlivesAReload)
{
    ChurchPanel& church = MakeChurch();
    Open(church);
    EXPECT_EQ(church.PrayCost->GetText(), "-25");
    std::vector<int> paid;
    for (int prayer = 0; prayer < 3; ++prayer) {
        const int before = Run().Gold.Value();
        church.Pray();
        EXPECT_EQ(data->LastUISFX, data->PositiveUISFX);
        paid.push_back(before - Run().Gold.Value());
    }
    EXPECT_EQ(paid, (std::vector<int>{25, 50, 75}));
    // Three prayers cost 25 + 50 + 75 = 150 gold and give 3 BP, so 1000 becomes 850 and 5 becomes
    // 8. Threat is untouched.
    EXPECT_EQ(Now(), (Purse{850, 8, 1, 3}));
    EXPECT_EQ(church.PrayCost->GetText(), "-100");
    EXPECT_EQ(Recorded("8"), 3);

    // Prayers write nothing themselves, so without this save the reload would bring back the purse
    // from SetUp.
    Run().Save("next save point");
    EXPECT_EQ(ReloadedPurse(), (Purse{850, 8, 1, 3}));
    // A later church on a fresh map: the price label starts from the loaded count.
    ChurchPanel& later = MakeChurch();
    Open(later);
    EXPECT_EQ(later.PrayCost->GetText(), "-100");
    later.Pray();
    // The fourth prayer costs 25 * 4 = 100, so 850 becomes 750. The charge, and not just the
    // label, follows the loaded count.
    EXPECT_EQ(Now().Gold, 750);
}

TEST_F(ChurchTest, TheOfferingSpendsFiveBpForOneThreatLevelWhileThereIsThreatToLower)
{
    struct Case
    {
        const char* Name;
        int BP;
        int Threat;
        bool Offered;
    };
    const std::vector<Case> cases = {
        {"exactly five BP, threat 1", 5, 1, true},
        {"more BP, higher threat", 9, 3, true},
        {"one BP short", 4, 2, false},
        {"no threat left", 5, 0, false},
        {"negative threat", 5, -1, false},
    };
    // One church serves all rows, since the offering works from the run's current values and each
    // row sets them anew.
    ChurchPanel& church = MakeChurch();
    Open(church);
    EXPECT_EQ(church.OfferingTextCost->GetText(), "-5");
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        Run().CurrentBP.SetValue(row.BP);
        Run().ThreatLevel.SetValue(row.Threat);
        // Cleared so that a sound left by the previous row cannot pass for this one's.
        data->LastUISFX.clear();
        // Records pile up across the rows, so the check uses the difference from this count.
        const int recorded = Recorded("10");
        church.ReduceThreatLevel();
        // With 9 BP and threat 3 the offering leaves 4 and 2; with 4 BP and threat 2 both stay.
        // Gold and the prayer count never move here.
        const Purse expected{1000, row.Offered ? row.BP - 5 : row.BP, row.Offered ? row.Threat - 1 : row.Threat, 0};
        EXPECT_EQ(Now(), expected);
        EXPECT_EQ(data->LastUISFX, row.Offered ? data->PositiveUISFX : data->NegativeUISFX);
        EXPECT_EQ(Recorded("10") - recorded, row.Offered ? 1 : 0);
    }
}

TEST_F(ChurchTest, ASecondOfferingAtZeroThreatAndAPrayerShortOfGoldOnlySoundNegative)
{
    ChurchPanel& church = MakeChurch();
    Open(church);
    // The first offering uses up both the 5 BP and the one threat level, leaving the next with
    // neither.
    church.ReduceThreatLevel();
    EXPECT_EQ(Now(), (Purse{1000, 0, 0, 0}));
    church.ReduceThreatLevel();
    EXPECT_EQ(data->LastUISFX, data->NegativeUISFX);
    EXPECT_EQ(Now(), (Purse{1000, 0, 0, 0}));

    // One gold below the first price of 25. The refused prayer must not raise the price either.
    Run().Gold.SetValue(24);
    church.Pray();
    EXPECT_EQ(data->LastUISFX, data->NegativeUISFX);
    EXPECT_EQ(Now(), (Purse{24, 0, 0, 0}));
    EXPECT_EQ(church.PrayCost->GetText(), "-25");
    EXPECT_EQ(Recorded("8"), 0);
    EXPECT_EQ(Recorded("10"), 1) << "only the first offering";
}

TEST_F(ChurchTest, PrayersAndOfferingsWaitForTheNextSavePoint)
{
    ChurchPanel& church = MakeChurch();
    Open(church);
    // Taken after opening, so that anything written on entering the church is not blamed on the
    // trades.
    const std::string entered = SavedJson();
    church.Pray();
    church.ReduceThreatLevel();
    EXPECT_EQ(Now(), (Purse{975, 1, 0, 1}));
    EXPECT_EQ(SavedJson(), entered) << "nothing is written by the trades themselves";
    Run().Save("next save point");
    EXPECT_EQ(ReloadedPurse(), (Purse{975, 1, 0, 1}));
}

TEST_F(ChurchTest, EnteringTheChurchPlaysItsNodeAndShowsTheTutorialOnlyWhileItsKeyIsZero)
{
    for (const int key : {0, 1}) {
        SCOPED_TRACE(key);
        save->SetInt("Enhancing", key);
        // Opening the church in the first row marks the node as played. Removing the key makes the
        // second row show the mark being set again.
        save->DeleteKey(PlayedKey(NODE));
        ChurchPanel& church = MakeChurch();
        engine::GameObject& page = engine::GameObject::Create("EnhancingTutorial");
        // Hidden beforehand, so a visible page means the church switched it on.
        page.SetActive(false);
        church.EnhancingTutorial = &page;
        Open(church);
        EXPECT_TRUE(Values().NodePlayed);
        EXPECT_EQ(page.ActiveSelf(), key == 0);
        const std::string& sprite = church.ChurchNPC->Sprite;
        EXPECT_TRUE(sprite == "Church/Monk" || sprite == "Church/Nun") << sprite;
    }
}

TEST_F(ChurchTest, TheMonasteryPraysLikeTheChurchAndShowsItsGainAndRecruitButton)
{
    auto& monastery = MakeScreen<MonasteryPanel>("Monastery");
    monastery.BpGain = &Label("BpGain");
    auto& recruit = engine::GameObject::Create("Recruit").AddComponent<engine::ui::Button>();
    // Disabled beforehand, so the check below proves that opening the screen enables it.
    recruit.SetInteractable(false);
    monastery.RecruitButton = &recruit;
    engine::GameObject& page = engine::GameObject::Create("Tutorial");
    page.SetActive(false);
    monastery.Tutorial = &page;
    // Two earlier prayers make the next one cost 25 * 3 = 75.
    Run().BPPurchasedTime = 2;
    Open(monastery);
    EXPECT_TRUE(page.ActiveSelf());
    EXPECT_FALSE(Values().NodePlayed) << "no node opens the monastery";
    EXPECT_EQ(monastery.PrayCost->GetText(), "-75");
    EXPECT_EQ(monastery.BpGain->GetText(), "+1");
    EXPECT_TRUE(recruit.Interactable());

    monastery.Pray();
    // 1000 - 75 = 925 gold, 5 + 1 = 6 BP, and the count goes from 2 to 3, which makes the next
    // price 100.
    EXPECT_EQ(Now(), (Purse{925, 6, 1, 3}));
    EXPECT_EQ(monastery.PrayCost->GetText(), "-100");
    EXPECT_EQ(monastery.BpGain->GetText(), "+1");
    EXPECT_EQ(Recorded("8"), 1);
    // One gold short of that price.
    Run().Gold.SetValue(99);
    monastery.Pray();
    EXPECT_EQ(data->LastUISFX, data->NegativeUISFX);
    EXPECT_EQ(Now(), (Purse{99, 6, 1, 3}));
}

TEST_F(ChurchTest, ClosingHidesTheWindowAndSwitchesTheScreenOffLaterOnUnscaledTime)
{
    ChurchPanel& church = MakeChurch();
    Open(church);
    // With the time scale at zero scaled time stands still, so a delay counted on it would never
    // run out.
    engine::Time::SetTimeScale(0.0f);
    church.ClosePanel();
    EXPECT_FALSE(church._window->IsOpen());
    EXPECT_TRUE(church.GetGameObject().ActiveSelf());
    // The division gives the delay in frames and the cast drops any fraction; the 2 extra frames
    // make up for that and for the frame that does the switching off.
    Step(static_cast<int>(Vesk::UI::RunNodeScreen::DEACTIVATE_DELAY / FRAME) + 2);
    EXPECT_FALSE(church.GetGameObject().ActiveSelf()) << "a paused game still closes the screen";
    // The scale is global state and would otherwise stay at zero for later tests.
    engine::Time::SetTimeScale(1.0f);
}

} // namespace
} // namespace test
