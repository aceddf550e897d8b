#pragma once

#include <string>

namespace Vesk::Common {

// Per device family: a chord flag, the first and second input ids; then the glyph
// texts (fallbacks in the database, the texts to show in a resolved set).
struct VeskInputIconSet
{
    bool mouseUseDoubleInput = false;
    std::string mouseInputId;
    std::string mouseSecondInputId;
    bool keyboardUseDoubleInput = false;
    std::string keyboardInputId;
    std::string keyboardSecondInputId;
    bool xboxUseDoubleInput = false;
    std::string xboxInputId;
    std::string xboxSecondInputId;
    bool playStationUseDoubleInput = false;
    std::string playStationInputId;
    std::string playStationSecondInputId;
    bool nintendoSwitchUseDoubleInput = false;
    std::string nintendoSwitchInputId;
    std::string nintendoSwitchSecondInputId;
    bool genericGamepadUseDoubleInput = false;
    std::string genericGamepadInputId;
    std::string genericGamepadSecondInputId;
    std::string mouseIconString;
    std::string keyboardIconString;
    std::string xboxIconString;
    std::string playStationIconString;
    std::string nintendoSwitchIconString;
    std::string genericGamepadIconString;
};

} // namespace Vesk::Common
