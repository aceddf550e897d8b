/*
 * Follows rich text from markup to placed runs: Parse turns markup into styled elements,
 * TextLayout breaks them into lines of runs, and RichTextBlock caches that work for text that
 * changes. One table of markup feeds two tests, which check Parse and FindTags against the same
 * expected plain text. The layout tests measure with NullTextMeasurer, so the expected positions
 * can be worked out by counting letters. They pass the result by value and lay the text out afresh
 * for each change of settings.
 */
#include "engine/text/NullTextMeasurer.hpp"
#include "engine/text/RichText.hpp"
#include "engine/text/RichTextBlock.hpp"
#include "engine/text/TextLayout.hpp"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using namespace engine::text;

// Plain is the text left once the tags are read. Elements counts the styled pieces, where a sprite
// is a piece of its own without text: a sprite followed by " 5" gives two.
struct ParseCase
{
    const char* Markup;
    const char* Plain;
    std::size_t Elements;
};

class RichTextParse : public testing::TestWithParam<ParseCase>
{};

TEST_P(RichTextParse, KeepsTheTextAndDropsOnlyWellFormedTags)
{
    const RichText parsed = RichText::Parse(GetParam().Markup, TextStyle{});
    EXPECT_EQ(parsed.PlainText, GetParam().Plain);
    EXPECT_EQ(parsed.Elements.size(), GetParam().Elements);
}

// The tokenizer keeps whole what FindTags gives, so it must be exactly what Parse reads as tags.
TEST_P(RichTextParse, FindTagsGivesExactlyTheTagsParseReads)
{
    const std::string_view markup = GetParam().Markup;
    std::string outside;
    std::size_t at = 0;
    for (const RichText::Tag& tag : RichText::FindTags(markup)) {
        // Tags must come in order and not overlap. Otherwise the unsigned subtraction below would
        // wrap round and substr would take the rest of the markup.
        ASSERT_GE(tag.Offset, at);
        outside += markup.substr(at, tag.Offset - at);
        // Parse turns this tag into a newline, so it is the one tag that leaves text behind:
        // "a<br>b" gives "a", then a newline, then "b" from the tail.
        if (markup.substr(tag.Offset, tag.Length) == "<br>") {
            outside += "\n";
        }
        at = tag.Offset + tag.Length;
    }
    outside += markup.substr(at);
    EXPECT_EQ(outside, GetParam().Plain);
}

// Malformed tags stay in the text letter for letter: a close without an open, a bad colour, an
// unknown name, a missing bracket or quote, an empty sprite name. A line break does not split an
// element, and an empty italic pair adds none.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextParse,
    testing::Values(ParseCase{"plain", "plain", 1}, ParseCase{"a <b>bold</b> c", "a bold c", 3},
                    ParseCase{"<color=#00FF00>go</color>", "go", 1}, ParseCase{"x</b>y", "x</b>y", 1},
                    ParseCase{"<color=#XYZ>oops", "<color=#XYZ>oops", 1},
                    ParseCase{"1 < 2 > 0", "1 < 2 > 0", 1}, ParseCase{"<unknown>tag", "<unknown>tag", 1},
                    ParseCase{"half <b", "half <b", 1},
                    ParseCase{"<link=\"unit\">Knight</link>!", "Knight!", 2},
                    ParseCase{"<sprite name=\"Gold\"> 5", " 5", 2},
                    ParseCase{"-100<sprite name=\"Gold\" tint=1>", "-100", 2},
                    ParseCase{"<sprite name=\"Gold tint=1>x", "<sprite name=\"Gold tint=1>x", 1},
                    ParseCase{"<sprite=\"\">x", "<sprite=\"\">x", 1}, ParseCase{"a<br>b", "a\nb", 1},
                    ParseCase{"<size=50%>s</size><i></i>", "s", 1}));

TEST(RichText, TagsSetStyleColourSizeLinkAndSprite)
{
    TextStyle base;
    base.FontSize = 20;
    const RichText parsed =
        RichText::Parse("<b><i>A</i></b><u><size=10>B</size></u><color=red><link=\"tip\">C<sprite "
                        "name=\"Gold\"></link></color>",
                        base);
    // The pieces are A, B, C and the sprite. The sprite takes the link it stands in, and its size
    // is back at 20 because the size tag closed after B.
    ASSERT_EQ(parsed.Elements.size(), 4u);
    EXPECT_TRUE(parsed.Elements[0].Style.Bold);
    EXPECT_TRUE(parsed.Elements[0].Style.Italic);
    EXPECT_TRUE(parsed.Elements[1].Style.Underline);
    EXPECT_FALSE(parsed.Elements[1].Style.Bold);
    EXPECT_EQ(parsed.Elements[1].Style.FontSize, 10);
    EXPECT_EQ(parsed.Elements[2].Style.TextColor, Color::Red());
    EXPECT_EQ(parsed.Elements[2].LinkId, "tip");
    EXPECT_EQ(parsed.Elements[3].SpriteName, "Gold");
    EXPECT_EQ(parsed.Elements[3].LinkId, "tip");
    EXPECT_EQ(parsed.Elements[3].Style.FontSize, 20);
}

