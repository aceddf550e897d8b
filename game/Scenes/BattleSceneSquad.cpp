/*
 * Runs the world map's squad panel builder once for each of the four pile types, putting all four
 * panels on one canvas.
 */
#include "game/Scenes/BattleSceneSquad.hpp"

#include "game/Scenes/WorldMapSceneSquad.hpp"

#include <initializer_list>

namespace Vesk {

void BuildBattleSquadPanels(engine::GameObject& canvas)
{
    for (const auto type : {UI::SquadPanelType::DeckPile, UI::SquadPanelType::DiscardPile,
                            UI::SquadPanelType::OpponentDeckPile, UI::SquadPanelType::OpponentDiscardPile}) {
        BuildSquadPanel(canvas, type);
    }
}

} // namespace Vesk
