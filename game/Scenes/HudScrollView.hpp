#pragma once

// A scrolled list in the shared look: a masked viewport over a content object pinned to
// the top, which the list's owner grows as it adds rows.

#include "game/Scenes/BattleHudLook.hpp"

#include <string>

namespace engine {
class GameObject;
namespace ui {
class ScrollRect;
}
} // namespace engine

namespace Vesk {

struct HudScrollView
{
    engine::ui::ScrollRect& Scroll;
    engine::GameObject& Content;
};

// The content starts with no height; children go on Content.
HudScrollView CreateHudScrollView(engine::GameObject& parent, const std::string& name,
                                  const HudPlacement& placement);

} // namespace Vesk
