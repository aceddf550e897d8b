// The offer core shared by the recruit screen and the shelves: sold slots and their
// gamepad links, the one cache, the reroll price, the purchase order and the timed reroll.

#include "tests/game/Gameplay/Node/NodeFixture.hpp"
#include "tests/game/support/GameFixture.hpp"

#include "game/UI/Run/Offers/OfferPrices.hpp"
#include "game/UI/Run/Offers/OfferPurchase.hpp"
#include "game/UI/Run/Offers/OfferReroll.hpp"
#include "game/UI/Run/Offers/OfferSlots.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace Vesk::UI;

// Covers the logic that offer screens share, with no real screen involved. Slots track what is
// sold and derive gamepad links and cache reuse from it; prices and purchases work on a run's
// currencies; the reroll plays a timed sequence through callbacks given by its owner. The slot
// tests need no engine, the price tests use a run with a save manager, and the reroll tests step a
// running engine and record each callback in order.
constexpr int C = OfferLink::CLOSE;

OfferSlots SlotsWithSold(const std::vector<bool>& sold)
{
    OfferSlots slots;
    // Reset comes first because it sets the slot count; a slot marked before it would lie outside
    // the range.
    slots.Reset(static_cast<int>(sold.size()));
    for (std::size_t slot = 0; slot < sold.size(); ++slot) {
        if (sold[slot]) {
            slots.MarkSold(static_cast<int>(slot));
        }
    }
    return slots;
}

std::vector<int> Slots(const std::vector<OfferLink>& links)
{
    std::vector<int> slots;
    for (const auto& link : links) {
        slots.push_back(link.Slot);
    }
    return slots;
}

struct LinkCase
{
    std::vector<bool> Sold;
    std::vector<int> Left;
    std::vector<int> Right;
    int First;
};

TEST(OfferSlotsTest, NoLinkLandsOnASoldCardForEverySoldPattern)
{
    // Each row gives the left and right target of every slot, sold ones included. With only slot 1
    // sold, slot 0 goes right to 2 and slot 2 goes left to 0, both skipping 1, while the outer
    // edges lead to the close button. With all sold, every link is the close button.
    const std::vector<LinkCase> cases{
        {{false, false, false}, {C, 0, 1}, {1, 2, C}, 0},
        {{true, false, false}, {C, C, 1}, {1, 2, C}, 1},
        {{false, true, false}, {C, 0, 0}, {2, 2, C}, 0},
        {{false, false, true}, {C, 0, 1}, {1, C, C}, 0},
        {{true, true, false}, {C, C, C}, {2, 2, C}, 2},
        {{true, false, true}, {C, C, 1}, {1, C, C}, 1},
        {{false, true, true}, {C, 0, 0}, {C, C, C}, 0},
        {{true, true, true}, {C, C, C}, {C, C, C}, C},
    };
    for (const auto& row : cases) {
        const auto links = SlotsWithSold(row.Sold).Links();
        SCOPED_TRACE(::testing::PrintToString(row.Sold));
        EXPECT_EQ(Slots(links.Left), row.Left);
        EXPECT_EQ(Slots(links.Right), row.Right);
        EXPECT_EQ(links.FirstSelection().Slot, row.First);
        EXPECT_EQ(links.FirstUnsold.has_value(), row.First != C);
    }
}

TEST(OfferSlotsTest, SlotsOutsideTheRangeAreNeverAvailable)
{
    OfferSlots slots;
    // Before Reset there are no slots at all, so even slot 0 is unavailable.
    EXPECT_FALSE(slots.IsSlotAvailable(0));
    slots.Reset(3);
    // Marks outside 0 to 2 must be ignored without touching a neighbour; slot 2 is still free
    // afterwards.
    slots.MarkSold(5);
    slots.MarkSold(-1);
    EXPECT_FALSE(slots.IsSlotAvailable(-1));
    EXPECT_FALSE(slots.IsSlotAvailable(3));
    EXPECT_TRUE(slots.IsSlotAvailable(2));
    slots.MarkSold(2);
    EXPECT_FALSE(slots.IsSlotAvailable(2));
    EXPECT_FALSE(slots.AllSold());
}

