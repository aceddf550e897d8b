#pragma once

// The main character's journal: her card with the bonuses of her growth abilities, her
// level and experience, one card per ability taken, and the level-up button that opens
// the growth picker once the experience reaches the level's threshold.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/events/Subscription.hpp"
#include "game/Gameplay/VurorAbility.hpp"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Button;
class Selectable;
class Slider;
class Text;
class UIWindow;
} // namespace ui
} // namespace engine

namespace Vesk::UI {

class GrowthAbiPicker;
class RecruitButton;
class VurorDisplay;

class VurorJournalManager : public engine::Component
{
public:
    // --- scene values
    engine::Ref<UI::GrowthAbiPicker> GrowthAbiPicker;
    std::vector<engine::Ref<VurorDisplay>> VurorDisplays;
    // Makes one more ability card from the scene's template when the abilities outgrow the cards.
    std::function<VurorDisplay*()> MakeDisplay;
    engine::Ref<RecruitButton> vurorProfile;
    engine::Ref<engine::GameObject> lvUpButton;
    engine::Ref<engine::ui::Slider> expSlider;
    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::ui::Text> expText;
    // Selected when there is no level-up to take.
    engine::Ref<engine::ui::Button> closeButton;
    // Once open, the journal takes the keyboard and gamepad selection.
    engine::Ref<engine::ui::UIWindow> _window;
    int vurorDisplayIndex = 0;

    void SetUp();
    void ShowAcquiredAbilities(const Gameplay::VurorAbility& ability);
    void OpenAbilityPicker();

    // Selects for the keyboard and gamepad: through the input manager, else directly.
    static void SelectForNavigation(engine::ui::Selectable* selectable);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void SetUpProfile(const std::vector<Gameplay::VurorAbility>& taken);
    // The level-up button while there is one to take, else the close button.
    engine::ui::Selectable* FirstButton() const;
    void HandFirstSelection(bool selectNow);

    engine::Subscription _windowShown;
};

} // namespace Vesk::UI
