// The battle manager's side of the battle inventory: which items it shows, and when it
// opens, closes or locks.

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/UI/Battle/InventoryUI.hpp"

namespace Vesk::Gameplay {

// Fills, opens, closes and locks the battle inventory. SetUpInventory switches the inventory
// object off outside story mode and in versus tests, and otherwise hands it the items to show,
// with mock ones in debug mode. The open and close calls go straight to the inventory, while the
// shortcut check and the command lock both work through the button's interactable state.
void ViraDuravoGameManager::SetUpInventory()
{
    UI::InventoryUI* inventory = _inventoryUI.Get();
    if (inventory == nullptr) {
        return;
    }
    auto* data = Core::GameData::Instance();
    const bool story = data != nullptr && data->StoryMode && !TestVersusMode;
    inventory->GetGameObject().SetActive(story);
    if (!story) {
        return;
    }
    if (data->isDebugMode) {
        inventory->SetUp(&_mockItems, *this);
        inventory->ForceOpenInventoryPanel(true);
        return;
    }
    // Without a session the inventory gets a null list, not an empty one.
    inventory->SetUp(data->HaveSession ? &data->CurrentSession.Items : nullptr, *data);
}

void ViraDuravoGameManager::ForceOpenInventoryPanel(bool open)
{
    if (UI::InventoryUI* inventory = _inventoryUI.Get()) {
        inventory->ForceOpenInventoryPanel(open);
    }
}

void ViraDuravoGameManager::ToggleInventoryPanel()
{
    if (UI::InventoryUI* inventory = _inventoryUI.Get()) {
        inventory->ToggleInventoryPanel(true);
    }
}

void ViraDuravoGameManager::CloseInventoryPanel()
{
    ForceOpenInventoryPanel(false);
}

// Follows the button's state, so locking the button blocks the shortcut as well.
bool ViraDuravoGameManager::IsInventoryShortcutAllowed() const
{
    const engine::GameObject* button = InventoryButton.Get();
    const auto* live = button != nullptr ? button->GetComponentInChildren<engine::ui::Button>(true) : nullptr;
    return _inventoryUI.IsAlive() && live != nullptr && live->Interactable();
}

// Outside story mode nothing is touched. The lock lasts until the button is made interactable
// again, as RefreshInventoryButtonVisibility does when there are items to show.
void ViraDuravoGameManager::CloseInventoryForCommand()
{
    const auto* data = Core::GameData::Instance();
    if (data == nullptr || !data->StoryMode) {
        return;
    }
    CloseInventoryPanel();
    SetMainCharacterButtonInteractable(InventoryButton.Get(), false);
}

} // namespace Vesk::Gameplay
