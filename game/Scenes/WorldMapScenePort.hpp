#pragma once

// The port popup of the world map: the crossing's price with confirm and cancel. Hidden
// until a water node asks for it.

namespace engine {
class GameObject;
}

namespace Vesk {

namespace UI {
class PortManager;
}

// Builds the popup under the world map's canvas and gives its manager.
UI::PortManager& BuildPortPopup(engine::GameObject& canvas);

} // namespace Vesk
