/*
 * The show and hide calls all go through Begin, which sets the open flag and the canvas group's
 * input, then either jumps to the end state or starts a scale and a fade tween. Both ways end in
 * Finish, which switches a hidden object off and raises TransitionComplete. A shared counter
 * stamps openings so that EscapePressed can find the latest.
 */
#include "engine/ui/UIWindow.hpp"

#include "engine/core/Engine.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace engine::ui {
namespace {

long g_openCounter = 0;

} // namespace

CanvasGroup& UIWindow::Group()
{
    CanvasGroup* group = GetGameObject().GetComponent<CanvasGroup>();
    return group ? *group : GetGameObject().AddComponent<CanvasGroup>();
}

void UIWindow::Awake()
{
    Group();
    if (StartHidden) {
        HideInstant();
    } else {
        _openStamp = ++g_openCounter;
    }
}

void UIWindow::OnDestroy()
{
    // The fade's callbacks hold this window and its canvas group, so they must not outlive them.
    Engine::Current().Tweens().Kill(GetGameObject());
}

void UIWindow::Show()
{
    Begin(true, false);
}

void UIWindow::Hide()
{
    Begin(false, false);
}

void UIWindow::ShowInstant()
{
    Begin(true, true);
}

void UIWindow::HideInstant()
{
    Begin(false, true);
}

void UIWindow::Begin(bool open, bool instant)
{
    if (open == _open && !_transitioning && GetGameObject().ActiveSelf() == open) {
        return;
    }
    TweenManager& tweens = Engine::Current().Tweens();
    // A hide left running would end in Finish(false) and switch the object off under a new show.
    tweens.Kill(GetGameObject());
    _open = open;
    if (open) {
        _openStamp = ++g_openCounter;
        GetGameObject().SetActive(true);
    }
    CanvasGroup& group = Group();
    group.Interactable = open;
    group.BlocksRaycasts = open;
    TransitionBegin.Raise(open);
    if (instant || TransitionSeconds <= 0.0f) {
        group.Alpha = open ? 1.0f : 0.0f;
        GetGameObject().SetLocalScale({1, 1});
        Finish(open);
        return;
    }
    _transitioning = true;
    // An opaque group starts its fade from 0; one caught during a hide, say at 0.4, goes on from
    // there.
    if (open && group.Alpha >= 1.0f) {
        group.Alpha = 0.0f;
        GetGameObject().SetLocalScale({HiddenScale, HiddenScale});
    }
    const float scale = open ? 1.0f : HiddenScale;
    tweens.Scale(GetGameObject(), scale, TransitionSeconds)
        .SetTarget(GetGameObject())
        .SetClock(Clock::Unscaled);
    // Only the fade calls Finish; the scale tween is given the same duration.
    tweens
        .To<float>(
            GetGameObject(), [&group] { return group.Alpha; }, [&group](float a) { group.Alpha = a; },
            open ? 1.0f : 0.0f, TransitionSeconds)
        .SetClock(Clock::Unscaled)
        .OnComplete([this, open] { Finish(open); });
}

void UIWindow::Finish(bool open)
{
    _transitioning = false;
    if (!open) {
        GetGameObject().SetActive(false);
        GetGameObject().SetLocalScale({1, 1});
    }
    TransitionComplete.Raise(open);
}

bool UIWindow::EscapePressed()
{
    UIWindow* last = nullptr;
    for (UIWindow* window : Engine::Current().FindObjectsOfType<UIWindow>(true)) {
        // The flag drops as a hide begins, so a window still fading out is passed over and a
        // second press reaches the one opened before it.
        if (window->_open && (last == nullptr || window->_openStamp > last->_openStamp)) {
            last = window;
        }
    }
    // When the latest window ignores the key, no older one gets it instead.
    if (last == nullptr || last->EscapeAction == EscapeKeyAction::DoNothing) {
        return false;
    }
    last->Hide();
    return true;
}

} // namespace engine::ui
