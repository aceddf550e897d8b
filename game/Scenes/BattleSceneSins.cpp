/*
 * Reuses the world map's sin panel builder, called once per type so that both panels share one
 * canvas.
 */
#include "game/Scenes/BattleSceneSins.hpp"

#include "game/Scenes/WorldMapSceneSins.hpp"
#include "game/UI/Run/Sins/SinPanelType.hpp"

namespace Vesk {

void BuildBattleSinPanels(engine::GameObject& canvas)
{
    BuildSinPanel(canvas, UI::SinPanelType::Regular);
    BuildSinPanel(canvas, UI::SinPanelType::OpponentRegular);
}

} // namespace Vesk
