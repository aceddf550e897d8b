/*
 * Runs an item shelf from the draw to the purchase, as a gold shop, a black market or a free
 * treasure. RandomItem picks the mode and either reuses the cached shelf or rolls one.
 * _itemOnShelf, _itemCost and _slots run parallel to ItemButtons, so one slot number addresses the
 * item, its price, its sold state and its card. Purchase and ReRoll change that data first and let
 * the cards follow in timed steps. A treasure allows one pick: taking it locks the panel,
 * completes the node and closes the screen after a delay.
 */
#include "game/UI/Run/ShopPanel.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "game/Common/VeskInputCommandInputMatcher.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Common/VeskNavigationComp.hpp"
#include "game/Game/Equipment.hpp"
#include "game/Game/GameData.hpp"
#include "game/UI/Cards/ItemShopButton.hpp"
#include "game/UI/Run/Offers/OfferPrices.hpp"
#include "game/UI/Run/Offers/OfferPurchase.hpp"

namespace Vesk::UI {
namespace {

// Has to agree with ShelfStock::Price, which computes the amount that is charged in this currency;
// a treasure is free here and costs 0 there.
OfferCurrency CurrencyOf(ShopType shopType)
{
    switch (shopType) {
    case ShopType::Treasure: return OfferCurrency::Free;
    case ShopType::BlackMarket: return OfferCurrency::MaxLP;
    default: return OfferCurrency::Gold;
    }
}

// A bought piece is the run's own, upgraded and cursed apart from the table's; a consumable stays the shared record.
std::shared_ptr<Core::Item> OwnedCopy(const std::shared_ptr<Core::Item>& item)
{
    if (const auto piece = std::dynamic_pointer_cast<Core::Equipment>(item)) {
        return piece->Clone();
    }
    return item;
}

// Runs on unscaled time, so a paused game still fades. Without a group there is nothing to wait
// for and done runs at once, which lets Hide still switch the panel off.
void FadeGroup(const engine::Ref<engine::ui::CanvasGroup>& group, float alpha, float seconds,
               std::function<void()> done = {})
{
    if (!group) {
        if (done) {
            done();
        }
        return;
    }
    engine::ui::CanvasGroup* target = group.Get();
    auto& tweens = engine::Engine::Current().Tweens();
    // Two fades on one group would both write Alpha, for example when Show interrupts the fade of
    // a Hide.
    tweens.Kill(*target);
    auto tween = tweens
                     .To<float>(
                         *target, [target] { return target->Alpha; },
                         [target](float value) { target->Alpha = value; }, alpha, seconds)
                     .SetEase(engine::Ease::InOutQuad)
                     .SetClock(engine::Clock::Unscaled);
    if (done) {
        tween.OnComplete(std::move(done));
    }
}

} // namespace

// --- rolling

void ShopPanel::RandomItem(int value, ShopType shopType, int exclude)
{
    _treasure.Present();
    if (closeButton) {
        closeButton->SetInteractable(true);
    }
    ShowRerollPrice();
    _tempValue = value;
    _tempExcluded = exclude;
    // Must be set before RollShelf, which prices the new items by _currentShopType and not by the
    // key.
    _currentShopType = shopType;
    SetupShopPresentation(shopType);
    const auto* data = Core::GameData::Instance();
    // Names the shelf by node, kind, pool and curse filter; a different value in one of them
    // describes another shelf. PoolValue maps each treasure to the same pool value, and -1 stands
    // in for the node when there is no game data.
    const OfferKey key{data != nullptr ? data->CurrentSession.CurrentNodeID : -1, static_cast<int>(shopType),
                       ShelfStock::PoolValue(value, shopType), exclude};
    if (!_slots.ShouldReuse(key, static_cast<int>(ItemButtons.size()), {_itemOnShelf.size(), _itemCost.size()})) {
        RollShelf(key);
    }
    ApplyShelfToButtons();
    ResetNavigation();
}

void ShopPanel::SetupShopPresentation(ShopType shopType)
{
    IsTresure = shopType == ShopType::Treasure;
    // Hiding the button also blocks the reroll shortcut, since CanUseRerollShortcut needs it
    // active.
    if (ReRollButton) {
        ReRollButton->SetActive(!IsTresure);
    }
    if (_headerTreasure) {
        _headerTreasure->GetGameObject().SetActive(IsTresure);
    }
    if (_headerItemShop) {
        _headerItemShop->GetGameObject().SetActive(!IsTresure);
    }
}

// Replaces items, prices and slot states together, but touches no card; ApplyShelfToButtons brings
// them to the screen. Without game data it returns before changing anything.
void ShopPanel::RollShelf(const OfferKey& key)
{
    const auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return;
    }
    const int slots = static_cast<int>(ItemButtons.size());
    _itemOnShelf = ShelfStock::Draw(ShelfStock::Pool(*data, key.Value, key.Filter), slots,
                                    ShelfStock::PoolName(key.Value, key.Filter));
    _itemCost.clear();
    _slots.Reset(slots);
    for (int slot = 0; slot < slots; ++slot) {
        const auto& item = _itemOnShelf[static_cast<std::size_t>(slot)];
        // An empty slot still gets a price entry of 0, so that the price list keeps the same
        // indices as the items. With three slots and two items, the third entry is 0 and the slot
        // is marked sold below.
        _itemCost.push_back(item ? ShelfStock::Price(*item, _currentShopType, data->LPDividerItemCost) : 0);
        if (!item) {
            _slots.MarkSold(slot);
        }
    }
    // Comes last, so the key is stored only once the lists and slot states it describes are
    // complete.
    _slots.Cache(key);
}

