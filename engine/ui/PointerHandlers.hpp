#pragma once

// The event system's messages. A component receives a message by deriving from its
// handler; the event system sends each one to the first handler on the object under
// the pointer or on its parents.

#include "engine/core/Vector2.hpp"

#include <string>

namespace engine {
class GameObject;
}

namespace engine::ui {

struct PointerEventData
{
    Vector2 Position;
    Vector2 Delta;
    Vector2 PressPosition;
    Vector2 ScrollDelta;
    // 0 left, 1 right, 2 middle.
    int Button = 0;
    bool Dragging = false;
    GameObject* PointerPress = nullptr;
};

// Each handler is a one-method interface: a family kept in one header on purpose.
struct PointerEnterHandler
{
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
struct PointerExitHandler
{
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
struct PointerDownHandler
{
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
struct PointerUpHandler
{
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
struct PointerClickHandler
{
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
struct PointerMoveHandler
{
    virtual ~PointerMoveHandler() = default;
    virtual void OnPointerMove(PointerEventData& data) = 0;
};
struct BeginDragHandler
{
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
struct DragHandler
{
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
struct EndDragHandler
{
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
struct ScrollHandler
{
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};
struct SubmitHandler
{
    virtual ~SubmitHandler() = default;
    virtual void OnSubmit() = 0;
};
struct CancelHandler
{
    virtual ~CancelHandler() = default;
    virtual void OnCancel() = 0;
};
struct SelectHandler
{
    virtual ~SelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};
// Returns true when the move was used (a slider's value), so selection does not move.
struct MoveHandler
{
    virtual ~MoveHandler() = default;
    virtual bool OnMove(Vector2 direction) = 0;
};
// Typed text for the selected control (input fields).
struct TextEntryHandler
{
    virtual ~TextEntryHandler() = default;
    // True while the control takes typed text; the platform's text input is on then.
    virtual bool WantsTextEntry() const = 0;
    virtual void OnTextEntry(const std::string& typed, bool backspace) = 0;
};

} // namespace engine::ui
