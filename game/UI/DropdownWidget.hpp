#pragma once

// What the language picker needs of a drop-down list: its options, the chosen index
// and the event raised when the player picks another. The interface's drop-down widget
// implements it; tests use a small fake.

#include "engine/events/Event.hpp"

#include <string>
#include <vector>

namespace Vesk::UI {

class DropdownWidget
{
public:
    virtual ~DropdownWidget() = default;
    virtual void SetOptions(std::vector<std::string> labels) = 0;
    // Shows the option at the index without raising ValueChanged.
    virtual void SetValueWithoutNotify(int index) = 0;
    virtual int Value() const = 0;
    // Raised with the new index when the player picks an option.
    engine::Event<int> ValueChanged;
};

} // namespace Vesk::UI
