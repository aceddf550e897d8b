#pragma once

// The colour of a spell note. In the songs' name keys Red reads Lighting, Blue Earth
// and Green Fire.

#include <cstdint>

namespace Vesk::Gameplay {

enum class NoteType : std::int32_t
{
    None = 0,
    Red = 1,
    Blue = 2,
    Green = 3,
};

} // namespace Vesk::Gameplay
