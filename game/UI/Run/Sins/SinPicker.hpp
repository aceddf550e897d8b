#pragma once

// The reward screen on which the player takes one of up to three random sins of one path,
// new or upgrading one the run already has; the Sloth control takes a random Sloth sin at
// once. With nothing to offer it shows a close control, so the reward flow always goes on.
// While it is in the scene it serves the run's sin-picker hook.

#include "engine/core/Ref.hpp"
#include "engine/events/Subscription.hpp"
#include "game/Gameplay/Sin.hpp"
#include "game/UI/LocalizeUpdater.hpp"

#include <array>
#include <functional>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Button;
class CanvasGroup;
} // namespace ui
} // namespace engine

namespace Vesk::UI {

class SinPicker : public LocalizeUpdater
{
public:
    static constexpr int CHOICE_COUNT = 3;
    static constexpr float FADE_SECONDS = 1.0f;

    // --- scene values; each choice button sits on a card carrying a SinDisplay
    std::vector<engine::Ref<engine::ui::Button>> Buttons;
    engine::Ref<engine::ui::Button> ReRollButton;
    engine::Ref<engine::ui::Button> SlothButton;
    engine::Ref<engine::ui::Button> CloseButton;
    engine::Ref<engine::GameObject> _headerGluttony;
    engine::Ref<engine::GameObject> _headerGreed;
    engine::Ref<engine::GameObject> _headerLust;
    engine::Ref<engine::GameObject> _headerPride;
    engine::Ref<engine::GameObject> _headerSloth;
    engine::Ref<engine::GameObject> _headerWrath;
    engine::Ref<engine::GameObject> _headerEnvy;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;

    Gameplay::SinPath CurrentSinParth = Gameplay::SinPath::None;

    // From a reward: one experience on the path (index = path - 1), then the picker opens and fades in.
    void OpenForReward(int sinIndex, std::function<void()> onClosed);
    void OpenSinPicker(Gameplay::SinPath sinPath, std::function<void()> onClosed);
    void ReRoll();
    void SlothPick();
    void ClosePanel();
    void InvokeClosedCallback();
    void Show(bool isInstant);
    void Hide(bool isInstant, std::function<void()> onHidden);

    // The sins the choice buttons offer now, in button order.
    const std::vector<Gameplay::Sin>& Offers() const { return _offers; }

protected:
    void Awake() override;
    // A picker not opened before its first frame hides: it starts active only so that Awake
    // can fill the run's hook while it waits.
    void Start() override;
    void OnDestroy() override;

private:
    std::array<engine::Ref<engine::GameObject>*, 7> HeadersByPath();
    void Take(const Gameplay::Sin& sin);
    void RefreshControls();

    std::function<void()> _onClosed;
    std::vector<Gameplay::Sin> _offers;
    std::vector<engine::Subscription> _choiceClicks;
    // A choice is taken once per opening, however many presses reach the buttons.
    bool _taken = false;
    bool _opened = false;
};

} // namespace Vesk::UI
