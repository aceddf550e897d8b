// The recruit screen: prices per kind, the order of refusals, the per-node cache, the
// blessing view, the reroll, and what a reloaded run holds after each.

#include "tests/game/UI/Run/RecruitPanelFixture.hpp"

#include "engine/input/InputSystem.hpp"
#include "engine/input/null/NullInputBackend.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Common/VeskNavigationComp.hpp"
#include "game/Gameplay/Session.hpp"
#include "game/UI/Run/Offers/OfferPrices.hpp"

#include <functional>
#include <set>

namespace test {
namespace {

using Vesk::Core::RecruitType;
using Vesk::Gameplay::Session;
using Vesk::UI::RecruitPanel;

// Tests the recruit screen from roll to purchase on the shared three-card panel. A roll sets the
// node and kind and fills parallel lists of unit ids, blessed forms and prices; Recruit then
// checks the slot, squad room and currency before it charges the run, extends the deck and marks
// the slot sold. Those sold marks and lists are also the one cache, keyed by node and kind, that
// later rolls reuse. Results are read from the run, the notice text, the last sound name and a
// second session loaded from the save.
class RecruitPanelTest : public RecruitPanelFixture
{
protected:
    void Roll(RecruitType kind, int nodeId)
    {
        // The node must be set before the roll, because the roll compares it with the cached one
        // to decide between keeping the offers and making new ones.
        Run().CurrentNodeID = nodeId;
        Panel->RandomRecruitUnit(kind);
    }

    void OwnSin(int level)
    {
        auto sin = Session::GetSinByAbility(Vesk::Gameplay::SinAbility::CovetousPriceCut);
        // A failed assertion here leaves only this helper, not the calling test; it guards the
        // access to the optional below.
        ASSERT_TRUE(sin.has_value());
        sin->Level = level;
        // Replaces the whole list, so calls with rising levels do not stack several copies of the
        // sin.
        Run().CurrentSins = {*sin};
    }

