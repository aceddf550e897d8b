#pragma once

// The custom-deck screen: the five slot boxes, the unit editor of the chosen slot
// and closing the screen. Panels are shown and hidden through their window
// component when they have one with a canvas group, else by activation.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include <vector>

namespace engine {
class GameObject;
}

namespace Vesk::UI {
class CustomDeckPanel;
class CustomUnitManager;
} // namespace Vesk::UI

namespace Vesk::Gameplay {

class CustomDeckManager : public engine::Component
{
public:
    // Scene values.
    engine::Ref<engine::GameObject> _customDeckSelectionPanel;
    engine::Ref<engine::GameObject> _unitPanel;
    std::vector<engine::Ref<UI::CustomDeckPanel>> _customDeck;
    int _blessedUnitCount = 1;
    engine::Ref<UI::CustomUnitManager> CustomUnitManager;

    int BlessedUnitCount() const { return _blessedUnitCount < 0 ? 0 : _blessedUnitCount; }

    // Shows the slot list and hides the editor at once.
    void ApplySelectionStateInstant();
    // Fills each slot box with its deck, or the empty box.
    void LoadCustomDeckSelection();
    // Opens the editor on a slot (0 to 4).
    void SelectCustomDeckToEdit(int cDeckID);
    // Closes the screen; a second later it is reset and deactivated.
    void Hide();

    enum class Transition
    {
        Animated,
        Instant
    };

    // Window helpers; a missing object is ignored.
    static bool CanUseWindowTransition(engine::GameObject& target);
    static void SetWindowShown(engine::GameObject* target, bool shown, Transition transition);

protected:
    void OnEnable() override;
};

} // namespace Vesk::Gameplay
