/*
 * Keeps a text label showing the deck's unit count over the squad size, such as 4/6, through a
 * source function that looks the game data up anew on every call.
 */
#include "game/UI/Run/DisplaySquadNumber.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/Game/GameData.hpp"

#include <string>

namespace Vesk::UI {

void DisplaySquadNumber::Awake()
{
    Label.Reset(GetGameObject().GetComponent<engine::ui::Text>());
    Source = [] {
        auto* data = Core::GameData::Instance();
        // Blank text, since there is no run to count.
        if (data == nullptr) {
            return std::string();
        }
        auto& run = data->CurrentSession;
        return std::to_string(run.CurrentDeckData.GetAllUnit().size()) + "/" +
               std::to_string(run.CurrentSquadSize.Value());
    };
}

} // namespace Vesk::UI
