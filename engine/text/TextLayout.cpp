/*
 * Lays out parsed text in stages. The pieces are split into atoms, which a builder measures at one
 * font scale, gathers into lines and joins into runs. Once all lines are known, the runs are
 * shifted for alignment and then cut to the visible characters. Auto-size repeats the whole build
 * at different scales and keeps the largest that fits. Because the cut comes last, a typewriter
 * reveal does not move the text while it grows.
 */
#include "engine/text/TextLayout.hpp"

#include "engine/text/Utf8.hpp"

#include <algorithm>
#include <cmath>

namespace engine::text {
namespace {

enum class AtomKind
{
    Word,
    Space,
    Break,
    Newline,
    Sprite
};

// The smallest unit the line breaker handles. Element is the index of the piece it came from,
// through which its style and link are found.
struct Atom
{
    AtomKind Kind;
    std::size_t Element;
    std::string Text;
    float Width = 0.0f;
    int Characters = 0;
};

AtomKind KindOf(char32_t c)
{
    if (c == ' ') {
        return AtomKind::Space;
    }
    if (c == '\n') {
        return AtomKind::Newline;
    }
    return c == Utf8::ZERO_WIDTH_SPACE ? AtomKind::Break : AtomKind::Word;
}

// Neighbouring word characters of one piece share an atom, while each space, break, line feed and
// sprite gets its own. "ab c" gives "ab", a space and "c".
std::vector<Atom> SplitAtoms(const RichText& text)
{
    std::vector<Atom> atoms;
    for (std::size_t e = 0; e < text.Elements.size(); ++e) {
        const RichTextElement& element = text.Elements[e];
        if (element.IsSprite()) {
            atoms.push_back({AtomKind::Sprite, e, {}, 0.0f, 1});
            continue;
        }
        for (std::size_t i = 0; i < element.Text.size();) {
            const std::size_t start = i;
            const AtomKind kind = KindOf(Utf8::Next(element.Text, i));
            std::string piece = element.Text.substr(start, i - start);
            // A style change inside a word starts a new atom, so each atom can be measured in a
            // single style. The line breaker still keeps the two parts together.
            if (kind == AtomKind::Word && !atoms.empty() && atoms.back().Kind == AtomKind::Word &&
                atoms.back().Element == e) {
                atoms.back().Text += piece;
                ++atoms.back().Characters;
            } else {
                atoms.push_back({kind, e, std::move(piece), 0.0f, 1});
            }
        }
    }
    return atoms;
}

// Builds one layout at one scale. Its state adds up during Run and the result is moved out, so
// each attempt needs a new builder.
class Builder
{
public:
    Builder(const RichText& text, const TextLayoutSettings& settings, TextMeasurer& measurer, float scale)
        : _text(text), _settings(settings), _measurer(measurer), _scale(scale)
    {}

    // Takes its own copy of the atoms, since their widths depend on the scale. Placed items point
    // into that copy, so it must not be resized while a line is open.
    TextLayoutResult Run(std::vector<Atom> atoms)
    {
        _result.FontScale = _scale;
        for (Atom& atom : atoms) {
            const TextStyle style = StyleOf(atom.Element);
            // A sprite is as wide as its font size, a square of the text's height setting.
            atom.Width = atom.Kind == AtomKind::Sprite ? style.FontSize
                         : atom.Kind == AtomKind::Break || atom.Kind == AtomKind::Newline
                             ? 0.0f
                             : _measurer.Width(atom.Text, style);
            _result.CharacterCount += atom.Characters;
        }
        const bool wrap = _settings.Wrap && _settings.Width > 0.0f;
        std::size_t i = 0;
        while (i < atoms.size()) {
            if (atoms[i].Kind == AtomKind::Newline) {
                EndLine();
                ++i;
                continue;
            }
            // A chunk is the words and sprites between two break chances; it is never split.
            std::size_t end = i;
            float width = 0.0f;
            while (end < atoms.size() &&
                   (atoms[end].Kind == AtomKind::Word || atoms[end].Kind == AtomKind::Sprite)) {
                width += atoms[end++].Width;
            }
            if (end == i) {
                // Leading spaces count only on the first line; on later lines they are dropped, so
                // text after a wrap starts at the edge.
                if (atoms[i].Kind == AtomKind::Space && (!_line.empty() || _lineIndex == 0)) {
                    Place(atoms[i]);
                }
                ++i;
                continue;
            }
            // A chunk wider than the box stays whole: on an empty line it is placed anyway and
            // sticks out, as there is nothing to gain from another line.
            if (wrap && !_line.empty() && _x + width > _settings.Width) {
                EndLine();
            }
            for (; i < end; ++i) {
                Place(atoms[i]);
            }
        }
        // Closes the last line even when it is empty, so empty text has one line and "a" followed
        // by a line feed has two.
        EndLine();
        Finish();
        return std::move(_result);
    }

private:
    TextStyle StyleOf(std::size_t element) const
    {
        TextStyle style = _text.Elements[element].Style;
        style.FontSize *= _scale;
        return style;
    }

