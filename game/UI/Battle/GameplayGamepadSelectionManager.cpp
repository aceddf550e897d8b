/*
 * Moves a gamepad cursor over a grid of rows, with a player's hand at each end and the five board
 * rows between them, or along the inventory list while that mode is on. Moves change the raw
 * indices first; CalculateMatrix or CalculateInventoryIndex then brings them into range and stores
 * the position that GetPos reports. Both do nothing until the input manager allows selection.
 * Hands and tiles can change between moves, so the selection getters look the object up at each
 * call instead of keeping it.
 */
#include "game/UI/Battle/GameplayGamepadSelectionManager.hpp"

#include "game/Common/VeskInputManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/RenderService.hpp"

#include <algorithm>

namespace Vesk::UI {

bool GameplayGamepadSelectionManager::IsArmed()
{
    const auto* input = Common::VeskInputManager::Instance();
    return input != nullptr && input->IsGamepadGameplayReadyToSelect();
}

bool GameplayGamepadSelectionManager::IsInventoryMode()
{
    const auto* input = Common::VeskInputManager::Instance();
    return input != nullptr && input->IsInventorySelectionMode();
}

// Null tells callers that the row is not on the board, which they take to mean a hand.
const std::vector<engine::Ref<engine::GameObject>>* GameplayGamepadSelectionManager::BoardRow(int row) const
{
    switch (row) {
    case 1:
        return &BRowTiles;
    case 2:
        return &MBRowTiles;
    case 3:
        return &MRowTiles;
    case 4:
        return &MTRowTiles;
    case 5:
        return &TRowTiles;
    default:
        return nullptr;
    }
}

std::vector<engine::GameObject*> GameplayGamepadSelectionManager::HandCards(int row) const
{
    // Every row other than player 1's hand reads player 2's pile, so the row must be known to be a
    // hand beforehand.
    const Gameplay::CardsPile* pile = row == HAND_1P_ROW ? cardsPile1P.Get() : cardsPile2P.Get();
    return pile == nullptr ? std::vector<engine::GameObject*>{} : pile->Cards();
}

void GameplayGamepadSelectionManager::SetStartMatrix(bool is1P)
{
    matrixX = 0;
    matrixY = is1P ? HAND_1P_ROW : HAND_2P_ROW;
    // If selection is not allowed yet, the indices are kept but the reported position stays as it
    // was.
    CalculateMatrix();
}

void GameplayGamepadSelectionManager::Move(int columns, int rows, int inventorySteps)
{
    if (!IsArmed()) {
        return;
    }
    if (IsInventoryMode()) {
        // Only the inventory index moves here, so the board cursor is still where it was when the
        // mode ends.
        inventoryIndex += inventorySteps;
        CalculateInventoryIndex();
        return;
    }
    matrixX += columns;
    matrixY += rows;
    // Sideways moves keep the last vertical direction, which CalculateMatrix uses to leave an
    // empty row.
    if (rows != 0) {
        _lastRowStep = rows > 0 ? 1 : -1;
    }
    CalculateMatrix();
}

void GameplayGamepadSelectionManager::MoveLeft()
{
    Move(-1, 0, -1);
}

void GameplayGamepadSelectionManager::MoveRight()
{
    Move(1, 0, 1);
}

// Down walks towards player 1's hand; in the inventory, one row of three further on.
void GameplayGamepadSelectionManager::MoveDown()
{
    Move(0, -1, INVENTORY_COLUMNS);
}

void GameplayGamepadSelectionManager::MoveUp()
{
    Move(0, 1, -INVENTORY_COLUMNS);
}

bool GameplayGamepadSelectionManager::IsRowEmpty(int row) const
{
    const auto* tiles = BoardRow(row);
    return tiles != nullptr ? tiles->empty() : HandCards(row).empty();
}

void GameplayGamepadSelectionManager::CalculateMatrix()
{
    if (!IsArmed()) {
        return;
    }
    // Only the lower limit is applied here; the upper one depends on the row, which may still
    // change below.
    matrixX = std::max(matrixX, 0);
    matrixY = std::clamp(matrixY, HAND_1P_ROW, HAND_2P_ROW);
    // An empty row is passed over: the nearest row with something on it, the way the cursor went first.
    if (IsRowEmpty(matrixY)) {
        // At either end the search can only go inwards. Elsewhere it alternates outwards: moving
        // up onto an empty row 3 tries row 4, then 2, then 5, then 1.
        const int step = matrixY == HAND_1P_ROW ? 1 : matrixY == HAND_2P_ROW ? -1 : _lastRowStep;
        for (int distance = 1; distance <= HAND_2P_ROW; ++distance) {
            const int ahead = matrixY + step * distance;
            const int behind = matrixY - step * distance;
            if (ahead >= HAND_1P_ROW && ahead <= HAND_2P_ROW && !IsRowEmpty(ahead)) {
                matrixY = ahead;
                break;
            }
            if (behind >= HAND_1P_ROW && behind <= HAND_2P_ROW && !IsRowEmpty(behind)) {
                matrixY = behind;
                break;
            }
        }
        // With every row empty there is nothing to point at, so the last position is kept.
        if (IsRowEmpty(matrixY)) {
            matrixX = 0;
            return;
        }
    }
    // The column is only clamped, so a short row on the way does not move it for good.
    if (const auto* row = BoardRow(matrixY)) {
        // The row is known to hold something here, so the limit cannot fall below zero. Column 4
        // in a row of three becomes 2.
        matrixX = std::min(matrixX, static_cast<int>(row->size()) - 1);
        if (const engine::GameObject* tile = (*row)[static_cast<std::size_t>(matrixX)].Get()) {
            currentPos = tile->Position();
        }
        return;
    }
    const auto cards = HandCards(matrixY);
    matrixX = std::min(matrixX, static_cast<int>(cards.size()) - 1);
    currentPos = cards[static_cast<std::size_t>(matrixX)]->Position();
}

void GameplayGamepadSelectionManager::CalculateInventoryIndex()
{
    if (!IsArmed()) {
        return;
    }
    const int count = inventoryUI.IsAlive() ? inventoryUI->ItemCount() : 0;
    // The lower limit is applied last, so an empty inventory gives 0 instead of -1. With five
    // items, index 6 becomes 4, and moving up from index 1 gives -2, which becomes 0.
    inventoryIndex = std::max(std::min(inventoryIndex, count - 1), 0);
    if (const engine::GameObject* slot = GetSelectionInventoryItem()) {
        currentPos = slot->Position();
    }
}

engine::Vector2 GameplayGamepadSelectionManager::GetPos() const
{
    // The inventory's canvas is drawn over the screen, so a slot's position is already one.
    if (IsInventoryMode()) {
        return currentPos;
    }
    auto* render = engine::Engine::Current().GetService<engine::render::RenderService>();
    // Tiles and cards store world positions, which need the camera to become screen positions;
    // without a render service the world position is returned unconverted.
    return render == nullptr ? currentPos : render->MainCamera().WorldToScreen(currentPos);
}

// Returns the column of the tile, or nothing both when the row is not on the board and when the
// tile is not in it.
std::optional<int> GameplayGamepadSelectionManager::TryFindRow(int row, const engine::GameObject& target) const
{
    const auto* tiles = BoardRow(row);
    if (tiles == nullptr) {
        return std::nullopt;
    }
    const auto found = std::ranges::find_if(*tiles, [&target](const auto& tile) { return tile.Get() == &target; });
    if (found == tiles->end()) {
        return std::nullopt;
    }
    return static_cast<int>(found - tiles->begin());
}

bool GameplayGamepadSelectionManager::SyncMatrixToTerrain(const engine::GameObject* tile)
{
    if (tile == nullptr) {
        return false;
    }
    // The hands are left out because only board rows hold tiles. The result says whether the tile
    // was found, even if CalculateMatrix could not update the position.
    for (int row = HAND_1P_ROW + 1; row < HAND_2P_ROW; ++row) {
        if (const auto column = TryFindRow(row, *tile)) {
            matrixX = *column;
            matrixY = row;
            CalculateMatrix();
            return true;
        }
    }
    return false;
}

// On the board this yields the object of the unit standing on the tile, not the tile, and null for
// an empty one. In a hand it yields the card.
engine::GameObject* GameplayGamepadSelectionManager::GetSelectionTile() const
{
    if (matrixX < 0) {
        return nullptr;
    }
    const auto column = static_cast<std::size_t>(matrixX);
    if (const auto* row = BoardRow(matrixY)) {
        // The row or hand may have shrunk since the cursor was last clamped, so the column is
        // checked again.
        if (column >= row->size()) {
            return nullptr;
        }
        const engine::GameObject* tileObject = (*row)[column].Get();
        const auto* tile = tileObject == nullptr ? nullptr : tileObject->GetComponent<Gameplay::TerrainTile>();
        Gameplay::TileUnit* unit = tile == nullptr ? nullptr : tile->Unit();
        return unit == nullptr ? nullptr : &unit->GetGameObject();
    }
    if (matrixY != HAND_1P_ROW && matrixY != HAND_2P_ROW) {
        return nullptr;
    }
    const auto cards = HandCards(matrixY);
    return column < cards.size() ? cards[column] : nullptr;
}

engine::GameObject* GameplayGamepadSelectionManager::GetSelectionInventoryItem() const
{
    if (!inventoryUI.IsAlive() || inventoryUI->ItemCount() == 0) {
        return nullptr;
    }
    // Relies on CalculateInventoryIndex having brought the index within the slots.
    return inventoryUI->Slot(inventoryIndex);
}

void GameplayGamepadSelectionManager::OpenInventory()
{
    if (inventoryUI.IsAlive()) {
        inventoryUI->Open();
    }
}

void GameplayGamepadSelectionManager::CloseInventory()
{
    if (inventoryUI.IsAlive()) {
        inventoryUI->Close();
    }
}

} // namespace Vesk::UI
