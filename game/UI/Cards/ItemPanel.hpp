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
    // Makes one more card in the grid; set by the scene.
    std::function<ItemShopButton*()> MakeCard;

    void OpenInventoryPanel(bool isSalvage);
    bool IsOpen() const;
    void SetInputEnabled(bool enabled);
    void SetAllSaleButtonsInteractable(bool interactable);

    // Links each button to its neighbours in the list and the grid, never past the list's
    // ends; fewer than 2 columns count as 1.
    static void WireGridNavigation(const std::vector<engine::ui::Selectable*>& buttons, int columns);

protected:
    void Start() override;

private:
    void EnsureCanvasGroup();
    void ResolveCloseButton();
    void ResolveScrollReferences();
    void SelectFirst(engine::ui::Selectable* first);
};

} // namespace Vesk::UI
