#pragma once

// Writes "Damaged" or "Healed" whenever the shared health value changes, from the
// moment it starts until it is destroyed.

#include "engine/core/Component.hpp"
#include "engine/events/Observable.hpp"

namespace Vesk::Core {

class PlayerHealth : public engine::Component
{
public:
    // Set with the object: the shared health value it watches.
    engine::ObservableFloat* _currentHealth = nullptr;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Subscription _subscription;
};

} // namespace Vesk::Core
