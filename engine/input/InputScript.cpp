/*
 * Turns the text of an input script into a list of inputs sorted by frame, then hands them out
 * frame by frame. Parse cuts the text into lines and gives those that are neither blank nor start
 * with '#' to ParseLine, which returns either a filled ScriptedInput or a message to log. TakeDue
 * walks the sorted list with the _next cursor and does not go back, so frames must be asked for in
 * rising order. Command words must match exactly, while button, axis and key names ignore case.
 */
#include "engine/input/InputScript.hpp"

#include "engine/core/Log.hpp"
#include "engine/input/InputEvent.hpp"
#include "engine/input/Key.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <variant>

namespace engine::input {
namespace {

// The index found here is stored as the input's Code and read as a GamepadButton, so the order
// must follow that enumeration. PAD_AXES is tied to GamepadAxis in the same way.
constexpr std::array<std::string_view, 14> PAD_BUTTONS = {
    "south",          "east",           "west",   "north", "leftShoulder", "rightShoulder", "leftStickPress",
    "rightStickPress", "select",        "start",  "dpadUp", "dpadDown",    "dpadLeft",      "dpadRight"};
constexpr std::array<std::string_view, 6> PAD_AXES = {"leftX", "leftY", "rightX", "rightY", "leftTrigger",
                                                      "rightTrigger"};
constexpr std::array<std::string_view, 3> MOUSE_BUTTONS = {"left", "right", "middle"};
// Runs parallel to MOUSE_BUTTONS: an index found there picks the code here, so the two lists must
// change together.
constexpr std::array<MouseButton, 3> MOUSE_BUTTON_CODES = {MouseButton::Left, MouseButton::Right, MouseButton::Middle};
// Gamepad indices beyond this are taken for typing mistakes.
constexpr int MAX_PADS = 8;

bool SameText(std::string_view a, std::string_view b)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes beyond ASCII can be as plain char.
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

template <std::size_t N>
std::optional<int> IndexOf(const std::array<std::string_view, N>& names, std::string_view name)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (SameText(names[i], name)) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

// Reads the whole text as one number or gives nothing: "12x" stops before the end, "+5" is refused
// by from_chars, and a value too large for T comes back as an error.
template <class T>
std::optional<T> Number(std::string_view text)
{
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars also reads "inf" and "nan"; a NaN would even pass range checks made with <
        // and >, since both compare false.
        if (!std::isfinite(value)) {
            return std::nullopt;
        }
    }
    return value;
}

// The words are views into the line, not copies. They last only as long as its characters, and the
// "text" command uses their address to find its place in the line.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t\r", at);
        if (at == std::string_view::npos) {
            return words;
        }
        // After the last word find_first_of gives npos, which min brings back to the line's
        // length.
        const std::size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
}

// Reads "x y" from words[first]; false when they are not two finite numbers.
bool ReadPosition(const std::vector<std::string_view>& words, std::size_t first, ScriptedInput& input)
{
    // Both words must exist, so callers check the argument count first. The input stays untouched
    // unless both numbers can be read.
    const auto x = Number<float>(words[first]);
    const auto y = Number<float>(words[first + 1]);
    if (!x || !y) {
        return false;
    }
    input.HasPosition = true;
    input.Position = {*x, *y};
    return true;
}

