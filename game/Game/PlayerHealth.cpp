/*
 * Start subscribes the logging callback if a health value was set, and OnDestroy resets that
 * subscription, ending the logging.
 */
#include "game/Game/PlayerHealth.hpp"

#include "engine/core/Log.hpp"

namespace Vesk::Core {

void PlayerHealth::Start()
{
    if (_currentHealth != nullptr) {
        _subscription = _currentHealth->OnValueChanged.Subscribe([](float previous, float current) {
            engine::Log::Info(current < previous ? "Damaged" : "Healed");
        });
    }
}

void PlayerHealth::OnDestroy()
{
    _subscription.Reset();
}

} // namespace Vesk::Core
