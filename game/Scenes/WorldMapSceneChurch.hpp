#pragma once

// The world map's church screen: a centred window with the keeper, the prayer and the
// offering with their prices, and the ways to the confession, the church's recruits, the
// purge and the blessing. It starts switched off; the church node opens it.

// The screen's full type, so that the scene can hold it in its screen references.
#include "game/UI/Run/Church/ChurchPanel.hpp"

#include <functional>

namespace engine {
class GameObject;
}

namespace Vesk {

namespace UI {
class RecruitPanel;
}

// Screens of other areas the church opens; a button whose action is empty is not built.
struct ChurchActions
{
    std::function<void()> OpenPurge;
    std::function<void()> OpenBlessing;
};

// The church under the canvas with its own confession window; the confession and the recruit
// screen open above it.
UI::ChurchPanel& BuildChurchPanel(engine::GameObject& canvas, UI::RecruitPanel& recruit,
                                  const ChurchActions& actions);

} // namespace Vesk
