#pragma once

// The game-data object's scene values that are content rather than wiring: the sin
// catalogue, the starting command points, the per-difficulty lists, the enemy's
// starting values, the main characters, faction colours, endings and the number of
// locations per threat level. They live in data files under "Data/" and are set on
// the object before it wakes. A missing or broken file is logged and its values
// keep their defaults.

namespace engine {
class Resources;
}

namespace Vesk::Core {
class GameData;
}

namespace Vesk {

class GameDataSceneValues
{
public:
    static constexpr const char* CONFIG = "Data/GameConfig";
    static constexpr const char* SINS = "Data/Sins";
    static constexpr const char* LOCATIONS = "Data/Locations";

    // Reads the three files into the object.
    static void Apply(Core::GameData& data, const engine::Resources& resources);
};

} // namespace Vesk
