#pragma once

// A window previewing a unit and, when it can be blessed, its blessed form beside it
// with the blessing-point cost. Scenes open it; it closes through its own controls.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class Text;
class UIWindow;
} // namespace engine::ui

namespace Vesk::Gameplay {
class AbilityTagManager;
class TileUnit;
} // namespace Vesk::Gameplay

namespace Vesk::UI {

class RecruitButton;

class DisplayUnitInfo : public engine::Component
{
public:
    bool IsOpenInfo = false;
    engine::Ref<engine::ui::UIWindow> _window;
    engine::Ref<RecruitButton> _currentUnit;
    engine::Ref<RecruitButton> _upgradedUnit;
    engine::Ref<RecruitButton> _currentUnitCenter;
    engine::Ref<Gameplay::AbilityTagManager> _abiTagManagerCenter;
    engine::Ref<Gameplay::AbilityTagManager> _leftAbiTagManager;
    engine::Ref<Gameplay::AbilityTagManager> _rightAbiTagManager;
    engine::Ref<engine::ui::Text> _bpRequireText;

    void SetupText(const Gameplay::TileUnit& unit);
    void CloseInfo() { IsOpenInfo = false; }
};

} // namespace Vesk::UI
