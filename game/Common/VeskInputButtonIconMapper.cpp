/*
 * Picks the glyph text for the input device in use. A command id or an override set is resolved
 * through the default database, and the resolved set goes to the overload that asks the input
 * manager which single text to take. When that gives an empty text, the caller's fallbacks are
 * packed into a set and pass through the same choice, so both sources follow one device rule.
 * Nothing is kept here between calls.
 */
#include "game/Common/VeskInputButtonIconMapper.hpp"

#include "game/Common/VeskInputButtonIconDatabase.hpp"
#include "game/Common/VeskInputManager.hpp"

#include <array>
#include <utility>

namespace Vesk::Common {
namespace {

// Names are paired by their place on the pad, so Cross and A both become the Down button. No
// neutral name contains a brand name, so a replacement never makes a match for a later row and the
// row order does not matter.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> NEUTRAL_NAMES = {{
    {"ps_buttonCross", "ns_genericButtonDown"}, {"ps_buttonCircle", "ns_genericButtonRight"},
    {"ps_buttonSquare", "ns_genericButtonLeft"}, {"ps_buttonTriangle", "ns_genericButtonTop"},
    {"ps_buttonL1", "ns_genericButtonL1"},      {"ps_buttonL2", "ns_genericButtonL2"},
    {"ps_buttonR1", "ns_genericButtonR1"},      {"ps_buttonR2", "ns_genericButtonR2"},
    {"xb_buttonA", "ns_genericButtonDown"},     {"xb_buttonB", "ns_genericButtonRight"},
    {"xb_buttonX", "ns_genericButtonLeft"},     {"xb_buttonY", "ns_genericButtonTop"},
    {"xb_buttonLB", "ns_genericButtonL1"},      {"xb_buttonLT", "ns_genericButtonL2"},
    {"xb_buttonRB", "ns_genericButtonR1"},      {"xb_buttonRT", "ns_genericButtonR2"},
}};

// Empty text counts as blank too, because the search then finds no character.
bool Blank(std::string_view text)
{
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

} // namespace

// Only an empty preferred text gives way; one made of spaces is kept, although Blank would call it
// blank.
std::string VeskInputButtonIconMapper::FirstFilled(std::string_view preferred, std::string_view fallback)
{
    return std::string(preferred.empty() ? fallback : preferred);
}

std::string VeskInputButtonIconMapper::GetGenericGamepadIconText(std::string_view preferred,
                                                                 std::string_view fallback)
{
    std::string text = FirstFilled(preferred, fallback);
    for (const auto& [brand, neutral] : NEUTRAL_NAMES) {
        // The search resumes behind the inserted name. In "ps_buttonL1ps_buttonL1" the first 11
        // characters become the 18 of "ns_genericButtonL1", and the next search starts at 18,
        // where the second name now begins.
        for (std::size_t at = text.find(brand); at != std::string::npos; at = text.find(brand, at + neutral.size())) {
            text.replace(at, brand.size(), neutral);
        }
    }
    return text;
}

// The flags that ask for a second input are not looked at, so a set holding nothing but those has
// no value.
bool VeskInputButtonIconMapper::IconSetHasAnyValue(const VeskInputIconSet& icons)
{
    for (const std::string* text :
         {&icons.mouseInputId, &icons.mouseSecondInputId, &icons.keyboardInputId, &icons.keyboardSecondInputId,
          &icons.xboxInputId, &icons.xboxSecondInputId, &icons.playStationInputId, &icons.playStationSecondInputId,
          &icons.nintendoSwitchInputId, &icons.nintendoSwitchSecondInputId, &icons.genericGamepadInputId,
          &icons.genericGamepadSecondInputId, &icons.mouseIconString, &icons.keyboardIconString,
          &icons.xboxIconString, &icons.playStationIconString, &icons.nintendoSwitchIconString,
          &icons.genericGamepadIconString}) {
        if (!Blank(*text)) {
            return true;
        }
    }
    return false;
}

std::string VeskInputButtonIconMapper::GetGamepadIconText(VeskInputIconSceneCategory category,
                                                          std::string_view commandId,
                                                          const VeskInputIconFallbacks& fallbacks)
{
    if (const VeskInputButtonIconDatabase* database = VeskInputButtonIconDatabase::Default()) {
        if (const VeskInputIconCommand* command = database->TryGetCommand(category, commandId)) {
            // An empty text means the command has no glyph for the device in use; it ends at the
            // fallbacks just like an unknown command or an absent database.
            if (std::string text = GetGamepadIconText(database->ResolveIconSet(command->icons)); !text.empty()) {
                return text;
            }
        }
    }
    return GetGamepadIconText(fallbacks);
}

std::string VeskInputButtonIconMapper::GetGamepadIconText(const VeskInputIconSet& overrideIcons,
                                                          const VeskInputIconFallbacks& fallbacks)
{
    const VeskInputButtonIconDatabase* database = VeskInputButtonIconDatabase::Default();
    // A set without any value is not resolved at all, so leaving the override blank selects the
    // fallbacks.
    if (database != nullptr && IconSetHasAnyValue(overrideIcons)) {
        if (std::string text = GetGamepadIconText(database->ResolveIconSet(overrideIcons)); !text.empty()) {
            return text;
        }
    }
    return GetGamepadIconText(fallbacks);
}

std::string VeskInputButtonIconMapper::GetGamepadIconText(const VeskInputIconFallbacks& fallbacks)
{
    // The four texts read as a resolved set with the mouse-and-keyboard text as the mouse's.
    VeskInputIconSet set;
    // The keyboard and generic texts are not filled in. Keyboard navigation then reaches the mouse
    // text through FirstFilled, and generic icons are made from the Xbox text, or from the
    // PlayStation text if that is empty.
    set.mouseIconString = fallbacks.mouseAndKeyboard;
    set.playStationIconString = fallbacks.gamepadPS;
    set.nintendoSwitchIconString = fallbacks.gamepadSwitch;
    set.xboxIconString = fallbacks.gamepadXBoxOrUnknow;
    return GetGamepadIconText(set);
}

std::string VeskInputButtonIconMapper::GetGamepadIconText(const VeskInputIconSet& resolved)
{
    const VeskInputManager* manager = VeskInputManager::Instance();
    const std::string pointer = FirstFilled(resolved.mouseIconString, resolved.keyboardIconString);
    if (manager == nullptr) {
        return pointer;
    }
    // Asked before the device type, so generic icons win whatever device is current.
    if (manager->ShouldUseGenericGamepadIcons()) {
        return resolved.genericGamepadIconString.empty()
                   ? GetGenericGamepadIconText(resolved.xboxIconString, resolved.playStationIconString)
                   : resolved.genericGamepadIconString;
    }
    switch (manager->currentUsedDeviceType) {
    case VeskInputDeviceType::MouseAndKeyboard:
        return manager->isCurrentMouseAndKeyboardNavigation
                   ? FirstFilled(resolved.keyboardIconString, resolved.mouseIconString)
                   : pointer;
    // A gamepad family gives its own text even when it is empty; the overloads with fallbacks rely
    // on that to notice a missing glyph.
    case VeskInputDeviceType::Gamepad_PS:
        return resolved.playStationIconString;
    case VeskInputDeviceType::Gamepad_XBOX:
    case VeskInputDeviceType::Gamepad_Unknow:
        return resolved.xboxIconString;
    case VeskInputDeviceType::Gamepad_Switch:
        return resolved.nintendoSwitchIconString;
    default:
        return pointer;
    }
}

} // namespace Vesk::Common
