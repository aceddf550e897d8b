/*
 * Subscribes one redraw to both variables and draws once at once, so either change rebuilds the
 * whole text.
 */
#include "game/UI/BindTextWithMaxValue.hpp"

#include "engine/core/GameObject.hpp"

#include <string>

namespace Vesk::UI {

void BindTextWithMaxValue::Awake()
{
    _text.Reset(GetGameObject().GetComponent<engine::ui::Text>());
    // The variables must be assigned before Awake, because one that is null here gets no
    // subscription.
    for (const auto& variable : {_intVariable, _intVariableMax}) {
        if (variable != nullptr) {
            _subscriptions.push_back(variable->OnValueChanged.Subscribe([this](int, int) { Show(); }));
        }
    }
    Show();
}

void BindTextWithMaxValue::Show()
{
    // Needs the label and both variables; values 3 and 10 give "3/10".
    if (_text.IsAlive() && _intVariable != nullptr && _intVariableMax != nullptr) {
        _text->SetText(std::to_string(_intVariable->Value()) + "/" + std::to_string(_intVariableMax->Value()));
    }
}

} // namespace Vesk::UI
