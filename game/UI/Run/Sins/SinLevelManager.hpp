#pragma once

// The sin window's experience display: one label per sin path, turning red once the path
// reaches the level at which its boss can be met. It also opens the sin picker after a reward.

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include <functional>
#include <vector>

namespace engine::ui {
class Text;
}

namespace Vesk::UI {

class SinPicker;

class SinLevelManager : public engine::Component
{
public:
    static constexpr engine::Color BELOW_BOSS_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color BOSS_READY_COLOR{1.0f, 0.0f, 0.0f, 1.0f};

    // --- scene values
    engine::Ref<SinPicker> _sinPicker;
    // One label per entry of the run's sin experience, in path order; missing ones are skipped.
    std::vector<engine::Ref<engine::ui::Text>> _sinLevel;

    void LoadSinXP();
    // Without a picker here, the first other display that has one opens it; with none at all
    // the callback runs at once and no experience is gained.
    void OpenSinPicker(int sinIndex, std::function<void()> onClosed);
};

} // namespace Vesk::UI
