#pragma once

// The sin window: one sin card per listed sin, in a window that also carries the sin-level
// display. One component serves the run's own sins, the church's confession (a confess
// button per card, wired into a grid for gamepad and keyboard) and the opponent's sins in
// battle. The selected card is kept scrolled into view.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/events/Subscription.hpp"
#include "game/Gameplay/Sin.hpp"
#include "game/UI/Run/Sins/SinPanelType.hpp"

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

namespace Vesk::UI {

class SinDisplay;

class SinPanelManager : public engine::Component
{
public:
    static constexpr float REFRESH_AFTER_CONFESSION_SECONDS = 1.0f;

    // --- scene values
    UI::SinPanelType SinPanelType = UI::SinPanelType::Regular;
    std::vector<engine::Ref<SinDisplay>> _sinDisplays;
    // Makes one more card from the scene's template when the list outgrows the cards.
    std::function<SinDisplay*()> MakeCard;
    engine::Ref<engine::ui::UIWindow> _window;
    engine::Ref<engine::GameObject> _panelButtonRoot;
    engine::Ref<engine::ui::Button> closeButton;
    int _gridColumns = 3;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    engine::Ref<engine::ui::RectTransform> viewportRectTransform;
    engine::Ref<engine::ui::RectTransform> contentRectTransform;
    engine::Ref<engine::GameObject> _lastSelected;
    engine::Ref<engine::ui::RectTransform> _selectedRectTransform;

    void OpenSinPanel();
    void CloseSinPanel();
    bool IsOpen() const;
    bool CanOpenSinPanel();
    void RefreshAvailability();
    bool HasAnySinToDisplay() const;
    std::vector<Gameplay::Sin> GetSinsToDisplay() const;
    static std::vector<Gameplay::Sin> GetCurrentSessionSins();
    void ReloadSinAbility();
    void HandleConfess(SinDisplay& sinDisplay);

    // The card rectangle that the scroll keeps in view for a selected object.
    static engine::ui::RectTransform* SinCardRectOf(engine::GameObject& selected);

protected:
    void Start() override;
    void Update() override;

private:
    engine::GameObject& SearchRoot();
    engine::GameObject& GetPanelButtonRoot();
    void AutoResolveCloseButton();
    // The active confess buttons in card order, wired as a grid; the first selection goes to the first.
    std::vector<engine::ui::Selectable*> CollectActiveConfessButtonsAndWireNavigation();
    void HandFirstSelection(engine::ui::Selectable* first);
    // Wires the buttons and hands out the first selection (the close button when there is no button).
    engine::ui::Selectable* PrepareNavigation();
    void SelectButtonForCurrentNavigation(engine::ui::Selectable* selectable);
    void RefreshConfessionNavigationSelection();

    std::vector<engine::Subscription> _confessClicks;
};

} // namespace Vesk::UI
