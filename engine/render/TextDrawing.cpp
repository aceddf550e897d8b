/*
 * Walks the runs of a finished layout and adds their draw commands to the list. Each command
 * starts as a copy of the prototype, so fields not set here, such as space and locale, carry
 * through.
 */
#include "engine/render/TextDrawing.hpp"

namespace engine::render {

std::string TextDrawing::InlineSpritePath(const std::string& name)
{
    return name.find('/') != std::string::npos ? name : "TextSprites/" + name;
}

void TextDrawing::Append(const text::TextLayoutResult& layout, Vector2 topLeft, float scale,
                         const DrawCommand& prototype, const Color& multiply, DrawList& list)
{
    for (const text::LaidOutRun& run : layout.Runs) {
        DrawCommand command = prototype;
        // Layout offsets grow downwards but the target space has y up: an offset of (2, 3) at
        // scale 10 lands 20 to the right of topLeft and 30 below it.
        const Vector2 corner = topLeft + Vector2{run.Offset.x, -run.Offset.y} * scale;
        command.Tint = run.Style.TextColor * multiply;
        if (!run.SpriteName.empty()) {
            command.Kind = DrawKind::Sprite;
            command.Sprite = InlineSpritePath(run.SpriteName);
            // The picture is a square as wide as the run, placed by its centre, whereas text is
            // placed by its top left corner.
            command.Size = Vector2{run.Width, run.Width} * scale;
            command.Position = corner + Vector2{run.Width * 0.5f, -run.Height * 0.5f} * scale;
            // Inline pictures take only the multiplier, not the run's text colour.
            command.Tint = multiply;
            list.Add(std::move(command));
            continue;
        }
        command.Kind = DrawKind::Text;
        command.Text = run.Text;
        command.Position = corner;
        command.Size = Vector2{run.Width, run.Height} * scale;
        command.FontSize = run.Style.FontSize * scale;
        command.Bold = run.Style.Bold;
        command.Italic = run.Style.Italic;
        command.Underline = run.Style.Underline;
        if (run.Style.Underline) {
            // Copied before the text command is moved into the list.
            DrawCommand line = command;
            line.Kind = DrawKind::Line;
            line.Text.clear();
            line.Position = corner + Vector2{0.0f, -run.Height * 0.92f * scale};
            line.End = line.Position + Vector2{run.Width * scale, 0.0f};
            line.Thickness = std::max(1.0f, run.Style.FontSize * 0.06f) * scale;
            list.Add(std::move(command));
            list.Add(std::move(line));
            continue;
        }
        list.Add(std::move(command));
    }
}

} // namespace engine::render
