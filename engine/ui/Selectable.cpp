/*
 * Keeps a control's hover, press and selection flags, set by the pointer and selection handlers,
 * and turns them into a tint in LateUpdate. Navigation is a separate path: FindSelectable follows
 * explicit links or scores the other controls by their screen centres. Both paths ask
 * IsInteractable, so a control that cannot be used is tinted as disabled and passed over.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"

#include <cmath>

namespace engine::ui {

bool Selectable::IsInteractable() const
{
    return _interactable && IsActiveAndEnabled() && CanvasGroup::Combined(GetGameObject()).Interactable;
}

void Selectable::Select()
{
    if (EventSystem* events = EventSystem::Current()) {
        events->SetSelected(&GetGameObject());
    }
}

Vector2 Selectable::ScreenCenter() const
{
    const RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    return rect ? rect->ScreenRect().Center() : Vector2{};
}

Ref<Selectable>* Selectable::Link(Vector2 direction)
{
    // Equal parts count as vertical: (1, 1) takes the up link.
    if (std::fabs(direction.x) > std::fabs(direction.y)) {
        return direction.x > 0 ? &SelectOnRight : &SelectOnLeft;
    }
    return direction.y > 0 ? &SelectOnUp : &SelectOnDown;
}

Selectable* Selectable::FindSelectable(Vector2 direction)
{
    return FindSelectable(direction, 0);
}

Selectable* Selectable::FindSelectable(Vector2 direction, int depth)
{
    // A chain of unusable links ends somewhere; a loop of them must not hang.
    constexpr int MAX_LINKS = 32;
    if (depth > MAX_LINKS || direction == Vector2{}) {
        return nullptr;
    }
    Selectable* next = nullptr;
    if (Navigation == NavigationMode::Explicit) {
        next = Link(direction)->Get();
    } else if (Navigation == NavigationMode::Automatic) {
        return FindAutomatic(direction);
    }
    // An unusable link is only a step on the way: the search goes on from that control in the same
    // direction, by its own navigation mode. With navigation off, next is still null here.
    if (next == nullptr || next->IsInteractable()) {
        return next;
    }
    return next->FindSelectable(direction, depth + 1);
}

Selectable* Selectable::FindAutomatic(Vector2 direction) const
{
    const Vector2 wanted = direction.Normalized();
    const Vector2 from = ScreenCenter();
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* other : Engine::Current().FindObjectsOfType<Selectable>()) {
        if (other == this || !other->IsInteractable() || other->Navigation == NavigationMode::None) {
            continue;
        }
        const Vector2 offset = other->ScreenCenter() - from;
        const float along = Vector2::Dot(wanted, offset);
        // Drops controls level with this one or behind it, which also keeps a zero offset out of
        // the division below.
        if (along <= 0.0f) {
            continue;
        }
        // Favours what lies straight ahead and near: the cosine over the distance.
        const float score = along / offset.SqrLength();
        // 100 pixels straight ahead scores 100 / 10000 = 0.01; 100 ahead and 100 aside scores 100
        // / 20000 = 0.005. On a tie the first one found stays.
        if (score > bestScore) {
            bestScore = score;
            best = other;
        }
    }
    return best;
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    _hovered = true;
}

void Selectable::OnPointerExit(PointerEventData&)
{
    _hovered = false;
}

void Selectable::OnPointerDown(PointerEventData& data)
{
    if (data.Button == 0 && IsInteractable()) {
        _pressed = true;
    }
}

void Selectable::OnPointerUp(PointerEventData&)
{
    _pressed = false;
}

void Selectable::OnDisable()
{
    // Otherwise a control disabled under the pointer could come back still highlighted or pressed;
    // the selected flag is left to OnDeselect.
    _hovered = false;
    _pressed = false;
}

void Selectable::LateUpdate()
{
    Graphic* target = TargetGraphic.Get();
    if (target == nullptr) {
        target = GetGameObject().GetComponent<Graphic>();
    }
    if (target == nullptr) {
        return;
    }
    // The first state that holds wins, so a disabled control shows no press and a press hides the
    // highlight.
    target->StateTint = !IsInteractable() ? Colors.Disabled
                        : _pressed        ? Colors.Pressed
                        : _hovered        ? Colors.Highlighted
                        : _selected       ? Colors.Selected
                                          : Colors.Normal;
}

} // namespace engine::ui
