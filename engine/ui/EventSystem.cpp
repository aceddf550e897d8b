/*
 * Turns one batch of pointer, scroll, navigation and text input into handler calls on UI objects.
 * Process ray casts for the topmost graphic under the pointer, then runs hover, press, drag,
 * release, scroll and navigation in that order, since later steps use what earlier ones stored.
 * Most calls go through Dispatch, which climbs from an object to the nearest one with an enabled
 * handler. The hovered chain, the pressed and dragged objects and the selection live on between
 * calls as references, which are checked for null when read back.
 */
#include "engine/ui/EventSystem.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UIWindow.hpp"

#include <algorithm>

namespace engine::ui {
namespace {

// The first component with the handler on the object or its parents.
template <class Handler>
Handler* FindHandler(GameObject* object, GameObject** owner = nullptr)
{
    // Nearest object first, then component order. Disabled components are passed over, so the
    // search can go on to a parent.
    for (GameObject* node = object; node != nullptr; node = node->GetParent()) {
        for (const auto& component : node->Components()) {
            if (auto* handler = dynamic_cast<Handler*>(component.get());
                handler && component->IsActiveAndEnabled()) {
                if (owner != nullptr) {
                    *owner = node;
                }
                return handler;
            }
        }
    }
    return nullptr;
}

// Tells which object would receive a handler's call without making it, or null if there is none.
template <class Handler>
GameObject* HandlerObject(GameObject* object)
{
    GameObject* owner = nullptr;
    FindHandler<Handler>(object, &owner);
    return owner;
}

// Calls every enabled handler on the nearest object (the object or a parent) that has one:
// components sharing a button's object hear what the button hears. Returns that object.
template <class Handler, class Call>
GameObject* Dispatch(GameObject* object, Call call)
{
    GameObject* owner = HandlerObject<Handler>(object);
    if (owner == nullptr) {
        return nullptr;
    }
    // Gathered first: a handler may add components to its object.
    std::vector<Handler*> handlers;
    for (const auto& component : owner->Components()) {
        if (auto* handler = dynamic_cast<Handler*>(component.get());
            handler && component->IsActiveAndEnabled()) {
            handlers.push_back(handler);
        }
    }
    for (Handler* handler : handlers) {
        call(*handler);
    }
    return owner;
}

// The walk starts at the parent, so a mask does not clip a graphic on its own object. With nested
// masks the point must lie in every one of them.
bool InsideMasks(const GameObject& object, Vector2 screen)
{
    for (const GameObject* node = object.GetParent(); node != nullptr; node = node->GetParent()) {
        if (node->GetComponent<Mask>() &&
            !node->GetComponent<RectTransform>()->ScreenRect().Contains(screen)) {
            return false;
        }
    }
    return true;
}

// A graphic under the pointer, with its canvas's sorting order and its place in that canvas's
// walk, which together decide what is on top.
struct Hit
{
    Graphic* Target;
    int Order;
    int Index;
};

// Walks parents before children and siblings in order, as the canvas draws, so a higher index
// means drawn later. The index also counts graphics that are not hit; only its relative order
// matters. An inactive object ends the walk for its whole subtree.
void Collect(GameObject& object, Vector2 screen, int order, int& index, std::vector<Hit>& hits)
{
    if (!object.ActiveInHierarchy()) {
        return;
    }
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        ++index;
        // The group and mask tests climb the parents, so they come last and run only for graphics
        // under the point.
        if (graphic->IsActiveAndEnabled() && graphic->RaycastTarget &&
            graphic->Rect().ScreenRect().Contains(screen) && CanvasGroup::Combined(object).BlocksRaycasts &&
            InsideMasks(object, screen)) {
            hits.push_back({graphic, order, index});
        }
    }
    for (GameObject* child : object.Children()) {
        Collect(*child, screen, order, index, hits);
    }
}

} // namespace

EventSystem* EventSystem::Current()
{
    return Engine::HasCurrent() ? Engine::Current().FindObjectOfType<EventSystem>() : nullptr;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screen)
{
    std::vector<Hit> hits;
    for (Canvas* canvas : Engine::Current().FindObjectsOfType<Canvas>()) {
        // A nested canvas is reached by its root's walk and shares the root's sorting order;
        // starting from it too would list its graphics twice.
        if (canvas->IsRoot()) {
            int index = 0;
            Collect(canvas->GetGameObject(), screen, canvas->SortingOrder, index, hits);
        }
    }
    // Topmost first: order 1, index 2 comes before order 0, index 9, and within one canvas index 9
    // comes before index 2.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.Order != b.Order ? a.Order > b.Order : a.Index > b.Index;
    });
    std::vector<Graphic*> result;
    for (const Hit& hit : hits) {
        result.push_back(hit.Target);
    }
    return result;
}

