/*
 * Mirrors a counter's icon and visibility every frame and passes the counter's sin texts to a
 * shared panel. Pointer enter opens the panel at once, while pointer down starts a hold timer that
 * Update steps and that opens it later. Leaving the icon stops the timer and closes the panel.
 */
#include "game/UI/Battle/SinCounterView.hpp"

#include "engine/core/Time.hpp"
#include "engine/ui/Image.hpp"
#include "game/Gameplay/SimCounterManager.hpp"
#include "game/UI/Battle/HoverSinAbilityInfo.hpp"

namespace Vesk::UI {

void SinCounterView::OnPointerEnter(engine::ui::PointerEventData& /*data*/)
{
    Open();
}

void SinCounterView::OnPointerExit(engine::ui::PointerEventData& /*data*/)
{
    // Stopped before closing, so a running hold cannot reopen the panel after the pointer has
    // left.
    _hold.Stop();
    Close();
}

void SinCounterView::OnPointerDown(engine::ui::PointerEventData& /*data*/)
{
    _hold.Start();
}

void SinCounterView::OnPointerUp(engine::ui::PointerEventData& /*data*/)
{
    // Ends only the hold; a panel that is already open stays until the pointer exits.
    _hold.Stop();
}

void SinCounterView::Open()
{
    const Gameplay::SimCounterManager* counter = Counter.Get();
    Gameplay::HoverSinAbilityInfo* panel = InfoPanel.Get();
    if (counter == nullptr || panel == nullptr || !counter->Shown) {
        return;
    }
    panel->SetupText(counter->SinName, counter->SinPath, counter->SinDescription, counter->ImagePath,
                     counter->IsUpgrade);
}

void SinCounterView::Close()
{
    if (Gameplay::HoverSinAbilityInfo* panel = InfoPanel.Get()) {
        panel->Close();
    }
}

void SinCounterView::Update()
{
    const Gameplay::SimCounterManager* counter = Counter.Get();
    if (engine::ui::Image* icon = Icon.Get(); icon != nullptr && counter != nullptr) {
        // Visibility and sprite are written only when they differ from the counter's.
        if (icon->IsEnabled() != counter->Shown) {
            icon->SetEnabled(counter->Shown);
        }
        if (icon->Sprite != counter->ImagePath) {
            icon->Sprite = counter->ImagePath;
        }
    }
    if (_hold.Step(engine::Time::DeltaTime())) {
        Open();
    }
}

} // namespace Vesk::UI
