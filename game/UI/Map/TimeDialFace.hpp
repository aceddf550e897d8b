#pragma once

// The time-of-day dial's face until art exists: a disc with six marks on its rim, three day
// and three night, turned with its object's rotation, and a fixed pointer at the top that
// marks the time shown.

#include "engine/core/Color.hpp"
#include "engine/ui/Graphic.hpp"

namespace Vesk::UI {

class TimeDialFace final : public engine::ui::Graphic
{
public:
    static constexpr int MARK_COUNT = 6;
    engine::Color DayMark{0.98f, 0.83f, 0.35f, 1.0f};
    engine::Color NightMark{0.45f, 0.55f, 0.95f, 1.0f};
    engine::Color Pointer{1.0f, 1.0f, 1.0f, 1.0f};

    // Where mark step sits on the unturned disc, in degrees counter-clockwise from the right: the
    // dial's angle for a step brings that step's mark under the pointer.
    static float MarkAngle(int step);

    void Draw(engine::ui::UiDrawContext& context) override;
};

} // namespace Vesk::UI
