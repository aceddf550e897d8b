#pragma once

// Shakes the screen whenever a side's life points fall in battle (its headquarters
// is hit): switches its shake object on for a moment, then off, which fades the
// shake's reaction out.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/events/Subscription.hpp"
#include "engine/tween/TweenHandle.hpp"

#include <vector>

namespace Vesk::Gameplay {
class ViraDuravoGameManager;
}

namespace Vesk::VFX {

class HeadquartersHitShake : public engine::Component
{
public:
    // Scene-set: the battle and the inactive object carrying the shake.
    engine::Ref<Gameplay::ViraDuravoGameManager> manager;
    engine::Ref<engine::GameObject> shakeObject;
    // Seconds of unscaled time the shake object stays on.
    float holdSeconds = 0.3f;

protected:
    void Start() override;

private:
    void OnLifePointsChanged(int previous, int current);

    std::vector<engine::Subscription> _subscriptions;
    engine::TweenHandle _switchOff;
};

} // namespace Vesk::VFX
