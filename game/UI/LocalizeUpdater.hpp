#pragma once

// The base of interface components whose texts must follow a change of locale: while
// enabled, OnLocalizationChange runs after every change of the string table. It never
// subscribes during the tutorial battle (the game data's debug flag), and it always
// lets go of its subscription when disabled or destroyed.

#include "engine/core/Component.hpp"
#include "engine/events/Subscription.hpp"

namespace Vesk::UI {

class LocalizeUpdater : public engine::Component
{
public:
    // Re-reads the component's texts; empty in the base.
    virtual void OnLocalizationChange() {}
    bool IsSubscribed() const { return _subscription.IsActive(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Subscription _subscription;
};

} // namespace Vesk::UI
