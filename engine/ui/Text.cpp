/*
 * Copies the component's fields into its text block, lays the block out and uses the result for
 * drawing, measuring and finding links. Configure runs before each layout that is drawn or
 * searched, so a changed field takes effect without a setter. The pointer handlers compare the
 * link under the pointer with the remembered one to raise hover events in pairs.
 */
#include "engine/ui/Text.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/render/TextDrawing.hpp"
#include "engine/text/NullTextMeasurer.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine::ui {
namespace {

text::TextMeasurer& Measurer()
{
    // Serves while there is no render service; static because a reference to it is returned.
    static text::NullTextMeasurer fallback;
    render::RenderService* service = render::RenderService::Find();
    return service ? service->Measurer() : fallback;
}

float Factor(const GameObject& object)
{
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

} // namespace

void Text::Configure(Vector2 size)
{
    // Style and settings are read, changed and written back, so values not set here, such as the
    // visible character count, survive.
    text::TextStyle style = Block.Style();
    style.FontSize = FontSize;
    style.TextColor = Color::White();
    Block.SetStyle(style);
    Block.SetRichText(SupportRichText);
    text::TextLayoutSettings settings = Block.Settings();
    settings.Width = size.x;
    settings.Height = size.y;
    settings.Wrap = Wrap;
    settings.Horizontal = Horizontal;
    settings.Vertical = Vertical;
    settings.AutoSize = AutoSize;
    settings.MinFontSize = MinFontSize;
    settings.MaxFontSize = MaxFontSize;
    Block.SetSettings(settings);
}

const text::TextLayoutResult& Text::Layout()
{
    Configure(Rect().Size());
    return Block.Layout(Measurer());
}

Vector2 Text::PreferredSize()
{
    // Changes a copy, so the drawn layout is left alone. With auto size off and every character
    // counted, a half-revealed text still asks for its full size.
    text::TextLayoutSettings settings = Block.Settings();
    settings.Width = Wrap ? Rect().Size().x : 0.0f;
    settings.Height = 0.0f;
    settings.AutoSize = false;
    settings.VisibleCharacters = -1;
    return text::TextLayout::Build(Block.Parsed(), settings, Measurer()).Size;
}

float Text::TextWidth(std::string_view plain)
{
    // Layout comes first: it brings the block's style up to date before the style is read below.
    const float scale = Layout().FontScale;
    text::TextStyle style = Block.Style();
    style.FontSize *= scale;
    return Measurer().Width(plain, style);
}

void Text::Draw(UiDrawContext& context)
{
    Configure(context.Size);
    const text::TextLayoutResult& layout = Block.Layout(Measurer());
    const engine::Rect& screen = context.Screen;
    render::DrawCommand prototype = Prepare(context, render::DrawKind::Text);
    prototype.Locale = Locale;
    const Color multiply = prototype.Tint;
    // The layout is placed from its top-left corner, while screen y grows upwards.
    const Vector2 topLeft{screen.x, screen.Max().y};
    // Pixels per canvas unit as shown: 200 units drawn 300 pixels wide give 1.5. The canvas factor
    // serves when the laid-out width is zero.
    const float scale = context.Size.x > 0.0f ? screen.width / context.Size.x : context.ScaleFactor;
    render::TextDrawing::Append(layout, topLeft, scale, prototype, multiply, context.List);
}

LinkHit Text::LinkUnder(Vector2 screen)
{
    const engine::Rect rect = Rect().ScreenRect();
    const float factor = Factor(GetGameObject());
    // Measures down from the top: with the top at 500, a pointer at 470 and a factor of 2, y is 15
    // units.
    const text::LaidOutRun* run =
        Layout().LinkRunAt(Vector2{screen.x - rect.x, rect.Max().y - screen.y} / factor);
    return run ? LinkHit{run->LinkIndex, run->LinkId} : LinkHit{};
}

void Text::OnPointerMove(PointerEventData& data)
{
    const std::string link = LinkUnder(data.Position).Id;
    if (link == _hoveredLink) {
        return;
    }
    if (!_hoveredLink.empty()) {
        LinkUnhovered.Raise(_hoveredLink);
    }
    _hoveredLink = link;
    if (!link.empty()) {
        LinkHovered.Raise(link);
    }
}

void Text::OnPointerExit(PointerEventData&)
{
    if (!_hoveredLink.empty()) {
        // The event is handed the stored id itself, so it is cleared only afterwards.
        LinkUnhovered.Raise(_hoveredLink);
        _hoveredLink.clear();
    }
}

void Text::OnPointerClick(PointerEventData& data)
{
    if (const std::string link = LinkUnder(data.Position).Id; !link.empty()) {
        LinkClicked.Raise(link);
    }
}

} // namespace engine::ui
