#pragma once

// The info panel of one of the battle's sins, opened by the HUD's sin counters on
// pointer enter or touch-hold and closed when the pointer leaves.

#include "engine/core/Ref.hpp"
#include "game/UI/LocalizeUpdater.hpp"

#include <string>

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace Vesk::Gameplay {

class HoverSinAbilityInfo : public UI::LocalizeUpdater
{
public:
    engine::Ref<engine::GameObject> _upgradedFrame;
    engine::Ref<engine::GameObject> _sinInfoDisplayPanel;
    engine::Ref<engine::ui::Text> _sinName;
    engine::Ref<engine::ui::Text> _sinPath;
    engine::Ref<engine::ui::Text> _sinDescription;
    engine::Ref<engine::ui::Image> _sinImage;

    // Title, path and description are string-table keys; the sprite is a resource path.
    void SetupText(const std::string& title, const std::string& path, const std::string& desc,
                   const std::string& sprite, bool isUpgrade);
    void Close();
};

} // namespace Vesk::Gameplay
