#pragma once

// A flat shape of the world map drawn in its rectangle until art exists: a disc, a ring
// of a given thickness, or a line from its own centre to another rectangle's centre.

#include "engine/core/Ref.hpp"
#include "engine/ui/Graphic.hpp"

namespace Vesk::UI {

class MapShape final : public engine::ui::Graphic
{
public:
    enum class ShapeKind
    {
        Disc,
        Ring,
        Line
    };

    ShapeKind Kind = ShapeKind::Disc;
    // Canvas units: the ring's stroke or the line's width.
    float Thickness = 2.0f;
    // Where a line ends.
    engine::Ref<engine::ui::RectTransform> LineTarget;

    void Draw(engine::ui::UiDrawContext& context) override;
};

} // namespace Vesk::UI
