#pragma once

// A UI panel shown and hidden with a transition: it fades its canvas group and
// scales its object in or out, or switches at once. The open flag changes when a
// transition begins; the object is switched off once hidden. The escape key (the
// event system's cancel) hides the last opened window unless it is told to ignore it.

#include "engine/core/Component.hpp"
#include "engine/events/Event.hpp"
#include "engine/tween/TweenHandle.hpp"

namespace engine::ui {

class CanvasGroup;

enum class EscapeKeyAction
{
    Hide,
    DoNothing
};

class UIWindow : public Component
{
public:
    float TransitionSeconds = 0.25f;
    // The scale a window grows from when shown and shrinks to when hidden.
    float HiddenScale = 0.85f;
    EscapeKeyAction EscapeAction = EscapeKeyAction::Hide;
    // Starts hidden at once when set.
    bool StartHidden = false;

    bool IsOpen() const { return _open; }
    bool IsTransitioning() const { return _transitioning; }
    void Show();
    void Hide();
    void Toggle() { _open ? Hide() : Show(); }
    void ShowInstant();
    void HideInstant();

    // Gives the escape key to the last opened window; false when no window took it.
    static bool EscapePressed();

    // True for a show, false for a hide.
    Event<bool> TransitionBegin;
    Event<bool> TransitionComplete;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Begin(bool open, bool instant);
    void Finish(bool open);
    CanvasGroup& Group();

    bool _open = true;
    bool _transitioning = false;
    long _openStamp = 0;
};

} // namespace engine::ui