TEST(OfferSlotsTest, TheOneCacheAnswersOnlyItsOwnKeyWithMatchingLengths)
{
    struct Case
    {
        std::string Name;
        OfferKey Key;
        bool Invalidate;
        std::size_t ListLength;
        bool Reused;
    };
    // Reuse needs all parts of the key to match, so each row that changes the key alters only one
    // aspect of it: the kind, the filter or the node.
    const OfferKey cached{4, 1, 0, 0};
    const std::vector<Case> cases{
        {"same node and kind", {4, 1, 0, 0}, false, 3, true},
        {"another kind on the node", {4, 2, 0, 0}, false, 3, false},
        {"another filter on the node", {4, 1, 1, 2}, false, 3, false},
        {"a node change", {5, 1, 0, 0}, false, 3, false},
        {"after Invalidate", {4, 1, 0, 0}, true, 3, false},
        {"a list of another length", {4, 1, 0, 0}, false, 2, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        // Fresh slots for each row, so an Invalidate in one row cannot decide the result of the
        // next.
        OfferSlots slots;
        slots.Reset(3);
        slots.Cache(cached);
        if (row.Invalidate) {
            slots.Invalidate();
        }
        // Besides the key, the card count and the length of each parallel offer list must equal
        // the slot count. A list of 2 for 3 slots would leave the last card without data, so the
        // offers must be rolled again.
        EXPECT_EQ(slots.ShouldReuse(row.Key, 3, {3, row.ListLength}), row.Reused);
    }
    OfferSlots slots;
    slots.Reset(3);
    slots.Cache(cached);
    EXPECT_FALSE(slots.ShouldReuse(cached, 2, {3})) << "a card count unlike the slots";
}

// A save manager and the game data with a run.
class OfferPriceTest : public test::NodeFixture
{
};

TEST_F(OfferPriceTest, EachPermanentRerollLevelTakesFiveGoldUpToTen)
{
    // The price is 150 less 5 per level: level 2 gives 150 - 10 = 140 and level 10 gives 100.
    // Level 40 stays at 100 and level -3 at 150, so a stored level outside 0 to 10 cannot push the
    // price out of its range.
    const std::vector<std::pair<int, int>> cases{{0, 150}, {2, 140}, {10, 100}, {40, 100}, {-3, 150}};
    for (const auto& [level, price] : cases) {
        Save->SetInt(Vesk::UI::OfferPrices::PERMANENT_REROLL_KEY, level);
        EXPECT_EQ(Vesk::UI::OfferPrices::CurrentReRoll(*Data), price) << "level " << level;
    }
}

TEST_F(OfferPriceTest, PurchaseChecksSlotThenRoomThenCurrencyAndChargesOnlyOnSuccess)
{
    struct Case
    {
        std::string Name;
        // In order: whether the slot is free, places taken, places in total, the key to show when
        // full, the currency and the price.
        OfferPurchase::Request Request;
        bool Bought;
        std::string Key;
        bool Sound;
        int Gold, BP, MaxLP;
    };
    // The run holds 200 gold, 3 BP and 4 max LP; 5 of 10 places are taken.
    const std::vector<Case> cases{
        {"sold slot", {false, 5, 10, "Full", OfferCurrency::Gold, 10}, false, "", true, 200, 3, 4},
        {"full before currency", {true, 10, 10, "Full", OfferCurrency::Gold, 999}, false, "Full", true, 200, 3, 4},
        {"gold short", {true, 5, 10, "Full", OfferCurrency::Gold, 201}, false, "Notification_NoGold", true, 200, 3, 4},
        {"gold exact", {true, 5, 10, "Full", OfferCurrency::Gold, 200}, true, "", true, 0, 3, 4},
        {"BP short", {true, 5, 10, "Full", OfferCurrency::BP, 4}, false, "Notification_NoBP", true, 200, 3, 4},
        {"BP exact", {true, 5, 10, "Full", OfferCurrency::BP, 3}, true, "", true, 200, 0, 4},
        {"LP at max", {true, 5, 10, "Full", OfferCurrency::MaxLP, 4}, false, "Notification_NoLP", true, 200, 3, 4},
        {"LP below max", {true, 5, 10, "Full", OfferCurrency::MaxLP, 3}, true, "", true, 200, 3, 1},
        {"free", {true, 5, 10, "Full", OfferCurrency::Free, 0}, true, "", true, 200, 3, 4},
        {"free but full", {true, 5, 5, "Full", OfferCurrency::Free, 0}, false, "Full", true, 200, 3, 4},
        {"no currency", {true, 5, 10, "Full", OfferCurrency::None, 0}, false, "", false, 200, 3, 4},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        auto& run = Data->CurrentSession;
        // TryPay changes the run it is given, so every row starts again from the same amounts.
        run.Gold.SetValue(200);
        run.CurrentBP.SetValue(3);
        run.MaxLP = 4;
        // Current LP starts at 2, which is neither the old maximum of 4 nor the 1 left after
        // paying 3, so both a missing and an unwanted refill would show.
        run.CurrentLP.SetValue(2);
        const auto result = OfferPurchase::TryPay(row.Request, run);
        EXPECT_EQ(result.Bought, row.Bought);
        EXPECT_EQ(result.NotificationKey, row.Key);
        // A refusal still plays a sound, even for a sold slot that has no message; only a request
        // without a currency stays silent.
        EXPECT_EQ(result.PlaySound, row.Sound);
        EXPECT_EQ(result.Positive, row.Bought);
        EXPECT_EQ(run.Gold.Value(), row.Gold);
        EXPECT_EQ(run.CurrentBP.Value(), row.BP);
        EXPECT_EQ(run.MaxLP, row.MaxLP);
        // Paying max LP refills the current LP; anything else leaves it.
        EXPECT_EQ(run.CurrentLP.Value(), row.MaxLP == 4 ? 2 : row.MaxLP);
    }
}

class OfferRerollTest : public test::GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        StartEngine();
        Owner = &Add<OwnerComponent>("Panel");
    }

    // Rounds to the nearest frame, because a float quotient just under a whole number would
    // otherwise lose a step and shift the timed checks.
    void Wait(float seconds) { Step(static_cast<int>(std::lround(seconds / FRAME))); }

    Vesk::UI::OfferReroll::Steps Recorded(float waitAfterHide)
    {
        Vesk::UI::OfferReroll::Steps steps;
        steps.SlotCount = 3;
        steps.WaitAfterHide = waitAfterHide;
        steps.HideCard = [this](int slot) { Events.push_back("hide " + std::to_string(slot)); };
        steps.OnHidden = [this] { Events.emplace_back("sound"); };
        steps.ApplyOffers = [this] { Events.emplace_back("apply"); };
        // Slot 1 counts as sold when the cards come back, so it is hidden with the others but
        // never revealed.
        steps.IsUnsold = [](int slot) { return slot != 1; };
        steps.RevealCard = [this](int slot) { Events.push_back("reveal " + std::to_string(slot)); };
        steps.Finish = [this] { Events.emplace_back("finish"); };
        return steps;
    }

    // An empty component is enough: the reroll only needs an owner whose object can be switched
    // off and on.
    struct OwnerComponent : engine::Component
    {
    };

    OwnerComponent* Owner = nullptr;
    Vesk::UI::OfferReroll Reroll;
    std::vector<std::string> Events;
};

