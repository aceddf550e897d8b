// The battle cursor over the two hands, the five board rows and the inventory.

#include "tests/game/Common/InputManagerFixture.hpp"

#include "game/UI/Battle/GameplayGamepadSelectionManager.hpp"

namespace test {
namespace {

using Vesk::UI::GameplayGamepadSelectionManager;

// An inventory window of plain slots, one per item.
class FakeInventory final : public Vesk::UI::BattleInventorySlots
{
public:
    // Filled directly by the tests. The pointers are plain references to scene objects and are not
    // owned here.
    std::vector<engine::GameObject*> Slots;
    int ItemCount() const override { return static_cast<int>(Slots.size()); }
    // Any index outside the list gives null, including 0 when there are no slots, which is the
    // case the inventory test ends with.
    engine::GameObject* Slot(int index) const override
    {
        return index >= 0 && index < ItemCount() ? Slots[static_cast<std::size_t>(index)] : nullptr;
    }
    // The tests switch inventory mode through the manager and need no window, so opening and
    // closing do nothing.
    void Open() override {}
    void Close() override {}
};

// Board rows of 6, 7, 8, 7 and 6 tiles as on the shipped board, hands of 3 (player 1) and 2.
class CursorTest : public InputManagerFixture
{
protected:
    void SetUp() override
    {
        InputManagerFixture::SetUp();
        StartManager();
        auto& object = engine::GameObject::Create("Cursor");
        Cursor = &object.AddComponent<GameplayGamepadSelectionManager>();
        Hand1 = &engine::GameObject::Create("Hand1").AddComponent<Vesk::Gameplay::CardsPile>();
        Hand2 = &engine::GameObject::Create("Hand2").AddComponent<Vesk::Gameplay::CardsPile>();
        Cursor->cardsPile1P.Reset(Hand1);
        Cursor->cardsPile2P.Reset(Hand2);
        Fill(*Hand1, 3, -6.0f);
        Fill(*Hand2, 2, 6.0f);
        const int lengths[] = {6, 7, 8, 7, 6};
        // Listed from bottom to top to match the cursor's rows: entry 0 here is matrix row 1 and
        // entry 4 is row 5. Row 0 is player 1's hand and row 6 player 2's.
        const auto rows = std::array{&Cursor->BRowTiles, &Cursor->MBRowTiles, &Cursor->MRowTiles, &Cursor->MTRowTiles,
                                &Cursor->TRowTiles};
        for (std::size_t row = 0; row < 5; ++row) {
            for (int column = 0; column < lengths[row]; ++column) {
                auto& tile = engine::GameObject::Create("Tile");
                // A tile's position is its column and its entry in the array, one less than its
                // matrix row. Matrix place (6, 4) is therefore at (6, 3) in the world.
                tile.SetPosition({static_cast<float>(column), static_cast<float>(row)});
                rows[row]->emplace_back(&tile);
            }
        }
        Inventory = &engine::GameObject::Create("Inventory").AddComponent<FakeInventory>();
        Cursor->inventoryUI.Reset(Inventory);
        Manager().battleCursor.Reset(Cursor);
        // The cursor ignores moves until this is set, so it comes last, when hands, rows and
        // inventory are in place.
        Manager().SetGamepadGameplayReadyToSelect(true);
    }

    static void Fill(Vesk::Gameplay::CardsPile& pile, int count, float y)
    {
        for (int i = 0; i < count; ++i) {
            auto& card = engine::GameObject::Create("Card");
            card.SetPosition({static_cast<float>(i), y});
            pile.Add(&card, false);
        }
    }

    // Column first, then row, as in the expected pairs.
    std::pair<int, int> At() const { return {Cursor->matrixX, Cursor->matrixY}; }

