#pragma once

// One event's card in the codex: its name, story text, background and character portrait.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace Vesk::Core {

class GameEventDataConfig;

class EventInfo : public engine::Component
{
public:
    engine::Ref<engine::ui::Text> _name;
    engine::Ref<engine::ui::Text> _desc;
    engine::Ref<engine::ui::Image> _bg;
    engine::Ref<engine::ui::Image> _char;

    // The texts get the event's keys unchanged; the character shows its portrait variant.
    void Setup(const GameEventDataConfig& event);
};

} // namespace Vesk::Core
