#pragma once

// The language picker of the options screen: once localisation is ready it lists the
// available locales in order, shows the selected one, and on a pick selects that locale
// and saves its code as "selected-locale".

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/events/Subscription.hpp"

namespace engine::ui {
class Dropdown;
}

namespace Vesk::UI {

class LocaleDropdown : public engine::Component
{
public:
    // Set with the object: the drop-down it fills.
    engine::Ref<engine::ui::Dropdown> dropdown;

    // Selects the available locale at the index and saves its code; an index out of range is refused.
    void LocaleSelected(int index);

protected:
    void Start() override;

private:
    engine::Sequence FillWhenReady();

    engine::Subscription _valueSubscription;
};

} // namespace Vesk::UI