// Leaves every card hidden after filling it; RevealCards or the reroll's reveal step shows the
// unsold ones later. A slot without an item keeps the card's earlier content, but its buy button
// is off.
void ShopPanel::ApplyShelfToButtons()
{
    // A treasure counts as gold here, with its price of 0.
    const bool inGold = _currentShopType != ShopType::BlackMarket;
    for (std::size_t slot = 0; slot < ItemButtons.size(); ++slot) {
        ItemShopButton* card = ItemButtons[slot].Get();
        if (card == nullptr) {
            continue;
        }
        if (slot < _itemOnShelf.size() && _itemOnShelf[slot]) {
            card->SetupPrice(_itemCost[slot], inGold);
            card->Setup(_itemOnShelf[slot], true);
        }
        card->Hide(true, false, false);
        if (card->BuyButton) {
            card->BuyButton->SetInteractable(IsSlotAvailable(static_cast<int>(slot)));
        }
    }
}

void ShopPanel::InvalidateShelfCache()
{
    ClearCachedShelf();
}

void ShopPanel::InvalidateEveryShelf()
{
    if (!engine::Engine::HasCurrent()) {
        return;
    }
    for (ShopPanel* shelf : engine::Engine::Current().FindObjectsOfType<ShopPanel>(true)) {
        shelf->InvalidateShelfCache();
    }
}

// Touches only _slots; the item and price lists keep their entries until the next RollShelf
// overwrites them.
void ShopPanel::ClearCachedShelf()
{
    _slots.Invalidate();
}

bool ShopPanel::IsSlotAvailable(int slot) const
{
    return _slots.IsSlotAvailable(slot);
}

// --- buying

void ShopPanel::Purchase(int slot)
{
    if (IsTresure && _treasure.IsLocked()) {
        return;
    }
    auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return;
    }
    Gameplay::Session& run = data->CurrentSession;
    // During a reroll the lists already hold the new items while the cards may still show the old
    // ones, so a purchase then would hand over something the player did not see.
    const bool available = IsSlotAvailable(slot) && !_reroll.IsPending();
    const OfferPurchase::Request request{available,
                                         static_cast<int>(run.Items.size()),
                                         run.CurrentBagSize.Value(),
                                         INVENTORY_FULL_KEY,
                                         CurrencyOf(_currentShopType),
                                         available ? _itemCost[static_cast<std::size_t>(slot)] : 0};
    const OfferPurchase::Result result = OfferPurchase::TryPay(request, run);
    if (!result.Bought) {
        OfferPurchase::Present(result);
        return;
    }
    if (IsTresure) {
        // Locks before the item is handed over, so another call to Purchase returns at the top and
        // a treasure gives a single item.
        LockTreasureSelection(slot);
    }
    OfferPurchase::Present(result);
    run.AddItemToInventory(OwnedCopy(_itemOnShelf[static_cast<std::size_t>(slot)]));
    if (IsTresure) {
        // With the item, so a game killed during the wait neither loses it nor offers the treasure again.
        CompleteTreasureNode("Close Shop Panel");
    }
    if (ItemShopButton* card = ItemButtons[static_cast<std::size_t>(slot)].Get()) {
        card->Hide(false, true, true);
        if (card->BuyButton) {
            card->BuyButton->SetInteractable(false);
        }
    }
    // On a treasure the other slots were marked by LockTreasureSelection, so after this line the
    // whole shelf is sold.
    _slots.MarkSold(slot);
    // Needs the slot marked as sold first, or the links and the first selection would still lead
    // to the bought card.
    ResetNavigation();
    if (IsTresure) {
        StopSequence(_treasureClose);
        _treasureClose = StartSequence(CloseTreasureLater());
    }
}

