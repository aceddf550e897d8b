#pragma once

// The world map's top bar: the main character's portrait, gold, LP current/max, BP,
// threat, the bag and squad counters and the free-pass marker. The bar's right end is
// left free for the calendar dial.

namespace engine {
class GameObject;
}

namespace Vesk {

// Room the dial keeps at the right end of the bar, in canvas units.
inline constexpr float WORLD_MAP_DIAL_ROOM = 266.0f;

// Builds the bar under the world map's canvas and gives its frame.
engine::GameObject& BuildWorldMapHud(engine::GameObject& canvas);

} // namespace Vesk
