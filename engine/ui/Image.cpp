#include "engine/ui/Image.hpp"

#include <algorithm>

namespace engine::ui {

void Image::Draw(UiDrawContext& context)
{
    const engine::Rect& screen = context.Screen;
    const float fill = std::clamp(FillAmount, 0.0f, 1.0f);
    render::DrawCommand command =
        Prepare(context, Sprite.empty() ? render::DrawKind::Rectangle : render::DrawKind::Sprite);
    command.Sprite = Sprite;
    command.FillAmount = fill;
    if (Sprite.empty()) {
        // A plain rectangle shows its fill by its width.
        command.Size = {screen.width * fill, screen.height};
        command.Position = {screen.x + command.Size.x * 0.5f, screen.y + screen.height * 0.5f};
    } else {
        command.Size = screen.Size();
        command.Position = screen.Center();
    }
    context.List.Add(std::move(command));
}

} // namespace engine::ui
