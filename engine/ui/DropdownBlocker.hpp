#pragma once

// The clear sheet spread over the canvas behind an open dropdown list: a press on
// it, anywhere outside the list, closes the list and goes no further.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/PointerHandlers.hpp"

namespace engine::ui {

class Dropdown;

class DropdownBlocker : public Component, public PointerDownHandler
{
public:
    Ref<Dropdown> Owner;

    void OnPointerDown(PointerEventData& data) override;
};

} // namespace engine::ui
