/*
 * Runs one level-up choice from opening to pick. OpenAbiPicker checks that the level has
 * candidates, brings the window up, hides the journal's children, then has ReRoll bind one offer
 * to each button. A click goes through Take, which adds the ability to the run and closes the
 * panel, and the journal is then rebuilt from the changed run. OnDisable gives the journal its
 * children back, so the hiding lasts as long as the picker is enabled.
 */
#include "game/UI/Run/Journal/GrowthAbiPicker.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskNavigationComp.hpp"
#include "game/Game/GameData.hpp"
#include "game/UI/PanelFade.hpp"
#include "game/UI/Run/Journal/VurorDisplay.hpp"
#include "game/UI/Run/Journal/VurorGrowth.hpp"
#include "game/UI/Run/Journal/VurorJournalManager.hpp"

#include <string>

namespace Vesk::UI {

void GrowthAbiPicker::Awake()
{
    // A group set in the scene wins over the one on this object. With neither, Show does nothing
    // and Hide deactivates without a fade.
    if (!_canvasGroup) {
        _canvasGroup.Reset(GetGameObject().GetComponent<engine::ui::CanvasGroup>());
    }
}

void GrowthAbiPicker::OpenAbiPicker()
{
    const auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return;
    }
    const int level = data->CurrentSession.LV;
    // Tested before anything is shown or hidden. RollOffers draws from this same candidate list,
    // so passing here means that ReRoll has at least one offer to put on a button.
    if (VurorGrowth::Candidates(data->GrowthAbilities, level).empty()) {
        engine::Log::Warning(std::string("[GrowthAbiPicker] No growth ability is offered at level ") +
                             std::to_string(level) + "; the picker stays shut");
        return;
    }
    if (_window) {
        _window->ShowInstant();
    } else {
        GetGameObject().SetActive(true);
    }
    SetJournalShown(false);
    // Cleared per opening and not in ReRoll, so rolling again after a pick cannot grant a second
    // ability.
    _taken = false;
    ReRoll();
    Show(false);
    if (!Buttons.empty() && Buttons.front()) {
        VurorJournalManager::SelectForNavigation(Buttons.front().Get());
    }
}

void GrowthAbiPicker::OnDisable()
{
    // Restored here rather than in ClosePanel, so disabling the picker without a pick also brings
    // the journal back.
    SetJournalShown(true);
    LocalizeUpdater::OnDisable();
}

void GrowthAbiPicker::SetJournalShown(bool shown)
{
    if (!VurorJournalManager) {
        return;
    }
    // The journal's own object keeps its window and navigation; only what it shows steps back.
    for (engine::GameObject* child : VurorJournalManager->GetGameObject().Children()) {
        child->SetActive(shown);
    }
}

void GrowthAbiPicker::ReRoll()
{
    const auto* data = Core::GameData::Instance();
    _offers = data != nullptr ? VurorGrowth::RollOffers(data->GrowthAbilities, data->CurrentSession.LV)
                              : std::vector<Gameplay::VurorAbility>{};
    // The old subscriptions go first; otherwise a button rolled twice would still answer for its
    // earlier offer as well as the new one.
    _choiceClicks.clear();
    engine::ui::Button* first = nullptr;
    for (std::size_t index = 0; index < Buttons.size(); ++index) {
        if (!Buttons[index]) {
            continue;
        }
        engine::ui::Button& button = *Buttons[index];
        // Offers fill the buttons from the front: with two offers and three buttons, indexes 0 and
        // 1 are shown and index 2 is hidden.
        const bool offered = index < _offers.size();
        auto* display = button.GetGameObject().GetComponentInParent<VurorDisplay>();
        // A button without an offer is hidden with its card, so it can neither be pressed nor selected.
        (display != nullptr ? display->GetGameObject() : button.GetGameObject()).SetActive(offered);
        button.GetGameObject().SetActive(offered);
        if (!offered) {
            continue;
        }
        // The click handler keeps its own copy, so the pick does not depend on _offers staying
        // unchanged.
        const Gameplay::VurorAbility offer = _offers[index];
        if (display != nullptr) {
            display->Setup(offer);
        }
        const engine::Ref<GrowthAbiPicker> self(this);
        _choiceClicks.push_back(button.Clicked.Subscribe([self, offer] {
            if (self) {
                self->Take(offer);
            }
        }));
        if (first == nullptr) {
            first = &button;
        }
    }
    // The first offered button becomes the start of navigation; without offers it is null, which
    // clears a target left from an earlier roll.
    for (auto* navigation : GetGameObject().GetComponentsInChildren<Common::VeskNavigationComp>(true)) {
        navigation->firstSelectButton.Reset(first);
        navigation->RequestSelectFirstButton();
    }
}

void GrowthAbiPicker::Take(const Gameplay::VurorAbility& ability)
{
    auto* data = Core::GameData::Instance();
    if (_taken || data == nullptr) {
        return;
    }
    _taken = true;
    // Added before closing, because ClosePanel rebuilds the journal from the run's ability list.
    data->AddVurorAbility(ability);
    ClosePanel();
}

void GrowthAbiPicker::ClosePanel()
{
    // Hiding comes before SetUp. The journal's children are switched on again as the picker is
    // disabled, and SetUp then hides the cards and level-up button that are not due; in the
    // reverse order that could be undone. SetUp also needs the picker's button inactive to see
    // that the selection must move.
    Deactivate();
    if (VurorJournalManager) {
        VurorJournalManager->SetUp();
    }
}

void GrowthAbiPicker::Deactivate()
{
    // Through the window, so the cancel goes to the journal again.
    if (_window) {
        _window->HideInstant();
    } else {
        GetGameObject().SetActive(false);
    }
}

void GrowthAbiPicker::Show(bool isInstant)
{
    if (_canvasGroup) {
        PanelFade::In(*_canvasGroup, isInstant, FADE_SECONDS);
    }
}

void GrowthAbiPicker::Hide(bool isInstant)
{
    if (!_canvasGroup) {
        Deactivate();
        return;
    }
    const engine::Ref<GrowthAbiPicker> self(this);
    // Deactivation waits for the end of the fade, since switching the object off at once would cut
    // it short.
    PanelFade::Out(*_canvasGroup, isInstant, FADE_SECONDS, [self] {
        if (self) {
            self->Deactivate();
        }
    });
}

} // namespace Vesk::UI