    std::string Sound() const { return Data->LastUISFX; }
};

TEST_F(RecruitPanelTest, PricesFollowTheTierInTheKindsCurrency)
{
    for (int tier = 1; tier <= 5; ++tier) {
        // Gold grows by 50 per tier from a base of 100, so tier 3 costs 100 + 150 = 250, while the
        // other two kinds charge the tier number itself in their own currency.
        EXPECT_EQ(RecruitPanel::PriceOf(tier, RecruitType::Tavern), 100 + 50 * tier) << "tier " << tier;
        EXPECT_EQ(RecruitPanel::PriceOf(tier, RecruitType::Church), tier);
        EXPECT_EQ(RecruitPanel::PriceOf(tier, RecruitType::BlackMarket), tier);
    }
    // All for tier 3: a sin at level 0 leaves the full 250, and the higher levels bring it down to
    // 200 and 168.
    for (const auto& [level, price] : std::vector<std::pair<int, int>>{{0, 250}, {1, 200}, {2, 168}}) {
        OwnSin(level);
        EXPECT_EQ(RecruitPanel::PriceOf(3, RecruitType::Tavern), price) << "CovetousPriceCut level " << level;
        EXPECT_EQ(RecruitPanel::PriceOf(3, RecruitType::Church), 3) << "the sin cuts only gold";
    }
    EXPECT_EQ(RecruitPanel::GetCurrencyType(RecruitType::Church), 1);
    EXPECT_EQ(RecruitPanel::GetCurrencyType(RecruitType::BlackMarket), 2);
    EXPECT_EQ(RecruitPanel::GetCurrencyType(RecruitType::None), 0);
}

TEST_F(RecruitPanelTest, RecruitRefusesInOrderAndChargesOnlyWhatItSells)
{
    struct Case
    {
        std::string Name;
        RecruitType Kind;
        // Sets the run up from the price of slot 0.
        std::function<void(Session&, int price)> Prepare;
        int Slot;
        std::string Key;
        std::string Sound;
        bool Bought;
    };
    const std::string yes = Data->PositiveUISFX;
    const std::string no = Data->NegativeUISFX;
    const auto none = [](Session&, int) {};
    const std::vector<Case> cases{
        {"a slot out of range", RecruitType::Tavern, none, 5, "", no, false},
        {"a full squad before a short purse", RecruitType::Tavern,
         [](Session& run, int) {
             // The squad limit equals the two units already held and the purse is empty too, so
             // the message shows which refusal comes first.
             run.CurrentSquadSize.SetValue(2);
             run.Gold.SetValue(0);
         },
         0, "Notification_SquadFull", no, false},
        {"too little gold", RecruitType::Tavern, [](Session& run, int price) { run.Gold.SetValue(price - 1); }, 0,
         "Notification_NoGold", no, false},
        {"gold to the coin", RecruitType::Tavern, [](Session& run, int price) { run.Gold.SetValue(price); }, 0, "",
         yes, true},
        {"too little BP", RecruitType::Church, [](Session& run, int price) { run.CurrentBP.SetValue(price - 1); }, 0,
         "Notification_NoBP", no, false},
        {"BP to the point", RecruitType::Church, [](Session& run, int price) { run.CurrentBP.SetValue(price); }, 0,
         "", yes, true},
        {"a price of all the max LP", RecruitType::BlackMarket, [](Session& run, int price) { run.MaxLP = price; },
         0, "Notification_NoLP", no, false},
        {"max LP one above the price", RecruitType::BlackMarket,
         [](Session& run, int price) {
             // The price must leave at least 1 max LP. The row before pays with exactly the price
             // and is refused; one more point is enough.
             run.MaxLP = price + 1;
             run.CurrentLP.SetValue(price);
         },
         0, "", yes, true},
        {"a screen of no kind", RecruitType::None, none, 0, "", "", false},
    };
    // A new node for each row forces a fresh roll, so a slot sold in one row is not still sold in
    // the next.
    int node = 10;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        Roll(row.Kind, node++);
        // The roll comes first because a row's setup needs the rolled price; the reset then gives
        // back the deck and currencies the previous row may have spent.
        ResetRun();
        auto& run = Run();
        row.Prepare(run, Panel->recruitUnitCost[0]);
        // Read after the row's setup, so the differences below come from Recruit alone.
        const int gold = run.Gold.Value();
        const int bp = run.CurrentBP.Value();
        const int maxLP = run.MaxLP;
        const int currentLP = run.CurrentLP.Value();
        const int price = Panel->recruitUnitCost[0];
        // Message and sound are cleared so that a row expecting none cannot pass or fail on what
        // an earlier row left behind.
        Notice->SetText("");
        Data->LastUISFX.clear();

        Panel->Recruit(row.Slot);

        EXPECT_EQ(Notice->GetText(), row.Key);
        EXPECT_EQ(Sound(), row.Sound);
        const bool paysGold = row.Bought && row.Kind == RecruitType::Tavern;
        const bool paysBP = row.Bought && row.Kind == RecruitType::Church;
        const bool paysLP = row.Bought && row.Kind == RecruitType::BlackMarket;
        EXPECT_EQ(run.Gold.Value(), gold - (paysGold ? price : 0));
        EXPECT_EQ(run.CurrentBP.Value(), bp - (paysBP ? price : 0));
        EXPECT_EQ(run.MaxLP, maxLP - (paysLP ? price : 0));
        // Paying with max LP sets the current LP to the new maximum: with price + 1 before, both
        // end at 1. Other purchases leave it alone.
        EXPECT_EQ(run.CurrentLP.Value(), paysLP ? maxLP - price : currentLP);
        auto deck = std::vector<int>{0, 2};
        if (row.Bought) {
            // The bought unit goes to the end of the deck, so the main unit in first place does
            // not change.
            deck.push_back(Panel->recruitID[0]);
        }
        EXPECT_EQ(run.CurrentDeckData.Units, deck);
        // Also holds for the row that asks for slot 5: a refused request must not mark slot 0
        // sold.
        EXPECT_EQ(Panel->IsSlotAvailable(0), !row.Bought);
    }
}

TEST_F(RecruitPanelTest, TheCacheKeepsOneNodesOffersOfOneKind)
{
    Roll(RecruitType::Tavern, 4);
    // Copies, since the next rolls write to the panel's own lists.
    const auto ids = Panel->recruitID;
    const auto prices = Panel->recruitUnitCost;
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 3u) << "no unit twice in one roll";
    for (int id : ids) {
        EXPECT_EQ(id % 2, 0) << "base forms only";
        EXPECT_EQ(Data->UnitList[static_cast<std::size_t>(id)]->RecruitType, RecruitType::Tavern);
    }
    // A sold slot serves as a marker from here on: it stays sold when the cache is reused and is
    // free again after a new roll.
    Panel->Recruit(1);
    ASSERT_FALSE(Panel->IsSlotAvailable(1));

