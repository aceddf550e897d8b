/*
 * Turns markup into styled pieces in one pass from left to right. Text gathers in a pending
 * buffer, while counters and stacks hold the tags open at that point. A tag that changes the style
 * or link first flushes the buffer, so the text before it becomes a piece with the old state.
 * Parse and FindTags run the same parser, so they agree on which "<" starts a tag and which is
 * plain text.
 */
#include "engine/text/RichText.hpp"

#include <array>
#include <charconv>
#include <optional>
#include <utility>

namespace engine::text {
namespace {

// Strips spaces only; tabs and line feeds stay part of the value.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && s.front() == ' ') {
        s.remove_prefix(1);
    }
    while (!s.empty() && s.back() == ' ') {
        s.remove_suffix(1);
    }
    return s;
}

// A tag value without its quotes; nothing when the quotes do not match.
std::optional<std::string_view> Unquote(std::string_view value)
{
    value = Trim(value);
    if (!value.empty() && (value.front() == '"' || value.front() == '\'')) {
        // A lone quote is both the front and the back of the value, so the size test is what
        // refuses it.
        if (value.size() < 2 || value.back() != value.front()) {
            return std::nullopt;
        }
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

// Names match in lower case only; anything else is handed to the hex reader, whose empty result
// makes the tag plain text.
std::optional<Color> ParseColor(std::string_view value)
{
    static constexpr std::array<std::pair<std::string_view, Color>, 9> NAMED{{
        {"white", Color::White()},
        {"black", Color::Black()},
        {"red", Color::Red()},
        {"green", Color::Green()},
        {"blue", Color::Blue()},
        {"yellow", Color{1, 0.92f, 0.016f, 1}},
        {"orange", Color{1, 0.5f, 0, 1}},
        {"grey", Color::Gray()},
        {"gray", Color::Gray()},
    }};
    for (const auto& [name, color] : NAMED) {
        if (value == name) {
            return color;
        }
    }
    return Color::FromHex(value);
}

// Reads an absolute size or a percentage of the size in force where the tag opens: "150%" inside
// size 16 gives 24, and a nested "50%" then gives 12.
std::optional<float> ParseSize(std::string_view value, float current)
{
    const bool percent = !value.empty() && value.back() == '%';
    if (percent) {
        value.remove_suffix(1);
    }
    float number = 0.0f;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The number must use up the whole value, so "12px" is refused, as are zero and negative
    // sizes.
    if (error != std::errc() || end != value.data() + value.size() || number <= 0.0f) {
        return std::nullopt;
    }
    return percent ? current * number / 100.0f : number;
}

// Holds the state of one pass. Run moves the result out, so a parser serves for a single markup
// string.
class Parser
{
public:
    explicit Parser(const TextStyle& base) : _base(base) {}

    RichText Run(std::string_view markup)
    {
        std::size_t i = 0;
        while (i < markup.size()) {
            // A "<" with no ">" after it leaves close at npos and is taken as text.
            const std::size_t close = markup[i] == '<' ? markup.find('>', i) : std::string_view::npos;
            if (close != std::string_view::npos && ApplyTag(markup.substr(i + 1, close - i - 1))) {
                // In "a<b>c</b>" this records offset 1 with length 3, then offset 5 with length 4.
                _tags.push_back({i, close + 1 - i});
                i = close + 1;
                continue;
            }
            // Only the "<" of a refused tag becomes text here, and the scan goes on at the next
            // byte. So "<x<b>" gives the text "<x" and still applies the bold tag. Letters of
            // several bytes come through whole, because a flush happens only at a tag or at the
            // end.
            AddText(std::string_view(&markup[i], 1));
            ++i;
        }
        // Text after the last tag is still pending and would be lost without this.
        Flush();
        return std::move(_result);
    }

    // Call after Run, which fills the list.
    std::vector<RichText::Tag> TakeTags() { return std::move(_tags); }

private:
    // Applies a tag's effect; false when it is not a tag this parser knows.
    bool ApplyTag(std::string_view tag)
    {
        if (tag.empty()) {
            return false;
        }
        if (tag == "br") {
            // The line feed joins the pending text, so a break does not start a new piece.
            AddText("\n");
            return true;
        }
        if (tag.front() == '/') {
            return CloseTag(tag.substr(1));
        }
        if (tag == "b" || tag == "i" || tag == "u") {
            Flush();
            ++Counter(tag);
            return true;
        }
        const std::size_t equals = tag.find('=');
        const std::string_view name =
            Trim(tag.substr(0, equals == std::string_view::npos ? tag.size() : equals));
        // Tested by prefix, because the name of a tag such as sprite name="x" is cut at the "="
        // and reads "sprite name".
        if (name.starts_with("sprite")) {
            return AddSprite(tag.substr(6));
        }
        if (equals == std::string_view::npos) {
            return false;
        }
        const auto value = Unquote(tag.substr(equals + 1));
        if (!value) {
            return false;
        }
        if (name == "color") {
            // The value is checked before the flush, so a refused tag leaves the open styles and
            // the pending piece untouched.
            const auto color = ParseColor(*value);
            if (!color) {
                return false;
            }
            Flush();
            _colors.push_back(*color);
            return true;
        }
        if (name == "size") {
            const auto size = ParseSize(*value, CurrentStyle().FontSize);
            if (!size) {
                return false;
            }
            Flush();
            _sizes.push_back(*size);
            return true;
        }
        if (name == "link") {
            Flush();
            // The index comes from a count that does not go down when a link closes, so two links
            // with the same id can still be told apart.
            _links.push_back({std::string(*value), _linksOpened++});
            return true;
        }
        return false;
    }

    // Each kind of tag is tracked by itself, so tags need not close in the order they opened: in
    // "<b><i>x</b>y</i>" the y is italic but not bold.
    bool CloseTag(std::string_view name)
    {
        if (name == "b" || name == "i" || name == "u") {
            int& counter = Counter(name);
            if (counter == 0) {
                return false;
            }
            Flush();
            --counter;
            return true;
        }
        auto pop = [this](auto& stack) {
            if (stack.empty()) {
                return false;
            }
            // The flush must come before the pop, or the enclosed text would take the outer style.
            Flush();
            stack.pop_back();
            return true;
        };
        if (name == "color") {
            return pop(_colors);
        }
        if (name == "size") {
            return pop(_sizes);
        }
        if (name == "link") {
            return pop(_links);
        }
        return false;
    }

    // The part after "sprite": ` name="x"`, `="x"` or `=x`; attributes after a quoted
    // name (` tint=1`) are allowed and ignored.
    bool AddSprite(std::string_view rest)
    {
        rest = Trim(rest);
        if (rest.starts_with("name")) {
            rest = Trim(rest.substr(4));
        }
        if (!rest.starts_with('=')) {
            return false;
        }
        rest = Trim(rest.substr(1));
        if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
            // Keeps the value up to its closing quote: "coin" tint=1 becomes "coin" with its
            // quotes. When the closing quote is absent, npos + 1 wraps to 0, the value ends up
            // empty and the tag is refused below.
            rest = rest.substr(0, rest.find(rest.front(), 1) + 1);
        }
        const auto value = Unquote(rest);
        if (!value || value->empty()) {
            return false;
        }
        // Puts the text before the sprite into the list first, which keeps the pieces in reading
        // order.
        Flush();
        RichTextElement sprite;
        sprite.SpriteName = std::string(*value);
        SetLink(sprite);
        sprite.Style = CurrentStyle();
        _result.Elements.push_back(std::move(sprite));
        return true;
    }

    // Any name but "b" and "i" gets the underline counter, so callers check the name first.
    int& Counter(std::string_view name) { return name == "b" ? _bold : name == "i" ? _italic : _underline; }

    // Tags can add bold, italic and underline to the base style but not take them away; for colour
    // and size the innermost open tag wins.
    TextStyle CurrentStyle() const
    {
        TextStyle style = _base;
        style.Bold = _base.Bold || _bold > 0;
        style.Italic = _base.Italic || _italic > 0;
        style.Underline = _base.Underline || _underline > 0;
        if (!_colors.empty()) {
            style.TextColor = _colors.back();
        }
        if (!_sizes.empty()) {
            style.FontSize = _sizes.back();
        }
        return style;
    }

    // Feeds both the next piece and the plain text. Sprites do not pass through here, so they
    // leave no trace in the plain text.
    void AddText(std::string_view text)
    {
        _pending += text;
        _result.PlainText += text;
    }

    void SetLink(RichTextElement& element) const
    {
        if (!_links.empty()) {
            element.LinkId = _links.back().Id;
            element.LinkIndex = _links.back().Index;
        }
    }

    // Closes the pending text into a piece with the current style and link. Does nothing when no
    // text is pending, so adjacent tags make no empty pieces.
    void Flush()
    {
        if (_pending.empty()) {
            return;
        }
        RichTextElement element;
        element.Text = std::move(_pending);
        SetLink(element);
        element.Style = CurrentStyle();
        _result.Elements.push_back(std::move(element));
        _pending.clear();
    }

    TextStyle _base;
    RichText _result;
    std::string _pending;
    // Depths rather than flags, so in "<b><b>x</b>y</b>" the y is still bold.
    int _bold = 0;
    int _italic = 0;
    int _underline = 0;
    std::vector<Color> _colors;
    std::vector<float> _sizes;
    struct OpenLink
    {
        std::string Id;
        int Index = -1;
    };
    std::vector<OpenLink> _links;
    int _linksOpened = 0;
    std::vector<RichText::Tag> _tags;
};

} // namespace

RichText RichText::Parse(std::string_view markup, const TextStyle& base)
{
    return Parser(base).Run(markup);
}

// Does a full parse and keeps only the tags. The default style is enough, since the base affects
// how pieces look and not which tags are accepted.
std::vector<RichText::Tag> RichText::FindTags(std::string_view markup)
{
    Parser parser{TextStyle{}};
    parser.Run(markup);
    return parser.TakeTags();
}

} // namespace engine::text
