#pragma once

// The fade of a picker panel's canvas group: in from 0 or out from 1, at once or over a
// time (in-out quadratic, unscaled, so a paused game still fades its screens).

#include <functional>

namespace engine::ui {
class CanvasGroup;
}

namespace Vesk::UI {

struct PanelFade
{
    static void In(engine::ui::CanvasGroup& group, bool isInstant, float seconds);
    // The completion runs when the group is clear: at once for an instant fade.
    static void Out(engine::ui::CanvasGroup& group, bool isInstant, float seconds,
                    std::function<void()> onComplete);
};

} // namespace Vesk::UI