    Roll(RecruitType::Tavern, 4);
    EXPECT_EQ(Panel->recruitID, ids) << "same node and kind";
    EXPECT_EQ(Panel->recruitUnitCost, prices);
    EXPECT_FALSE(Panel->IsSlotAvailable(1)) << "a bought slot stays sold";
    EXPECT_FALSE(Card(1).BuyButton->Interactable());

    Roll(RecruitType::Church, 4);
    EXPECT_TRUE(Panel->IsSlotAvailable(1)) << "another kind on the node rolls afresh";
    // Back to the first kind, but the church roll has taken over the single cache, so the tavern's
    // earlier offers and its sold mark are gone.
    Roll(RecruitType::Tavern, 4);
    EXPECT_TRUE(Panel->IsSlotAvailable(1)) << "the one cache now holds the church's offers";

    Panel->Recruit(0);
    // Node and kind stay the same for the next roll, so only this call can be the reason that slot
    // 0 is free again.
    Panel->InvalidateRecruitCache();
    Roll(RecruitType::Tavern, 4);
    EXPECT_TRUE(Panel->IsSlotAvailable(0)) << "after a node change";
}

TEST_F(RecruitPanelTest, ABlessingViewShowsBlessedFormsAndBuysTheBaseForm)
{
    // Switched before the first roll, to show that newly rolled cards take the current view and
    // not the base form.
    Panel->ToggleBlessingView();
    Roll(RecruitType::Tavern, 2);
    EXPECT_TRUE(static_cast<engine::ui::Toggle&>(*Panel->blessingToggle).IsOn());
    for (int slot = 0; slot < SLOTS; ++slot) {
        EXPECT_EQ(Card(slot).CurrentID, Panel->recruitEvoToID[static_cast<std::size_t>(slot)])
            << "fresh cards follow the toggle";
    }
    Panel->Recruit(0);
    // The view changes only what the cards show; the deck receives the base form's id even while
    // the blessed form is on display.
    EXPECT_EQ(Run().CurrentDeckData.Units.back(), Panel->recruitID[0]);

    Panel->ToggleBlessingView();
    // Switching back redraws the unsold cards only, so card 1 shows its base form while card 0,
    // bought above, keeps the blessed one.
    EXPECT_EQ(Card(1).CurrentID, Panel->recruitID[1]);
    EXPECT_EQ(Card(0).CurrentID, Panel->recruitEvoToID[0]) << "a sold card is left as it was";
}

TEST_F(RecruitPanelTest, APurchaseIsSavedAndARerollIsNot)
{
    Roll(RecruitType::BlackMarket, 3);
    Panel->Recruit(2);
    // A separate session loaded from the save, so each comparison is between stored and live
    // values.
    Session bought;
    ASSERT_TRUE(bought.Load());
    EXPECT_EQ(bought.Gold.Value(), Run().Gold.Value());
    EXPECT_EQ(bought.MaxLP, Run().MaxLP);
    EXPECT_EQ(bought.CurrentLP.Value(), Run().CurrentLP.Value());
    EXPECT_EQ(bought.CurrentBP.Value(), Run().CurrentBP.Value());
    EXPECT_EQ(bought.CurrentDeckData.Units, Run().CurrentDeckData.Units);

    const int gold = Run().Gold.Value();
    Panel->ReRoll();
    EXPECT_EQ(Run().Gold.Value(), gold - Vesk::UI::OfferPrices::CurrentReRoll(*Data));
    Session rerolled;
    ASSERT_TRUE(rerolled.Load());
    // The reroll's cost is taken from the live run but not written, so a reload returns the gold
    // held before it.
    EXPECT_EQ(rerolled.Gold.Value(), gold);
}

