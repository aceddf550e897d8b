#pragma once

// The three widgets of the info panel's location section.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace Vesk::Gameplay {

class TerrainInfoDisplay : public engine::Component
{
public:
    engine::Ref<engine::ui::Text> Name;
    engine::Ref<engine::ui::Text> Desc;
    engine::Ref<engine::ui::Image> Image;
};

} // namespace Vesk::Gameplay
