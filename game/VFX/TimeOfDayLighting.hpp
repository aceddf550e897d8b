#pragma once

// The battle's lighting animator: moves the environment's blend between its day and
// night scenarios towards the battle's time of day ("TimeShift": 0 by day, 1 at
// night), over a short dusk or dawn. The battle's "ForceDay" and "ForceNight"
// triggers, and the first frame, jump straight to the current time's light.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/VFX/EnvironmentShaderController.hpp"

#include <utility>

namespace Vesk::Gameplay {
class ViraDuravoGameManager;
}

namespace Vesk::VFX {

class TimeOfDayLighting final : public engine::Component
{
public:
    // Scene-set: whose time of day, and whose blend it drives.
    engine::Ref<Gameplay::ViraDuravoGameManager> manager;
    engine::Ref<EnvironmentShaderController> environment;
    // Seconds a change from day to night, or back, takes.
    float transitionDuration = 1.5f;

protected:
    // Before the environment pushes its values in its late update.
    void Update() override;

private:
    // The two triggers' counts last seen; none before the first frame.
    std::pair<int, int> _forced{-1, -1};
};

} // namespace Vesk::VFX
