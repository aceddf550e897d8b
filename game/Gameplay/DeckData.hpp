#pragma once

// A deck: its id and name, a location override for the battle field, the unit ids
// with the main unit first, and the sin abilities the deck's owner brings. Edits save
// the run only when this deck is the current run's deck and a run exists.

#include "game/Game/ContentEnums.hpp"
#include "game/Gameplay/Enums/TerrainType.hpp"
#include "game/Gameplay/SinEnums.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vesk::Core {
struct UnitData;
}

namespace Vesk::Gameplay {

class DeckData
{
public:
    int ID = 0;
    std::string Name;
    TerrainType ManipulateTerrain = TerrainType::None;
    std::vector<int> Units;
    std::vector<SinAbility> SinBuff;

    // Rebuilds the definitions of Units in order, skipping ids outside the unit list.
    const std::vector<std::shared_ptr<Core::UnitData>>& GetAllUnit();
    // True when more than valueRequired definitions of the last built list carry the tag.
    bool CountTag(Core::UnitTag tag, int valueRequired) const;
    // True when the first id names a unit of the game data's unit list.
    bool HasValidMainUnit() const;
    // The main unit's name key when it is valid, else the deck's own name.
    std::string DeckName() const;
    // The portrait path of the main unit in its selected skin; nothing without a valid main unit.
    std::optional<std::string> DeckProfile() const;
    // Removes the first id; no save.
    void RemoveMainCharacter();
    // Empties the deck; no save.
    void ClearData();
    // Appends a unit; saves the run when asked.
    void AddUnit(int uid, bool isSave);
    // Inserts a unit at an index from 0 to the count (others are refused with a warning).
    void AddUnitAtIndex(int uid, int index, bool isSave);
    // Removes the first occurrence of the id and saves the run.
    void RemoveUnit(int uid);
    // Empties the deck and saves the run.
    void RemoveAllUnit();
    // Removes the entry at the index and saves the run; nothing for an index out of range.
    void RemoveUnitAtIndex(int index);

    // The definitions as last built by GetAllUnit.
    const std::vector<std::shared_ptr<Core::UnitData>>& CachedUnits() const { return _unitData; }

private:
    void SaveRun(const char* reason) const;

    std::vector<std::shared_ptr<Core::UnitData>> _unitData;
};

} // namespace Vesk::Gameplay
