#pragma once

// A grid window of the run's equipment, one item card per piece, where the pieces the
// action applies to carry its button (upgrade or purge). The upgrade and purge screens
// are this grid with their action; the cards, links, close button and scroll follow are
// the inventory window's rules.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/UI/Run/Equipment/ModifyType.hpp"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Button;
class RectTransform;
class ScrollRect;
class Selectable;
class UIWindow;
} // namespace ui
} // namespace engine

namespace Vesk::Common {
class VeskNavigationComp;
}

namespace Vesk::UI {

class ItemShopButton;

class EquipmentGrid : public engine::Component
{
public:
    // --- scene values
    std::vector<engine::Ref<ItemShopButton>> _itemButtons;
    // Makes one more card from the scene's template when the pieces outnumber the cards.
    std::function<ItemShopButton*()> MakeCard;
    engine::Ref<engine::ui::UIWindow> _window;
    int _gridColumns = 3;
    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<Common::VeskNavigationComp> _navigationComp;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    engine::Ref<engine::ui::RectTransform> viewportRectTransform;
    engine::Ref<engine::ui::RectTransform> contentRectTransform;

    // --- state of the last opening
    engine::Ref<engine::ui::Selectable> tmpFirstSelectable;
    // The shown action buttons in grid order.
    std::vector<engine::Ref<engine::ui::Selectable>> activeButtons;
    engine::Ref<engine::GameObject> lastSelected;
    engine::Ref<engine::ui::RectTransform> selectedRectTransform;

    ModifyType Type() const { return _type; }
    bool IsOpen() const;
    void Close();
    // Rebuilds the grid from the run's items and shows it.
    void Open();
    // The card's button for this grid's action, if it has one.
    engine::ui::Button* ActionButton(const ItemShopButton& card) const;

protected:
    explicit EquipmentGrid(ModifyType type) : _type(type) {}

    void Start() override;
    void Update() override;

private:
    engine::GameObject& SearchRoot();
    void ResolveCloseButton();
    void GrowPool(std::size_t pieces);
    void HandFirstSelection();

    ModifyType _type;
};

} // namespace Vesk::UI
