#pragma once

// The world map's item-shop screens, each a centred window over the map with its own
// shelf of three item cards, the reroll with its price and a close button: the tavern
// (with the feast and the way to the recruit screen), the blacksmith, the black market
// (with the way to the recruit screen) and the treasure pick. All start switched off;
// their nodes open them.

#include <string>

namespace engine {
class GameObject;
}

namespace Vesk {

struct EquipmentScreens;

namespace Core {
class GameEventManager;
}
namespace UI {
class BlackMarketPanel;
class BlackSmithPanel;
class EnhancingEquipment;
class RecruitPanel;
class ShopPanel;
class TavernPanel;
} // namespace UI

// The look every node screen shares: a hidden, centred window with a title and a hint line;
// content goes on the returned body.
engine::GameObject& ScreenBody(engine::GameObject& canvas, const std::string& name, const std::string& titleKey,
                               const std::string& hintKey);
// Binds a node screen's button to open the recruit screen over it; the node has rolled its offers.
void BindRecruitButton(engine::GameObject& button, UI::RecruitPanel& recruit);

UI::TavernPanel& BuildTavernPanel(engine::GameObject& canvas, UI::RecruitPanel& recruit);
// Its upgrade button opens the upgrade grid.
UI::BlackSmithPanel& BuildBlackSmithPanel(engine::GameObject& canvas, UI::EnhancingEquipment& upgrade);
UI::BlackMarketPanel& BuildBlackMarketPanel(engine::GameObject& canvas, UI::RecruitPanel& recruit);
UI::ShopPanel& BuildTreasureShelf(engine::GameObject& canvas);
// All four under the canvas, set on the scene's screen references; the tavern and the black
// market open the recruit screen, the blacksmith the upgrade grid, both raised above them.
void BuildShopScreens(engine::GameObject& canvas, Core::GameEventManager& screens, UI::RecruitPanel& recruit,
                      const EquipmentScreens& equipment);

} // namespace Vesk