    void Place(const Atom& atom)
    {
        _line.push_back({&atom, _x});
        _x += atom.Width;
    }

    // Turns the placed atoms into runs at the current height, then resets the line state for the
    // next one.
    void EndLine()
    {
        // Spaces at the end would otherwise widen the line and push centred or right-aligned text
        // to the left.
        while (!_line.empty() && _line.back().Item->Kind == AtomKind::Space) {
            _line.pop_back();
        }
        float height = 0.0f;
        float width = 0.0f;
        for (const Placed& placed : _line) {
            // The tallest font size on the line sets the height for all of its runs.
            height = std::max(height, _measurer.LineHeight(StyleOf(placed.Item->Element).FontSize));
            width = placed.X + placed.Item->Width;
        }
        if (_line.empty()) {
            // An empty line has no atom to take a size from, so it uses the first piece's.
            height = _measurer.LineHeight(_text.Elements.empty() ? 0.0f : StyleOf(0).FontSize);
        }
        LaidOutRun* run = nullptr;
        for (const Placed& placed : _line) {
            const Atom& atom = *placed.Item;
            const RichTextElement& element = _text.Elements[atom.Element];
            // Atoms join the previous run only within the same piece and never across a sprite, so
            // a drawn run has one style and one link.
            const bool joins = run != nullptr && atom.Kind != AtomKind::Sprite && run->SpriteName.empty() &&
                               run->Style == StyleOf(atom.Element) && run->LinkIndex == element.LinkIndex &&
                               _runElement == atom.Element;
            if (joins) {
                run->Text += atom.Text;
                // Measured from the run's start: a run at 10 whose next atom lies at 40 and is 15
                // wide becomes 45 wide.
                run->Width = placed.X + atom.Width - run->Offset.x;
            } else {
                LaidOutRun next;
                next.Text = atom.Kind == AtomKind::Sprite ? std::string() : atom.Text;
                next.SpriteName = element.SpriteName;
                next.LinkId = element.LinkId;
                next.LinkIndex = element.LinkIndex;
                next.Style = StyleOf(atom.Element);
                next.Offset = {placed.X, _y};
                next.Width = atom.Width;
                next.Height = height;
                next.Line = _lineIndex;
                _result.Runs.push_back(std::move(next));
                run = &_result.Runs.back();
                _runElement = atom.Element;
            }
            // These two lists grow together, one entry per placed atom, and let the reveal trace
            // characters back to runs.
            _characters.push_back(atom.Characters);
            _runOfAtom.push_back(_result.Runs.size() - 1);
        }
        for (std::size_t r = _lineFirstRun; r < _result.Runs.size(); ++r) {
            _result.Runs[r].Height = height;
        }
        _lineWidths.push_back(width);
        _lineFirstRuns.push_back(_lineFirstRun);
        _lineFirstRun = _result.Runs.size();
        _result.Size.x = std::max(_result.Size.x, width);
        _y += height;
        _x = 0.0f;
        _line.clear();
        ++_lineIndex;
    }

    // Alignment has to wait until here, because without a box width the widest line serves as the
    // box.
    void Finish()
    {
        _result.Size.y = _y;
        _result.LineCount = _lineIndex;
        const float boxWidth = _settings.Width > 0.0f ? _settings.Width : _result.Size.x;
        const float align = _settings.Horizontal == HorizontalAlignment::Left     ? 0.0f
                            : _settings.Horizontal == HorizontalAlignment::Center ? 0.5f
                                                                                  : 1.0f;
        const float valign = _settings.Vertical == VerticalAlignment::Top      ? 0.0f
                             : _settings.Vertical == VerticalAlignment::Middle ? 0.5f
                                                                               : 1.0f;
        // Text taller than the box gives a negative shift, so middle alignment lets it stick out
        // equally at the top and bottom.
        const float dy = _settings.Height > 0.0f ? (_settings.Height - _y) * valign : 0.0f;
        for (std::size_t line = 0; line < _lineWidths.size(); ++line) {
            // A line's runs end where the next line's begin; an empty line has an empty range.
            const std::size_t last =
                line + 1 < _lineFirstRuns.size() ? _lineFirstRuns[line + 1] : _result.Runs.size();
            for (std::size_t r = _lineFirstRuns[line]; r < last; ++r) {
                _result.Runs[r].Offset += Vector2{(boxWidth - _lineWidths[line]) * align, dy};
            }
        }
        Reveal();
    }

