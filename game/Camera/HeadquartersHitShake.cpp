/*
 * Turns each fall of either side's life points into a fresh run of the shake object. Start
 * subscribes to both sides, and OnLifePointsChanged filters the changes, restarts the object and
 * schedules its switch-off, keeping the handle so that the next hit can cancel it.
 */
#include "game/Camera/HeadquartersHitShake.hpp"

#include "engine/core/Engine.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

namespace Vesk::VFX {

void HeadquartersHitShake::Start()
{
    Gameplay::ViraDuravoGameManager* battle = manager.Get();
    if (battle == nullptr) {
        return;
    }
    for (int side : {0, 1}) {
        if (engine::ObservableInt* lp = battle->PlayerLPAt(side)) {
            _subscriptions.push_back(
                lp->OnValueChanged.Subscribe([this](int previous, int current) { OnLifePointsChanged(previous, current); }));
        }
    }
}

void HeadquartersHitShake::OnLifePointsChanged(int previous, int current)
{
    const Gameplay::ViraDuravoGameManager* battle = manager.Get();
    engine::GameObject* shake = shakeObject.Get();
    // The battle's set-up lowers the starting points too; that is no hit.
    if (current >= previous || battle == nullptr || battle->Phase == Gameplay::Phase::Start || shake == nullptr) {
        return;
    }
    // With a hold of 0.3 seconds, hits at 0 and 0.2 switch the object off at 0.5; the first timer
    // would otherwise cut the second shake short at 0.3.
    _switchOff.Kill();
    // The object may still be on from the last hit, and it has to go off to be switched on anew.
    shake->SetActive(false);
    shake->SetActive(true);
    const engine::Ref<engine::GameObject> target(shake);
    _switchOff = engine::Engine::Current().Tweens().DelayedCall(
        *shake, holdSeconds,
        [target] {
            if (engine::GameObject* object = target.Get()) {
                object->SetActive(false);
            }
        },
        engine::Clock::Unscaled);
}

} // namespace Vesk::VFX
