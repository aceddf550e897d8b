#pragma once

// The content values the table-driven battle tests hold rows for. Each table registers
// its own rows' keys at static initialisation (next to the table), so the coverage test
// in the same binary sees every table without a copy of its keys.

#include "game/Gameplay/EffectData.hpp"

#include <set>
#include <string>

namespace test {

enum class CoverageKind
{
    Ability,    // a unit ability record: trigger, target, result and condition
    Consumable, // a shipped consumable's id
    Equipment,  // a shipped equipment piece's id
    TagLevel,   // a tag and one of its levels
    Sin,        // a sin ability
};

class CoverageKeys
{
public:
    static std::set<std::string>& Of(CoverageKind kind);

    static std::string AbilityKey(const Vesk::Gameplay::EffectData& fx);
    static std::string TagLevelKey(int tag, int level);
};

// Registers the key of every row of a table when constructed at namespace scope.
struct CoverageRows
{
    template <typename Rows, typename KeyOf>
    CoverageRows(CoverageKind kind, const Rows& rows, KeyOf keyOf)
    {
        for (const auto& row : rows) {
            CoverageKeys::Of(kind).insert(keyOf(row));
        }
    }
};

} // namespace test