TextEntryHandler* EventSystem::SelectedTextEntry() const
{
    // Only the selected object itself: typing never goes to a field around it.
    GameObject* selected = _selected.Get();
    auto* typing = selected ? selected->GetComponent<TextEntryHandler>() : nullptr;
    // The handler interface is not itself a component, so the enabled state is reached by casting
    // across to the component that implements it.
    return typing != nullptr && dynamic_cast<Component*>(typing)->IsActiveAndEnabled() ? typing : nullptr;
}

bool EventSystem::WantsTextEntry() const
{
    const TextEntryHandler* typing = SelectedTextEntry();
    return typing != nullptr && typing->WantsTextEntry();
}

void EventSystem::SetSelected(GameObject* object)
{
    // Selecting the same object again must not send it another deselect and select.
    if (object == _selected.Get()) {
        return;
    }
    Dispatch<SelectHandler>(_selected.Get(), [](SelectHandler& handler) { handler.OnDeselect(); });
    // Stored between the two calls: the old object hears its deselect while still selected, and
    // the new one is already selected when it hears OnSelect.
    _selected = object ? Ref<GameObject>(object) : Ref<GameObject>();
    Dispatch<SelectHandler>(object, [](SelectHandler& handler) { handler.OnSelect(); });
}

void EventSystem::OnDisable()
{
    PointerEventData data;
    // A null target gives an empty chain, so everything hovered gets its exit call.
    ProcessHover(nullptr, data);
}

void EventSystem::Process()
{
    // Without a new feed the pointer stays where it was and nothing is pressed.
    const UiInput input = std::exchange(_input, UiInput{});
    _input.PointerPosition = input.PointerPosition;
    _input.HasPointer = input.HasPointer;
    _input.Held = input.Held;
    PointerEventData data;
    data.Position = input.PointerPosition;
    // The first call has no earlier position, so its delta is zero rather than a jump from the
    // origin.
    data.Delta = _hasLastPosition ? input.PointerPosition - _lastPosition : Vector2{};
    data.ScrollDelta = input.Scroll;
    data.PressPosition = _pressPosition;
    data.PointerPress = _press.Get();
    _lastPosition = input.PointerPosition;
    _hasLastPosition = true;

    GameObject* target = nullptr;
    if (input.HasPointer) {
        const std::vector<Graphic*> hits = RaycastAll(input.PointerPosition);
        target = hits.empty() ? nullptr : &hits.front()->GetGameObject();
    }
    _overUi = target != nullptr;
    ProcessHover(target, data);
    if (input.Down[0]) {
        ProcessPress(target, data);
    }
    // A release counts too, so movement arriving together with it still reaches the drag before
    // that ends.
    if (input.Held[0] || input.Up[0]) {
        ProcessDrag(data);
    }
    if (input.Up[0]) {
        ProcessRelease(target, data);
    }
    if (input.Scroll != Vector2{} && target != nullptr) {
        Dispatch<ScrollHandler>(target, [&](ScrollHandler& handler) { handler.OnScroll(data); });
    }
    ProcessNavigation(input);
}

void EventSystem::ProcessHover(GameObject* target, PointerEventData& data)
{
    std::vector<GameObject*> chain;
    // The chain runs from the target up to its root, so parents count as hovered along with the
    // child.
    for (GameObject* node = target; node != nullptr; node = node->GetParent()) {
        chain.push_back(node);
    }
    const std::vector<Ref<GameObject>> before = std::move(_hovered);
    _hovered.clear();
    // Only objects that left the chain hear an exit. Moving from one child to its sibling exits
    // the first and enters the second, while their parent hears nothing. Exit skips the enabled
    // check, so a component disabled while hovered is still told.
    for (const Ref<GameObject>& old : before) {
        GameObject* object = old.Get();
        if (object != nullptr && std::find(chain.begin(), chain.end(), object) == chain.end()) {
            for (const auto& component : object->Components()) {
                if (auto* handler = dynamic_cast<PointerExitHandler*>(component.get())) {
                    handler->OnPointerExit(data);
                }
            }
        }
    }
    // Reversed, so parents are entered before their children.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        GameObject* object = *it;
        const bool wasHovered = std::any_of(before.begin(), before.end(),
                                            [object](const Ref<GameObject>& r) { return r.Get() == object; });
        if (!wasHovered) {
            for (const auto& component : object->Components()) {
                if (auto* handler = dynamic_cast<PointerEnterHandler*>(component.get());
                    handler && component->IsActiveAndEnabled()) {
                    handler->OnPointerEnter(data);
                }
            }
        }
        _hovered.emplace_back(object);
    }
    if (target != nullptr && data.Delta != Vector2{}) {
        Dispatch<PointerMoveHandler>(target,
                                     [&](PointerMoveHandler& handler) { handler.OnPointerMove(data); });
    }
}

