/*
 * Checks upgrading and purging at two levels: the rules that price, copy and list pieces, and the
 * two grids that show the result as cards. The rule tests pass pieces straight to
 * EquipmentModifyRules, while the grid tests fill the run's bag, open a grid and read its cards.
 * Opening a grid lists the bag's equipment in order, one card per piece, and gathers the buttons
 * of the pieces the action applies to for keyboard navigation. Cards, bag and game constants come
 * from the shared fixture, so a test has to set up the bag before it opens a grid.
 */
#include "tests/game/UI/Run/Equipment/EquipmentFixture.hpp"

#include "game/UI/Run/Equipment/EquipmentModifyRules.hpp"

#include <gtest/gtest.h>

namespace test {
namespace {

using Vesk::Core::Curse;
using Vesk::UI::EquipmentModifyRules;
using Vesk::UI::ModifyType;

TEST_F(EquipmentFixture, PricesFollowTheGameConstants)
{
    struct Case
    {
        const char* Name;
        ModifyType Type;
        int Cost;
        int Multiplier;
        int Divider;
        int Expected;
    };
    const Case cases[] = {
        {"upgrade doubles the cost", ModifyType::Upgrade, 150, 2, 100, 300},
        {"upgrade follows the multiplier", ModifyType::Upgrade, 150, 3, 100, 450},
        {"purge under 100 is free", ModifyType::Purge, 80, 2, 100, 0},
        {"purge of a shipped curse", ModifyType::Purge, 120, 2, 100, 1},
        {"purge rounds down", ModifyType::Purge, 250, 2, 100, 2},
        {"purge with no divider is free", ModifyType::Purge, 250, 2, 0, 0},
    };
    for (const Case& c : cases) {
        // The prices come from the game data, not from fixed numbers. An upgrade is cost times
        // multiplier, 150 * 3 = 450. A purge is a whole-number division, so 250 / 100 gives 2 and
        // 80 / 100 gives 0. A divider of 0 must yield a price of 0 instead of being divided by.
        data->UpgradeEquipmentCostMultiplier = c.Multiplier;
        data->PurgeCostBP = c.Divider;
        EXPECT_EQ(EquipmentModifyRules::Price(c.Type, *Piece(1, Curse::None, c.Cost), *data), c.Expected) << c.Name;
    }
}

TEST_F(EquipmentFixture, TheChangedCopyLeavesThePieceAndTheOtherFlagAlone)
{
    auto piece = Piece(1, Curse::Rusted, 120);
    // Both flags are set so that a purge which cleared or rebuilt too much would show.
    piece->Upgraded = true;
    const auto purged = EquipmentModifyRules::Modified(ModifyType::Purge, *piece);
    EXPECT_EQ(purged->Curse, Curse::None);
    EXPECT_TRUE(purged->Upgraded) << "a purge keeps the upgrade";
    EXPECT_EQ(piece->Curse, Curse::Rusted) << "the run's piece is not touched";

    // The upgrade flag is cleared to give the upgrade something to change. The curse is still
    // there because the purge worked on a copy.
    piece->Upgraded = false;
    const auto upgraded = EquipmentModifyRules::Modified(ModifyType::Upgrade, *piece);
    EXPECT_TRUE(upgraded->Upgraded);
    EXPECT_EQ(upgraded->Curse, Curse::Rusted) << "an upgrade keeps the curse";
    EXPECT_FALSE(piece->Upgraded);
}

TEST_F(EquipmentFixture, TheListingSkipsConsumablesAndMarksThePiecesTheActionAppliesTo)
{
    // Already upgraded but still cursed, so the same piece is refused by one action and accepted
    // by the other.
    auto done = Piece(1, Curse::Rusted, 150);
    done->Upgraded = true;
    const std::vector<std::shared_ptr<Vesk::Core::Item>> items = {Potion(3), done, Piece(2, Curse::None, 80),
                                                                  Potion(4), Piece(5, Curse::Rusted, 250)};
    // Reduces a listing to pairs of piece id and whether the action applies, plus the flag for
    // pieces that did not fit, so that whole listings can be compared at once.
    const auto actions = [&](ModifyType type, std::size_t capacity) {
        std::vector<std::pair<int, bool>> listed;
        const auto listing = EquipmentModifyRules::List(type, items, capacity, *data);
        for (const auto& entry : listing.Entries) {
            listed.emplace_back(entry.Piece->ID, entry.Action);
        }
        return std::make_pair(listed, listing.Truncated);
    };
    using Listed = std::vector<std::pair<int, bool>>;
    EXPECT_EQ(actions(ModifyType::Upgrade, 9), std::make_pair(Listed{{1, false}, {2, true}, {5, true}}, false));
    EXPECT_EQ(actions(ModifyType::Purge, 9), std::make_pair(Listed{{1, true}, {2, false}, {5, true}}, false));
    // Capacity counts equipment and not bag slots: the potion in front takes no card, pieces 1 and
    // 2 fill the two places and piece 5 is cut off.
    EXPECT_EQ(actions(ModifyType::Purge, 2), std::make_pair(Listed{{1, true}, {2, false}}, true));
    EXPECT_EQ(actions(ModifyType::Purge, 3).second, false) << "exactly enough cards is no shortage";
}

TEST_F(EquipmentFixture, TheUpgradeGridLinksOnlyTheCardsWithAButton)
{
    auto done = Owned(*data, PLAIN, true);
    // The potion gets no card, so card 0 holds the plain piece, card 1 the upgraded one and card 2
    // the cursed one.
    Bag() = {Potion(3), Owned(*data, PLAIN), done, Owned(*data, CURSED)};
    // Two cards on top of the fixture's three leave cards 3 and 4 spare.
    for (int index = 0; index < 2; ++index) {
        upgrade->_itemButtons.emplace_back(&MakeCard(&upgrade->GetGameObject()));
    }
    // Columns are counted over the linked buttons, not over the cards. The two usable buttons
    // therefore form one row of two, which is why card 0 links right to card 2 and has nothing
    // below it.
    upgrade->_gridColumns = 2;
    upgrade->OpenEquipmentEnhancingPanel();
    ASSERT_TRUE(upgrade->IsOpen());

    const auto card = [&](int index) -> Vesk::UI::ItemShopButton& { return *upgrade->_itemButtons[index]; };
    const auto button = [&](int index) -> engine::ui::Selectable* { return card(index).UpgradeButton.Get(); };
    EXPECT_EQ(card(1).Data(), done);
    EXPECT_FALSE(button(1)->GetGameObject().ActiveSelf()) << "an upgraded piece has no upgrade button";
    EXPECT_TRUE(card(1).GetGameObject().ActiveSelf()) << "but is still listed";
    EXPECT_FALSE(card(3).GetGameObject().ActiveSelf()) << "spare cards stay hidden";
    EXPECT_EQ(card(0)._upgradeCost->GetText(), "300");
    // The cursed piece costs 120, doubled to 240; the plain one goes from 150 to 300.
    EXPECT_EQ(card(2)._upgradeCost->GetText(), "240");

    ASSERT_EQ(upgrade->activeButtons.size(), 2U);
    EXPECT_EQ(upgrade->activeButtons[0].Get(), button(0));
    EXPECT_EQ(upgrade->activeButtons[1].Get(), button(2));
    EXPECT_EQ(button(0)->SelectOnRight.Get(), button(2)) << "arrows skip the card without a button";
    EXPECT_EQ(button(2)->SelectOnLeft.Get(), button(0));
    EXPECT_EQ(button(0)->SelectOnDown.Get(), nullptr);
    EXPECT_EQ(upgrade->closeButton->Navigation, engine::ui::NavigationMode::None);
    EXPECT_EQ(upgrade->tmpFirstSelectable.Get(), button(0));
    EXPECT_TRUE(button(0)->IsSelected());
}

TEST_F(EquipmentFixture, APurgeGridWithoutACursedPieceSelectsTheCloseButton)
{
    Bag() = {Owned(*data, PLAIN), Potion(3)};
    purge->OpenPurgePanel();
    ASSERT_TRUE(purge->IsOpen());
    EXPECT_TRUE(purge->activeButtons.empty());
    EXPECT_EQ(purge->tmpFirstSelectable.Get(), nullptr);
    EXPECT_FALSE(purge->_itemButtons[0]->PurgeButton->GetGameObject().ActiveSelf());
    // The price label is filled in even though the button is hidden: 150 / 100 rounds down to 1.
    EXPECT_EQ(purge->_itemButtons[0]->_PurgeCost->GetText(), "1");
    // With no purge button to select, the selection falls to the close button so the keyboard
    // still has a starting point.
    EXPECT_TRUE(purge->closeButton->IsSelected());
}

TEST_F(EquipmentFixture, MoreEquipmentThanCardsIsWarnedOnceAndTheRestNotListed)
{
    // Five pieces for three cards. The potion is skipped, so the cards go to the two plain pieces
    // and the first cursed one, which leaves a single purge button.
    Bag() = {Owned(*data, PLAIN), Owned(*data, PLAIN), Potion(3), Owned(*data, CURSED), Owned(*data, CURSED),
             Owned(*data, PLAIN)};
    purge->OpenPurgePanel();
    const auto warnings = Logs().Messages(engine::LogLevel::Warning);
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(),
                         "[PurgeEquipment] Not enough item buttons to display all equipment."),
              1);
    EXPECT_EQ(purge->activeButtons.size(), 1U) << "the second cursed piece has no card";

