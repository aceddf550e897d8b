#pragma once

// The header of a battle result panel.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include <string>

namespace engine::ui {
class Text;
}

namespace Vesk::UI {

class VictoryResult : public engine::Component
{
public:
    engine::Ref<engine::ui::Text> _header;

    void SetupVictoryResult(const std::string& value);
};

} // namespace Vesk::UI
