#include "game/Scenes/BattleSceneDial.hpp"

#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/Scenes/WorldMapSceneDial.hpp"
#include "game/UI/Map/WorldMapTimeManager.hpp"

namespace Vesk {
namespace {

// Top left, right of the main character's panel and left of the red hand: the top right is
// where the info panel opens.
constexpr engine::Vector2 TOP_LEFT{0.0f, 1.0f};
const HudPlacement BATTLE_DIAL{TOP_LEFT, TOP_LEFT, TOP_LEFT, {250.0f, 96.0f}, {322.0f, -8.0f}};

} // namespace

void BuildBattleSceneDial(engine::GameObject& canvas, Gameplay::ViraDuravoGameManager& manager)
{
    manager.TimeOfDayDial.Reset(&BuildTimeOfDayDial(canvas, BATTLE_DIAL));
}

} // namespace Vesk
