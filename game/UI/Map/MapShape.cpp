/*
 * Adds at most one command to the draw list per call: a line between two rectangle centres, or a
 * circle that is filled for a disc and stroked for a ring.
 */
#include "game/UI/Map/MapShape.hpp"

namespace Vesk::UI {

void MapShape::Draw(engine::ui::UiDrawContext& context)
{
    const engine::Rect& screen = context.Screen;
    if (Kind == ShapeKind::Line) {
        // A line without a target has no end point, so nothing is added.
        if (!LineTarget) {
            return;
        }
        auto command = Prepare(context, engine::render::DrawKind::Line);
        command.Position = screen.Center();
        command.End = LineTarget->ScreenRect().Center();
        // Thickness scales with the canvas: 2 units at a scale factor of 1.5 give 3.
        command.Thickness = Thickness * context.ScaleFactor;
        context.List.Add(std::move(command));
        return;
    }
    auto command = Prepare(context, engine::render::DrawKind::Circle);
    command.Position = screen.Center();
    command.Size = screen.Size();
    command.Filled = Kind == ShapeKind::Disc;
    command.Thickness = Thickness * context.ScaleFactor;
    context.List.Add(std::move(command));
}

} // namespace Vesk::UI
