#include "engine/ui/Graphic.hpp"

#include "engine/render/MaterialEffects.hpp"

namespace engine::ui {

render::DrawCommand Graphic::Prepare(const UiDrawContext& context, render::DrawKind kind) const
{
    render::DrawCommand command;
    command.Kind = kind;
    command.Space = render::DrawSpace::Screen;
    command.Layer = context.Layer;
    command.ClipEnabled = context.ClipEnabled;
    command.Clip = context.Clip;
    const Color tint = Tint * StateTint;
    command.Tint = tint.WithAlpha(tint.a * context.Alpha);
    command.Source = GetInstanceID();
    if (Material) {
        render::MaterialEffects::Apply({}, Material.get(), command);
    }
    return command;
}

} // namespace engine::ui
