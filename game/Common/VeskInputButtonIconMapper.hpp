#pragma once

// Turns the button-icon database into the glyph text for the device kind in use,
// with brand-neutral gamepad glyphs when the input manager asks for them.

#include "game/Common/VeskInputIconSceneCategory.hpp"
#include "game/Common/VeskInputIconSet.hpp"

#include <string>
#include <string_view>

namespace Vesk::Common {

// The glyphs used when the database has none: one per device kind.
struct VeskInputIconFallbacks
{
    std::string mouseAndKeyboard;
    std::string gamepadPS;
    std::string gamepadSwitch;
    std::string gamepadXBoxOrUnknow;
};

class VeskInputButtonIconMapper
{
public:
    static std::string GetGamepadIconText(VeskInputIconSceneCategory category, std::string_view commandId,
                                          const VeskInputIconFallbacks& fallbacks);
    static std::string GetGamepadIconText(const VeskInputIconSet& overrideIcons,
                                          const VeskInputIconFallbacks& fallbacks);
    static std::string GetGamepadIconText(const VeskInputIconFallbacks& fallbacks);
    // From a resolved set.
    static std::string GetGamepadIconText(const VeskInputIconSet& resolved);
    // The preferred (else the fallback) glyph with every brand's sprite names made neutral.
    static std::string GetGenericGamepadIconText(std::string_view preferred, std::string_view fallback);
    static bool IconSetHasAnyValue(const VeskInputIconSet& icons);
    static std::string FirstFilled(std::string_view preferred, std::string_view fallback);
};

} // namespace Vesk::Common