class LayoutTest : public testing::Test
{
protected:
    TextLayoutResult Lay(const std::string& markup, TextLayoutSettings settings, float size = 10)
    {
        TextStyle style;
        style.FontSize = size;
        return TextLayout::Build(RichText::Parse(markup, style), settings, _measurer);
    }
    // Joins the runs of each line into one string. The vector is sized by LineCount, so every
    // run's Line must be below it, and a line without runs would come out as an empty string.
    static std::vector<std::string> Lines(const TextLayoutResult& result)
    {
        std::vector<std::string> lines(static_cast<std::size_t>(result.LineCount));
        for (const LaidOutRun& run : result.Runs) {
            lines[static_cast<std::size_t>(run.Line)] += run.Text;
        }
        return lines;
    }
    NullTextMeasurer _measurer; // 5 units per letter at size 10
};

TEST_F(LayoutTest, WrapsAtSpacesAndZeroWidthSpacesNeverInsideWords)
{
    TextLayoutSettings settings;
    // Six letters fit in 30 units. "aaa bbb" is seven letters with its space, 35 units, so it
    // breaks and the space belongs to neither line. The twelve letters of c need 60 and overflow
    // whole.
    settings.Width = 30;
    EXPECT_EQ(Lines(Lay("aaa bbb cccccccccccc dd", settings)),
              (std::vector<std::string>{"aaa", "bbb", "cccccccccccc", "dd"}));
    settings.Width = 20;
    EXPECT_EQ(Lines(Lay("กขค\u200bงจฉ\u200bชซ", settings)), (std::vector<std::string>{"กขค", "งจฉ", "ชซ"}));
    EXPECT_EQ(Lines(Lay("กิ่ง", settings)), (std::vector<std::string>{"กิ่ง"})); // marks take no width
    EXPECT_EQ(Lines(Lay("a\nb", settings)), (std::vector<std::string>{"a", "b"}));
    settings.Wrap = false;
    EXPECT_EQ(Lay("aaa bbb ccc", settings).LineCount, 1);
}

TEST_F(LayoutTest, StyledPiecesOfOneWordStayTogether)
{
    TextLayoutSettings settings;
    // "aaaa bb" would fit at 35 units, but the full word makes it 45, so both styled pieces move
    // down together.
    settings.Width = 40;
    EXPECT_EQ(Lines(Lay("aaaa <b>bb</b>bb", settings)), (std::vector<std::string>{"aaaa", "bbbb"}));
}

TEST_F(LayoutTest, AlignsLinesInTheBox)
{
    TextLayoutSettings settings;
    settings.Width = 100;
    settings.Height = 60;
    settings.Horizontal = HorizontalAlignment::Center;
    settings.Vertical = VerticalAlignment::Bottom;
    const TextLayoutResult result = Lay("abcd", settings);
    ASSERT_EQ(result.Runs.size(), 1u);
    // Four letters are 20 wide, so centring leaves (100 - 20) / 2 = 40 on the left and right
    // alignment leaves 80. At the bottom, 48 of the 60 units lie above the line and 12 are left
    // for it.
    EXPECT_FLOAT_EQ(result.Runs[0].Offset.x, 40);
    EXPECT_FLOAT_EQ(result.Runs[0].Offset.y, 48);
    settings.Horizontal = HorizontalAlignment::Right;
    EXPECT_FLOAT_EQ(Lay("abcd", settings).Runs[0].Offset.x, 80);
}

TEST_F(LayoutTest, AutoSizePicksTheLargestSizeThatFits)
{
    TextLayoutSettings settings;
    settings.Width = 100;
    settings.Height = 30;
    settings.Wrap = false;
    settings.AutoSize = true;
    settings.MinFontSize = 4;
    settings.MaxFontSize = 40;
    const TextLayoutResult result = Lay("abcdefghij", settings); // 10 letters at size s take 5s... 0.5s each
    // Size 20 makes ten letters 5 * 20 = 100 units wide, exactly the box. The size 10 given to Lay
    // does not limit the result.
    EXPECT_EQ(result.Runs[0].Style.FontSize, 20);
    EXPECT_LE(result.Size.x, 100);
}

