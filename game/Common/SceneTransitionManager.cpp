/*
 * Runs the process-wide fade by setting the animator's bool and polling each frame for the
 * matching end state. FadeIn and FadeOut raise a flag and store a callback, and Update clears the
 * flag and runs the callback. The transition stays active, with cursor updates suppressed, from
 * the start of a fade until a FadeOut has finished, so it spans the scene load in between.
 */
#include "game/Common/SceneTransitionManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "game/Common/VeskInputManager.hpp"

#include <typeindex>

namespace Vesk::Common {

SceneTransitionManager* SceneTransitionManager::Instance()
{
    if (!engine::Engine::HasCurrent()) {
        return nullptr;
    }
    // The cast holds because Awake stores only a manager of this type in this slot.
    return static_cast<SceneTransitionManager*>(
        engine::Engine::Current().SingletonSlot(typeid(SceneTransitionManager)).Get());
}

void SceneTransitionManager::Awake()
{
    auto& engine = engine::Engine::Current();
    engine::Ref<engine::Component>& slot = engine.SingletonSlot(typeid(SceneTransitionManager));
    if (slot.IsAlive() && slot.Get() != this) {
        // Only the component goes: the later scene's object keeps its other parts.
        _isDuplicate = true;
        // Returning before the slot is written keeps the first manager registered, along with any
        // fade it is running.
        engine.Destroy(*this);
        return;
    }
    slot = engine::Ref<engine::Component>(this);
    engine.DontDestroyOnLoad(GetGameObject());
    isFadingIn = false;
    isFadingOut = false;
}

// A second call before the screen is covered replaces the waiting callback, and the first one
// never runs.
void SceneTransitionManager::FadeIn(OnFadeFinish callback)
{
    engine::Log::Info("Fade In Start");
    isFadingIn = true;
    StartFade(true);
    tmpFadeInCallback = std::move(callback);
}

void SceneTransitionManager::FadeOut(OnFadeFinish callback)
{
    engine::Log::Info("Fade Out Start");
    isFadingOut = true;
    StartFade(false);
    tmpFadeOutCallback = std::move(callback);
}

void SceneTransitionManager::StartFade(bool fade)
{
    _isTransitionActive = true;
    HoldCursorSuppression(true);
    if (_animator.IsAlive()) {
        _animator->SetBool(FADE_PARAMETER, fade);
    }
    // Our UI graphics carry no dissolve material: the fade graphic only follows the animator.
}

// The cover check comes first, so without an animator a FadeOut started by its callback finishes
// in the same Update.
void SceneTransitionManager::Update()
{
    // Each flag is cleared before its callback, which may start the next fade.
    if (isFadingIn && ReachedState(COVERED_STATE)) {
        engine::Log::Info("Fade In Finish");
        isFadingIn = false;
        if (tmpFadeInCallback) {
            tmpFadeInCallback();
        }
    }
    if (isFadingOut && ReachedState(IDLE_STATE)) {
        engine::Log::Info("Fade Out Finish");
        isFadingOut = false;
        _isTransitionActive = false;
        HoldCursorSuppression(false);
        if (tmpFadeOutCallback) {
            tmpFadeOutCallback();
        }
    }
}

bool SceneTransitionManager::ReachedState(const char* state) const
{
    return !_animator.IsAlive() || _animator->IsInState(state);
}

void SceneTransitionManager::HoldCursorSuppression(bool hold)
{
    // Keeps begin and end calls paired: FadeIn followed by FadeOut asks for suppression twice but
    // begins it once.
    if (_isCursorSuppressed == hold) {
        return;
    }
    if (auto* input = VeskInputManager::Instance()) {
        if (hold) {
            input->BeginCursorUpdateSuppression();
        } else {
            input->EndCursorUpdateSuppression();
        }
    }
    _isCursorSuppressed = hold;
}

void SceneTransitionManager::OnDestroy()
{
    // A manager destroyed in mid-fade gives its suppression back, or cursor updates would stay
    // stopped.
    if (!_isDuplicate) {
        HoldCursorSuppression(false);
    }
}

} // namespace Vesk::Common
