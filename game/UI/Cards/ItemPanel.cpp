/*
 * Fills the card grid from the current session's bag, opens the window and keeps the selected card
 * in view. OpenInventoryPanel resets the pool, sets up one card for each item, wires the sale
 * buttons and then selects the first one. While the window is open, Update runs FollowSelection
 * each frame, which scrolls only when the selection has changed. The static scroll and selection
 * helpers work on references to a screen's own fields, so they keep no state of their own.
 */
#include "game/UI/Cards/ItemPanel.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Common/VeskNavigationComp.hpp"
#include "game/Common/VeskUISelection.hpp"
#include "game/Game/GameData.hpp"
#include "game/UI/Cards/ItemShopButton.hpp"

#include <algorithm>
#include <cctype>

namespace Vesk::UI {

void ItemPanel::Start()
{
    EnsureCanvasGroup();
    ResolveCloseButton();
    // No buttons are known yet, so this keeps a view that is already set or takes the first one
    // under the root.
    ResolveScrollReferences(Grid(), SearchRoot(), {});
}

void ItemPanel::Update()
{
    if (IsOpen()) {
        FollowSelection(Grid(), SearchRoot(), closeButton.Get());
    }
}

// The struct holds references to this panel's fields, so a helper that takes it by value still
// writes its results here.
ItemPanel::GridScroll ItemPanel::Grid()
{
    return {scrollRect, viewportRectTransform, contentRectTransform, _lastSelected, _selectedRectTransform};
}

engine::GameObject& ItemPanel::SearchRoot()
{
    return _window ? _window->GetGameObject() : GetGameObject();
}

// Runs on demand as well as from Start, because SetInputEnabled needs the group even if it is
// called first.
void ItemPanel::EnsureCanvasGroup()
{
    if (!_canvasGroup) {
        auto* group = GetGameObject().GetComponent<engine::ui::CanvasGroup>();
        _canvasGroup.Reset(group != nullptr ? group : &GetGameObject().AddComponent<engine::ui::CanvasGroup>());
    }
}

bool ItemPanel::IsOpen() const
{
    return _window && _window->IsOpen();
}

void ItemPanel::SetInputEnabled(bool enabled)
{
    EnsureCanvasGroup();
    // Both flags change together: one covers the controls' own state, the other whether the
    // pointer hits the panel at all.
    _canvasGroup->Interactable = enabled;
    _canvasGroup->BlocksRaycasts = enabled;
}

void ItemPanel::SetAllSaleButtonsInteractable(bool interactable)
{
    for (const auto& card : _itemButtons) {
        // Pooled cards beyond the bag's size are inactive and are left as they are; opening the
        // panel sets the button state of the cards it fills.
        if (card && card->SaleButton && card->GetGameObject().ActiveInHierarchy()) {
            card->SaleButton->SetInteractable(interactable);
        }
    }
}

void ItemPanel::ResolveCloseButton()
{
    if (!closeButton && _window) {
        closeButton.Reset(FindCloseButton(_window->GetGameObject()));
    }
}

engine::ui::Button* ItemPanel::FindCloseButton(engine::GameObject& root)
{
    for (auto* button : root.GetComponentsInChildren<engine::ui::Button>(true)) {
        std::string name = button->GetGameObject().GetName();
        // The cast through unsigned char is needed because std::tolower is undefined for negative
        // values, which a plain char can hold for non-ASCII letters.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (name.find("close") != std::string::npos) {
            return button;
        }
    }
    return nullptr;
}

void ItemPanel::ResolveScrollReferences(GridScroll grid, engine::GameObject& root,
                                        const std::vector<engine::GameObject*>& buttons)
{
    const auto views = root.GetComponentsInChildren<engine::ui::ScrollRect>(true);
    const auto holdsButton = [&](const engine::ui::ScrollRect* view) {
        const engine::ui::RectTransform* content = view->Content.Get();
        return content != nullptr && std::any_of(buttons.begin(), buttons.end(), [&](const engine::GameObject* button) {
                   return button != nullptr && button->IsChildOf(content->GetGameObject());
               });
    };
    // A view that holds one of the buttons wins even over a view already set, since a window may
    // contain several scroll views. With an empty button list this finds nothing.
    const auto found = std::find_if(views.begin(), views.end(), holdsButton);
    if (found != views.end()) {
        grid.View.Reset(*found);
    } else if (!grid.View && !views.empty()) {
        grid.View.Reset(views.front());
    }
    // Viewport and content are taken from the view each time, so the three references describe the
    // same grid.
    if (grid.View) {
        grid.Viewport = grid.View->Viewport;
        grid.Content = grid.View->Content;
    }
}