    // Cuts the runs after the visible character count; the layout itself does not move.
    void Reveal()
    {
        if (_settings.VisibleCharacters < 0 || _settings.VisibleCharacters >= _result.CharacterCount) {
            return;
        }
        std::vector<int> shown(_result.Runs.size(), 0);
        int budget = _settings.VisibleCharacters;
        // Spends the budget atom by atom in reading order. With 4 characters to show, "abc", a
        // space and "de" take 3, 1 and 0.
        for (std::size_t a = 0; a < _characters.size() && budget > 0; ++a) {
            const int take = std::min(budget, _characters[a]);
            shown[_runOfAtom[a]] += take;
            budget -= take;
        }
        std::vector<LaidOutRun> kept;
        for (std::size_t r = 0; r < _result.Runs.size(); ++r) {
            LaidOutRun& run = _result.Runs[r];
            if (shown[r] == 0) {
                continue;
            }
            if (run.SpriteName.empty() && static_cast<std::size_t>(shown[r]) < Utf8::Length(run.Text)) {
                // Steps over whole code points to find the byte to cut at, so no letter is split.
                std::size_t cut = 0;
                for (int c = 0; c < shown[r]; ++c) {
                    Utf8::Next(run.Text, cut);
                }
                run.Text.resize(cut);
                // The shorter text is measured again, which keeps the run's link area to what is
                // shown.
                run.Width = _measurer.Width(run.Text, run.Style);
            }
            kept.push_back(std::move(run));
        }
        _result.Runs = std::move(kept);
    }

    struct Placed
    {
        const Atom* Item;
        float X;
    };

    // References only: text, settings and measurer must outlive the builder.
    const RichText& _text;
    const TextLayoutSettings& _settings;
    TextMeasurer& _measurer;
    float _scale;
    TextLayoutResult _result;
    std::vector<Placed> _line;
    std::vector<float> _lineWidths;
    std::vector<std::size_t> _lineFirstRuns;
    std::vector<int> _characters;
    std::vector<std::size_t> _runOfAtom;
    // Index of the first run of the line being built; stored per line for the alignment pass.
    std::size_t _lineFirstRun = 0;
    std::size_t _runElement = 0;
    float _x = 0.0f;
    float _y = 0.0f;
    int _lineIndex = 0;
};

// A side of 0 sets no limit. The small margin keeps float rounding from rejecting text that fits
// exactly.
bool Fits(const TextLayoutResult& result, const TextLayoutSettings& settings)
{
    return (settings.Width <= 0.0f || result.Size.x <= settings.Width + 0.01f) &&
           (settings.Height <= 0.0f || result.Size.y <= settings.Height + 0.01f);
}

} // namespace

std::string TextLayoutResult::LinkAt(Vector2 offset) const
{
    const LaidOutRun* run = LinkRunAt(offset);
    return run ? run->LinkId : std::string();
}

// All four edges count as inside, and the first match wins where runs touch. The pointer leads
// into Runs, so it holds only while that list is unchanged.
const LaidOutRun* TextLayoutResult::LinkRunAt(Vector2 offset) const
{
    for (const LaidOutRun& run : Runs) {
        if (run.LinkIndex >= 0 && offset.x >= run.Offset.x && offset.x <= run.Offset.x + run.Width &&
            offset.y >= run.Offset.y && offset.y <= run.Offset.y + run.Height) {
            return &run;
        }
    }
    return nullptr;
}

TextLayoutResult TextLayout::Build(const RichText& text, const TextLayoutSettings& settings,
                                   TextMeasurer& measurer)
{
    // Splitting does not depend on the scale, so it is done once for all attempts.
    const std::vector<Atom> atoms = SplitAtoms(text);
    if (!settings.AutoSize || text.Elements.empty()) {
        return Builder(text, settings, measurer, 1.0f).Run(atoms);
    }
    // The largest whole font size between the limits that fits, by bisection.
    const float base = std::max(text.Elements.front().Style.FontSize, 0.01f);
    // Rounding inwards keeps whole sizes within the limits: 8.5 becomes 9 and 72.5 becomes 72.
    int low = static_cast<int>(std::ceil(settings.MinFontSize));
    int high = static_cast<int>(std::floor(settings.MaxFontSize));
    // The layout at the lowest size is the fallback, returned even if it overflows when no larger
    // size fits.
    TextLayoutResult best = Builder(text, settings, measurer, static_cast<float>(low) / base).Run(atoms);
    while (low < high) {
        // Rounds up so that the range shrinks each time: between 8 and 9 it tries 9, while
        // rounding down would try 8 again and never end.
        const int middle = (low + high + 1) / 2;
        TextLayoutResult attempt =
            Builder(text, settings, measurer, static_cast<float>(middle) / base).Run(atoms);
        if (Fits(attempt, settings)) {
            best = std::move(attempt);
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return best;
}

} // namespace engine::text