engine::Sequence ShopPanel::CloseTreasureLater()
{
    co_await engine::WaitSeconds(TREASURE_CLOSE_DELAY, engine::Clock::Unscaled);
    // Calls Hide and not ClosePanel, because ClosePanel refuses while the treasure is locked. Hide
    // in turn sees the lock and does not complete the node again, as Purchase has done that
    // already.
    Hide(false);
}

void ShopPanel::LockTreasureSelection(int selectedSlot)
{
    _treasure.Lock();
    if (closeButton) {
        closeButton->SetInteractable(false);
    }
    for (std::size_t slot = 0; slot < ItemButtons.size(); ++slot) {
        ItemShopButton* card = ItemButtons[slot].Get();
        if (card == nullptr) {
            continue;
        }
        if (card->BuyButton) {
            card->BuyButton->SetInteractable(false);
        }
        // The chosen card is left to Purchase, which hides it and marks its slot after the item is
        // added.
        if (static_cast<int>(slot) != selectedSlot) {
            _slots.MarkSold(static_cast<int>(slot));
            card->Hide(false, true, true);
        }
    }
}

void ShopPanel::CompleteTreasureNode(std::string_view saveTrigger)
{
    if (auto* data = Core::GameData::Instance()) {
        _treasure.Complete(data->CurrentSession, saveTrigger);
    }
}

// --- reroll

engine::ui::Button* ShopPanel::RerollControl() const
{
    return ReRollButton ? ReRollButton->GetComponent<engine::ui::Button>() : nullptr;
}

// Returns null for a slot outside the cards, for a missing card and for a card without a button,
// so callers need only one check.
engine::ui::Button* ShopPanel::BuyButton(int slot) const
{
    if (slot < 0 || slot >= static_cast<int>(ItemButtons.size())) {
        return nullptr;
    }
    const ItemShopButton* card = ItemButtons[static_cast<std::size_t>(slot)].Get();
    return card != nullptr ? card->BuyButton.Get() : nullptr;
}

void ShopPanel::ShowRerollPrice()
{
    const auto* data = Core::GameData::Instance();
    if (_rerollCost && data != nullptr) {
        _rerollCost->SetText(std::to_string(OfferPrices::CurrentReRoll(*data)));
    }
}

// The button's interactable state doubles as the guard against overlapping rerolls: ReRoll
// switches it off and its Finish step switches it on again.
bool ShopPanel::CanUseRerollShortcut() const
{
    const engine::ui::Button* control = RerollControl();
    return GetGameObject().ActiveInHierarchy() && !_treasure.IsLocked() && !IsTresure && control != nullptr &&
           ReRollButton->ActiveInHierarchy() && control->Interactable();
}

