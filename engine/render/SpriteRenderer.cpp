/*
 * Builds one sprite command from the component's fields and its object's transform and hands it to
 * Emit; with an empty sprite path it submits nothing.
 */
#include "engine/render/SpriteRenderer.hpp"

#include "engine/core/GameObject.hpp"

namespace engine::render {

void SpriteRenderer::Submit(DrawList& list)
{
    if (Sprite.empty()) {
        return;
    }
    const GameObject& object = GetGameObject();
    DrawCommand command;
    command.Kind = DrawKind::Sprite;
    command.Position = object.Position();
    command.Size = Size.Scaled(object.LossyScale());
    command.Rotation = object.Rotation();
    command.Tint = Tint;
    command.FlipX = FlipX;
    command.FlipY = FlipY;
    command.Sprite = Sprite;
    Emit(list, std::move(command));
}

} // namespace engine::render
