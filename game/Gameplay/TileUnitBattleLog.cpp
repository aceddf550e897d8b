#include "engine/core/Ref.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/UI/Battle/BattleLogPanel.hpp"

namespace Vesk::Gameplay {
namespace {

// The log takes the side whose turn it is, not the unit's own side.
template <class Write>
void ToLog(ViraDuravoGameManager* manager, Write write)
{
    if (UI::BattleLogPanel* log = manager != nullptr ? manager->BattleLogPanel.Get() : nullptr) {
        write(*log, manager->CurrentPlayerTurnIndex());
    }
}

} // namespace

void TileUnit::LogSlain() const
{
    ToLog(_viraDuravoGameManager.Get(),
          [this](UI::BattleLogPanel& log, int playerIndex) { log.SlainLog(playerIndex, _data.Name); });
}

void TileUnit::LogAbility(const std::string& abilityName) const
{
    ToLog(_viraDuravoGameManager.Get(), [this, &abilityName](UI::BattleLogPanel& log, int playerIndex) {
        log.AbilityActivateLog(playerIndex, _data.Name, abilityName);
    });
}

} // namespace Vesk::Gameplay