void ShopPanel::ReRoll()
{
    auto* data = Core::GameData::Instance();
    if (!CanUseRerollShortcut() || data == nullptr) {
        return;
    }
    Gameplay::Session& run = data->CurrentSession;
    const int price = OfferPrices::CurrentReRoll(*data);
    // Gold equal to the price is enough: at a price of 50, 50 gold pays and leaves 0, while 49
    // only plays the refusal sound and keeps the shelf.
    if (run.Gold.Value() < price) {
        data->PlayUISFX(false);
        return;
    }
    run.Gold.SetValue(run.Gold.Value() - price);
    RerollControl()->SetInteractable(false);
    ClearCachedShelf();
    // The new shelf is drawn and cached at once, before a card moves. The key is built as in
    // RandomItem, from the values it remembered, so opening the same shelf again at this node
    // finds the rerolled items.
    RollShelf({run.CurrentNodeID, static_cast<int>(_currentShopType), ShelfStock::PoolValue(_tempValue, _currentShopType),
               _tempExcluded});
    const auto card = [this](int slot) { return ItemButtons[static_cast<std::size_t>(slot)].Get(); };
    OfferReroll::Steps steps;
    steps.SlotCount = static_cast<int>(ItemButtons.size());
    steps.WaitAfterHide = REROLL_WAIT_AFTER_HIDE;
    // The buy button goes off with the old card, whose item is no longer the one stored for its
    // slot.
    steps.HideCard = [this, card](int slot) {
        if (engine::ui::Button* buy = BuyButton(slot)) {
            buy->SetInteractable(false);
        }
        if (ItemShopButton* shown = card(slot)) {
            shown->Hide(false, true, false);
        }
    };
    steps.OnHidden = [] {
        if (auto* game = Core::GameData::Instance()) {
            game->PlayUISFX(true);
        }
    };
    steps.ApplyOffers = [this] {
        ApplyShelfToButtons();
        ResetNavigation();
    };
    // Answers from the newly rolled slots, so one that the pool could not fill counts as sold.
    steps.IsUnsold = [this](int slot) { return IsSlotAvailable(slot); };
    steps.RevealCard = [card](int slot) {
        if (ItemShopButton* shown = card(slot)) {
            shown->Show(false, true);
        }
    };
    steps.Finish = [this] {
        if (engine::ui::Button* control = RerollControl()) {
            control->SetInteractable(true);
        }
    };
    _reroll.Start(*this, std::move(steps));
}

// --- navigation

void ShopPanel::ResetNavigation()
{
    const OfferLinks links = _slots.Links();
    const auto target = [this](const OfferLink& link) -> engine::ui::Selectable* {
        // A link names either the close button or a card slot, and both end up as a plain
        // selectable; a slot without a button gives null.
        return link.IsClose() ? static_cast<engine::ui::Selectable*>(closeButton.Get()) : BuyButton(link.Slot);
    };
    for (int slot = 0; slot < _slots.Count(); ++slot) {
        engine::ui::Button* buy = BuyButton(slot);
        if (buy == nullptr || !IsSlotAvailable(slot)) {
            continue;
        }
        buy->Navigation = engine::ui::NavigationMode::Explicit;
        buy->SelectOnLeft.Reset(target(links.Left[static_cast<std::size_t>(slot)]));
        buy->SelectOnRight.Reset(target(links.Right[static_cast<std::size_t>(slot)]));
        // The screens keep their close button in the row under the cards.
        buy->SelectOnDown.Reset(closeButton.Get());
    }
    engine::ui::Selectable* first = target(links.FirstSelection());
    // Pressing down on the close button leads back to the cards, so this link is set only while
    // one is unsold.
    if (closeButton && links.FirstUnsold) {
        closeButton->SelectOnDown.Reset(first);
    }
    if (navigationComp) {
        navigationComp->firstSelectButton.Reset(first);
        navigationComp->RequestSelectFirstButton();
    }
}

// --- showing and closing

void ShopPanel::Show(bool isInstant)
{
    // An earlier reveal still waiting would otherwise run beside the new one and show the cards
    // out of step.
    StopSequence(_reveal);
    if (_canvasGroup) {
        _canvasGroup->Alpha = 0.0f;
    }
    FadeGroup(_canvasGroup, 1.0f, isInstant ? 0.0f : FADE_SECONDS);
    _reveal = StartSequence(RevealCards());
}

engine::Sequence ShopPanel::RevealCards()
{
    co_await engine::WaitSeconds(FADE_SECONDS, engine::Clock::Unscaled);
    for (int slot = 0; slot < static_cast<int>(ItemButtons.size()); ++slot) {
        // Availability is read when the card's turn comes, so one sold during the wait stays
        // hidden. A skipped slot also costs no interval: with slot 1 sold, slot 2 follows slot 0
        // after a single CARD_INTERVAL.
        if (ItemShopButton* card = ItemButtons[static_cast<std::size_t>(slot)].Get(); card != nullptr &&
                                                                                    IsSlotAvailable(slot)) {
            card->Show(false, true);
            co_await engine::WaitSeconds(CARD_INTERVAL, engine::Clock::Unscaled);
        }
    }
}

