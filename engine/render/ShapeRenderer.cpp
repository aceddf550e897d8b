/*
 * Turns the shape's fields and its object's transform into one draw command and hands it to Emit.
 */
#include "engine/render/ShapeRenderer.hpp"

#include "engine/core/GameObject.hpp"

namespace engine::render {

void ShapeRenderer::Submit(DrawList& list)
{
    static constexpr DrawKind KINDS[] = {DrawKind::Rectangle, DrawKind::Hexagon, DrawKind::Circle,
                                         DrawKind::Line};
    const GameObject& object = GetGameObject();
    DrawCommand command;
    // The enum value serves as the index, so KINDS must list its entries in the order of
    // ShapeKind.
    command.Kind = KINDS[static_cast<int>(Shape)];
    command.Position = object.Position();
    command.Size = Size.Scaled(object.LossyScale());
    command.Rotation = object.Rotation();
    command.Tint = Tint;
    command.Filled = Filled;
    command.Thickness = Thickness;
    command.End = object.TransformPoint(LineEnd);
    Emit(list, std::move(command));
}

} // namespace engine::render
