#pragma once

// The battle's one short message panel: callers pass an already localised text when an
// action is refused or needs attention. A second message replaces the one shown.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include <string>

namespace engine {
class GameObject;
namespace ui {
class Text;
}
} // namespace engine

namespace Vesk::UI {

class NotificationManager : public engine::Component
{
public:
    engine::Ref<engine::ui::Text> _text;
    engine::Ref<engine::GameObject> _panel;

    void SetupNotification(const std::string& context);
};

} // namespace Vesk::UI