void EventSystem::ProcessPress(GameObject* target, PointerEventData& data)
{
    _pressPosition = data.Position;
    data.PressPosition = data.Position;
    GameObject* selectable = HandlerObject<Selectable>(target);
    // A press on nothing selectable clears the selection. This happens before the down handlers
    // run, so they see the new selection.
    SetSelected(selectable);
    GameObject* press = HandlerObject<PointerDownHandler>(target);
    if (press == nullptr) {
        // An object that only handles clicks must still be remembered as pressed, or its release
        // could not become a click.
        press = HandlerObject<PointerClickHandler>(target);
    }
    _press = press ? Ref<GameObject>(press) : Ref<GameObject>();
    data.PointerPress = press;
    Dispatch<PointerDownHandler>(press, [&](PointerDownHandler& handler) { handler.OnPointerDown(data); });
    // Only a candidate for now: the drag begins in ProcessDrag once the pointer has moved far
    // enough.
    GameObject* drag = HandlerObject<DragHandler>(target);
    _drag = drag ? Ref<GameObject>(drag) : Ref<GameObject>();
    _dragging = false;
}

void EventSystem::ProcessDrag(PointerEventData& data)
{
    GameObject* drag = _drag.Get();
    if (drag == nullptr) {
        return;
    }
    // Distance is measured from the press, not from the last position, so slow movement adds up to
    // a drag as well.
    if (!_dragging && Vector2::Distance(data.Position, _pressPosition) >= DragThreshold) {
        _dragging = true;
        data.Dragging = true;
        Dispatch<BeginDragHandler>(drag, [&](BeginDragHandler& handler) { handler.OnBeginDrag(data); });
        // Dragging something other than what was pressed cancels the press: no click follows.
        if (GameObject* press = _press.Get(); press != nullptr && press != drag) {
            Dispatch<PointerUpHandler>(press, [&](PointerUpHandler& handler) { handler.OnPointerUp(data); });
            _press = {};
        }
    }
    if (_dragging && data.Delta != Vector2{}) {
        data.Dragging = true;
        Dispatch<DragHandler>(drag, [&](DragHandler& handler) { handler.OnDrag(data); });
    }
}

void EventSystem::ProcessRelease(GameObject* target, PointerEventData& data)
{
    if (GameObject* press = _press.Get()) {
        Dispatch<PointerUpHandler>(press, [&](PointerUpHandler& handler) { handler.OnPointerUp(data); });
        // Released over the pressed object or its children: a label on a button is part of it.
        if (HandlerObject<PointerClickHandler>(press) == press && target != nullptr &&
            target->IsChildOf(*press)) {
            Dispatch<PointerClickHandler>(
                press, [&](PointerClickHandler& handler) { handler.OnPointerClick(data); });
        }
    }
    // A press that never passed the threshold had no begin call, so it gets no end call.
    if (GameObject* drag = _drag.Get(); drag != nullptr && _dragging) {
        Dispatch<EndDragHandler>(drag, [&](EndDragHandler& handler) { handler.OnEndDrag(data); });
    }
    _press = {};
    _drag = {};
    _dragging = false;
}

void EventSystem::ProcessNavigation(const UiInput& input)
{
    GameObject* selected = _selected.Get();
    if (selected != nullptr && !selected->ActiveInHierarchy()) {
        SetSelected(nullptr);
        selected = nullptr;
    }
    if (input.Navigate != Vector2{}) {
        // With nothing selected, the first navigation only picks the starting object and does not
        // move on from it.
        if (selected == nullptr) {
            SetSelected(FirstSelected.Get());
        } else if (auto* move = FindHandler<MoveHandler>(selected);
                   move == nullptr || !move->OnMove(input.Navigate)) {
            // Reached only when no move handler took the direction, so a control that uses it for
            // itself keeps the selection.
            if (auto* current = selected->GetComponent<Selectable>()) {
                if (Selectable* next = current->FindSelectable(input.Navigate)) {
                    SetSelected(&next->GetGameObject());
                }
            }
        }
    }
    // Looked up after navigation, so text goes to the field selected now rather than the one just
    // left.
    if (TextEntryHandler* typing = SelectedTextEntry(); typing != nullptr && typing->WantsTextEntry()) {
        typing->OnTextEntry(input.TypedText, input.Backspace);
    }
    // Read again because navigation or text entry may have changed the selection; submit goes to
    // the current one.
    selected = _selected.Get();
    if (input.Submit && selected != nullptr) {
        Dispatch<SubmitHandler>(selected, [](SubmitHandler& handler) { handler.OnSubmit(); });
    }
    if (input.Cancel) {
        // Dispatch returns null when nothing is selected or no handler is found; only then does
        // cancel go to the windows.
        if (Dispatch<CancelHandler>(selected, [](CancelHandler& handler) { handler.OnCancel(); }) ==
            nullptr) {
            UIWindow::EscapePressed();
        }
    }
}

} // namespace engine::ui