engine::ui::RectTransform* ItemPanel::CardRectOf(engine::GameObject& selected)
{
    if (auto* card = selected.GetComponentInParent<ItemShopButton>()) {
        return &engine::ui::RectTransform::Of(card->GetGameObject());
    }
    engine::GameObject* parent = selected.GetParent();
    return parent != nullptr ? &engine::ui::RectTransform::Of(*parent) : nullptr;
}

// Leaves early when there is nothing new to follow. LastSelected is recorded only once a card
// rectangle is found, so a selection without one is tried again on the next frame.
void ItemPanel::FollowSelection(GridScroll grid, engine::GameObject& root, const engine::ui::Selectable* close,
                                CardRectFinder cardRectOf)
{
    if (!grid.View || !grid.Viewport || !grid.Content) {
        return;
    }
    const auto* events = engine::ui::EventSystem::Current();
    engine::GameObject* selected = events != nullptr ? events->CurrentSelected() : nullptr;
    if (selected == nullptr || (close != nullptr && selected == &close->GetGameObject()) ||
        selected == grid.LastSelected.Get()) {
        return;
    }
    // The selection may lie in another scroll view under the root, so the references are looked up
    // again with it before the grid is measured.
    if (!selected->IsChildOf(grid.Content->GetGameObject())) {
        ResolveScrollReferences(grid, root, {selected});
        if (!grid.Viewport || !grid.Content) {
            return;
        }
    }
    engine::ui::RectTransform* card = cardRectOf(*selected);
    grid.Followed.Reset(card);
    if (card == nullptr) {
        return;
    }
    grid.LastSelected.Reset(selected);
    // A selection outside every grid (a tab, a header button) must not scroll the grid.
    if (!selected->IsChildOf(grid.Content->GetGameObject())) {
        return;
    }
    const engine::Rect content = grid.Content->LayoutRect();
    const engine::Rect viewport = grid.Viewport->LayoutRect();
    // The distance the content can travel. At zero or below it all fits, and the divisions by
    // range further down would have no meaning.
    const float range = content.height - viewport.height;
    if (range <= 0.0f) {
        return;
    }
    // Heights from the content's bottom, as the normalised position counts them.
    const engine::Rect cardRect = card->LayoutRect();
    // With content 1000 high, a viewport of 600 and the view at the top (1), range is 400 and
    // offset 400. A card 220 high centred at 300 has a half span of 200, so the centre may lie
    // between 600 and 800. It is 300 too low, the offset becomes 100 and the position 0.25. The
    // view then covers 100 to 700, with 90 free below the card.
    const float offset = range * grid.View->NormalizedPosition().y;
    const float position = cardRect.Center().y - content.y;
    const float halfSpan = (cardRect.height + FOLLOW_MARGIN) / 2.0f;
    const float upper = offset + viewport.height - halfSpan;
    const float lower = offset + halfSpan;
    float shift = 0.0f;
    // If card and margin are taller than the viewport, upper falls below lower and both tests can
    // hold; the upper one then decides.
    if (position > upper) {
        shift = position - upper;
    } else if (position < lower) {
        shift = position - lower;
    } else {
        return;
    }
    // The clamp matters for the first and last rows, where the full margin would lie outside the
    // content.
    grid.View->SetNormalizedPosition({0.0f, std::clamp((offset + shift) / range, 0.0f, 1.0f)});
}

// The entries must not be null. With 7 buttons in 3 columns, button 2 leads right to 3, button 3
// leads down to 6, and button 4 has no link down because 7 is past the end.
void ItemPanel::WireGridNavigation(const std::vector<engine::ui::Selectable*>& buttons, int columns)
{
    const int count = static_cast<int>(buttons.size());
    const int step = std::max(columns, 1);
    auto at = [&](int index) {
        return index >= 0 && index < count ? engine::Ref<engine::ui::Selectable>(buttons[index])
                                           : engine::Ref<engine::ui::Selectable>();
    };
    for (int index = 0; index < count; ++index) {
        engine::ui::Selectable& button = *buttons[index];
        button.Navigation = engine::ui::NavigationMode::Explicit;
        // Left and right run along the list, so a row's end leads on into the next row.
        button.SelectOnLeft = at(index - 1);
        button.SelectOnRight = at(index + 1);
        button.SelectOnUp = at(index - step);
        button.SelectOnDown = at(index + step);
    }
}

