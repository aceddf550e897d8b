#pragma once

// The UI event system of a scene: each frame it takes the fed input, ray casts the
// UI at the pointer, sends pointer enter, exit, down, up, click, drag and scroll
// messages, keeps the current selection and moves it by navigation, and sends
// submit and cancel to the selection. Cancel with nothing to take it goes to the
// last opened UI window (its escape key).

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/PointerHandlers.hpp"
#include "engine/ui/UiInput.hpp"

#include <vector>

namespace engine::ui {

class Graphic;
class Selectable;

class EventSystem : public Component
{
public:
    // Pixels the pointer moves while pressed before a drag begins.
    float DragThreshold = 6.0f;
    // Selected when navigation starts with nothing selected.
    Ref<GameObject> FirstSelected;

    // The scene's active event system, or null.
    static EventSystem* Current();
    // Gives the input for the next update; later feeds in the same frame replace it.
    void Feed(const UiInput& input) { _input = input; }

    // Every UI graphic at a screen point that catches ray casts, topmost first.
    static std::vector<Graphic*> RaycastAll(Vector2 screen);
    // True when the pointer was over a UI graphic this frame; world ray casts skip then.
    bool IsPointerOverUI() const { return _overUi; }
    static bool IsPointerOverUI(Vector2 screen) { return !RaycastAll(screen).empty(); }

    GameObject* CurrentSelected() const { return _selected.Get(); }
    // True when the selection is a control taking typed text now.
    bool WantsTextEntry() const;
    void SetSelected(GameObject* object);

    // Runs the fed input now (Update does this every frame).
    void Process();

protected:
    void Update() override { Process(); }
    void OnDisable() override;

private:
    void ProcessHover(GameObject* target, PointerEventData& data);
    void ProcessPress(GameObject* target, PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void ProcessRelease(GameObject* target, PointerEventData& data);
    void ProcessNavigation(const UiInput& input);
    TextEntryHandler* SelectedTextEntry() const;

    UiInput _input;
    bool _overUi = false;
    Vector2 _lastPosition;
    bool _hasLastPosition = false;
    std::vector<Ref<GameObject>> _hovered;
    Ref<GameObject> _press;
    Ref<GameObject> _drag;
    bool _dragging = false;
    Vector2 _pressPosition;
    Ref<GameObject> _selected;
};

} // namespace engine::ui