TEST_F(OfferRerollTest, HidesAppliesAndRevealsTheUnsoldCardsOnItsTimes)
{
    using ::testing::ElementsAre;
    Reroll.Start(*Owner, Recorded(1.2f));
    Step();
    EXPECT_THAT(Events, ElementsAre("hide 0"));
    // Three hides 0.2 s apart, then the wait: the shelf's 1.2 s before the new offers go on.
    Wait(0.6f + 1.1f);
    EXPECT_THAT(Events, ElementsAre("hide 0", "hide 1", "hide 2", "sound"));
    // The wait of 1.7 s above stops just short of 3 x 0.2 + 1.2 = 1.8 s, so nothing is applied
    // yet; this one crosses that mark.
    Wait(0.2f);
    EXPECT_EQ(Events.back(), "apply");
    // Long enough for the first reveal but not the next, which shows that the cards return one by
    // one.
    Wait(0.35f);
    EXPECT_EQ(Events.back(), "reveal 0");
    EXPECT_TRUE(Reroll.IsPending());
    Wait(0.4f + 1.0f);
    EXPECT_THAT(Events, ElementsAre("hide 0", "hide 1", "hide 2", "sound", "apply", "reveal 0", "reveal 2", "finish"));
    EXPECT_FALSE(Reroll.IsPending());
}

TEST_F(OfferRerollTest, SettlingPartWayAppliesTheOffersOnceAndFinishes)
{
    Reroll.Start(*Owner, Recorded(1.0f));
    Wait(0.3f);
    // Stops part way through the hides with the owner inactive, as when a screen is closed. Settle
    // has to run the remaining steps itself instead of waiting for the timer.
    Owner->GetGameObject().SetActive(false);
    Reroll.Settle();
    EXPECT_EQ(Events.back(), "finish");
    EXPECT_EQ(std::count(Events.begin(), Events.end(), "apply"), 1);
    // Waking the owner, letting time pass and settling again must not replay the end of the
    // sequence, since a second finish would run the screen's closing step twice.
    Owner->GetGameObject().SetActive(true);
    Wait(3.0f);
    Reroll.Settle();
    EXPECT_EQ(std::count(Events.begin(), Events.end(), "finish"), 1) << "a settled reroll never finishes again";
}

} // namespace