void ItemPanel::OpenInventoryPanel(bool isSalvage)
{
    // A sale switches the panel's input off before it reopens the panel through here, so it has to
    // be switched on again.
    SetInputEnabled(true);
    for (const auto& card : _itemButtons) {
        if (card) {
            card->GetGameObject().SetActive(false);
            // The card just sold has faded to alpha 0 and may now serve another item, so its
            // content is made visible again.
            card->ResetCanvasGroup();
        }
    }
    const auto* data = Core::GameData::Instance();
    const auto items = data != nullptr ? data->CurrentSession.Items : std::vector<std::shared_ptr<Core::Item>>{};
    // New cards go at the end, which keeps a card's index equal to its item's place in the bag.
    while (_itemButtons.size() < items.size()) {
        ItemShopButton* made = MakeCard ? MakeCard() : nullptr;
        if (made == nullptr) {
            engine::Log::Warning("[ItemPanel] " + std::to_string(items.size()) + " items but only " +
                                 std::to_string(_itemButtons.size()) + " cards; the rest are not shown");
            break;
        }
        _itemButtons.emplace_back(made);
    }
    const int divider = data != nullptr ? data->ItemSalePriceDivider : 0;
    std::vector<engine::ui::Selectable*> saleButtons;
    for (std::size_t index = 0; index < items.size() && index < _itemButtons.size(); ++index) {
        // An empty slot is passed over together with its item; the later items do not move up.
        if (!_itemButtons[index]) {
            continue;
        }
        ItemShopButton& card = *_itemButtons[index];
        card.Setup(items[index], false);
        if (card.SaleButton) {
            card.SaleButton->GetGameObject().SetActive(isSalvage);
            card.SaleButton->SetInteractable(isSalvage);
            if (isSalvage) {
                // A cost of 100 with a divider of 2 sells for 50. A divider of 0, or no game data,
                // gives a price of 0 instead of a division by zero.
                card.SetupSalePrice(divider != 0 ? items[index]->cost / divider : 0);
                saleButtons.push_back(card.SaleButton.Get());
            }
        }
        card.GetGameObject().SetActive(true);
    }
    ResolveCloseButton();
    std::vector<engine::GameObject*> saleObjects;
    for (auto* button : saleButtons) {
        saleObjects.push_back(&button->GetGameObject());
    }
    // Done after the cards are filled, so that the view holding the sale buttons can be found.
    // When only viewing, the list is empty and a view already set is kept.
    ResolveScrollReferences(Grid(), SearchRoot(), saleObjects);
    if (isSalvage) {
        WireGridNavigation(saleButtons, _gridColumns);
        if (closeButton) {
            closeButton->Navigation = engine::ui::NavigationMode::None;
        }
    }
    // Viewing mode and an empty bag have no sale buttons, so the close button takes the selection;
    // without one it stays null.
    engine::ui::Selectable* first = !saleButtons.empty() ? saleButtons.front() : closeButton.Get();
    if (_window) {
        HandFirstSelection(_window->GetGameObject(), scrollRect, first);
    }
    // Forgetting the last selection makes the next Update treat even the same button as new and
    // bring it into view after the jump to the top.
    _lastSelected.Reset();
    if (scrollRect) {
        scrollRect->SetNormalizedPosition({0.0f, 1.0f});
    }
    if (_window) {
        _window->Show();
    }
    SelectFirst(first);
}

// A null first button is passed on as well and clears the groups' earlier one, while a null view
// leaves their scroll view alone.
void ItemPanel::HandFirstSelection(engine::GameObject& root, const engine::Ref<engine::ui::ScrollRect>& view,
                                   engine::ui::Selectable* first)
{
    for (auto* navigation : root.GetComponentsInChildren<Common::VeskNavigationComp>(true)) {
        navigation->firstSelectButton.Reset(first);
        if (view) {
            navigation->scrollRect = view;
        }
        navigation->RequestSelectFirstButton();
    }
}

void ItemPanel::SelectFirst(engine::ui::Selectable* first)
{
    if (first == nullptr) {
        return;
    }
    auto* input = Common::VeskInputManager::Instance();
    // The plain selection is the fallback both when there is no input manager and when it
    // declines.
    if (input == nullptr || !input->TrySelectAndWarpCursorForCurrentNavigation(first)) {
        Common::VeskUISelection::TrySelect(first);
    }
}

} // namespace Vesk::UI
