/*
 * Records the node as played as soon as the screen is enabled, then offers the tutorial and stocks
 * the shop with cursed equipment at black market terms.
 */
#include "game/UI/Run/BlackMarketPanel.hpp"

#include "game/Game/GameData.hpp"
#include "game/UI/Run/ShopPanel.hpp"

namespace Vesk::UI {

void BlackMarketPanel::OnEnable()
{
    RunNodeScreen::OnEnable();
    if (auto* data = Core::GameData::Instance()) {
        data->CurrentSession.SaveNodePlayed("Enter BlackMarket");
    }
    ShowTutorialOnce(TUTORIAL_KEY, Tutorial);
    if (ShopPanel) {
        ShopPanel->RandomItem(ShelfStock::EQUIPMENT, ShopType::BlackMarket, ShelfStock::CURSED_ONLY);
    }
}

} // namespace Vesk::UI
