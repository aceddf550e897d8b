/*
 * Arms a one-time input callback in Start that leads to StartGame; without an input system nothing
 * is armed, and StartGame must be called directly.
 */
#include "game/Common/AnyKeyToContinue.hpp"

#include "engine/core/Engine.hpp"
#include "engine/input/InputSystem.hpp"
#include "game/Common/SceneChange.hpp"

namespace Vesk::Common {

void AnyKeyToContinue::Start()
{
    if (auto* input = engine::input::InputSystem::Find()) {
        _press = input->CallOnceOnAnyButtonPress([this](engine::input::InputControl&) { StartGame(); });
    }
}

void AnyKeyToContinue::StartGame()
{
    SceneChange::Prepare(false);
    engine::Engine::Current().LoadScene(TITLE_BUILD_INDEX);
}

} // namespace Vesk::Common
