#pragma once

// A screen's navigation group: while the panel shows it sits on the input
// manager's navigation stack, and the top group owns the UI selection. Opening
// it selects its first button for a gamepad or keyboard navigation; closing it
// gives back the selection from before.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/events/Subscription.hpp"
#include "engine/sequence/Sequence.hpp"
#include "engine/sequence/SequenceHandle.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UIWindow.hpp"

#include <vector>

namespace engine::input {
class InputAction;
}

namespace Vesk::Common {

class VeskNavigationComp final : public engine::Component
{
public:
    // Frames a window may take to open before the first selection is given up.
    static constexpr int WINDOW_OPEN_WAIT_FRAMES = 60;
    static constexpr int SELECT_FIRST_TRIES = 4;

    // The page's selectable elements, kept by the page's owner.
    std::vector<engine::Ref<engine::ui::Selectable>> buttonInPage;
    // Selected when the group opens.
    engine::Ref<engine::ui::Selectable> firstSelectButton;
    // The group blocks battle input whenever it is on the stack.
    bool isActiveInGameplay = false;
    bool allowGameplayInputWhileActive = false;
    // The list that scrolls to the selection, if any.
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    // Kept between the selection and the viewport's edge; negative counts as 0.
    float scrollToSelectionPadding = 24.0f;
    engine::input::InputAction* scrollGamepadInputAction = nullptr;

    bool BlocksGameplayInput() const;
    bool IsPanelActive() const { return _isPanelActive; }
    void SetAllowGameplayInputWhileActive(bool allow);
    void RequestSelectFirstButton();
    void ActivateAndSelectFirstButton();
    void OnPanelActive();
    void OnPanelDisactive();
    // The UI selection is usable and lies at or below this group.
    bool HasValidSelectionInThisNavigation() const;
    // Scrolls the list so that the selectable shows; false when it cannot.
    bool ScrollToSelectable(engine::ui::Selectable* selectable);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Sequence SelectFirstButton();
    bool WindowIsClosed() const { return _window.IsAlive() && !_window->IsOpen(); }
    void OnTransitionBegin(bool shown);
    void OnTransitionComplete(bool shown);
    void ScrollByStick();

    bool _isPanelActive = false;
    engine::Ref<engine::ui::UIWindow> _window;
    engine::Ref<engine::GameObject> _selectionSnapshotOnOpen;
    bool _selectFirstWhenEnabled = false;
    bool _blockedGameplayInputOnActive = false;
    engine::SequenceHandle _selectFirstSequence;
    std::vector<engine::Subscription> _subscriptions;
};

} // namespace Vesk::Common
