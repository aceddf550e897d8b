/*
 * Puts a UI panel on the input manager's navigation stack while it is shown, blocks gameplay input
 * if the panel calls for it, and scrolls its list. Enabling, a window transition and a check in
 * Update can each open the panel; disabling or a finished hide closes it. These paths meet in
 * OnPanelActive and OnPanelDisactive, where _isPanelActive makes repeats harmless. The selection
 * from before the opening is kept and handed back on removal. The first button is chosen by a
 * sequence spread over frames, because a window may still be opening.
 */
#include "game/Common/VeskNavigationComp.hpp"

#include "game/Common/VeskInputManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

namespace Vesk::Common {
namespace {

// How fast the stick scrolls a list, in canvas units a second at full tilt.
constexpr float STICK_SCROLL_SPEED = 1000.0f;

// The change of a normalised scroll position that brings [low, high] inside [viewLow, viewHigh].
float ScrollDelta(float low, float high, float viewLow, float viewHigh, float range)
{
    // With low at 60, viewLow at 100 and a range of 400 the change is -40 / 400 = -0.1. The low
    // edge is tested first, so it wins when an item sticks out at both ends.
    if (low < viewLow) {
        return -(viewLow - low) / range;
    }
    if (high > viewHigh) {
        // With high at 560 and viewHigh at 500, the same range gives 60 / 400 = 0.15.
        return (high - viewHigh) / range;
    }
    return 0.0f;
}

} // namespace

// The window is optional: without one _window stays empty, no transition arrives, and enabling and
// disabling alone drive the panel.
void VeskNavigationComp::Awake()
{
    if (auto* window = GetGameObject().GetComponent<engine::ui::UIWindow>()) {
        _window.Reset(window);
        _subscriptions.push_back(window->TransitionBegin.Subscribe([this](bool shown) { OnTransitionBegin(shown); }));
        _subscriptions.push_back(
            window->TransitionComplete.Subscribe([this](bool shown) { OnTransitionComplete(shown); }));
    }
    if (engine::input::InputSystem* input = engine::input::InputSystem::Find()) {
        scrollGamepadInputAction = input->FindAction("ScrollWheel");
    }
}

void VeskNavigationComp::OnEnable()
{
    // A closed window means the object is enabled but not yet shown. A waiting request to select
    // stays set, and Update or the transition opens the panel later.
    if (WindowIsClosed()) {
        return;
    }
    OnPanelActive();
    if (_selectFirstWhenEnabled) {
        RequestSelectFirstButton();
    }
}

void VeskNavigationComp::Update()
{
    // Catches what OnEnable could not finish, such as a panel enabled before the input manager
    // existed, or a window that was still closed then.
    if (!_isPanelActive && VeskInputManager::Instance() != nullptr && !WindowIsClosed()) {
        OnPanelActive();
    }
    ScrollByStick();
}

void VeskNavigationComp::ScrollByStick()
{
    const VeskInputManager* manager = VeskInputManager::Instance();
    if (manager == nullptr || !manager->IsCurrentDeviceGamepad() || !scrollRect.IsAlive() ||
        !scrollRect->Content.IsAlive() || scrollGamepadInputAction == nullptr) {
        return;
    }
    const float vertical = scrollGamepadInputAction->ReadVector().y;
    // A height near zero is left out because the step below divides by it.
    const float height = scrollRect->Content->Size().y;
    if (vertical == 0.0f || std::abs(height) < 1e-5f) {
        return;
    }
    engine::Vector2 position = scrollRect->NormalizedPosition();
    // Dividing by the content height turns canvas units into a fraction of the list. At full tilt,
    // with a content height of 2000 and a frame of 0.02 seconds, the step is 1000 * 0.02 / 2000 =
    // 0.01.
    position.y = std::clamp(position.y + vertical * STICK_SCROLL_SPEED * engine::Time::DeltaTime() / height, 0.0f,
                            1.0f);
    scrollRect->SetNormalizedPosition(position);
}

// The sequence is stopped first, so it cannot select a button in a panel that is going away.
void VeskNavigationComp::OnDisable()
{
    StopSequence(_selectFirstSequence);
    OnPanelDisactive();
}

// Takes the snapshot as the window starts to open, before its own buttons can be selected. A
// second show of an active panel must not overwrite it with one of those buttons.
void VeskNavigationComp::OnTransitionBegin(bool shown)
{
    if (shown && !_isPanelActive) {
        const auto* events = engine::ui::EventSystem::Current();
        _selectionSnapshotOnOpen.Reset(events != nullptr ? events->CurrentSelected() : nullptr);
    }
}

void VeskNavigationComp::OnTransitionComplete(bool shown)
{
    if (!shown) {
        OnPanelDisactive();
        return;
    }
    // Does nothing if Update has already opened the panel, which is why the block is raised again
    // below.
    OnPanelActive();
    VeskInputManager* manager = VeskInputManager::Instance();
    if (BlocksGameplayInput()) {
        if (manager != nullptr) {
            manager->SetIsUIActiveInGameplay(true);
        }
        // A blocking panel asks for its first button under any device, though the sequence gives
        // up if the device does not navigate. A panel that lets gameplay run asks only for a
        // gamepad.
        RequestSelectFirstButton();
    } else if (manager != nullptr && manager->IsCurrentDeviceGamepad()) {
        RequestSelectFirstButton();
    }
}

// The allow flag overrides everything else. Otherwise isActiveInGameplay is enough by itself,
// while a window blocks only in a gameplay scene and only while it is open.
bool VeskNavigationComp::BlocksGameplayInput() const
{
    if (allowGameplayInputWhileActive) {
        return false;
    }
    const VeskInputManager* manager = VeskInputManager::Instance();
    return isActiveInGameplay ||
           (manager != nullptr && manager->isGameplayScene && _window.IsAlive() && _window->IsOpen());
}

void VeskNavigationComp::OnPanelActive()
{
    VeskInputManager* manager = VeskInputManager::Instance();
    // Without a manager the panel stays inactive, so Update tries again.
    if (_isPanelActive || manager == nullptr) {
        return;
    }
    // A panel with a window already took its snapshot in OnTransitionBegin; taking it here could
    // record a button of the opened window.
    if (!_window.IsAlive()) {
        const auto* events = engine::ui::EventSystem::Current();
        _selectionSnapshotOnOpen.Reset(events != nullptr ? events->CurrentSelected() : nullptr);
    }
    manager->AddNavigation(this);
    // The answer is remembered because it can change before the panel closes: a window that is no
    // longer open would say it does not block, and the flag would stay raised.
    _blockedGameplayInputOnActive = BlocksGameplayInput();
    if (_blockedGameplayInputOnActive) {
        manager->SetIsUIActiveInGameplay(true);
    }
    _isPanelActive = true;
}

void VeskNavigationComp::OnPanelDisactive()
{
    if (!_isPanelActive) {
        return;
    }
    VeskInputManager* manager = VeskInputManager::Instance();
    if (manager != nullptr) {
        // The snapshot is handed over before it is cleared below, as the place to return the
        // selection to.
        manager->RemoveNavigation(this, _selectionSnapshotOnOpen.Get());
        if (_blockedGameplayInputOnActive) {
            manager->SetIsUIActiveInGameplay(false);
        }
    }
    _selectionSnapshotOnOpen.Reset(nullptr);
    _blockedGameplayInputOnActive = false;
    _isPanelActive = false;
}

// On an inactive panel this only stores the flag, which OnPanelActive reads later. On an active
// one the manager is told only when the answer differs from the remembered one.
void VeskNavigationComp::SetAllowGameplayInputWhileActive(bool allow)
{
    allowGameplayInputWhileActive = allow;
    VeskInputManager* manager = VeskInputManager::Instance();
    if (!_isPanelActive || manager == nullptr) {
        return;
    }
    const bool blocks = BlocksGameplayInput();
    if (blocks != _blockedGameplayInputOnActive) {
        _blockedGameplayInputOnActive = blocks;
        manager->SetIsUIActiveInGameplay(blocks);
    }
}

// A disabled panel only notes the request, and OnEnable picks it up. Stopping the old sequence
// first keeps a single one running, however often this is called.
void VeskNavigationComp::RequestSelectFirstButton()
{
    if (!IsActiveAndEnabled()) {
        _selectFirstWhenEnabled = true;
        return;
    }
    _selectFirstWhenEnabled = false;
    StopSequence(_selectFirstSequence);
    _selectFirstSequence = StartSequence(SelectFirstButton());
}

void VeskNavigationComp::ActivateAndSelectFirstButton()
{
    OnPanelActive();
    RequestSelectFirstButton();
}

// Lets one frame pass, waits a limited number of frames for the window, then tries the button a
// limited number of times. If it never becomes selectable, the sequence ends without selecting
// anything.
engine::Sequence VeskNavigationComp::SelectFirstButton()
{
    co_await engine::NextFrame();
    for (int waited = 0; WindowIsClosed() && waited < WINDOW_OPEN_WAIT_FRAMES; ++waited) {
        co_await engine::NextFrame();
    }
    if (WindowIsClosed()) {
        co_return;
    }
    for (int attempt = 0; attempt < SELECT_FIRST_TRIES; ++attempt) {
        VeskInputManager* manager = VeskInputManager::Instance();
        // Asked again at each attempt, so switching to a device that does not navigate, or picking
        // a button in the panel meanwhile, ends the sequence and keeps the player's choice.
        if (manager == nullptr || !manager->IsCurrentDeviceNavigation() || HasValidSelectionInThisNavigation()) {
            co_return;
        }
        engine::ui::Selectable* first = firstSelectButton.Get();
        if (first != nullptr && first->GetGameObject().ActiveInHierarchy() && first->IsInteractable() &&
            manager->TrySelectAndWarpCursorForCurrentNavigation(first)) {
            co_return;
        }
        co_await engine::NextFrame();
    }
}

// The selection must lie inside this panel and be usable. A button still selected in the panel
// underneath does not count, so the first button is chosen over it.
bool VeskNavigationComp::HasValidSelectionInThisNavigation() const
{
    const auto* events = engine::ui::EventSystem::Current();
    const engine::GameObject* selected = events != nullptr ? events->CurrentSelected() : nullptr;
    if (selected == nullptr || !selected->ActiveInHierarchy()) {
        return false;
    }
    const auto* selectable = selected->GetComponentInParent<engine::ui::Selectable>();
    return selectable != nullptr && selectable->IsInteractable() && selected->IsChildOf(GetGameObject());
}

// The result tells whether the selectable belongs to this list, not whether anything moved. It is
// true for a button already in view, which ends the manager's search through the stack.
bool VeskNavigationComp::ScrollToSelectable(engine::ui::Selectable* selectable)
{
    if (selectable == nullptr || !scrollRect.IsAlive() || !scrollRect->Content.IsAlive()) {
        return false;
    }
    const auto* rect = selectable->GetGameObject().GetComponent<engine::ui::RectTransform>();
    engine::ui::RectTransform& content = *scrollRect->Content;
    if (rect == nullptr || !selectable->GetGameObject().IsChildOf(content.GetGameObject())) {
        return false;
    }
    const engine::ui::RectTransform* viewport = scrollRect->Viewport.IsAlive()
                                                    ? scrollRect->Viewport.Get()
                                                    : scrollRect->GetGameObject().GetComponent<engine::ui::RectTransform>();
    if (viewport == nullptr) {
        return false;
    }
    const engine::Rect bounds = rect->CanvasRect();
    const engine::Rect view = viewport->CanvasRect();
    // A negative padding counts as zero, so the button is not left partly outside the view.
    const float padding = std::max(0.0f, scrollToSelectionPadding);
    const engine::Rect area = content.CanvasRect();
    // One axis: bring [start, start + size] inside the viewport less the padding.
    const auto follow = [&](bool scrolls, float contentSize, float viewStart, float viewSize, float start,
                            float size, float& position) {
        // The range is how far the content can travel. Content no longer than the view gives zero
        // or less and is skipped, which also avoids a division by zero.
        const float range = contentSize - viewSize;
        if (scrolls && range > 0.0f) {
            // With a view from 100 to 700, padding 20, range 400 and an item from 90 to 130, the
            // low limit is 120, the change is -30 / 400 = -0.075, and a position of 0.5 becomes
            // 0.425.
            position = std::clamp(position + ScrollDelta(start, start + size, viewStart + padding,
                                                         viewStart + viewSize - padding, range),
                                  0.0f, 1.0f);
        }
    };
    engine::Vector2 position = scrollRect->NormalizedPosition();
    // The axes are worked out separately, and one that does not scroll keeps its position.
    follow(scrollRect->Vertical, area.height, view.y, view.height, bounds.y, bounds.height, position.y);
    follow(scrollRect->Horizontal, area.width, view.x, view.width, bounds.x, bounds.width, position.x);
    scrollRect->SetNormalizedPosition(position);
    return true;
}

} // namespace Vesk::Common
