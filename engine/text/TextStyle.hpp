#pragma once

// How a run of text looks: size, weight, slant, underline and colour. Rich-text
// tags change these for the runs they enclose.

#include "engine/core/Color.hpp"

namespace engine::text {

struct TextStyle
{
    float FontSize = 16.0f;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    Color TextColor = Color::White();

    bool operator==(const TextStyle&) const = default;
};

} // namespace engine::text
