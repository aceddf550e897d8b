#include "game/UI/CustomUnitManager.hpp"

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/DeckData.hpp"

#include <algorithm>

namespace Vesk::UI {
namespace {

// Base forms sit at even ids; clearing the lowest bit turns a blessed form back.
int BaseForm(int unitId)
{
    return unitId & ~1;
}

} // namespace

void CustomUnitManager::SetBlessedUnitCount(int blessedUnitCount)
{
    _blessedUnitCount = std::max(blessedUnitCount, 0);
}

void CustomUnitManager::LoadAddedUnit(const Gameplay::DeckData& deckData)
{
    _units.clear();
    for (int unitId : deckData.Units) {
        if (static_cast<int>(_units.size()) == DECK_SIZE) {
            break;
        }
        _units.push_back(unitId > 0 ? BaseForm(unitId) : unitId);
    }
}

bool CustomUnitManager::AddUnit(int unitId)
{
    if (static_cast<int>(_units.size()) >= DECK_SIZE) {
        return false;
    }
    _units.push_back(BaseForm(unitId));
    return true;
}

void CustomUnitManager::SaveDeck()
{
    Core::GameData* data = Core::GameData::Instance();
    if (data == nullptr) {
        return;
    }
    if (static_cast<int>(_units.size()) != DECK_SIZE) {
        if (engine::audio::AudioSystem* audio = engine::audio::AudioSystem::Find()) {
            audio->PlaySound(data->NegativeUISFX);
        }
        return;
    }
    const int slot = data->CurrentCustomDeckSelectID;
    if (slot < 0 || slot >= static_cast<int>(data->CustomDeck.size())) {
        engine::Log::Warning("Custom deck slot " + std::to_string(slot) + " does not exist; nothing saved");
        return;
    }
    std::vector<int> ids = _units;
    for (int i = 0; i < std::min(_blessedUnitCount, DECK_SIZE); ++i) {
        const int blessed = ids[static_cast<std::size_t>(i)] + 1;
        if (data->FindUnit(blessed) != nullptr) {
            ids[static_cast<std::size_t>(i)] = blessed;
        }
    }
    data->CustomDeck[static_cast<std::size_t>(slot)].Units = ids;
    data->SaveCustomDeck(slot);
}

} // namespace Vesk::UI
