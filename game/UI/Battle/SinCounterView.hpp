#pragma once

// What one sin icon of a side's strip looks like: it shows the icon its counter holds and
// opens the sin's info panel while the pointer is over it or after a touch is held.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/PointerHandlers.hpp"
#include "game/Gameplay/TouchHold.hpp"

#include <string>

namespace engine::ui {
class Image;
}

namespace Vesk::Gameplay {
class HoverSinAbilityInfo;
class SimCounterManager;
} // namespace Vesk::Gameplay

namespace Vesk::UI {

class SinCounterView : public engine::Component,
                       public engine::ui::PointerEnterHandler,
                       public engine::ui::PointerExitHandler,
                       public engine::ui::PointerDownHandler,
                       public engine::ui::PointerUpHandler
{
public:
    engine::Ref<Gameplay::SimCounterManager> Counter;
    engine::Ref<Gameplay::HoverSinAbilityInfo> InfoPanel;
    engine::Ref<engine::ui::Image> Icon;

    void OnPointerEnter(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;
    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    // Fills the info panel with this icon's sin; nothing for an empty icon.
    void Open();
    void Close();

protected:
    void Update() override;

private:
    Gameplay::TouchHold _hold;
};

} // namespace Vesk::UI
