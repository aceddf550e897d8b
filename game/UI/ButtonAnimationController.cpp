/*
 * Turns pointer events into animator parameters, with every write passing through CanAnimate
 * first.
 */
#include "game/UI/ButtonAnimationController.hpp"

#include "engine/anim/ParameterId.hpp"
#include "engine/core/GameObject.hpp"

namespace Vesk::UI {
namespace {

const engine::anim::ParameterId& Highlighted()
{
    // A function-local static builds the id once, on first use.
    static const engine::anim::ParameterId id("Highlighted");
    return id;
}

const engine::anim::ParameterId& Pressed()
{
    static const engine::anim::ParameterId id("Pressed");
    return id;
}

} // namespace

void ButtonAnimationController::Awake()
{
    // A button set in the scene takes precedence over the one on this object.
    if (!button.IsAlive()) {
        button.Reset(GetGameObject().GetComponent<engine::ui::Selectable>());
    }
}

bool ButtonAnimationController::CanAnimate() const
{
    // The liveness tests come first, so the button is not dereferenced when its reference is dead.
    return buttonAnimator.IsAlive() && button.IsAlive() && button->IsInteractable();
}

void ButtonAnimationController::ForceHighlighted(bool highlighted)
{
    if (CanAnimate()) {
        buttonAnimator->SetBool(Highlighted(), highlighted);
    }
}

void ButtonAnimationController::OnPointerDown(engine::ui::PointerEventData&)
{
    if (CanAnimate()) {
        buttonAnimator->SetTrigger(Pressed());
    }
}

} // namespace Vesk::UI
