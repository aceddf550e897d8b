#pragma once

// The custom-deck editor: the ten unit places of the deck being edited. Places
// hold base forms; the first BlessedUnitCount places are saved as blessed forms.

#include "engine/core/Component.hpp"

#include <vector>

namespace Vesk::Gameplay {
class DeckData;
}

namespace Vesk::UI {

class CustomUnitManager : public engine::Component
{
public:
    static constexpr int DECK_SIZE = 10;

    // How many places are shown and saved as blessed forms; a negative count is 0.
    void SetBlessedUnitCount(int blessedUnitCount);
    int BlessedUnitCount() const { return _blessedUnitCount; }
    // Empties the editor and loads the deck's first ten ids, each as its base form.
    void LoadAddedUnit(const Gameplay::DeckData& deckData);
    // Adds a unit's base form at the end when a place is free.
    bool AddUnit(int unitId);
    // With exactly ten units, writes them to the custom deck being edited and saves it;
    // otherwise plays the negative sound and changes nothing.
    void SaveDeck();
    const std::vector<int>& Units() const { return _units; }

private:
    std::vector<int> _units;
    int _blessedUnitCount = 0;
};

} // namespace Vesk::UI
