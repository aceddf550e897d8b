#pragma once

// The level-up screen: up to three growth abilities of the main character's new level, one
// per button; taking one adds it to the run, raises the level and rebuilds the journal.

#include "engine/core/Ref.hpp"
#include "engine/events/Subscription.hpp"
#include "game/Gameplay/VurorAbility.hpp"
#include "game/UI/LocalizeUpdater.hpp"

#include <vector>

namespace engine::ui {
class Button;
class CanvasGroup;
class UIWindow;
} // namespace engine::ui

namespace Vesk::UI {

class VurorJournalManager;

class GrowthAbiPicker : public LocalizeUpdater
{
public:
    static constexpr float FADE_SECONDS = 1.0f;

    // --- scene values; the parent of each button carries the VurorDisplay of its offer
    engine::Ref<UI::VurorJournalManager> VurorJournalManager;
    std::vector<engine::Ref<engine::ui::Button>> Buttons;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    // The window that takes the cancel while the picker shows; optional.
    engine::Ref<engine::ui::UIWindow> _window;

    // Stays shut, with a warning, when the level has nothing to offer.
    void OpenAbiPicker();
    void ReRoll();
    void ClosePanel();
    void Show(bool isInstant);
    void Hide(bool isInstant);

    // The abilities the buttons offer now, in button order.
    const std::vector<Gameplay::VurorAbility>& Offers() const { return _offers; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Take(const Gameplay::VurorAbility& ability);
    void Deactivate();
    // The journal steps back while the picker shows, so their texts never read over each other.
    void SetJournalShown(bool shown);

    std::vector<Gameplay::VurorAbility> _offers;
    std::vector<engine::Subscription> _choiceClicks;
    // One ability per opening, however many presses reach the buttons.
    bool _taken = false;
};

} // namespace Vesk::UI
