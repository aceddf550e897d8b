#pragma once

// The dissolve edge of an image, carried in the blue channel of its colour for
// the dissolve material.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"

namespace Vesk::UI {

class ImageDissolve final : public engine::Component
{
public:
    engine::Ref<engine::ui::Image> Image;

    // 12 or 4 for an edge, 0 for none.
    void SetEdgeSize(float size);
};

} // namespace Vesk::UI
