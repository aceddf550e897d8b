/*
 * Start finds the skip component and launches a coroutine that waits, then takes one of two exits.
 */
#include "game/Common/DelayToLoadScene.hpp"

#include "engine/core/Engine.hpp"
#include "game/Common/SceneChange.hpp"

namespace Vesk::Common {

void DelayToLoadScene::Start()
{
    if (!_skip.IsAlive()) {
        _skip.Reset(engine::Engine::Current().FindObjectOfType<SkipCinemetic>());
    }
    _sequence = StartSequence(WaitThenLoad());
}

engine::Sequence DelayToLoadScene::WaitThenLoad()
{
    co_await engine::WaitSeconds(DELAY_SECONDS, engine::Clock::Scaled);
    // Checked again after the wait, since the component may have died meanwhile; returning here
    // keeps the fallback scene from loading too.
    if (_skip.IsAlive()) {
        _skip->AdvanceNow();
        co_return;
    }
    SceneChange::Prepare(true);
    engine::Engine::Current().LoadScene(FALLBACK_BUILD_INDEX);
}

} // namespace Vesk::Common
