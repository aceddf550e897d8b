#pragma once

// Holds the world map's node screens. Each reference may be empty while its screen
// is not built; a node that needs a missing screen says so and counts as played.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace Vesk::UI {
class GameEventPanel;
class PortManager;
}

namespace Vesk::Core {

class GameEventManager final : public engine::Component
{
public:
    engine::Ref<UI::GameEventPanel> GameEventPanel;
    engine::Ref<engine::Component> TavernPanel;
    engine::Ref<engine::Component> ChurchPanel;
    engine::Ref<engine::Component> BlackSmithPanel;
    engine::Ref<engine::Component> BlackMarketPanel;
    engine::Ref<engine::Component> ShopPanel;
    engine::Ref<UI::PortManager> PortManager;
};

} // namespace Vesk::Core
