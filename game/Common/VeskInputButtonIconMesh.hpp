#pragma once

// The glyph of one shortcut command in a text placed in the scene.

#include "game/Common/VeskInputButtonIconBase.hpp"

#include "engine/render/TextRenderer.hpp"

namespace Vesk::Common {

class VeskInputButtonIconMesh final : public VeskInputButtonIconBase<engine::render::TextRenderer>
{};

} // namespace Vesk::Common
