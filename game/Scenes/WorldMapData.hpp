#pragma once

// An authored world map (Data/WorldMaps/WorldMap.json, WorldMap1.json, ...): its nodes in
// id order with their place, content and reachable nodes, and the shuffle groups of its
// layout; and the look of each node type (Data/WorldMaps/NodeVisuals.json). A bad file
// gives no map and one error line per fault.

#include "engine/core/Vector2.hpp"
#include "game/Gameplay/BattleEnums.hpp"
#include "game/Gameplay/Map/WorldMapNodeShuffleGroup.hpp"
#include "game/Gameplay/Map/WorldMapNodeVisualConfig.hpp"
#include "game/Gameplay/Node/WorldMapNodeType.hpp"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
}

namespace Vesk {

class WorldMapData
{
public:
    struct Node
    {
        std::string Name;
        Gameplay::WorldMapNodeType Type = Gameplay::WorldMapNodeType::Empty;
        // Centre in the 1280x720 reference canvas, from the bottom-left corner.
        engine::Vector2 Position;
        std::vector<int> Reachable;
        bool Replayable = false;
        bool IsWaterNode = false;
        bool IsPortNode = false;
        bool IsFinalNode = false;
        bool IsBossNode = false;
        bool TutorialNode = false;
        bool LockPosition = false;
        Gameplay::BattleType BattleType = Gameplay::BattleType::Fight;
        int EnemyDeckID = -1;
        int OverrideEventID = -1;
    };

    // Node types whose slots may trade content when the layout is dealt.
    using ShuffleGroup = Core::WorldMapNodeShuffleGroup;

    // The texts the map screen shows besides its nodes.
    struct Texts
    {
        std::string LegendTitleKey;
        std::string ThreatTitleKey;
        std::string ThreatBodyKey;
    };

    struct Look
    {
        std::vector<Core::WorldMapNodeVisualConfig> NodeTypes;
        Texts Keys;
    };

    static constexpr int WORLD_COUNT = 3;
    static constexpr std::string_view VISUALS_PATH = "Data/WorldMaps/NodeVisuals";
    static constexpr std::string_view ICON_PREFIX = "Gameplay/Icons/Nodes/";

    std::string Name;
    std::vector<Node> Nodes;
    std::vector<ShuffleGroup> ShuffleGroups;

    // "Data/WorldMaps/" and the world's scene name.
    static std::string PathOf(int worldIndex);
    // The world's map; none, with the errors added, when the file is missing or wrong.
    static std::optional<WorldMapData> Load(const engine::Resources& resources, int worldIndex,
                                            std::vector<std::string>& errors);
    static std::optional<WorldMapData> Parse(const nlohmann::json& json, const std::string& source,
                                             std::vector<std::string>& errors);
    // The look of the node types; none, with the errors added, when the file is missing or wrong.
    static std::optional<Look> LoadLook(const engine::Resources& resources, std::vector<std::string>& errors);
    static std::optional<Look> ParseLook(const nlohmann::json& json, std::vector<std::string>& errors);
};

} // namespace Vesk