// Leaving a treasure without a pick still completes its node. After a pick the lock is set and
// this step is skipped, since Purchase completed it.
void ShopPanel::Hide(bool isInstant)
{
    if (IsTresure && !_treasure.IsLocked()) {
        CompleteTreasureNode("Close Treasure Panel");
    }
    StopSequence(_reveal);
    if (_canvasGroup) {
        _canvasGroup->Alpha = 1.0f;
    }
    // The fade may outlast the object, so the callback holds a Ref and checks it before switching
    // the object off.
    engine::Ref<engine::GameObject> self(&GetGameObject());
    const auto deactivate = [self] {
        if (self) {
            self->SetActive(false);
        }
    };
    // Switches the object off directly instead of through the fade's completion, so the panel is
    // inactive when this call returns.
    if (isInstant) {
        FadeGroup(_canvasGroup, 0.0f, 0.0f);
        deactivate();
        return;
    }
    for (const auto& card : ItemButtons) {
        if (card) {
            card->SetEdgeSize(false);
        }
    }
    FadeGroup(_canvasGroup, 0.0f, FADE_SECONDS, deactivate);
}

// Does nothing after a treasure was picked; the timed close that Purchase started ends the screen
// then.
void ShopPanel::ClosePanel()
{
    if (_treasure.IsLocked()) {
        return;
    }
    if (IsTresure) {
        CompleteTreasureNode("Close Treasure Panel");
    }
    Hide(false);
}

// Inside a node screen CloseScreen is set and closes the whole screen with the shelf; standing
// alone, the panel closes itself.
void ShopPanel::CloseFromControls()
{
    if (CloseScreen) {
        CloseScreen();
    } else {
        ClosePanel();
    }
}

void ShopPanel::BindCloseButton()
{
    // Dropping the old subscription first keeps repeated binding from stacking handlers, which
    // would run the close several times per click.
    UnbindCloseButton();
    if (closeButton) {
        _closeSubscription = closeButton->Clicked.Subscribe([this] { CloseFromControls(); });
    }
}

void ShopPanel::UnbindCloseButton()
{
    _closeSubscription.Reset();
}

// --- life cycle

void ShopPanel::Start()
{
    if (const engine::input::InputSystem* input = engine::input::InputSystem::Find()) {
        _cancelInputAction = input->FindAction("Cancel");
    }
}

// Clears a lock left by an earlier visit and starts the fade and reveal. It rolls nothing; the
// items come from RandomItem.
void ShopPanel::OnEnable()
{
    BindCloseButton();
    _treasure.Unlock();
    if (closeButton) {
        closeButton->SetInteractable(true);
    }
    Show(false);
}

void ShopPanel::OnDisable()
{
    UnbindCloseButton();
    _treasure.Unlock();
    // LockTreasureSelection switched this button off, and the lock has just been lifted.
    if (closeButton) {
        closeButton->SetInteractable(true);
    }
    // A reroll cut short leaves the new shelf on the cards and the reroll button on.
    _reroll.Settle();
    StopSequence(_reveal);
    // Hides the cards without animation, so the next reveal starts from hidden cards even when
    // this one was cut short.
    for (const auto& card : ItemButtons) {
        if (card) {
            card->Hide(true, false, false);
        }
    }
}

void ShopPanel::Update()
{
    const auto* manager = Common::VeskInputManager::Instance();
    // Keys reach only the top group: over the tavern, the recruit screen takes them.
    const bool onTop =
        manager != nullptr && navigationComp && manager->IsLastestNavigation(navigationComp.Get());
    // Inside a node screen, the screen answers "Cancel" for its whole group.
    if (!CloseScreen && !_treasure.IsLocked() && _cancelInputAction != nullptr &&
        _cancelInputAction->WasPressedThisFrame() && onTop) {
        ClosePanel();
    }
    // Unlike "Cancel" above, the shortcut also works without an input manager or navigation group;
    // when both exist, this group must be on top.
    if ((manager == nullptr || !navigationComp || onTop) && CanUseRerollShortcut() &&
        Common::VeskInputCommandInputMatcher::WasWorldMapCommandPressedThisFrame(
            RerollCommandId, [manager](const engine::input::InputDevice& device) {
                // With a manager, only devices allowed for the current player trigger the reroll;
                // without one, every device does.
                return manager == nullptr || manager->IsDeviceAllowedForCurrentPlayer(&device);
            })) {
        ReRoll();
    }
}

} // namespace Vesk::UI
