// The node screens around a shelf: what entering each does, the feast's labels and
// sounds, the close and "Cancel" (the whole screen, only while its group is on top),
// the treasure shelf's own "Cancel", and the picker kept beside them.

#include "tests/game/UI/Run/RunScreenFixture.hpp"
#include "tests/game/UI/Run/TestShelf.hpp"

#include "engine/input/InputSystem.hpp"
#include "engine/input/null/NullInputBackend.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Common/VeskNavigationComp.hpp"
#include "game/UI/Run/BlackMarketPanel.hpp"
#include "game/UI/Run/BlackSmithPanel.hpp"
#include "game/UI/Run/Offers/OfferPrices.hpp"
#include "game/UI/Run/TavernPanel.hpp"
#include "game/UI/Run/TreasurePicker.hpp"

namespace test {
namespace {

using engine::input::InputEvent;
using engine::input::Key;
using Vesk::Core::Curse;
using Vesk::Core::Equipment;
using Vesk::UI::ShopPanel;
using Vesk::UI::ShopType;

// Adds a keyboard to the run fixture. Key events queued on the null backend pass through the real
// InputSystem and VeskInputManager, so a tapped key reaches a screen by the same path as a real
// one.
class ShopScreensTest : public RunScreenFixture
{
protected:
    void SetUp() override
    {
        RunScreenFixture::SetUp();
        auto backend = std::make_unique<engine::input::NullInputBackend>();
        // The raw pointer has to be taken before the backend is moved into the InputSystem below;
        // after the move the local unique_ptr is null.
        _keys = backend.get();
        _keyboard = _keys->AddKeyboard();
        Engine().AddService(std::make_unique<engine::input::InputSystem>(
            std::move(backend), engine::input::InputActionSet::Load(Engine().GetResources())));
        Step();
        Add<Vesk::Common::VeskInputManager>("InputManager");
        Step();
    }

    // A node screen as the scene builds it, switched off until its node opens it.
    template <class Screen>
    Screen& MakeScreen(const std::string& name)
    {
        engine::GameObject& frame = engine::GameObject::Create(name);
        auto& window = frame.AddComponent<engine::ui::UIWindow>();
        // The window itself ignores Escape, so a close seen in a test comes from the screen's own
        // Cancel handling and not from UIWindow.
        window.EscapeAction = engine::ui::EscapeKeyAction::DoNothing;
        auto& group = frame.AddComponent<Vesk::Common::VeskNavigationComp>();
        auto& screen = frame.AddComponent<Screen>();
        screen._window = &window;
        screen.navigationComp = &group;
        ShopPanel& shelf = MakeTestShelf("Shelf", &frame);
        // Screen and shelf share one navigation group, so being on top or covered holds for both
        // at once.
        shelf.navigationComp = &group;
        screen.ShopPanel = &shelf;
        frame.SetActive(false);
        return screen;
    }

    template <class Screen>
    void Open(Screen& screen)
    {
        // MakeScreen leaves the frame inactive, so it is activated before Show; the step then runs
        // one frame before the test looks at the result.
        screen.GetGameObject().SetActive(true);
        screen.Show();
        Step();
    }

    void Tap(Key key)
    {
        // Press and release go into separate frames. The key is down for one step and up again
        // before the next Tap, so tapping the same key twice gives two presses.
        _keys->Queue(InputEvent::KeyChanged(_keyboard, key, true));
        Step();
        _keys->Queue(InputEvent::KeyChanged(_keyboard, key, false));
        Step();
    }

    void PressCancel() { Tap(Key::Escape); }

    // The cast drops the fraction and the two extra frames make up for it: a quotient of 30.7
    // steps 32 frames, so the count always ends past the time asked for.
    void Wait(double seconds) { Step(static_cast<int>(seconds / FRAME) + 2); }

