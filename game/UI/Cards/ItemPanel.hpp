#pragma once

// The run's inventory window: a grid of item cards, for viewing or, in salvage mode,
// for selling items for gold. Cards are indexed by the item's place in the bag; when the
// bag outgrows the pool the window makes more cards with the scene's card maker.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Button;
class CanvasGroup;
class RectTransform;
class ScrollRect;
class Selectable;
class UIWindow;
} // namespace ui
} // namespace engine

namespace Vesk::UI {

class ItemShopButton;

class ItemPanel : public engine::Component
{
public:
    std::vector<engine::Ref<ItemShopButton>> _itemButtons;
    engine::Ref<engine::ui::UIWindow> _window;
    engine::Ref<engine::ui::Button> closeButton;
    int _gridColumns = 3;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    engine::Ref<engine::ui::RectTransform> viewportRectTransform;
    engine::Ref<engine::ui::RectTransform> contentRectTransform;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<engine::GameObject> _lastSelected;
    engine::Ref<engine::ui::RectTransform> _selectedRectTransform;
    // Makes one more card in the grid; set by the scene.
    std::function<ItemShopButton*()> MakeCard;

    void OpenInventoryPanel(bool isSalvage);
    bool IsOpen() const;
    void SetInputEnabled(bool enabled);
    void SetAllSaleButtonsInteractable(bool interactable);

    // Links each button to its neighbours in the list and the grid, never past the list's
    // ends; fewer than 2 columns count as 1.
    static void WireGridNavigation(const std::vector<engine::ui::Selectable*>& buttons, int columns);

    // One grid's scroll references and follow state. The equipment, sin and squad screens keep
    // their own fields and share the scroll rules below through this view of them.
    struct GridScroll
    {
        engine::Ref<engine::ui::ScrollRect>& View;
        engine::Ref<engine::ui::RectTransform>& Viewport;
        engine::Ref<engine::ui::RectTransform>& Content;
        engine::Ref<engine::GameObject>& LastSelected;
        engine::Ref<engine::ui::RectTransform>& Followed;
    };
    // Card height plus this is kept inside the viewport: half above the card, half below.
    static constexpr float FOLLOW_MARGIN = 180.0f;
    // The first button under root, inactive ones included, whose name holds "close" in any case.
    static engine::ui::Button* FindCloseButton(engine::GameObject& root);
    // The first scroll view under root whose content holds one of the buttons; without one,
    // the view already set, else the first view under root. Takes its viewport and content.
    static void ResolveScrollReferences(GridScroll grid, engine::GameObject& root,
                                        const std::vector<engine::GameObject*>& buttons);
    // Scrolls the grid just far enough that the UI's newly selected card is in view with
    // its margin; the close button and an unchanged selection leave the view alone.
    // The rectangle of the card holding a selected object, else of its parent.
    static engine::ui::RectTransform* CardRectOf(engine::GameObject& selected);
    // Each screen finds the rectangle of its own kind of card.
    using CardRectFinder = engine::ui::RectTransform* (*)(engine::GameObject& selected);
    static void FollowSelection(GridScroll grid, engine::GameObject& root, const engine::ui::Selectable* close,
                                CardRectFinder cardRectOf = &CardRectOf);

    // The grid screens' first selection: every navigation group under root takes it (and the
    // grid's scroll view) as its first button, then it is selected for the current navigation.
    static void HandFirstSelection(engine::GameObject& root, const engine::Ref<engine::ui::ScrollRect>& view,
                                   engine::ui::Selectable* first);
    // Selects the button for the current navigation (warping a gamepad's cursor), else plainly.
    static void SelectFirst(engine::ui::Selectable* first);

protected:
    void Start() override;
    void Update() override;

private:
    GridScroll Grid();
    engine::GameObject& SearchRoot();
    void EnsureCanvasGroup();
    void ResolveCloseButton();
};

} // namespace Vesk::UI
