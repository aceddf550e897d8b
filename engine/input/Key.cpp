/*
 * Maps keys to their names and back through one table indexed by the Key value. KeyName reads the
 * table directly, while KeyFromName searches it without regard to case, so reordering the table or
 * the enumeration alone would give keys wrong names.
 */
#include "engine/input/Key.hpp"

#include <array>
#include <cctype>

namespace engine::input {
namespace {

// In the order of the Key enumeration.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> KEY_NAMES = {
    "a",
    "b",
    "c",
    "d",
    "e",
    "f",
    "g",
    "h",
    "i",
    "j",
    "k",
    "l",
    "m",
    "n",
    "o",
    "p",
    "q",
    "r",
    "s",
    "t",
    "u",
    "v",
    "w",
    "x",
    "y",
    "z",
    "digit0",
    "digit1",
    "digit2",
    "digit3",
    "digit4",
    "digit5",
    "digit6",
    "digit7",
    "digit8",
    "digit9",
    "f1",
    "f2",
    "f3",
    "f4",
    "f5",
    "f6",
    "f7",
    "f8",
    "f9",
    "f10",
    "f11",
    "f12",
    "space",
    "enter",
    "escape",
    "tab",
    "backspace",
    "backquote",
    "minus",
    "equals",
    "leftBracket",
    "rightBracket",
    "backslash",
    "semicolon",
    "quote",
    "comma",
    "period",
    "slash",
    "leftShift",
    "rightShift",
    "leftCtrl",
    "rightCtrl",
    "leftAlt",
    "rightAlt",
    "leftMeta",
    "rightMeta",
    "capsLock",
    "upArrow",
    "downArrow",
    "leftArrow",
    "rightArrow",
    "insert",
    "delete",
    "home",
    "end",
    "pageUp",
    "pageDown",
    "printScreen",
    "scrollLock",
    "pause",
    "numLock",
    "numpad0",
    "numpad1",
    "numpad2",
    "numpad3",
    "numpad4",
    "numpad5",
    "numpad6",
    "numpad7",
    "numpad8",
    "numpad9",
    "numpadDivide",
    "numpadMultiply",
    "numpadMinus",
    "numpadPlus",
    "numpadEnter",
    "numpadPeriod",
    "contextMenu",
};
// Too few names would leave the last entries empty and fail here; too many would not compile.
// Neither catches names in the wrong order.
static_assert(!KEY_NAMES.back().empty(), "every key needs a name");

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts keep bytes beyond ASCII from reaching std::tolower as negative values, for
        // which it is undefined.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

} // namespace

// Gives an empty view for values outside the table, Key::Count included.
std::string_view KeyName(Key key)
{
    const auto index = static_cast<std::size_t>(key);
    return index < KEY_NAMES.size() ? KEY_NAMES[index] : std::string_view{};
}

// The position in the table is the key: "F1" matches "f1" at index 36, after 26 letters and 10
// digits, and becomes Key 36.
std::optional<Key> KeyFromName(std::string_view name)
{
    for (std::size_t i = 0; i < KEY_NAMES.size(); ++i) {
        if (EqualsIgnoringCase(KEY_NAMES[i], name)) {
            return static_cast<Key>(i);
        }
    }
    return std::nullopt;
}

} // namespace engine::input
