#pragma once

// Sends the battle's scene requests of a run (the world map, the title, the ending) through
// the run's scene changes, so that they fade and check that the scene exists.

#include "engine/core/Component.hpp"
#include "engine/events/Subscription.hpp"

#include <string>

namespace Vesk::Gameplay {

class RunSceneRouter final : public engine::Component
{
public:
    // True when the request named one of the run's scenes.
    static bool Route(const std::string& request);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription _requests;
};

} // namespace Vesk::Gameplay
