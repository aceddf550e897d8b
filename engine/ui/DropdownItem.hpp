#pragma once

// One row of an open dropdown list: a toggle that is on for the chosen option;
// clicking or submitting it chooses its option, cancel closes the list.

#include "engine/ui/Toggle.hpp"

namespace engine::ui {

class Dropdown;

class DropdownItem : public Toggle, public CancelHandler
{
public:
    Ref<Dropdown> Owner;
    int Index = 0;

    void OnSubmit() override;
    void OnCancel() override;
};

} // namespace engine::ui
