/*
 * Sets up the label and a source function that gives the item count over the bag size, such as
 * 3/10.
 */
#include "game/UI/Run/DisplayInventoryNumber.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/Game/GameData.hpp"

#include <string>

namespace Vesk::UI {

void DisplayInventoryNumber::Awake()
{
    Label.Reset(GetGameObject().GetComponent<engine::ui::Text>());
    // Captures nothing and looks up the game data on each call; without data the text is empty.
    Source = [] {
        const auto* data = Core::GameData::Instance();
        if (data == nullptr) {
            return std::string();
        }
        const auto& run = data->CurrentSession;
        return std::to_string(run.Items.size()) + "/" + std::to_string(run.CurrentBagSize.Value());
    };
}

} // namespace Vesk::UI
