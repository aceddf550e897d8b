/*
 * Tests which records a shop shelf may offer, what they cost, how slots are drawn and when a
 * treasure completes its node. Pool and price checks run on hand-built records; the draw tests add
 * the run-screen fixture for its log messages and shipped data. A requested value goes through
 * PoolValue first, and the result then selects both the pool and its name. The treasure test
 * follows one pick through present, lock, complete and unlock, and reads the save file back.
 */
#include "tests/game/UI/Run/RunScreenFixture.hpp"

#include "engine/core/Random.hpp"
#include "game/UI/Run/ShelfStock.hpp"
#include "game/UI/Run/TreasurePick.hpp"

#include <algorithm>
#include <set>

namespace test {
namespace {

using Vesk::Core::Curse;
using Vesk::Core::Equipment;
using Vesk::Core::Item;
using Vesk::UI::ShelfStock;
using Vesk::UI::ShopType;

// A null slot, which Draw leaves where the pool ran out, becomes "sold", so a gap compares like an
// item.
std::vector<std::string> Names(const ShelfStock::ItemList& items)
{
    std::vector<std::string> names;
    for (const auto& item : items) {
        names.push_back(item == nullptr ? std::string("sold") : ItemName(item));
    }
    return names;
}

// Ids 0 and 1 occur in both lists, so the letter from ItemName is what tells those records apart.
// Cursed and uncursed pieces alternate, so a filtered pool can show that it keeps list order.
Vesk::Core::ContentLists SmallContent()
{
    Vesk::Core::ContentLists lists;
    lists.AvailableConsumable = {Potion(0), Potion(1)};
    lists.AvailableEquipment = {Piece(0, Curse::None), Piece(1, Curse::Rusted), Piece(2, Curse::None),
                                Piece(3, Curse::GoldSucker)};
    return lists;
}

TEST(ShelfStockPool, EachCallerGetsItsPoolInListOrder)
{
    const auto lists = SmallContent();
    struct Row
    {
        const char* Caller;
        int Value;
        ShopType Type;
        int Exclude;
        std::vector<std::string> Pool;
        const char* Name;
    };
    // Value 0 selects consumables, 1 equipment and 2 both. The exclude number narrows pool 1: 1
    // keeps E0 and E2, 2 keeps E1 and E3, 5 filters nothing. Pool is not told the shop type, so
    // PoolValue must turn a treasure's 0 into the combined pool, or the row would yield just C0
    // and C1.
    const std::vector<Row> rows = {
        {"tavern", 0, ShopType::Regular, 0, {"C0", "C1"}, "consumables"},
        {"blacksmith", 1, ShopType::Regular, 1, {"E0", "E2"}, "uncursed equipment"},
        {"black market", 1, ShopType::BlackMarket, 2, {"E1", "E3"}, "cursed equipment"},
        {"equipment, any other filter", 1, ShopType::Regular, 5, {"E0", "E1", "E2", "E3"}, "equipment"},
        {"treasure", 2, ShopType::Treasure, 2, {"C0", "C1", "E0", "E1", "E2", "E3"}, "consumables and equipment"},
        {"treasure asked for consumables", 0, ShopType::Treasure, 0, {"C0", "C1", "E0", "E1", "E2", "E3"},
         "consumables and equipment"},
        {"unknown value", 3, ShopType::Regular, 0, {}, "pool 3"},
    };
    for (const Row& row : rows) {
        const int value = ShelfStock::PoolValue(row.Value, row.Type);
        EXPECT_EQ(Names(ShelfStock::Pool(lists, value, row.Exclude)), row.Pool) << row.Caller;
        EXPECT_EQ(ShelfStock::PoolName(value, row.Exclude), row.Name) << row.Caller;
    }
}

TEST(ShelfStockPrice, PricesFollowTheKindOfShelf)
{
    struct Row
    {
        const char* Name;
        std::shared_ptr<Item> Offer;
        ShopType Type;
        int Price;
    };
    // The black market divides in whole numbers: 120 / 75 gives 1, 150 / 75 gives 2 and 74 / 75
    // gives 0.
    const std::vector<Row> rows = {
        {"consumable for gold", Potion(0, 80), ShopType::Regular, 80},
        {"uncursed piece for gold", Piece(0, Curse::None, 200), ShopType::Regular, 200},
        {"shipped cursed piece", Piece(1, Curse::Rusted, 120), ShopType::BlackMarket, 1},
        {"cursed 150", Piece(1, Curse::Rusted, 150), ShopType::BlackMarket, 2},
        {"cursed 74 rounds down to nothing", Piece(1, Curse::Rusted, 74), ShopType::BlackMarket, 0},
        {"treasure piece", Piece(0, Curse::None, 200), ShopType::Treasure, 0},
        {"treasure consumable", Potion(0, 80), ShopType::Treasure, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ShelfStock::Price(*row.Offer, row.Type, 75), row.Price) << row.Name;
    }
    EXPECT_EQ(ShelfStock::Price(*Piece(1, Curse::Rusted, 150), ShopType::BlackMarket, 0), 150)
        << "a divider of 0 in the data never divides by zero";
}

class ShelfStockDraw : public RunScreenFixture
{};

TEST_F(ShelfStockDraw, NoItemIsOfferedTwiceOnOneShelf)
{
    const ShelfStock::ItemList pool = {Potion(0), Potion(1), Potion(2)};
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        const auto shelf = ShelfStock::Draw(pool, 3, "consumables");
        // A repeated record would shrink the set below three. Null counts as a member too, so size
        // alone would accept two items and a gap.
        const std::set<std::shared_ptr<Item>> distinct(shelf.begin(), shelf.end());
        EXPECT_EQ(distinct.size(), 3U) << "seed " << seed;
        EXPECT_FALSE(distinct.contains(nullptr)) << "seed " << seed;
    }
    EXPECT_TRUE(Messages(engine::LogLevel::Warning).empty());
}

TEST_F(ShelfStockDraw, AShortPoolFillsWhatItCanAndNamesItself)
{
    const auto only = Piece(4, Curse::Rusted);
    const auto shelf = ShelfStock::Draw({only}, 3, "cursed equipment");
    EXPECT_EQ(shelf, (ShelfStock::ItemList{only, nullptr, nullptr}));
    EXPECT_THAT(Messages(engine::LogLevel::Warning),
                ::testing::ElementsAre("The shelf's pool (cursed equipment) fills 1 of 3 slots; the rest show as sold"));
    EXPECT_EQ(Names(ShelfStock::Draw({}, 3, "pool 9")), (std::vector<std::string>{"sold", "sold", "sold"}));
}

TEST_F(ShelfStockDraw, ShippedBlacksmithAndBlackMarketPoolsKeepToTheirCurse)
{
    const auto uncursed = ShelfStock::Pool(*data, 1, 1);
    const auto cursed = ShelfStock::Pool(*data, 1, 2);
    // A shelf has three slots, so a smaller shipped pool would show sold cards.
    ASSERT_GE(uncursed.size(), 3U);
    ASSERT_GE(cursed.size(), 3U);
    EXPECT_EQ(uncursed.size() + cursed.size(), data->AvailableEquipment.size());
    for (const auto& item : uncursed) {
        EXPECT_EQ(std::static_pointer_cast<Equipment>(item)->Curse, Curse::None) << item->ID;
    }
    for (const auto& item : cursed) {
        EXPECT_NE(std::static_pointer_cast<Equipment>(item)->Curse, Curse::None) << item->ID;
        // The literal 75 pins the shipped divider: changing it in the data fails here as soon as
        // one piece's price moves.
        EXPECT_EQ(ShelfStock::Price(*item, ShopType::BlackMarket, data->LPDividerItemCost), item->cost / 75);
    }
}

class TreasurePickTest : public RunScreenFixture
{};

// Present opens a new completion, the first Complete uses it up and saves the run, and Unlock does
// not give it back.
TEST_F(TreasurePickTest, TheNodeIsCompletedOncePerPresentedShelf)
{
    Vesk::UI::TreasurePick pick;
    pick.Present();
    pick.Lock();
    EXPECT_TRUE(pick.IsLocked());
    EXPECT_FALSE(Values().NodePlayed);
    EXPECT_TRUE(pick.Complete(Run(), "Close Shop Panel"));
    EXPECT_TRUE(Values().NodePlayed);
    // Changed after the save, so a second save would make the reload below return 5 instead of
    // 1000.
    Run().Gold.SetValue(5);
    EXPECT_FALSE(pick.Complete(Run(), "Close Treasure Panel")) << "a close after the pick saves nothing";
    EXPECT_EQ(Reloaded().Gold, 1000);

    pick.Unlock();
    EXPECT_FALSE(pick.IsLocked());
    EXPECT_FALSE(pick.Complete(Run(), "Close Treasure Panel")) << "unlocking keeps the completion";
    pick.Present();
    EXPECT_TRUE(pick.Complete(Run(), "Close Treasure Panel")) << "a new shelf completes its node again";
}

} // namespace
} // namespace test
