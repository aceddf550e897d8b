#pragma once

// A link tooltip box: while enabled it answers the link handlers' events for its own
// keywords, opening its box 50 units above the pointer with the keyword's description,
// and closes the box when the pointer leaves the link.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/events/Subscription.hpp"
#include "game/UI/Tooltip/TooltipInfos.hpp"

#include <string>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Text;
}
} // namespace engine

namespace Vesk::UI {

class TooltipHandlerHover : public engine::Component
{
public:
    static constexpr float VerticalOffset = 50.0f;

    std::vector<TooltipInfos> tooltipContentList;
    // The box; its parent is a rectangle of the canvas.
    engine::Ref<engine::GameObject> tooltipContainer;

    void GetTooltipInfo(const std::string& keyword, engine::Vector2 pointerPosition);
    void CloseTooltip();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::ui::Text> _tooltipDescriptionText;
    engine::Subscription _hoverSubscription;
    engine::Subscription _closeSubscription;
};

} // namespace Vesk::UI
