/*
 * Looks up a unit by its index in the game data's list and puts its portrait path on the slot's
 * image.
 */
#include "game/UI/Battle/SetupVersusDeckBox.hpp"

#include "engine/core/Log.hpp"
#include "engine/ui/Image.hpp"
#include "game/Game/GameData.hpp"
#include "game/Game/UnitData.hpp"

namespace Vesk::UI {

void SetupVersusDeckBox::Setup(int id)
{
    const auto* data = Core::GameData::Instance();
    // The negative test comes before the cast to an unsigned index. On failure the slot keeps its
    // previous sprite.
    if (data == nullptr || id < 0 || id >= static_cast<int>(data->UnitList.size()) ||
        data->UnitList[static_cast<std::size_t>(id)] == nullptr) {
        engine::Log::Warning("Versus deck slot: unit " + std::to_string(id) + " does not exist; no portrait");
        return;
    }
    if (Image) {
        Image->Sprite = data->UnitList[static_cast<std::size_t>(id)]->PortraitPath;
    }
}

} // namespace Vesk::UI
