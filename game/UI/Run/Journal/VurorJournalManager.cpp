/*
 * Rebuilds the whole journal from the current run each time SetUp is called, on enabling and again
 * after a growth pick. It writes level and experience, clears the ability cards, refills them in
 * the order taken, and then puts the summed bonus on the profile card. The selection comes last
 * because it depends on whether the level-up button is shown. While the window is opening, taking
 * the selection is left to its transition event.
 */
#include "game/UI/Run/Journal/VurorJournalManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Common/VeskNavigationComp.hpp"
#include "game/Common/VeskUISelection.hpp"
#include "game/Game/GameData.hpp"
#include "game/UI/Cards/CardWidgets.hpp"
#include "game/UI/Cards/RecruitButton.hpp"
#include "game/UI/Run/Journal/GrowthAbiPicker.hpp"
#include "game/UI/Run/Journal/VurorDisplay.hpp"
#include "game/UI/Run/Journal/VurorGrowth.hpp"

#include <string>

namespace Vesk::UI {

void VurorJournalManager::Awake()
{
    if (!_window) {
        return;
    }
    // Selected once the window is up, so its navigation has kept the map's selection to give back.
    const engine::Ref<VurorJournalManager> self(this);
    // The event also reports the window closing; that case is ignored so a closing journal does
    // not grab the selection.
    _windowShown = _window->TransitionComplete.Subscribe([self](bool shown) {
        if (self && shown) {
            self->HandFirstSelection(true);
        }
    });
}

void VurorJournalManager::OnEnable()
{
    SetUp();
}

void VurorJournalManager::SetUp()
{
    // Counts the cards filled so far, so it must restart before the abilities are laid out again.
    vurorDisplayIndex = 0;
    const auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return;
    }
    const Gameplay::Session& run = data->CurrentSession;
    CardWidgets::SetLabel(levelText, std::string("Lv.") + std::to_string(run.LV));
    const int threshold = run.ExpForNextLevel();
    if (expSlider) {
        // The range is set before the value, so the value is placed on the new level's scale.
        // Setting it without notifying keeps this refresh from looking like user input.
        expSlider->MinValue = 0.0f;
        expSlider->MaxValue = static_cast<float>(threshold);
        expSlider->SetValueWithoutNotify(static_cast<float>(run.EXP));
    }
    CardWidgets::SetLabel(expText, std::to_string(run.EXP) + "/" + std::to_string(threshold));
    // Reaching the threshold exactly is enough: 10/10 shows the button, 9/10 does not.
    CardWidgets::SetShown(lvUpButton, run.EXP >= threshold);

    for (const auto& display : VurorDisplays) {
        if (display) {
            // Hide alone may only fade the content, so the object is switched off as well. Every
            // card is cleared first, which leaves no stale one when the run has fewer abilities
            // than before.
            display->Hide(true, false, false);
            display->GetGameObject().SetActive(false);
        }
    }
    for (const Gameplay::VurorAbility& ability : run.VurorAbilities) {
        ShowAcquiredAbilities(ability);
    }
    SetUpProfile(run.VurorAbilities);
    // After a pick the level-up button the picker gave back is gone.
    const auto* events = engine::ui::EventSystem::Current();
    const engine::GameObject* selected = events != nullptr ? events->CurrentSelected() : nullptr;
    // Selection moves only in an open window, and only if nothing is selected or the selected
    // object is no longer active. A refresh therefore leaves a selection that still works alone.
    HandFirstSelection(_window && _window->IsOpen() &&
                       (selected == nullptr || !selected->ActiveInHierarchy()));
}

void VurorJournalManager::SetUpProfile(const std::vector<Gameplay::VurorAbility>& taken)
{
    if (!vurorProfile) {
        return;
    }
    // Not tested for null here: SetUp, the caller, has already returned if there is no game data.
    const auto* data = Core::GameData::Instance();
    const auto& units = data->CurrentSession.CurrentDeckData.Units;
    // The deck's first unit is the main one. An empty deck and an id that FindUnit cannot resolve
    // both end as null and hide the profile.
    const auto unit = units.empty() ? nullptr : data->FindUnit(units.front());
    vurorProfile->GetGameObject().SetActive(unit != nullptr);
    if (unit == nullptr) {
        engine::Log::Warning(
            "[VurorJournalManager] The run's deck has no main unit; the journal shows no card");
        return;
    }
    vurorProfile->Setup(*unit, false, false);
    // Summed afresh from the full list, so no running total has to be kept in step with the run.
    const GrowthBonus bonus = VurorGrowth::BonusOf(taken);
    vurorProfile->AdditionalStat(bonus.Hp, bonus.Atk);
}

void VurorJournalManager::ShowAcquiredAbilities(const Gameplay::VurorAbility& ability)
{
    const auto slot = static_cast<std::size_t>(vurorDisplayIndex);
    // Grows the list until the slot exists: with three cards, the fourth ability has slot 3 and
    // needs one more. A null from MakeDisplay ends the loop, which could otherwise spin forever.
    while (VurorDisplays.size() <= slot && MakeDisplay) {
        VurorDisplay* made = MakeDisplay();
        if (made == nullptr) {
            break;
        }
        VurorDisplays.emplace_back(made);
    }
    if (VurorDisplays.size() <= slot || !VurorDisplays[slot]) {
        engine::Log::Warning(std::string("[VurorJournalManager] No card is left for growth ability ") +
                             std::to_string(ability.ID));
        return;
    }
    VurorDisplay& display = *VurorDisplays[slot];
    // SetUp switched the card off, so it is activated before it is filled and shown.
    display.GetGameObject().SetActive(true);
    display.Setup(ability);
    display.Show(true, false);
    ++vurorDisplayIndex;
}

void VurorJournalManager::OpenAbilityPicker()
{
    if (GrowthAbiPicker) {
        GrowthAbiPicker->OpenAbiPicker();
    }
}

engine::ui::Selectable* VurorJournalManager::FirstButton() const
{
    // Depends on SetUp having set the button's visibility for the current experience. A shown
    // object without a Button component falls through to the close button.
    if (lvUpButton && lvUpButton->ActiveSelf()) {
        if (auto* button = lvUpButton->GetComponent<engine::ui::Button>()) {
            return button;
        }
    }
    return closeButton.Get();
}

void VurorJournalManager::HandFirstSelection(bool selectNow)
{
    engine::ui::Selectable* first = FirstButton();
    for (auto* navigation : GetGameObject().GetComponentsInChildren<Common::VeskNavigationComp>(true)) {
        // The start button is updated even when the selection stays put, so later navigation does
        // not aim at a level-up button that is gone.
        navigation->firstSelectButton.Reset(first);
    }
    if (selectNow) {
        SelectForNavigation(first);
    }
}

void VurorJournalManager::SelectForNavigation(engine::ui::Selectable* selectable)
{
    if (selectable == nullptr) {
        return;
    }
    auto* input = Common::VeskInputManager::Instance();
    // The direct selection serves both when there is no input manager and when it declines the
    // request.
    if (input == nullptr || !input->TrySelectAndWarpCursorForCurrentNavigation(selectable)) {
        Common::VeskUISelection::TrySelect(selectable);
    }
}

} // namespace Vesk::UI
