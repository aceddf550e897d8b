#include "game/Scenes/BattleSceneDial.hpp"

#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/Scenes/WorldMapSceneDial.hpp"
#include "game/UI/Map/WorldMapTimeManager.hpp"

namespace Vesk {
namespace {

// Top right above the board, left of the camera's reset button and clear of the top-centre message.
constexpr engine::Vector2 TOP_RIGHT{1.0f, 1.0f};
const HudPlacement BATTLE_DIAL{TOP_RIGHT, TOP_RIGHT, TOP_RIGHT, {250.0f, 96.0f}, {-126.0f, -8.0f}};

} // namespace

void BuildBattleSceneDial(engine::GameObject& canvas, Gameplay::ViraDuravoGameManager& manager)
{
    manager.TimeOfDayDial.Reset(&BuildTimeOfDayDial(canvas, BATTLE_DIAL));
}

} // namespace Vesk
