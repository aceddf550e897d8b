/*
 * Builds the dial from one disc, six marks and a pointer, added in that order so that the pointer
 * comes last. The object's rotation is applied by hand to the mark angles only, which leaves the
 * pointer at the top while the marks turn.
 */
#include "game/UI/Map/TimeDialFace.hpp"

#include "engine/core/GameObject.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Vesk::UI {
namespace {

// These are shares of the diameter, not the radius. A mark's centre lies 0.36 out and the mark
// reaches 0.1 further, to 0.46, which keeps it inside the disc's edge at 0.5.
constexpr float MARK_FRACTION = 0.2f;
constexpr float RIM_FRACTION = 0.36f;
constexpr float POINTER_FRACTION = 0.12f;

engine::Vector2 OnCircle(engine::Vector2 centre, float radius, float degrees)
{
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return {centre.x + radius * std::cos(radians), centre.y + radius * std::sin(radians)};
}

} // namespace

// Mark and dial angles sum to 90: step 0 gives 120 and -30, step 2 gives 240 and -150. A change to
// either formula needs the matching change in the other.
float TimeDialFace::MarkAngle(int step)
{
    // The dial stands at -30 - 60 * step for a step; the top is 90 degrees.
    return 120.0f + 60.0f * static_cast<float>(step);
}

void TimeDialFace::Draw(engine::ui::UiDrawContext& context)
{
    const engine::Rect& screen = context.Screen;
    const float diameter = std::min(screen.width, screen.height);
    const engine::Vector2 centre = screen.Center();
    engine::render::DrawCommand disc = Prepare(context, engine::render::DrawKind::Circle);
    disc.Position = centre;
    disc.Size = {diameter, diameter};
    context.List.Add(std::move(disc));

    const float turn = GetGameObject().LocalRotation();
    for (int step = 0; step < MARK_COUNT; ++step) {
        engine::render::DrawCommand mark = Prepare(context, engine::render::DrawKind::Circle);
        mark.Position = OnCircle(centre, diameter * RIM_FRACTION, MarkAngle(step) + turn);
        mark.Size = {diameter * MARK_FRACTION, diameter * MARK_FRACTION};
        // Morning to Noon are day, Night to LateNight night.
        mark.Tint = (step < MARK_COUNT / 2 ? DayMark : NightMark).WithAlpha(context.Alpha);
        context.List.Add(std::move(mark));
    }
    engine::render::DrawCommand pointer = Prepare(context, engine::render::DrawKind::Line);
    // The pointer runs inward from the edge, from 0.5 to 0.38 of the diameter above the centre.
    pointer.Position = {centre.x, centre.y + diameter * 0.5f};
    pointer.End = {centre.x, centre.y + diameter * (0.5f - POINTER_FRACTION)};
    pointer.Thickness = 3.0f * context.ScaleFactor;
    pointer.Tint = Pointer.WithAlpha(context.Alpha);
    context.List.Add(std::move(pointer));
}

} // namespace Vesk::UI
