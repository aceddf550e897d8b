#pragma once

// The look of the scene fade: a full-screen graphic whose opacity follows the fade
// animator, clear in "Base Layer.Standby", opaque in "Base Layer.Loading" and
// blended over the fading states in between.

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Graphic.hpp"

#include <memory>

namespace Vesk::Common {

class SceneFadeCurtain final : public engine::Component
{
public:
    static constexpr const char* COVERING_STATE = "Base Layer.FadingIn";
    static constexpr const char* UNCOVERING_STATE = "Base Layer.FadingOut";
    static constexpr float FADE_SECONDS = 0.4f;

    engine::Ref<engine::anim::Animator> Animator;
    engine::Ref<engine::ui::Graphic> Graphic;

    // The fade's state machine: "IsFade" leads from idle to covered and back, 0.4 s each way.
    static std::shared_ptr<const engine::anim::AnimatorController> CreateController();
    // The opacity for the animator's state and its progress through it.
    static float OpacityOf(const engine::anim::Animator& animator);

protected:
    void LateUpdate() override;
};

} // namespace Vesk::Common
