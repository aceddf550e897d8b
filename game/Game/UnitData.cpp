/*
 * Maps a unit's condition number to a text key: zero and above become part of the key, so 7 gives
 * Codex_UnlockCondition_7, while -2 and -3 have fixed keys and other negatives give an empty
 * string.
 */
#include "game/Game/UnitData.hpp"

namespace Vesk::Core {

std::string UnitData::UnlockConditionKey() const
{
    if (UnitCondition >= 0) {
        return "Codex_UnlockCondition_" + std::to_string(UnitCondition);
    }
    if (UnitCondition == -2) {
        return "CharacterSelection_MC2_UnlockCondition";
    }
    if (UnitCondition == -3) {
        return "CharacterSelection_MC3_UnlockCondition";
    }
    return {};
}

} // namespace Vesk::Core
