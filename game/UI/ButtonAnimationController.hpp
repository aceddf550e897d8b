#pragma once

// Drives a button's animator: "Highlighted" while the pointer is over it, the
// trigger "Pressed" on a press; an uninteractable button's animator is left alone.

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/PointerHandlers.hpp"
#include "engine/ui/Selectable.hpp"

namespace Vesk::UI {

class ButtonAnimationController final : public engine::Component,
                                        public engine::ui::PointerEnterHandler,
                                        public engine::ui::PointerExitHandler,
                                        public engine::ui::PointerDownHandler
{
public:
    engine::Ref<engine::anim::Animator> buttonAnimator;
    // Found on the same object when not set.
    engine::Ref<engine::ui::Selectable> button;

    void ForceHighlighted(bool highlighted);
    void OnPointerEnter(engine::ui::PointerEventData&) override { ForceHighlighted(true); }
    void OnPointerExit(engine::ui::PointerEventData&) override { ForceHighlighted(false); }
    void OnPointerDown(engine::ui::PointerEventData& data) override;

protected:
    void Awake() override;

private:
    bool CanAnimate() const;
};

} // namespace Vesk::UI
