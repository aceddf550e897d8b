#pragma once

// The glyph of one shortcut command in a UI text.

#include "game/Common/VeskInputButtonIconBase.hpp"

#include "engine/ui/Text.hpp"

namespace Vesk::Common {

class VeskInputButtonIcon final : public VeskInputButtonIconBase<engine::ui::Text>
{
protected:
    // Not while the game data runs in debug mode.
    bool MayRegister() const override;
};

} // namespace Vesk::Common
