#pragma once

// The game-data object's scene values that are content rather than wiring: the sin
// catalogue, the starting command points, the per-difficulty lists, the enemy's
// starting values, the main characters, faction colours, endings, the number of
// locations per threat level and the main character's growth abilities. They live in
// data files under "Data/" and are set on the object before it wakes. A missing or
// broken file is logged and its values keep their defaults.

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
    // Only its growth-ability table: the characters themselves are read where a run starts.
    static constexpr const char* CHARACTERS = "Data/Characters";

    // Reads the four files into the object.
    static void Apply(Core::GameData& data, const engine::Resources& resources);
};

} // namespace Vesk