TEST_F(LayoutTest, TypewriterRevealCutsRunsWithoutMovingThem)
{
    TextLayoutSettings settings;
    settings.Width = 50;
    const TextLayoutResult all = Lay("abc <color=red>def</color> gh", settings);
    settings.VisibleCharacters = 6;
    const TextLayoutResult part = Lay("abc <color=red>def</color> gh", settings);
    EXPECT_EQ(all.CharacterCount, 10);
    // Six characters are the four of "abc " and two of "def", and the run after them is dropped.
    // Offsets must match the full layout, or the text would shift while it is being revealed.
    ASSERT_EQ(part.Runs.size(), 2u);
    EXPECT_EQ(part.Runs[0].Text, "abc ");
    EXPECT_EQ(part.Runs[1].Text, "de");
    EXPECT_EQ(part.Runs[1].Offset, all.Runs[1].Offset);
    settings.VisibleCharacters = 0;
    EXPECT_TRUE(Lay("abc", settings).Runs.empty());
}

TEST_F(LayoutTest, LinksAndSpritesAreFoundByPosition)
{
    const TextLayoutResult result = Lay("go <link=\"shop\">shop</link> <sprite name=\"Gold\">", {});
    // "go " takes 15 units, so "shop" covers 15 to 35 and x = 20 falls inside it, while x = 2 is
    // on plain text and gives an empty id.
    EXPECT_EQ(result.LinkAt({20, 5}), "shop");
    EXPECT_EQ(result.LinkAt({2, 5}), "");
    ASSERT_EQ(result.Runs.back().SpriteName, "Gold");
    EXPECT_FLOAT_EQ(result.Runs.back().Width, 10);
}

// Tooltips tell links apart by their place in the text, so two links with one id stay two.
TEST_F(LayoutTest, EachLinkKeepsItsOwnIndexAcrossRunsAndLines)
{
    const TextLayoutResult result =
        Lay("<link=\"a\">ab</link><link=\"a\">cd</link> <link=\"b\">ef</link>", {});
    struct Case
    {
        float X;
        int Index;
        const char* Id;
    };
    // The links cover 0 to 10, 10 to 20 and 25 to 35. The first two share an id and touch, so only
    // the index tells them apart.
    for (const Case& c : {Case{5, 0, "a"}, Case{15, 1, "a"}, Case{30, 2, "b"}}) {
        const LaidOutRun* run = result.LinkRunAt({c.X, 5});
        ASSERT_NE(run, nullptr) << c.X;
        EXPECT_EQ(run->LinkIndex, c.Index) << c.X;
        EXPECT_EQ(run->LinkId, c.Id) << c.X;
    }
    EXPECT_EQ(result.LinkRunAt({22, 5}), nullptr) << "the space between links";

    TextLayoutSettings narrow;
    narrow.Width = 40;
    const TextLayoutResult wrapped = Lay("<b>x </b><link=\"w\">one two</link>", narrow);
    // The nine letters need 45 units and 40 are allowed, so "two" wraps. Both halves of the link
    // must still carry index 0, and the bold run outside it carries -1.
    ASSERT_EQ(wrapped.LineCount, 2);
    for (const LaidOutRun& run : wrapped.Runs) {
        EXPECT_EQ(run.LinkIndex, run.Style.Bold ? -1 : 0) << run.Text;
    }
}

TEST(RichTextBlock, RaisesChangeOnlyOnNewTextAndRebuildsOnDemand)
{
    RichTextBlock block;
    NullTextMeasurer measurer;
    int changes = 0;
    auto token = block.TextChanged.Subscribe([&](const std::string&) { ++changes; });
    block.SetText("one");
    block.SetText("one");
    EXPECT_EQ(changes, 1);
    int calls = 0;
    block.SetPreprocessor([&](const std::string& text) {
        ++calls;
        return text + "!";
    });
    // The preprocessor runs when the parsed text is asked for. Layout then reuses that result, so
    // the count stays at one until ForceRebuild discards it, even though the text is unchanged.
    EXPECT_EQ(block.Parsed().PlainText, "one!");
    block.Layout(measurer);
    EXPECT_EQ(calls, 1);
    block.ForceRebuild();
    block.Layout(measurer);
    EXPECT_EQ(calls, 2);
}

} // namespace
