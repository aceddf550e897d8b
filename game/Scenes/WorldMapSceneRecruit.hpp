#pragma once

// The world map's recruit screen: a window over the map with three unit cards, the
// blessing view, the reroll and the close button. Every tavern, church and black-market
// node of the scene rolls its offers on it.

namespace engine {
class GameObject;
}

namespace Vesk {
namespace UI {
class RecruitPanel;
}

UI::RecruitPanel& BuildRecruitPanel(engine::GameObject& canvas);

} // namespace Vesk
