#pragma once

// One unit portrait slot of the versus deck set-up.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class Image;
}

namespace Vesk::UI {

class SetupVersusDeckBox : public engine::Component
{
public:
    engine::Ref<engine::ui::Image> Image;

    // Shows the portrait of a unit of the game data's list; an unknown id logs and shows nothing new.
    void Setup(int id);
};

} // namespace Vesk::UI
