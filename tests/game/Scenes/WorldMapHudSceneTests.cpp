// The world map's top bar and port popup, built onto one canvas over the shipped content:
// the counters follow the run and the popup's confirm pays the crossing and goes on.

#include "tests/game/support/RunContentFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Game/GameData.hpp"
#include "game/Scenes/BattleHudLook.hpp"
#include "game/Scenes/WorldMapSceneHud.hpp"
#include "game/Scenes/WorldMapScenePort.hpp"
#include "game/UI/Run/PortManager.hpp"

namespace test {
namespace {

using Vesk::Core::GameData;
using Vesk::Gameplay::Session;

// An id that no shipped unit may have; the tests use it for a deck entry that cannot be looked up.
constexpr int UNKNOWN_UNIT = 99999;

class WorldMapHudSceneTest : public RunContentFixture
{
protected:
    void SetUp() override
    {
        RunContentFixture::SetUp();
        Data().HaveSession = true;
        // Fills the deck with the first ten shipped units, which gives the squad counter and the
        // portrait real units to work with.
        for (int i = 0; i < 10; ++i) {
            Run().CurrentDeckData.Units.push_back(Data().UnitList[static_cast<std::size_t>(i)]->ID);
        }
        // Built as a scene builder builds: everything wakes once the scene is complete.
        Engine().BeginConstruction();
        engine::GameObject& canvas = Vesk::CreateBattleCanvas(Engine().ActiveScene(), "WorldMapCanvas");
        _bar = &Vesk::BuildWorldMapHud(canvas);
        _port = &Vesk::BuildPortPopup(canvas);
        Engine().EndConstruction();
        _popup = canvas.FindChild("PortPopup");
        Step();
    }

    // On a miss the result names the path, so a renamed object shows up in the failure message.
    std::string BarText(const std::string& path) const
    {
        const auto* object = _bar->FindChild(path);
        const auto* text = object != nullptr ? object->GetComponent<engine::ui::Text>() : nullptr;
        return text != nullptr ? text->GetText() : std::string("<missing ") + path + ">";
    }

    // Raises the button's click event itself. The assertion ends only this helper, not the calling
    // test, so a missing button also shows up in the checks that follow.
    void Click(const std::string& button)
    {
        auto* object = _popup->FindChild(std::string("Body/") + button);
        ASSERT_NE(object, nullptr) << button;
        object->GetComponent<engine::ui::Button>()->Clicked.Raise();
    }

    engine::ui::UIWindow& Window() const { return *_popup->GetComponent<engine::ui::UIWindow>(); }

