/*
 * Writes the run's sin experience into the window's labels and hands rewards to a sin picker.
 * Neither method keeps anything between calls, so the labels change only when LoadSinXP runs
 * again.
 */
#include "game/UI/Run/Sins/SinLevelManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/Text.hpp"
#include "game/Game/GameData.hpp"
#include "game/UI/Run/Sins/SinPicker.hpp"

#include <string>

namespace Vesk::UI {

void SinLevelManager::LoadSinXP()
{
    const auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return;
    }
    const auto& experience = data->CurrentSession.SinXP;
    // The shorter list sets the end: 7 values with 5 labels fill 5 labels.
    for (std::size_t index = 0; index < experience.size() && index < _sinLevel.size(); ++index) {
        if (!_sinLevel[index]) {
            continue;
        }
        engine::ui::Text& label = *_sinLevel[index];
        label.SetText(std::to_string(experience[index]));
        // Reaching the threshold is enough: with SinLevelToMeetBoss at 5, a value of 4 stays white
        // and 5 turns red.
        label.Tint = experience[index] < data->SinLevelToMeetBoss ? BELOW_BOSS_COLOR : BOSS_READY_COLOR;
    }
}

void SinLevelManager::OpenSinPicker(int sinIndex, std::function<void()> onClosed)
{
    SinPicker* picker = _sinPicker.Get();
    if (picker == nullptr) {
        for (auto* other : engine::Engine::Current().FindObjectsOfType<SinLevelManager>(true)) {
            if (other != this && other->_sinPicker) {
                picker = other->_sinPicker.Get();
                break;
            }
        }
    }
    if (picker == nullptr) {
        if (onClosed) {
            onClosed();
        }
        return;
    }
    picker->OpenForReward(sinIndex, std::move(onClosed));
}

} // namespace Vesk::UI
