#pragma once

// Lays rich text out in a box: breaks lines at spaces, zero-width spaces and line
// feeds to fit a width, aligns each line, shrinks the font to fit when auto-size
// is on, and cuts the result at a visible character count for a typewriter reveal.
// Offsets are from the box's top-left corner, growing right and down.

#include "engine/core/Vector2.hpp"
#include "engine/text/RichText.hpp"
#include "engine/text/TextMeasurer.hpp"

#include <limits>
#include <string>
#include <vector>

namespace engine::text {

enum class HorizontalAlignment
{
    Left,
    Center,
    Right
};

enum class VerticalAlignment
{
    Top,
    Middle,
    Bottom
};

struct TextLayoutSettings
{
    // The box; a width of 0 never wraps and a height of 0 never shrinks or aligns vertically.
    float Width = 0.0f;
    float Height = 0.0f;
    bool Wrap = true;
    HorizontalAlignment Horizontal = HorizontalAlignment::Left;
    VerticalAlignment Vertical = VerticalAlignment::Top;
    // Shrinks (or grows) every size by one factor so the text fits the box.
    bool AutoSize = false;
    float MinFontSize = 8.0f;
    float MaxFontSize = 72.0f;
    // How many characters show; negative shows all.
    int VisibleCharacters = -1;

    bool operator==(const TextLayoutSettings&) const = default;
};

struct LaidOutRun
{
    std::string Text;
    std::string SpriteName;
    std::string LinkId;
    int LinkIndex = -1;
    TextStyle Style;
    Vector2 Offset;
    float Width = 0.0f;
    float Height = 0.0f;
    int Line = 0;
};

struct TextLayoutResult
{
    std::vector<LaidOutRun> Runs;
    // The extent of the laid-out text.
    Vector2 Size;
    int LineCount = 0;
    // Characters in the whole text (a sprite counts as one), shown or not.
    int CharacterCount = 0;
    // The factor auto-size applied to every font size (1 without auto-size).
    float FontScale = 1.0f;

    // The link id at an offset from the top-left corner, or empty.
    std::string LinkAt(Vector2 offset) const;
    // The run of a link at an offset from the top-left corner, or none.
    const LaidOutRun* LinkRunAt(Vector2 offset) const;
};

class TextLayout
{
public:
    static TextLayoutResult Build(const RichText& text, const TextLayoutSettings& settings,
                                  TextMeasurer& measurer);
};

} // namespace engine::text
