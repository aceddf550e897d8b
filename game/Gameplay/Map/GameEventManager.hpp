#pragma once

// Holds the world map's node screens. Each reference may be empty while its screen
// is not built; a node that needs a missing screen says so and counts as played.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace Vesk::UI {
class BlackMarketPanel;
class BlackSmithPanel;
class ChurchPanel;
class GameEventPanel;
class PortManager;
class ShopPanel;
class TavernPanel;
} // namespace Vesk::UI

namespace Vesk::Core {

class GameEventManager final : public engine::Component
{
public:
    engine::Ref<UI::GameEventPanel> GameEventPanel;
    engine::Ref<UI::TavernPanel> TavernPanel;
    engine::Ref<UI::ChurchPanel> ChurchPanel;
    engine::Ref<UI::BlackSmithPanel> BlackSmithPanel;
    engine::Ref<UI::BlackMarketPanel> BlackMarketPanel;
    // The treasure shelf.
    engine::Ref<UI::ShopPanel> ShopPanel;
    engine::Ref<UI::PortManager> PortManager;
};

} // namespace Vesk::Core
