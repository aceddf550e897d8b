#pragma once

// A toggle: switched by click or submit; shows its check graphic while on; in a
// toggle group, switching one on switches the others off.

#include "engine/events/Event.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler, public SubmitHandler
{
public:
    Ref<Graphic> Checkmark;
    Event<bool> ValueChanged;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;

protected:
    void LateUpdate() override;

private:
    void Set(bool on, bool notify);

    bool _isOn = false;
    Ref<ToggleGroup> _group;
};

} // namespace engine::ui
