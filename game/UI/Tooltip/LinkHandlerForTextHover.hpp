#pragma once

// Watches the pointer over the rich-text label on its object and tells every link
// tooltip of the process which link is under it, and when the pointer left a link.
// Our canvases are screen overlays, so the label is hit-tested without a camera.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/events/Event.hpp"

#include <string>

namespace engine::ui {
class RectTransform;
class Text;
} // namespace engine::ui

namespace Vesk::UI {

using HoverOnLinkEvent = engine::Event<const std::string&, engine::Vector2>;
using CloseTooltipEvent = engine::Event<>;

class LinkHandlerForTextHover : public engine::Component
{
public:
    // Shared by every link handler: the link id under the pointer, and the pointer's screen position.
    static HoverOnLinkEvent& OnHoverOnLinkEvent();
    static CloseTooltipEvent& OnCloseTooltipEvent();

protected:
    void Awake() override;
    void Update() override;

private:
    void CheckForLinkHover(engine::Vector2 pointer);

    engine::Ref<engine::ui::Text> _textBox;
    engine::Ref<engine::ui::RectTransform> _textBoxRectTransform;
    int _currentlyActiveLinkedElement = 0;
    engine::Vector2 _lastMousePosition;
    bool _hasLastMousePosition = false;
    // The last check found a link, so leaving the label must close its tooltip.
    bool _isOverLink = false;
};

} // namespace Vesk::UI
