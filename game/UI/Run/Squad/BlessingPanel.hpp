#pragma once

// Blessing a unit of the squad: the unit and its blessed form side by side, and the BP the
// blessing costs (the new form's tier). A blessing replaces the deck entry at the unit's
// place and reopens the squad window.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class Text;
class UIWindow;
} // namespace engine::ui

namespace Vesk::UI {

class RecruitButton;
class SquadPanel;

class BlessingPanel : public engine::Component
{
public:
    engine::Ref<SquadPanel> _squadPanel;
    engine::Ref<RecruitButton> _currentForm;
    engine::Ref<RecruitButton> _newForm;
    engine::Ref<engine::ui::UIWindow> _window;
    engine::Ref<engine::ui::Text> _blessCost;
    int _currentID = 0;
    int _newID = 0;
    int _currentIndex = 0;

    // The BP a blessing into the form costs: its tier; 0 for an id that names no unit.
    static int BlessCost(int newFormId);

    void SetupBlessingPanel(int oid, int nid, int index);
    void Bless();
};

} // namespace Vesk::UI
