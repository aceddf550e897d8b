#pragma once

// A small picker kept beside the node screens: a button for each of the first
// equipment pieces of the content, each only closing the picker. Nothing opens it yet.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/events/Subscription.hpp"

#include <vector>

namespace engine::ui {
class Button;
}

namespace Vesk::UI {

class TreasurePicker final : public engine::Component
{
public:
    static constexpr std::size_t OFFERS = 3;

    std::vector<engine::Ref<engine::ui::Button>> Buttons;

    void OpenItemPicker();
    void ReRoll();
    void ClosePanel();

private:
    std::vector<engine::Subscription> _listeners;
};

} // namespace Vesk::UI
