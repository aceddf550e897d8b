#pragma once

// The base of controls that can be selected and pressed: buttons, toggles, sliders,
// dropdowns and input fields. It tints its target graphic by state (normal,
// highlighted, pressed, selected, disabled) and finds the next control for a
// navigation direction, by explicit links or automatically by position.

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/PointerHandlers.hpp"

namespace engine::ui {

class Graphic;

enum class NavigationMode
{
    None,
    Automatic,
    Explicit
};

class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SelectHandler
{
public:
    struct ColorBlock
    {
        Color Normal = Color::White();
        Color Highlighted{0.96f, 0.96f, 0.96f, 1.0f};
        Color Pressed{0.78f, 0.78f, 0.78f, 1.0f};
        Color Selected{0.96f, 0.96f, 0.96f, 1.0f};
        Color Disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    ColorBlock Colors;
    NavigationMode Navigation = NavigationMode::Automatic;
    Ref<Selectable> SelectOnUp;
    Ref<Selectable> SelectOnDown;
    Ref<Selectable> SelectOnLeft;
    Ref<Selectable> SelectOnRight;
    // The graphic tinted by state; the first graphic on the object when not set.
    Ref<Graphic> TargetGraphic;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Interactable, active and not switched off by a canvas group.
    bool IsInteractable() const;
    bool IsHighlighted() const { return _hovered; }
    bool IsPressed() const { return _pressed; }
    bool IsSelected() const { return _selected; }
    // Selects this control in the event system.
    void Select();
    // The control to move to in a direction, or null; controls that cannot be used are skipped.
    Selectable* FindSelectable(Vector2 direction);
    // The centre in screen pixels.
    Vector2 ScreenCenter() const;

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnSelect() override { _selected = true; }
    void OnDeselect() override { _selected = false; }

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    Selectable* FindSelectable(Vector2 direction, int depth);
    Selectable* FindAutomatic(Vector2 direction) const;
    Ref<Selectable>* Link(Vector2 direction);

    bool _interactable = true;
    bool _hovered = false;
    bool _pressed = false;
    bool _selected = false;
};

} // namespace engine::ui
