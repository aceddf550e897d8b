#pragma once

// The intro cinematic's way out: the skip button fades to the next scene, and the
// timed advance (DelayToLoadScene) goes to the same place without a fade. Whichever
// comes first leaves; the other then does nothing, so only one scene is loaded.

#include "engine/core/Component.hpp"

#include <functional>
#include <string>

namespace Vesk::Common {

class SkipCinemetic final : public engine::Component
{
public:
    static constexpr const char* PASS_TUTOR_KEY = "PASS_TUTOR";
    static constexpr const char* WORLD_MAP_SCENE = "WorldMap";
    static constexpr const char* TUTORIAL_SCENE = "TutorialScene";

    using SceneLoaderFunction = std::function<void(const std::string&)>;

    // Loads a scene by name; the engine's loader unless a test puts its own.
    SceneLoaderFunction SceneLoader;

    // Bound to the skip button: fades out of the cinematic.
    void Skip();
    // The timed advance: leaves at once, without a fade.
    void AdvanceNow();
    // The world map once the tutorial was passed, the tutorial otherwise.
    static std::string Destination();
    bool IsLeaving() const { return _isLeaving; }

private:
    // False when the cinematic is already on its way out.
    bool BeginLeaving();
    static void Load(const SceneLoaderFunction& loader, const std::string& scene);

    bool _isLeaving = false;
};

} // namespace Vesk::Common
