#include "game/UI/Tooltip/LinkHandlerForTextHover.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace Vesk::UI {

HoverOnLinkEvent& LinkHandlerForTextHover::OnHoverOnLinkEvent()
{
    static HoverOnLinkEvent event;
    return event;
}

CloseTooltipEvent& LinkHandlerForTextHover::OnCloseTooltipEvent()
{
    static CloseTooltipEvent event;
    return event;
}

void LinkHandlerForTextHover::Awake()
{
    _textBox = GetGameObject().GetComponent<engine::ui::Text>();
    _textBoxRectTransform = GetGameObject().GetComponent<engine::ui::RectTransform>();
}

void LinkHandlerForTextHover::Update()
{
    const engine::input::InputSystem* input = engine::input::InputSystem::Find();
    const engine::input::Mouse* mouse = input != nullptr ? input->CurrentMouse() : nullptr;
    if (mouse == nullptr) {
        return;
    }
    const engine::Vector2 pointer = mouse->Position();
    if (_hasLastMousePosition && (pointer - _lastMousePosition).SqrLength() < 1e-10f) {
        return;
    }
    _lastMousePosition = pointer;
    _hasLastMousePosition = true;
    CheckForLinkHover(pointer);
}

void LinkHandlerForTextHover::CheckForLinkHover(engine::Vector2 pointer)
{
    engine::ui::Text* text = _textBox.Get();
    const engine::ui::RectTransform* rect = _textBoxRectTransform.Get();
    if (text == nullptr || rect == nullptr) {
        return;
    }
    if (!rect->ScreenRect().Contains(pointer)) {
        // Leaving the label straight from a link would otherwise leave its tooltip open.
        if (_isOverLink) {
            _isOverLink = false;
            OnCloseTooltipEvent().Raise();
        }
        return;
    }
    const engine::ui::LinkHit link = text->LinkUnder(pointer);
    if (link.Index != _currentlyActiveLinkedElement) {
        OnCloseTooltipEvent().Raise();
    }
    _isOverLink = link.Index >= 0;
    if (!_isOverLink) {
        return;
    }
    OnHoverOnLinkEvent().Raise(link.Id, pointer);
    _currentlyActiveLinkedElement = link.Index;
}

} // namespace Vesk::UI
