#pragma once

// A HUD label that shows what its source reads each frame, writing the text only when it changed.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include <functional>
#include <string>

namespace engine::ui {
class Text;
}

namespace Vesk::UI {

class HudNumberLabel : public engine::Component
{
public:
    engine::Ref<engine::ui::Text> Label;
    std::function<std::string()> Source;

    // Reads the source now.
    void Refresh();

protected:
    void Start() override { Refresh(); }
    void LateUpdate() override { Refresh(); }
};

} // namespace Vesk::UI
