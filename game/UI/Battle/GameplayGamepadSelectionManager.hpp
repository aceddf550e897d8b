#pragma once

// The cursor with which a gamepad or the keyboard plays a battle: seven rows, player
// 1's hand at the bottom, the five board rows, player 2's hand at the top. It never
// stands on an empty row and its column is clamped to the row it is on; in
// inventory selection mode the same moves walk the inventory's items, three a row.

#include "game/Common/GameplaySelectionCursor.hpp"
#include "game/HandDeck/CardsPile.hpp"
#include "game/UI/Battle/BattleInventorySlots.hpp"

#include "engine/core/Ref.hpp"

#include <optional>
#include <utility>
#include <vector>

namespace Vesk::UI {

class GameplayGamepadSelectionManager final : public Common::GameplaySelectionCursor
{
public:
    static constexpr int HAND_1P_ROW = 0;
    static constexpr int HAND_2P_ROW = 6;
    static constexpr int INVENTORY_COLUMNS = 3;

    engine::Ref<Gameplay::CardsPile> cardsPile1P;
    engine::Ref<Gameplay::CardsPile> cardsPile2P;
    std::vector<engine::Ref<engine::GameObject>> TRowTiles;
    std::vector<engine::Ref<engine::GameObject>> MTRowTiles;
    std::vector<engine::Ref<engine::GameObject>> MRowTiles;
    std::vector<engine::Ref<engine::GameObject>> MBRowTiles;
    std::vector<engine::Ref<engine::GameObject>> BRowTiles;
    engine::Ref<BattleInventorySlots> inventoryUI;
    int matrixX = 0;
    int matrixY = 0;
    // The world position of the card or tile under the cursor; in inventory selection
    // mode the slot's screen position.
    engine::Vector2 currentPos;
    int inventoryIndex = 0;

    void SetStartMatrix(bool is1P);
    void MoveLeft() override;
    void MoveRight() override;
    void MoveUp() override;
    void MoveDown() override;
    void CalculateMatrix();
    void CalculateInventoryIndex();
    engine::Vector2 GetPos() const;
    bool SyncMatrixToTerrain(const engine::GameObject* tile);
    // The index of the target in the board row, compared by identity.
    std::optional<int> TryFindRow(int row, const engine::GameObject& target) const;
    engine::GameObject* GetSelectionTile() const;
    engine::GameObject* GetSelectionInventoryItem() const;

    // The selection cursor the input manager drives.
    engine::Vector2 ScreenPosition() const override { return GetPos(); }
    engine::GameObject* UnitUnderCursor() const override { return GetSelectionTile(); }
    engine::GameObject* InventoryItemUnderCursor() const override { return GetSelectionInventoryItem(); }
    void Recompute() override { CalculateMatrix(); }
    void RecomputeInventoryIndex() override { CalculateInventoryIndex(); }
    void SetStartForPlayer(int playerIndex) override { SetStartMatrix(playerIndex == 0); }
    bool TryPlaceOnTile(engine::GameObject& tile) override { return SyncMatrixToTerrain(&tile); }
    void OpenInventory() override;
    void CloseInventory() override;

private:
    static bool IsArmed();
    static bool IsInventoryMode();
    // The board row (1 to 5), or null for a hand row or a row out of range.
    const std::vector<engine::Ref<engine::GameObject>>* BoardRow(int row) const;
    std::vector<engine::GameObject*> HandCards(int row) const;
    bool IsRowEmpty(int row) const;
    void Move(int columns, int rows, int inventorySteps);

    // The way the cursor last went between rows: +1 up, -1 down.
    int _lastRowStep = 1;
};

} // namespace Vesk::UI