    GameplayGamepadSelectionManager* Cursor = nullptr;
    Vesk::Gameplay::CardsPile* Hand1 = nullptr;
    Vesk::Gameplay::CardsPile* Hand2 = nullptr;
    FakeInventory* Inventory = nullptr;
};

TEST_F(CursorTest, StartsOnTheCurrentPlayersHandAndNeverOnAnEmptyOne)
{
    EXPECT_EQ(At(), std::pair(0, 0));
    EXPECT_EQ(Cursor->GetSelectionTile(), Hand1->Cards()[0]);
    Hand1->RemoveAll();
    // True starts from player 1's side and false from player 2's. With that hand empty, the start
    // falls to the nearest board row: 1 for player 1, 5 for player 2.
    Cursor->SetStartMatrix(true);
    EXPECT_EQ(At(), std::pair(0, 1)); // the bottom board row
    Hand2->RemoveAll();
    Cursor->SetStartMatrix(false);
    EXPECT_EQ(At(), std::pair(0, 5));
    // Row 6 is now empty and nothing lies beyond it, so the cursor has to stay where it is.
    Cursor->MoveUp();
    EXPECT_EQ(At(), std::pair(0, 5));
}

TEST_F(CursorTest, MovesStayInsideTheRowsAndTheColumnIsOnlyClamped)
{
    Cursor->MoveDown(); // row -1 becomes 0
    EXPECT_EQ(At(), std::pair(0, 0));
    for (int i = 0; i < 5; ++i) {
        Cursor->MoveRight();
    }
    EXPECT_EQ(At(), std::pair(2, 0)); // the last of three cards
    // The fields are set by hand to reach the far end of the eight-tile row, and CalculateMatrix
    // then applies them. Column 7 is valid in this row alone.
    Cursor->matrixY = 3;
    Cursor->matrixX = 7;
    Cursor->CalculateMatrix();
    EXPECT_EQ(At(), std::pair(7, 3));
    Cursor->MoveUp(); // seven tiles: the last one
    EXPECT_EQ(At(), std::pair(6, 4));
    EXPECT_EQ(Cursor->currentPos, (engine::Vector2{6.0f, 3.0f}));
    Cursor->MoveDown(); // back on the long row the column stays clamped
    EXPECT_EQ(At(), std::pair(6, 3));
    // Going up from (6, 3), the column shrinks with each row: 6 of seven tiles, 5 of six, then 1
    // of two cards. The last two moves find no further row and change nothing.
    for (int i = 0; i < 5; ++i) {
        Cursor->MoveUp();
    }
    EXPECT_EQ(At(), std::pair(1, 6)); // player 2's two cards
    EXPECT_EQ(Cursor->GetSelectionTile(), Hand2->Cards()[1]);
}

TEST_F(CursorTest, AnEmptyBoardRowIsPassedOverTheWayTheCursorWent)
{
    // Clears matrix row 2. Going up from row 1 must land on 3 and going down from 3 on 1, so the
    // skip follows the direction of the move instead of returning to the start.
    Cursor->MBRowTiles.clear();
    Cursor->MoveUp(); // from the hand over the empty row
    EXPECT_EQ(At(), std::pair(0, 1));
    Cursor->MoveUp();
    EXPECT_EQ(At(), std::pair(0, 3));
    Cursor->MoveDown();
    EXPECT_EQ(At(), std::pair(0, 1));
    Cursor->MoveRight();
    EXPECT_EQ(Cursor->GetSelectionTile(), nullptr); // a tile without a unit
}

TEST_F(CursorTest, NothingMovesWhileSelectionIsNotArmed)
{
    // Disarms what SetUp armed. The cursor must keep its place, not merely hide the move.
    Manager().SetGamepadGameplayReadyToSelect(false);
    Cursor->MoveUp();
    Cursor->MoveRight();
    EXPECT_EQ(At(), std::pair(0, 0));
}

TEST_F(CursorTest, TheInventoryIsWalkedThreeItemsARow)
{
    for (int i = 0; i < 7; ++i) {
        Inventory->Slots.push_back(&engine::GameObject::Create("Slot"));
        // Slots lie 100 apart, so the expected position names the slot: x 600 is index 6.
        Inventory->Slots.back()->SetPosition({100.0f * static_cast<float>(i), 50.0f});
    }
    Manager().SetInventorySelectionMode(true);
    // A move down adds a row of three: 5 + 3 = 8, cut to 6 for seven items. Upward, 1 - 3 = -2 is
    // raised to 0.
    Cursor->inventoryIndex = 5;
    Cursor->MoveDown(); // 8 is clamped to the last item
    EXPECT_EQ(Cursor->inventoryIndex, 6);
    EXPECT_EQ(Cursor->GetSelectionInventoryItem(), Inventory->Slots[6]);
    EXPECT_EQ(Cursor->GetPos(), (engine::Vector2{600.0f, 50.0f})); // the canvas is the screen
    Cursor->inventoryIndex = 1;
    Cursor->MoveUp();
    EXPECT_EQ(Cursor->inventoryIndex, 0);
    EXPECT_EQ(At(), std::pair(0, 0)); // the board cursor stayed

    // With no items left, the index must fall back to 0 and the selection to null.
    Inventory->Slots.clear();
    Cursor->MoveRight();
    EXPECT_EQ(Cursor->inventoryIndex, 0);
    EXPECT_EQ(Cursor->GetSelectionInventoryItem(), nullptr);
}

TEST_F(CursorTest, SyncingToATileInTwoRowsTakesTheLowerRow)
{
    // The same tile is now at (4, 3) and at (2, 5), and the search must settle on the lower row.
    engine::GameObject* shared = Cursor->MRowTiles[4].Get();
    Cursor->TRowTiles[2].Reset(shared);
    EXPECT_TRUE(Cursor->SyncMatrixToTerrain(shared));
    EXPECT_EQ(At(), std::pair(4, 3));
    // A tile in no row and a null pointer are both refused, and the cursor stays at the place
    // found before.
    auto& outside = engine::GameObject::Create("Elsewhere");
    EXPECT_FALSE(Cursor->SyncMatrixToTerrain(&outside));
    EXPECT_FALSE(Cursor->SyncMatrixToTerrain(nullptr));
    EXPECT_EQ(At(), std::pair(4, 3));
}

} // namespace
} // namespace test
