#pragma once

// The banner that names whose turn begins, in that side's colour, while the battle shows it.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include <string>

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace Vesk::Gameplay {
class ViraDuravoGameManager;
}

namespace Vesk::UI {

class TurnBanner : public engine::Component
{
public:
    engine::Ref<Gameplay::ViraDuravoGameManager> Manager;
    engine::Ref<engine::GameObject> Banner;
    engine::Ref<engine::ui::Image> Stripe;
    engine::Ref<engine::ui::Text> Label;

protected:
    void LateUpdate() override;

private:
    std::string _shownText;
};

} // namespace Vesk::UI
