#include "engine/ui/Image.hpp"

#include <algorithm>

namespace engine::ui {

void Image::Draw(UiDrawContext& context)
{
    const engine::Rect& screen = context.Screen;
    const float fill = std::clamp(FillAmount, 0.0f, 1.0f);
    // A material's "_MainTex" stands in for the image's own sprite.
    const auto texture = Material ? Material->Properties.GetTexture("_MainTex") : std::nullopt;
    const bool picture = !Sprite.empty() || (texture && !texture->empty());
    render::DrawCommand command = Prepare(context, picture ? render::DrawKind::Sprite : render::DrawKind::Rectangle);
    if (command.Sprite.empty()) {
        command.Sprite = Sprite;
    }
    command.FillAmount = fill;
    if (!picture) {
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