    engine::GameObject* _bar = nullptr;
    engine::GameObject* _popup = nullptr;
    Vesk::UI::PortManager* _port = nullptr;
};

TEST_F(WorldMapHudSceneTest, TheCountersFollowTheRun)
{
    Session& run = Run();
    run.Gold.SetValue(1234);
    run.MaxLP = 15;
    run.CurrentLP.SetValue(12);
    run.CurrentBP.SetValue(6);
    run.ThreatLevel.SetValue(3);
    run.CurrentBagSize.SetValue(5);
    // Two items against a bag size of 5 give the text 2/5; dropping one further down gives 1/5.
    run.Items = {Data().AvailableConsumable[0], Data().AvailableEquipment[0]};
    run.CurrentSquadSize.SetValue(10);
    // The deck now has eleven entries, but the unknown one is left out, so the counter stays at
    // 10/10.
    run.CurrentDeckData.Units.push_back(UNKNOWN_UNIT);
    Step();
    EXPECT_EQ(BarText("Body/Result_Gold_Value"), "1234");
    EXPECT_EQ(BarText("Body/Hud_LP_Value"), "12/15");
    EXPECT_EQ(BarText("Body/Hud_BP_Value"), "6");
    EXPECT_EQ(BarText("Body/Hud_Threat_Value"), "3");
    EXPECT_EQ(BarText("Body/WorldMap_Hud_Bag_Value"), "2/5");
    EXPECT_EQ(BarText("Body/WorldMap_Hud_Squad_Value"), "10/10") << "an unknown unit id is not counted";

    // Gold may fall below zero, and the bar has to show the minus sign instead of stopping at 0.
    run.Gold.SetValue(-200);
    run.Items.pop_back();
    Step();
    EXPECT_EQ(BarText("Body/Result_Gold_Value"), "-200");
    EXPECT_EQ(BarText("Body/WorldMap_Hud_Bag_Value"), "1/5");
}

TEST_F(WorldMapHudSceneTest, TheFreePassMarkerShowsWhileThePassIsHeld)
{
    engine::GameObject* marker = _bar->FindChild("Body/FreePassIndicator/FreePass");
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->ActiveInHierarchy());
    Run().FreePass = 1;
    Step();
    EXPECT_TRUE(marker->ActiveInHierarchy());
    Run().FreePass = 0;
    Step();
    EXPECT_FALSE(marker->ActiveInHierarchy()) << "a used pass hides the marker on the next frame";
    // The pass is set again but the run is gone: the marker needs both, so a leftover pass value
    // must not show it.
    Data().HaveSession = false;
    Run().FreePass = 1;
    Step();
    EXPECT_FALSE(marker->ActiveInHierarchy()) << "no run, no pass";
}

TEST_F(WorldMapHudSceneTest, ThePortraitFollowsTheMainCharacter)
{
    const auto* portrait = _bar->FindChild("Body/Portrait")->GetComponent<engine::ui::Image>();
    ASSERT_TRUE(Run().CurrentDeckData.DeckProfile().has_value());
    EXPECT_EQ(portrait->Sprite, *Run().CurrentDeckData.DeckProfile());
    EXPECT_TRUE(portrait->IsEnabled());
    // A marriage that replaces the main character asks the portrait to follow.
    Run().MarriageResult(12, nullptr);
    // No frame runs after the marriage, so the portrait has to change during the call itself.
    EXPECT_EQ(portrait->Sprite, *Run().CurrentDeckData.DeckProfile());
    // A deck with only an unknown unit has no portrait to offer. The image is then switched off,
    // so the former character's picture does not stay on the bar.
    Run().CurrentDeckData.Units = {UNKNOWN_UNIT};
    Run().Screens.MainCharacterChanged.Raise();
    EXPECT_FALSE(portrait->IsEnabled());
}

TEST_F(WorldMapHudSceneTest, CaptionsFollowTheLocale)
{
    EXPECT_EQ(BarText("Body/WorldMap_Hud_Bag"), "Bag");
    EXPECT_EQ(_popup->FindChild("Body/Confirm/Body/Caption")->GetComponent<engine::ui::Text>()->GetText(),
              "Cross");
    ASSERT_TRUE(engine::l10n::Localization::For(Engine()).SelectLocale("th"));
    // The captions are read after a frame has run in the new locale.
    Step();
    EXPECT_EQ(BarText("Body/WorldMap_Hud_Bag"), "กระเป๋า");
    EXPECT_EQ(BarText("Body/WorldMap_Hud_Squad"), "ทีม");
}

TEST_F(WorldMapHudSceneTest, ConfirmingPaysTheCrossingEvenIntoDebtAndProceeds)
{
    EXPECT_FALSE(_popup->ActiveInHierarchy());
    // With 300 gold the crossing leaves -200, so it costs 500. Too little gold does not block the
    // confirm; the run goes into debt.
    Run().Gold.SetValue(300);
    int proceeded = 0;
    _port->OnConfirm = [&] { ++proceeded; };
    _port->OpenPortPopup();
    Step(30);
    EXPECT_TRUE(Window().IsOpen());
    Click("Confirm");
    EXPECT_EQ(Run().Gold.Value(), -200);
    EXPECT_EQ(proceeded, 1);
    EXPECT_EQ(Data().LastUISFX, Data().PositiveUISFX);
    // The window counts as closed right after the click, while the popup object is checked only 30
    // frames later, which leaves time for closing to finish.
    EXPECT_FALSE(Window().IsOpen());
    Step(30);
    EXPECT_FALSE(_popup->ActiveInHierarchy());
    EXPECT_EQ(BarText("Body/Result_Gold_Value"), "-200");
}

TEST_F(WorldMapHudSceneTest, CancellingOrHavingNoRunNeitherPaysNorProceeds)
{
    Run().Gold.SetValue(1000);
    int proceeded = 0;
    _port->OnConfirm = [&] { ++proceeded; };
    _port->OpenPortPopup();
    Step(30);
    Click("Cancel");
    EXPECT_FALSE(Window().IsOpen());
    // The second half covers the other way to be refused: the run is gone and Confirm is called
    // directly, since the window is already closed. The gold and the counter are checked once at
    // the end, so neither path may have paid or proceeded.
    Data().HaveSession = false;
    _port->Confirm();
    EXPECT_EQ(Run().Gold.Value(), 1000);
    EXPECT_EQ(proceeded, 0);
    EXPECT_EQ(Data().LastUISFX, Data().NegativeUISFX);
}

} // namespace
} // namespace test
