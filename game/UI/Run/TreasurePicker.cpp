#include "game/UI/Run/TreasurePicker.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/Game/GameData.hpp"

#include <algorithm>

namespace Vesk::UI {

void TreasurePicker::OpenItemPicker()
{
    ReRoll();
}

void TreasurePicker::ReRoll()
{
    const auto* data = Core::GameData::Instance();
    const std::size_t taken = data == nullptr ? 0 : std::min(OFFERS, data->AvailableEquipment.size());
    _listeners.clear();
    for (const auto& button : Buttons) {
        if (button) {
            button->Clicked.Clear();
        }
    }
    for (std::size_t i = 0; i < taken && i < Buttons.size(); ++i) {
        if (Buttons[i]) {
            _listeners.push_back(Buttons[i]->Clicked.Subscribe([this] { ClosePanel(); }));
        }
    }
}

void TreasurePicker::ClosePanel()
{
    GetGameObject().SetActive(false);
}

} // namespace Vesk::UI
