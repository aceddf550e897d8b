#pragma once

// The picture of one ending in the codex.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include <string>

namespace engine::ui {
class Image;
}

namespace Vesk::UI {

class EndingButton : public engine::Component
{
public:
    engine::Ref<engine::ui::Image> _image;

    // The lore text is not shown on the picture.
    void SetImageState(const std::string& image, const std::string& lore);
};

} // namespace Vesk::UI
