/*
 * Fills a scrolling window with cards for the run's equipment and gives an action button to the
 * pieces the grid's action applies to. Opening hides the old cards, grows the card pool, takes a
 * listing from EquipmentModifyRules and sets up a card per entry, then wires scrolling and
 * navigation, shows the window and hands over the first selection. From then on Update follows the
 * selection while the window is open. Cards stay in the pool between openings and are set up again
 * each time.
 */
#include "game/UI/Run/Equipment/EquipmentGrid.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskNavigationComp.hpp"
#include "game/Game/Equipment.hpp"
#include "game/Game/GameData.hpp"
#include "game/UI/Cards/ItemPanel.hpp"
#include "game/UI/Cards/ItemShopButton.hpp"
#include "game/UI/Run/Equipment/EquipmentModifyRules.hpp"

#include <algorithm>

namespace Vesk::UI {

void EquipmentGrid::Start()
{
    ResolveCloseButton();
    ItemPanel::ResolveScrollReferences(
        {scrollRect, viewportRectTransform, contentRectTransform, lastSelected, selectedRectTransform}, SearchRoot(),
        {});
}

void EquipmentGrid::Update()
{
    if (IsOpen()) {
        ItemPanel::FollowSelection(
            {scrollRect, viewportRectTransform, contentRectTransform, lastSelected, selectedRectTransform},
            SearchRoot(), closeButton.Get());
    }
}

engine::GameObject& EquipmentGrid::SearchRoot()
{
    return _window ? _window->GetGameObject() : GetGameObject();
}

bool EquipmentGrid::IsOpen() const
{
    return _window && _window->IsOpen();
}

void EquipmentGrid::Close()
{
    if (IsOpen()) {
        _window->Hide();
    }
}

void EquipmentGrid::ResolveCloseButton()
{
    // Fills an empty reference only, so a button set in the scene is kept. Open calls this again,
    // so a window assigned after Start still gets its close button looked up.
    if (!closeButton && _window) {
        closeButton.Reset(ItemPanel::FindCloseButton(_window->GetGameObject()));
    }
}

engine::ui::Button* EquipmentGrid::ActionButton(const ItemShopButton& card) const
{
    return (_type == ModifyType::Upgrade ? card.UpgradeButton : card.PurgeButton).Get();
}

void EquipmentGrid::GrowPool(std::size_t pieces)
{
    // Makes only the shortfall: 3 cards for 5 pieces gives 2 new ones. With no factory, or once it
    // returns null, the pool stays short and the listing is cut to fit it.
    while (_itemButtons.size() < pieces && MakeCard) {
        ItemShopButton* made = MakeCard();
        if (made == nullptr) {
            break;
        }
        _itemButtons.emplace_back(made);
    }
}

void EquipmentGrid::Open()
{
    tmpFirstSelectable.Reset();
    lastSelected.Reset();
    activeButtons.clear();
    for (const auto& card : _itemButtons) {
        if (card) {
            card->ResetCanvasGroup();
            card->GetGameObject().SetActive(false);
        }
    }
    const auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        engine::Log::Warning("[EquipmentGrid] No game data; the grid stays shut");
        return;
    }
    const auto& items = data->CurrentSession.Items;
    // Counts equipment only, as the listing skips other items too: a bag of 4 pieces and 3
    // consumables needs 4 cards.
    GrowPool(static_cast<std::size_t>(std::count_if(items.begin(), items.end(), [](const auto& item) {
        return dynamic_cast<const Core::Equipment*>(item.get()) != nullptr;
    })));
    // The pool size is the capacity, so there are never more entries than cards and the loop's
    // index stays inside _itemButtons.
    const auto listing = EquipmentModifyRules::List(_type, items, _itemButtons.size(), *data);
    std::vector<engine::ui::Selectable*> buttons;
    for (std::size_t index = 0; index < listing.Entries.size(); ++index) {
        if (!_itemButtons[index]) {
            continue;
        }
        const auto& entry = listing.Entries[index];
        ItemShopButton& card = *_itemButtons[index];
        card.Setup(entry.Piece, false);
        if (_type == ModifyType::Upgrade) {
            card.SetupUpgradePrice(entry.Price);
        } else {
            card.SetupPurgePrice(entry.Price);
        }
        card.GetGameObject().SetActive(true);
        card.Show(true, false);
        if (engine::ui::Button* action = ActionButton(card)) {
            // Set both ways because cards are reused: one that offered the action at the last
            // opening may now hold a piece it does not apply to.
            action->GetGameObject().SetActive(entry.Action);
            action->SetInteractable(entry.Action);
            if (entry.Action) {
                buttons.push_back(action);
                activeButtons.emplace_back(action);
            }
        }
    }
    if (listing.Truncated) {
        engine::Log::Warning(EquipmentModifyRules::NotEnoughCardsWarning(_type));
    }
    if (!buttons.empty()) {
        tmpFirstSelectable.Reset(buttons.front());
    }
    ResolveCloseButton();
    std::vector<engine::GameObject*> objects;
    for (auto* button : buttons) {
        objects.push_back(&button->GetGameObject());
    }
    ItemPanel::ResolveScrollReferences(
        {scrollRect, viewportRectTransform, contentRectTransform, lastSelected, selectedRectTransform}, SearchRoot(),
        objects);
    // Takes the action buttons alone, so directional moves pass over cards that have no action.
    ItemPanel::WireGridNavigation(buttons, _gridColumns);
    // The close button is reached by pointer or by cancel, never by moving off the grid.
    if (closeButton) {
        closeButton->Navigation = engine::ui::NavigationMode::None;
    }
    if (scrollRect) {
        scrollRect->SetNormalizedPosition({0.0f, 1.0f});
    }
    if (_window) {
        _window->Show();
    }
    HandFirstSelection();
}

void EquipmentGrid::HandFirstSelection()
{
    // With no action button shown, the close button is selected, so a gamepad or keyboard still
    // has a way out.
    engine::ui::Selectable* first = tmpFirstSelectable ? tmpFirstSelectable.Get() : closeButton.Get();
    if (_navigationComp) {
        _navigationComp->firstSelectButton.Reset(first);
        if (scrollRect) {
            _navigationComp->scrollRect = scrollRect;
        }
        _navigationComp->RequestSelectFirstButton();
    }
    ItemPanel::SelectFirst(first);
}

} // namespace Vesk::UI
