/*
 * Clicks and submits flip the state through Set, which changes the flag, then tells the group,
 * then raises ValueChanged, so listeners find the group's other toggles already switched off.
 * LateUpdate shows the state through the check graphic's alpha.
 */
#include "engine/ui/Toggle.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/ToggleGroup.hpp"

namespace engine::ui {

void Toggle::SetGroup(ToggleGroup* group)
{
    _group = group ? Ref<ToggleGroup>(group) : Ref<ToggleGroup>();
    // A toggle that joins while on takes over the group.
    if (group != nullptr && _isOn) {
        group->NotifyOn(*this);
    }
}

void Toggle::Set(bool on, bool notify)
{
    if (on == _isOn) {
        return;
    }
    _isOn = on;
    if (on && Group() != nullptr) {
        Group()->NotifyOn(*this);
    }
    if (notify) {
        ValueChanged.Raise(on);
    }
}

void Toggle::OnPointerClick(PointerEventData& data)
{
    if (data.Button == 0) {
        OnSubmit();
    }
}

void Toggle::OnSubmit()
{
    // Holds back only clicks and submits; SetIsOn(false) still switches off the last one on.
    if (!IsInteractable() || (_isOn && Group() != nullptr && !Group()->AllowSwitchOff)) {
        return;
    }
    SetIsOn(!_isOn);
}

void Toggle::LateUpdate()
{
    Selectable::LateUpdate();
    if (Graphic* check = Checkmark.Get()) {
        check->Tint.a = _isOn ? 1.0f : 0.0f;
    }
}

} // namespace engine::ui
