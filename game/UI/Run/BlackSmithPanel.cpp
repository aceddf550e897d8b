/*
 * Enabling the screen records the node as played, then stocks the shop with uncursed equipment on
 * regular terms; without a shop panel only the record is made.
 */
#include "game/UI/Run/BlackSmithPanel.hpp"

#include "game/Game/GameData.hpp"
#include "game/UI/Run/ShopPanel.hpp"

namespace Vesk::UI {

void BlackSmithPanel::OnEnable()
{
    RunNodeScreen::OnEnable();
    // Played on entering, before anything is bought.
    if (auto* data = Core::GameData::Instance()) {
        data->CurrentSession.SaveNodePlayed("Enter BlackSmith");
    }
    if (ShopPanel) {
        ShopPanel->RandomItem(ShelfStock::EQUIPMENT, ShopType::Regular, ShelfStock::UNCURSED_ONLY);
    }
}

} // namespace Vesk::UI
