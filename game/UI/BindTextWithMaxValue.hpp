/*
 * Declares a label binding that shares ownership of its two variables and holds the subscriptions
 * to them until it is destroyed.
 */
#pragma once

// Shows two shared int variables as "value/max" and follows their changes.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/events/Observable.hpp"
#include "engine/events/Subscription.hpp"
#include "engine/ui/Text.hpp"

#include <memory>
#include <vector>

namespace Vesk::UI {

class BindTextWithMaxValue final : public engine::Component
{
public:
    // Shared ownership keeps the variable alive as long as this component refers to it.
    std::shared_ptr<engine::Observable<int>> _intVariable;
    std::shared_ptr<engine::Observable<int>> _intVariableMax;

protected:
    void Awake() override;
    // The callbacks capture this component, so they are dropped here.
    void OnDestroy() override { _subscriptions.clear(); }

private:
    void Show();

    engine::Ref<engine::ui::Text> _text;
    std::vector<engine::Subscription> _subscriptions;
};

} // namespace Vesk::UI
