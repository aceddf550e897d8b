#pragma once

// One line of the battle log.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/text/TextLayout.hpp"

#include <string>

namespace engine::ui {
class Text;
}

namespace Vesk::UI {

class BattleLogRow : public engine::Component
{
public:
    engine::Ref<engine::ui::Text> logText;

    void AssignLog(const std::string& text, engine::text::HorizontalAlignment alignment);
};

} // namespace Vesk::UI
