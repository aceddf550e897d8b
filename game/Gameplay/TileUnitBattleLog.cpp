#include "engine/core/Ref.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/UI/Battle/BattleLogPanel.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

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

// The log's patterns are English, but a unit's name reads in the player's language.
std::string ShownName(const std::string& nameKey)
{
    return UI::VeskLocalizeManager::Localize(nameKey);
}

} // namespace

void TileUnit::LogSlain() const
{
    ToLog(_viraDuravoGameManager.Get(),
          [this](UI::BattleLogPanel& log, int playerIndex) { log.SlainLog(playerIndex, ShownName(_data.Name)); });
}

void TileUnit::LogAbility(const std::string& abilityName) const
{
    ToLog(_viraDuravoGameManager.Get(), [this, &abilityName](UI::BattleLogPanel& log, int playerIndex) {
        log.AbilityActivateLog(playerIndex, ShownName(_data.Name), abilityName);
    });
}

} // namespace Vesk::Gameplay