// The line's input, or the reason it cannot be read.
std::variant<ScriptedInput, std::string> ParseLine(std::string_view line)
{
    const std::vector<std::string_view> words = Words(line);
    if (words.size() < 2) {
        return std::string("needs a frame and what happens");
    }
    ScriptedInput input;
    const auto frame = Number<std::int64_t>(words[0]);
    if (!frame || *frame < 1) {
        // Appended, not added to a literal: GCC 12 warns falsely about the operator+ form at -O2.
        std::string reason(1, '"');
        reason.append(words[0]).append("\" is not a frame number from 1");
        return reason;
    }
    input.Frame = *frame;
    const std::string_view what = words[1];
    const std::size_t arguments = words.size() - 2;
    const auto needs = [&](std::string_view form) { return std::string(what) + " needs " + std::string(form); };
    if (what == "key" || what == "keyup") {
        if (arguments != 1) {
            return needs("a key name");
        }
        const auto key = KeyFromName(words[2]);
        if (!key) {
            return "unknown key \"" + std::string(words[2]) + "\"";
        }
        input.Type = what == "key" ? ScriptedInputType::KeyDown : ScriptedInputType::KeyUp;
        input.Code = static_cast<int>(*key);
    } else if (what == "mouse") {
        if (arguments != 2 || !ReadPosition(words, 2, input)) {
            return needs("x and y");
        }
        input.Type = ScriptedInputType::MouseMove;
    } else if (what == "click" || what == "mousedown" || what == "mouseup") {
        const auto button = arguments >= 1 ? IndexOf(MOUSE_BUTTONS, words[2]) : std::nullopt;
        // One argument is a bare button, three add a position: "41 click left 200 150" has five
        // words, so arguments is 3 and the position starts at words[3]. The count is tested before
        // ReadPosition, which keeps its indexing in range.
        if (!button || (arguments != 1 && arguments != 3) || (arguments == 3 && !ReadPosition(words, 3, input))) {
            return needs("left, right or middle, then an optional x and y");
        }
        input.Type = what == "click"       ? ScriptedInputType::Click
                     : what == "mousedown" ? ScriptedInputType::MouseButtonDown
                                           : ScriptedInputType::MouseButtonUp;
        input.Code = static_cast<int>(MOUSE_BUTTON_CODES[static_cast<std::size_t>(*button)]);
    } else if (what == "pad" || what == "padup" || what == "padaxis") {
        const bool axis = what == "padaxis";
        const auto pad = arguments >= 1 ? Number<int>(words[2]) : std::nullopt;
        // The exact count guarantees that words[3], and words[4] for an axis, exist further down.
        if (!pad || *pad < 0 || *pad >= MAX_PADS || arguments != (axis ? 3u : 2u)) {
            return needs(axis ? "a gamepad index from 0 to 7, an axis and a value"
                              : "a gamepad index from 0 to 7 and a button");
        }
        input.Pad = *pad;
        const auto code = axis ? IndexOf(PAD_AXES, words[3]) : IndexOf(PAD_BUTTONS, words[3]);
        if (!code) {
            return std::string(axis ? "unknown axis \"" : "unknown gamepad button \"") + std::string(words[3]) +
                   "\"";
        }
        input.Code = *code;
        if (axis) {
            const auto value = Number<float>(words[4]);
            if (!value || *value < -1.0f || *value > 1.0f) {
                return needs("a value from -1 to 1");
            }
            input.Type = ScriptedInputType::PadAxis;
            input.Value = *value;
        } else {
            input.Type = what == "pad" ? ScriptedInputType::PadButtonDown : ScriptedInputType::PadButtonUp;
        }
    } else if (what == "text") {
        if (arguments == 0) {
            return needs("the text to type");
        }
        input.Type = ScriptedInputType::Text;
        // Taken from the line rather than joined from the words, so blanks inside the text
        // survive: in "60 text a  b" words[2] starts at offset 8 and the result is "a  b". Only
        // blanks at the end are cut off.
        input.Text = std::string(line.substr(static_cast<std::size_t>(words[2].data() - line.data())));
        input.Text.erase(input.Text.find_last_not_of(" \t\r") + 1);
    } else if (what == "touch") {
        if (arguments != 2 || !ReadPosition(words, 2, input)) {
            return needs("x and y");
        }
        input.Type = ScriptedInputType::Touch;
    } else if (what == "wheel") {
        const auto notches = arguments == 1 ? Number<float>(words[2]) : std::nullopt;
        if (!notches) {
            return needs("the notches turned, up positive");
        }
        input.Type = ScriptedInputType::Wheel;
        input.Value = *notches;
    } else if (what == "screenshot" || what == "state") {
        const bool shot = what == "screenshot";
        if (arguments != 1) {
            return needs(shot ? "a file name" : "a name");
        }
        input.Type = shot ? ScriptedInputType::Screenshot : ScriptedInputType::State;
        input.Text = std::string(words[2]);
    } else {
        return "unknown input \"" + std::string(what) + "\"";
    }
    return input;
}

} // namespace

InputScript InputScript::Parse(std::string_view text)
{
    InputScript script;
    int number = 0;
    std::size_t at = 0;
    // After the last line, at is one past the size, which ends the loop. A final newline gives one
    // more empty line, which is skipped like other blank ones.
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // Counted before blank and '#' lines are skipped, so a warning names the line as numbered
        // in the text.
        ++number;
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#') {
            continue;
        }
        auto parsed = ParseLine(line);
        if (auto* input = std::get_if<ScriptedInput>(&parsed)) {
            script._lines.push_back(std::move(*input));
        } else {
            Log::Warning("Input script line " + std::to_string(number) + ": " + std::get<std::string>(parsed) +
                         "; skipped");
        }
    }
    // Lines may be written in any frame order, but TakeDue needs them rising; the stable sort
    // keeps lines of one frame in written order.
    std::ranges::stable_sort(script._lines, {}, &ScriptedInput::Frame);
    return script;
}

// Moves the cursor past each line up to the given frame but returns only those of exactly that
// frame. With lines at 30, 31 and 31, a first call for 31 drops the line at 30 and returns two; a
// second call for 31 returns none.
std::vector<ScriptedInput> InputScript::TakeDue(std::int64_t frame)
{
    std::vector<ScriptedInput> due;
    while (_next < _lines.size() && _lines[_next].Frame <= frame) {
        if (_lines[_next].Frame == frame) {
            due.push_back(_lines[_next]);
        }
        ++_next;
    }
    return due;
}

} // namespace engine::input
