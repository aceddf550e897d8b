/*
 * Subscribes to the session's blessing points at start and writes each new value to the label
 * until the component is destroyed. Without game data it neither subscribes nor writes.
 */
#include "game/UI/Battle/UpdatePlayerBlessingPoint.hpp"

#include "engine/core/Log.hpp"
#include "engine/ui/Text.hpp"
#include "game/Game/GameData.hpp"

#include <string>

namespace Vesk::Gameplay {

void UpdatePlayerBlessingPoint::Start()
{
    auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return;
    }
    _PlayerBlessingPoint = data->CurrentSession.CurrentBP.OnValueChanged.Subscribe(
        [this](int oldValue, int newValue) { HandleChange(oldValue, newValue); });
    // The subscription covers changes, so the starting value is shown explicitly.
    Show(data->CurrentSession.CurrentBP.Value());
}

void UpdatePlayerBlessingPoint::OnDestroy()
{
    // The handler captures this component, so the subscription must not outlive it.
    _PlayerBlessingPoint.Reset();
}

void UpdatePlayerBlessingPoint::HandleChange(int oldValue, int newValue)
{
    engine::Log::Info(newValue < oldValue ? "Spent BP" : "Gain BP");
    Show(newValue);
}

void UpdatePlayerBlessingPoint::Show(int value)
{
    if (_blessingPointDisplay) {
        _blessingPointDisplay->SetText(std::to_string(value));
    }
}

} // namespace Vesk::Gameplay
