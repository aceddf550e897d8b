/*
 * Fills two unit cards from the game data.
 */
#include "game/UI/Run/Squad/GainNewFormPanel.hpp"

#include "game/Game/GameData.hpp"
#include "game/UI/Cards/RecruitButton.hpp"

namespace Vesk::UI {

void GainNewFormPanel::SetupTransformPanel(int oldId, int newId, int /*index*/)
{
    const auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return;
    }
    // Each pair ties a card to its id; an unknown unit or an unset card skips that side only, and
    // the other is still filled.
    for (const auto& [card, id] : {std::pair{&_currentForm, oldId}, std::pair{&_newForm, newId}}) {
        if (const auto unit = data->FindUnit(id); unit && *card) {
            (*card)->Setup(*unit, true, false);
        }
    }
}

} // namespace Vesk::UI