TEST_F(RecruitPanelTest, ARerollPaysAndRollsAtOnceAndAClosedScreenReopensReady)
{
    // Two permanent levels take 10 off the base of 150, which gives the 140 on the label and the
    // exact amounts used below.
    Save->SetInt(Vesk::UI::OfferPrices::PERMANENT_REROLL_KEY, 2);
    Roll(RecruitType::Tavern, 6);
    EXPECT_EQ(Panel->_rerollCost->GetText(), "140");
    // Sells a slot so that the later checks can tell kept offers from new ones.
    Panel->Recruit(0);
    Run().Gold.SetValue(139);
    Data->LastUISFX.clear();
    Panel->ReRoll();
    EXPECT_EQ(Notice->GetText(), "Notification_NoGold");
    EXPECT_EQ(Sound(), Data->NegativeUISFX);
    EXPECT_EQ(Run().Gold.Value(), 139);
    EXPECT_FALSE(Panel->IsSlotAvailable(0)) << "a refused reroll keeps the offers";

    Run().Gold.SetValue(140);
    Panel->ReRoll();
    EXPECT_EQ(Run().Gold.Value(), 0);
    EXPECT_TRUE(Panel->IsSlotAvailable(0)) << "the new offers are rolled in the same step";
    // Offers change at once but the cards still play their timed change, and the button stays
    // locked so that a second reroll cannot be paid meanwhile.
    EXPECT_FALSE(Panel->rerollButton->Interactable());
    const auto rolled = Panel->recruitID;
    Wait(0.5f);
    // Closing the screen half a second in must settle the reroll: the button unlocks and every
    // card already shows its new unit, ready to buy on reopening.
    Panel->GetGameObject().SetActive(false);
    EXPECT_TRUE(Panel->rerollButton->Interactable());
    for (int slot = 0; slot < SLOTS; ++slot) {
        EXPECT_EQ(Card(slot).CurrentID, rolled[static_cast<std::size_t>(slot)]);
        EXPECT_TRUE(Card(slot).BuyButton->Interactable());
    }
    Roll(RecruitType::Tavern, 6);
    EXPECT_EQ(Panel->recruitID, rolled) << "the reroll's offers are the node's cache";
}

TEST_F(RecruitPanelTest, AShortPoolFillsWhatItCanAndShowsTheRestSold)
{
    int kept = 0;
    for (const auto& unit : Data->UnitList) {
        // The counter rises only for church units, since the kind is tested first. The first two
        // stay and each later one leaves the pool, so three slots have two units to draw from.
        if (unit->RecruitType == RecruitType::Church && ++kept > 2) {
            unit->RecruitType = RecruitType::None;
        }
    }
    Roll(RecruitType::Church, 8);
    EXPECT_THAT(Messages(engine::LogLevel::Warning),
                ::testing::Contains("[RecruitPanel] The Church pool holds 2 units for 3 slots; the other slots show as "
                                    "sold"));
    EXPECT_TRUE(Panel->IsSlotAvailable(1));
    EXPECT_FALSE(Panel->IsSlotAvailable(2));
    EXPECT_FALSE(Card(2).BuyButton->Interactable());
    // The slot without a unit reports null, so callers must check before using the displayed unit.
    EXPECT_EQ(Panel->GetDisplayedUnit(2), nullptr);
    Data->LastUISFX.clear();
    // Trying to buy the unfilled slot is refused like a sold one, and the deck below keeps its two
    // units.
    Panel->Recruit(2);
    EXPECT_EQ(Sound(), Data->NegativeUISFX);
    EXPECT_EQ(Run().CurrentDeckData.Units, (std::vector<int>{0, 2}));
}

TEST_F(RecruitPanelTest, CancelClosesTheScreenOnlyWhenItsGroupIsOnTop)
{
    using engine::input::InputEvent;
    using engine::input::Key;
    auto backend = std::make_unique<engine::input::NullInputBackend>();
    // Taken before the backend is moved into the input system. The move passes on ownership of the
    // same object, so the reference stays valid for queuing keys.
    auto& keys = *backend;
    const int keyboard = keys.AddKeyboard();
    Engine().AddService(std::make_unique<engine::input::InputSystem>(
        std::move(backend), engine::input::InputActionSet::Load(Engine().GetResources())));
    Step();
    Add<Vesk::Common::VeskInputManager>("InputManager");
    // The panel only takes part in cancel handling through this component, which the bare fixture
    // panel does not have.
    Panel->navigationComp.Reset(&Panel->GetGameObject().AddComponent<Vesk::Common::VeskNavigationComp>());
    auto& tavern = Add<Vesk::Common::VeskNavigationComp>("TavernScreen");
    Step();
    // Press and release each get their own frame, so the second call is seen as a new key press
    // and not as a key still held.
    const auto press = [&] {
        keys.Queue(InputEvent::KeyChanged(keyboard, Key::Escape, true));
        Step();
        keys.Queue(InputEvent::KeyChanged(keyboard, Key::Escape, false));
        Step();
    };
    press();
    EXPECT_TRUE(Panel->GetGameObject().ActiveSelf()) << "the tavern's group lies above the recruit screen's";
    // Removing the tavern's group leaves the recruit screen's on top, so the same key that had no
    // effect on it before now closes it.
    tavern.GetGameObject().SetActive(false);
    Step();
    press();
    EXPECT_FALSE(Panel->GetGameObject().ActiveSelf());
}

} // namespace
} // namespace test
