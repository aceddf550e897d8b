#pragma once

// Sizes its object to its content's preferred size (a layout group's or a text's)
// on each axis where it is asked to.

#include "engine/core/Component.hpp"

namespace engine::ui {

class ContentSizeFitter : public Component
{
public:
    bool FitWidth = false;
    bool FitHeight = true;

    // Applies the preferred size now.
    void Fit();
};

} // namespace engine::ui