    // A card maker grows the pool, so every piece is reached.
    engine::GameObject& window = upgrade->GetGameObject();
    // The inner call is the fixture's own MakeCard, which parents each new card to the upgrade
    // window.
    upgrade->MakeCard = [this, &window] { return &MakeCard(&window); };
    upgrade->OpenEquipmentEnhancingPanel();
    // Three cards grow to five, one for each piece. None of the pieces is upgraded, so each card
    // also has an active button.
    EXPECT_EQ(upgrade->_itemButtons.size(), 5U);
    EXPECT_EQ(upgrade->activeButtons.size(), 5U);
    EXPECT_FALSE(Logs().Contains(engine::LogLevel::Warning,
                                 "[EnhancingEquipment] Not enough item buttons to display all equipment."));
}

TEST_F(EquipmentFixture, AReopenedGridShowsTheNewStateOfThePieces)
{
    Bag() = {Owned(*data, CURSED)};
    purge->OpenPurgePanel();
    ASSERT_EQ(purge->activeButtons.size(), 1U);
    // Modified returns a changed copy, so the copy has to replace the bag's piece, or the reopened
    // grid would still find the cursed one.
    Bag() = {EquipmentModifyRules::Modified(ModifyType::Purge, *std::dynamic_pointer_cast<Vesk::Core::Equipment>(Bag()[0]))};
    // Opened again without being closed first, so the button list and the card must be rebuilt
    // from the bag and keep nothing from the first opening.
    purge->OpenPurgePanel();
    EXPECT_TRUE(purge->activeButtons.empty());
    EXPECT_FALSE(purge->_itemButtons[0]->PurgeButton->GetGameObject().ActiveSelf());
}

} // namespace
} // namespace test
