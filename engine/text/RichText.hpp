#pragma once

// Text parsed from rich-text markup: a list of pieces, each a styled string or an
// inline sprite, with the link it belongs to. The parser understands <b>, <i>, <u>,
// <color=...>, <size=...>, <sprite name="...">, <link="..."> and <br>; anything else
// that looks like a tag, and a closing tag with nothing to close, stays as text.

#include "engine/text/TextStyle.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

struct RichTextElement
{
    // The text of the piece; empty for a sprite.
    std::string Text;
    // The inline sprite's name; empty for text.
    std::string SpriteName;
    // The link id around the piece; empty outside links.
    std::string LinkId;
    TextStyle Style;
    // Which link of the text the piece is in, counting links as they open from 0; -1 outside links.
    int LinkIndex = -1;

    bool IsSprite() const { return !SpriteName.empty(); }
};

struct RichText
{
    // Where a tag stands in the markup, in bytes: from its "<" up to and including its ">".
    struct Tag
    {
        std::size_t Offset = 0;
        std::size_t Length = 0;

        bool operator==(const Tag&) const = default;
    };

    std::vector<RichTextElement> Elements;
    // The text without its tags.
    std::string PlainText;

    // Parses markup over a base style.
    static RichText Parse(std::string_view markup, const TextStyle& base);
    // The tags Parse reads in the markup, in order; every other "<" is text.
    static std::vector<Tag> FindTags(std::string_view markup);
};

} // namespace engine::text