    // Not owned: the InputSystem service holds the backend, so the pointer is good only while that
    // service lives.
    engine::input::NullInputBackend* _keys = nullptr;
    int _keyboard = 0;
};

TEST_F(ShopScreensTest, EnteringTheTavernPlaysItsNodeAndShowsTheFeastAndConsumables)
{
    auto& tavern = MakeScreen<Vesk::UI::TavernPanel>("Tavern");
    tavern.FeastCost = &engine::GameObject::Create("FeastCost").AddComponent<engine::ui::Text>();
    tavern.LpGain = &engine::GameObject::Create("LpGain").AddComponent<engine::ui::Text>();
    Open(tavern);
    EXPECT_TRUE(Values().NodePlayed) << "played on entering";
    // The labels show the change to the run, hence the signs: the first feast takes 50 gold.
    EXPECT_EQ(tavern.FeastCost->GetText(), "-50");
    EXPECT_EQ(tavern.LpGain->GetText(), "+1");
    for (const auto& item : tavern.ShopPanel->ItemsOnShelf()) {
        EXPECT_EQ(std::dynamic_pointer_cast<Equipment>(item), nullptr) << "consumables only";
    }
    // The cost list runs parallel to the items, and the first price is the item's own cost,
    // unaltered.
    EXPECT_EQ(tavern.ShopPanel->ItemCosts().front(), tavern.ShopPanel->ItemsOnShelf().front()->cost);

    tavern.Feast();
    EXPECT_EQ(data->LastUISFX, data->PositiveUISFX);
    EXPECT_EQ(tavern.FeastCost->GetText(), "-100");
    const RunValues fed = Values();
    // The charge is the 50 shown before the feast, not the 100 the label has already moved on to.
    EXPECT_EQ(fed.Gold, 950);
    // The feast saves by itself: what loads back equals the values in memory without a further
    // call.
    EXPECT_EQ(Reloaded(), fed);
    // One gold short of the 100 now asked, the closest case that is refused. The label staying at
    // -100 shows that a refused feast does not raise the price.
    Run().Gold.SetValue(99);
    tavern.Feast();
    EXPECT_EQ(data->LastUISFX, data->NegativeUISFX);
    EXPECT_EQ(tavern.FeastCost->GetText(), "-100");
}

TEST_F(ShopScreensTest, TheTutorialPagesShowOnlyWhileTheirKeyReadsZero)
{
    auto& tavern = MakeScreen<Vesk::UI::TavernPanel>("Tavern");
    auto& market = MakeScreen<Vesk::UI::BlackMarketPanel>("BlackMarket");
    engine::GameObject& tavernPage = engine::GameObject::Create("TavernTutorial");
    engine::GameObject& marketPage = engine::GameObject::Create("MarketTutorial");
    tavernPage.SetActive(false);
    marketPage.SetActive(false);
    tavern.Tutorial = &tavernPage;
    market.Tutorial = &marketPage;
    // Only the market's key is written. Both pages start hidden, so an active tavern page proves
    // that opening the screen turned it on.
    save->SetInt("BlackMarket", 1);
    Open(tavern);
    Open(market);
    EXPECT_TRUE(tavernPage.ActiveSelf());
    EXPECT_FALSE(marketPage.ActiveSelf()) << "its key is set";
}

TEST_F(ShopScreensTest, TheBlacksmithAndTheBlackMarketSellByCurseAndPlayTheirNodeAtOnce)
{
    auto& smith = MakeScreen<Vesk::UI::BlackSmithPanel>("BlackSmith");
    Open(smith);
    EXPECT_TRUE(Values().NodePlayed) << "before anything is bought";
    for (const auto& item : smith.ShopPanel->ItemsOnShelf()) {
        // The cast is unchecked and relies on this shelf holding equipment alone.
        EXPECT_EQ(std::static_pointer_cast<Equipment>(item)->Curse, Curse::None);
    }
    // Entering the smith has already marked this node as played. Without removing the key, the
    // market's check below would pass on the smith's write.
    save->DeleteKey(PlayedKey(NODE));
    auto& market = MakeScreen<Vesk::UI::BlackMarketPanel>("BlackMarket");
    Open(market);
    EXPECT_TRUE(Values().NodePlayed);
    EXPECT_EQ(market.ShopPanel->CurrentShopType(), ShopType::BlackMarket);
    for (const auto& item : market.ShopPanel->ItemsOnShelf()) {
        EXPECT_NE(std::static_pointer_cast<Equipment>(item)->Curse, Curse::None);
    }
}

TEST_F(ShopScreensTest, CancelClosesTheWholeScreenOnlyWhenItsGroupIsOnTop)
{
    auto& smith = MakeScreen<Vesk::UI::BlackSmithPanel>("BlackSmith");
    Open(smith);
    // A bare navigation group, added after the smith opened, takes the top place; that is all the
    // test needs from a recruit screen.
    auto& above = Add<Vesk::Common::VeskNavigationComp>("RecruitScreen");
    Step();
    PressCancel();
    EXPECT_TRUE(smith._window->IsOpen()) << "the recruit screen above closes first";
    // Deactivating the object takes its group off the top, so the same key now reaches the smith.
    above.GetGameObject().SetActive(false);
    Step();
    PressCancel();
    EXPECT_FALSE(smith._window->IsOpen());
    EXPECT_TRUE(smith.ShopPanel->GetGameObject().ActiveSelf()) << "the shelf never closes alone";
    // The window counts as closed right after the key press, but the frame is checked only once
    // the deactivation delay has run out.
    Wait(Vesk::UI::RunNodeScreen::DEACTIVATE_DELAY);
    EXPECT_FALSE(smith.GetGameObject().ActiveSelf());

    // Opening the same instance again shows that a close leaves it usable, and gives the close
    // button an open window to act on.
    Open(smith);
    smith.ShopPanel->closeButton->Press();
    EXPECT_FALSE(smith._window->IsOpen()) << "the shelf's close button closes the screen";
}

TEST_F(ShopScreensTest, TheRerollKeyRerollsTheShelfOnlyWhenItsGroupIsOnTop)
{
    auto& tavern = MakeScreen<Vesk::UI::TavernPanel>("Tavern");
    Run().Gold.SetValue(1000);
    Open(tavern);
    // Lets the fade and three card intervals pass, so neither key press falls into the opening
    // animation.
    Wait(ShopPanel::FADE_SECONDS + 3 * ShopPanel::CARD_INTERVAL);
    auto& above = Add<Vesk::Common::VeskNavigationComp>("RecruitScreen");
    Step();
    Tap(Key::R);
    EXPECT_EQ(Run().Gold.Value(), 1000) << "the recruit screen above takes the reroll";
    above.GetGameObject().SetActive(false);
    Step();
    Tap(Key::R);
    // The expected charge is asked of OfferPrices instead of written out, so the test survives a
    // change of the reroll price.
    EXPECT_EQ(Run().Gold.Value(), 1000 - Vesk::UI::OfferPrices::CurrentReRoll(*data));
}

TEST_F(ShopScreensTest, TheTreasureShelfAnswersCancelItselfUntilItsPickIsTaken)
{
    ShopPanel& treasure = MakeTestShelf("Treasure");
    // No node screen surrounds this shelf, so it needs a group of its own to receive Cancel.
    treasure.navigationComp = &treasure.GetGameObject().AddComponent<Vesk::Common::VeskNavigationComp>();
    treasure.GetGameObject().SetActive(false);
    // The shelf is stocked while inactive, so its items are already there when it is switched on.
    treasure.RandomItem(2, ShopType::Treasure, 0);
    treasure.GetGameObject().SetActive(true);
    Step();
    treasure.Purchase(0);
    PressCancel();
    EXPECT_TRUE(treasure.GetGameObject().ActiveSelf()) << "a taken treasure ignores Cancel";
    Wait(ShopPanel::TREASURE_CLOSE_DELAY + ShopPanel::FADE_SECONDS);
    EXPECT_FALSE(treasure.GetGameObject().ActiveSelf());

    Vesk::Gameplay::Session& run = Run();
    // The second half runs on the next node, so that completing it is told apart from what the
    // first pick did on NODE.
    run.CurrentNodeID = NODE + 1;
    treasure.RandomItem(2, ShopType::Treasure, 0);
    treasure.GetGameObject().SetActive(true);
    Step();
    PressCancel();
    EXPECT_TRUE(Values().NodePlayed) << "cancelling without a pick completes the node";
    // Without a pick there is no TREASURE_CLOSE_DELAY to sit out: the fade alone ends with the
    // shelf inactive.
    Wait(ShopPanel::FADE_SECONDS);
    EXPECT_FALSE(treasure.GetGameObject().ActiveSelf());
}

TEST_F(ShopScreensTest, TheTreasurePickerGivesItsFirstButtonsOnlyAClose)
{
    engine::GameObject& object = engine::GameObject::Create("TreasurePicker");
    auto& picker = object.AddComponent<Vesk::UI::TreasurePicker>();
    for (int i = 0; i < 4; ++i) {
        picker.Buttons.emplace_back(
            &engine::GameObject::Create("Pick" + std::to_string(i), &object).AddComponent<engine::ui::Button>());
    }
    int earlier = 0;
    const auto old = picker.Buttons[0]->Clicked.Subscribe([&earlier] { ++earlier; });
    // Two entries face four buttons, so opening gives buttons 0 and 1 the close and leaves 2 and 3
    // without an action.
    data->AvailableEquipment.resize(2);
    picker.OpenItemPicker();
    // Index 2 is the first past the entries. It is pressed before button 0, because that one
    // closes the picker.
    picker.Buttons[2]->Press();
    EXPECT_TRUE(object.ActiveSelf()) << "a button without an entry does nothing";
    picker.Buttons[0]->Press();
    EXPECT_EQ(earlier, 0) << "the old listeners are gone";
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_TRUE(Values().Items.empty()) << "it grants nothing";
}

} // namespace
} // namespace test
