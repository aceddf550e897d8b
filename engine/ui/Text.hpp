#pragma once

// A UI text: rich text laid out in its rectangle, with link hover and click events
// for the links in it and the size it would like for content size fitting.

#include "engine/events/Event.hpp"
#include "engine/text/RichTextBlock.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerHandlers.hpp"

namespace engine::ui {

// A link under a point: which link of the text it is (-1 for none) and its id.
struct LinkHit
{
    int Index = -1;
    std::string Id;
};

class Text : public Graphic, public PointerMoveHandler, public PointerExitHandler, public PointerClickHandler
{
public:
    text::RichTextBlock Block;
    float FontSize = 24.0f;
    text::HorizontalAlignment Horizontal = text::HorizontalAlignment::Left;
    text::VerticalAlignment Vertical = text::VerticalAlignment::Top;
    bool Wrap = true;
    bool AutoSize = false;
    float MinFontSize = 10.0f;
    float MaxFontSize = 72.0f;
    std::string Locale;
    // Off shows the text as it stands, without reading tags.
    bool SupportRichText = true;

    const std::string& GetText() const { return Block.Text(); }
    void SetText(std::string text) { Block.SetText(std::move(text)); }
    // The typewriter reveal; negative shows everything.
    void SetVisibleCharacters(int count) { Block.SetVisibleCharacters(count); }
    // The layout as it is drawn now.
    const text::TextLayoutResult& Layout();
    // The size the whole text takes without wrapping limits on height.
    Vector2 PreferredSize();
    // The width of plain text in this text's style, in canvas units.
    float TextWidth(std::string_view plain);
    // The link drawn under a screen point.
    LinkHit LinkUnder(Vector2 screen);

    Event<const std::string&> LinkHovered;
    Event<const std::string&> LinkUnhovered;
    Event<const std::string&> LinkClicked;

    void Draw(UiDrawContext& context) override;
    void OnPointerMove(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

private:
    // Sets the block's style and settings for a laid-out size.
    void Configure(Vector2 size);

    std::string _hoveredLink;
};

} // namespace engine::ui
