#pragma once

// A shelf of item cards, one item per card slot: the tavern's consumables, the
// blacksmith's and the black market's equipment, and the treasure pick. A shelf is
// cached per node, so reopening it on the same node shows the same items with the sold
// ones sold; a reroll draws a new one for gold. A treasure lets exactly one item be
// taken, and taking it or closing without one completes its node once.
//
// Inside a node screen the shelf shares that screen's navigation group, and its close
// button and "Cancel" close the whole screen (CloseScreen); the treasure shelf is its
// own screen.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/events/Subscription.hpp"
#include "engine/sequence/Sequence.hpp"
#include "engine/sequence/SequenceHandle.hpp"
#include "game/UI/Run/Offers/OfferReroll.hpp"
#include "game/UI/Run/Offers/OfferSlots.hpp"
#include "game/UI/Run/ShelfStock.hpp"
#include "game/UI/Run/TreasurePick.hpp"

#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
namespace input {
class InputAction;
}
namespace ui {
class Button;
class CanvasGroup;
class Text;
} // namespace ui
} // namespace engine

namespace Vesk::Common {
class VeskNavigationComp;
}

namespace Vesk::UI {

class ItemShopButton;

class ShopPanel final : public engine::Component
{
public:
    static constexpr std::string_view RerollCommandId = "reroll";
    static constexpr const char* INVENTORY_FULL_KEY = "Notification_InventoryFull";
    static constexpr float FADE_SECONDS = 1.0f;
    static constexpr float CARD_INTERVAL = 0.2f;
    // A taken treasure stays in view this long before the shelf closes itself.
    static constexpr float TREASURE_CLOSE_DELAY = 1.2f;
    static constexpr float REROLL_WAIT_AFTER_HIDE = 1.2f;

    // The reroll control; it carries a button.
    engine::Ref<engine::GameObject> ReRollButton;
    engine::Ref<engine::ui::Text> _rerollCost;
    std::vector<engine::Ref<ItemShopButton>> ItemButtons;
    engine::Ref<engine::ui::Text> _headerItemShop;
    engine::Ref<engine::ui::Text> _headerTreasure;
    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<Common::VeskNavigationComp> navigationComp;
    // Fades the whole shelf.
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    // The close of the node screen holding the shelf; unset, the close button and "Cancel" close the shelf.
    std::function<void()> CloseScreen;
    bool IsTresure = false;

    // Rolls the shelf, or puts the one cached for this node back, and wires the navigation.
    void RandomItem(int value, ShopType shopType, int exclude);
    // Buys or takes the item of a slot; bound to each card's buy button.
    void Purchase(int slot);
    // Pays and rolls a new shelf at once; only the cards' hide and reveal are timed. Saves nothing.
    void ReRoll();
    // Closes the shelf, completing a treasure node; ignored once a treasure is taken.
    void ClosePanel();
    // Forgets the cached shelf; called on every change of node.
    void InvalidateShelfCache();
    // Every shelf of the current scene forgets its cache, switched-off ones included.
    static void InvalidateEveryShelf();
    void ClearCachedShelf();
    void Show(bool isInstant);
    void Hide(bool isInstant);
    bool IsSlotAvailable(int slot) const;
    // Ends a treasure pick: only the taken card stays.
    void LockTreasureSelection(int selectedSlot);
    // Marks the treasure node played and saves the run, once per shelf.
    void CompleteTreasureNode(std::string_view saveTrigger);
    bool CanUseRerollShortcut() const;

    const ShelfStock::ItemList& ItemsOnShelf() const { return _itemOnShelf; }
    const std::vector<int>& ItemCosts() const { return _itemCost; }
    ShopType CurrentShopType() const { return _currentShopType; }
    bool IsTreasureSelectionLocked() const { return _treasure.IsLocked(); }
    bool IsRerollRunning() const { return _reroll.IsPending(); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetupShopPresentation(ShopType shopType);
    void RollShelf(const OfferKey& key);
    void ApplyShelfToButtons();
    void ResetNavigation();
    void BindCloseButton();
    void UnbindCloseButton();
    void CloseFromControls();
    engine::ui::Button* RerollControl() const;
    engine::ui::Button* BuyButton(int slot) const;
    void ShowRerollPrice();
    engine::Sequence RevealCards();
    engine::Sequence CloseTreasureLater();

    ShelfStock::ItemList _itemOnShelf;
    std::vector<int> _itemCost;
    OfferSlots _slots;
    int _tempValue = 0;
    int _tempExcluded = 0;
    ShopType _currentShopType = ShopType::Regular;
    TreasurePick _treasure;
    OfferReroll _reroll;
    engine::Subscription _closeSubscription;
    engine::input::InputAction* _cancelInputAction = nullptr;
    engine::SequenceHandle _reveal;
    engine::SequenceHandle _treasureClose;
};

} // namespace Vesk::UI
