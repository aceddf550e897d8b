/*
 * Passes the given header text unchanged to the label, if one is set.
 */
#include "game/UI/Battle/VictoryResult.hpp"

#include "engine/ui/Text.hpp"

namespace Vesk::UI {

void VictoryResult::SetupVictoryResult(const std::string& value)
{
    if (_header) {
        _header->SetText(value);
    }
}

} // namespace Vesk::UI
