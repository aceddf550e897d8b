#pragma once

// The one full-screen fade of the process, kept across scene loads. A scene change
// covers the screen (FadeIn) and loads the next scene in the callback; the new
// scene uncovers it (FadeOut). The animator gives the look and the length; the
// manager only drives "IsFade" and waits for the named end states.

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Graphic.hpp"

#include <functional>

namespace Vesk::Common {

class SceneTransitionManager final : public engine::Component
{
public:
    using OnFadeFinish = std::function<void()>;

    static constexpr const char* COVERED_STATE = "Base Layer.Loading";
    static constexpr const char* IDLE_STATE = "Base Layer.Standby";
    static constexpr const char* FADE_PARAMETER = "IsFade";

    // The live manager of the current engine, or null.
    static SceneTransitionManager* Instance();

    // Scene-set.
    engine::Ref<engine::anim::Animator> _animator;
    engine::Ref<engine::ui::Graphic> _fadeGraphic;

    bool isFadingIn = false;
    OnFadeFinish tmpFadeInCallback;
    bool isFadingOut = false;
    OnFadeFinish tmpFadeOutCallback;

    bool IsTransitionActive() const { return _isTransitionActive; }
    void FadeIn(OnFadeFinish callback);
    void FadeOut(OnFadeFinish callback);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // True when the animator is in the state, and always without an animator.
    bool ReachedState(const char* state) const;
    void StartFade(bool fade);
    // Takes or gives back this manager's one cursor-update suppression.
    void HoldCursorSuppression(bool hold);

    bool _isTransitionActive = false;
    bool _isCursorSuppressed = false;
    bool _isDuplicate = false;
};

} // namespace Vesk::Common
