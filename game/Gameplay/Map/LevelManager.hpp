#pragma once

// The controller of a world-map scene: owns the node list (node id = index), restores
// or deals the layout, keeps the marker on the current node and, after every move,
// opens only the nodes reachable from there. On arrival it places the marker, pays the
// reward the last battle queued and saves the run.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/Gameplay/Map/WorldMapLayout.hpp"
#include "game/Gameplay/Map/WorldMapNodeNavigation.hpp"
#include "game/Gameplay/Map/WorldMapNodeShuffleGroup.hpp"
#include "game/Gameplay/Map/WorldMapNodeVisualConfig.hpp"
#include "game/Gameplay/Map/WorldMapShortcuts.hpp"
#include "game/Gameplay/Node/NodeBase.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Button;
class RectTransform;
} // namespace ui
} // namespace engine

namespace Vesk::Common {
class VeskNavigationComp;
}

namespace Vesk::Core {

class LevelManager final : public engine::Component
{
public:
    static constexpr float WALK_SECONDS = 1.0f;
    static constexpr const char* PLAYER_LOCATION_NAME = "PlayerLocation";

    // ===== Scene-set
    // The marker; looked up by name when unset.
    engine::Ref<engine::ui::RectTransform> PlayerPos;
    // Parent under which the nodes are searched; the whole scene when unset.
    engine::Ref<engine::GameObject> _nodeRoot;
    std::vector<WorldMapNodeVisualConfig> _nodeVisuals;
    // The walking sound's clip; empty plays none.
    std::string _walkSfx;

    // ===== Map state
    int PlayerNodeLocationID = 0;

    bool Moving() const { return _isMoving; }
    const std::vector<engine::Ref<engine::ui::Button>>& Nodes() const { return _nodes; }
    const std::vector<engine::Ref<Gameplay::NodeBase>>& ResolvedNodes() const { return _resolvedNodeComponents; }

    // Walks the marker to the node (at once without playSfx) and opens its reachable nodes.
    void MovePlayerPos(int nodeID, bool playSfx);
    // The look of the node type, or null.
    const WorldMapNodeVisualConfig* GetNodeVisualConfig(Gameplay::WorldMapNodeType nodeType) const;
    // Covers the screen and loads the story battle.
    void StartBattle();
    void UnlockAllNode();
    void DisableAllNode();
    // 0 with no nodes or a negative id, the last index for one too large.
    int ClampNodeID(int nodeID) const;

    // ===== World-map layout (WorldMapLayout*.cpp)
    // Filled by the layout: shuffle groups, whether a dealt layout is saved, and the
    // authored definitions captured per slot.
    static constexpr const char* LayoutSaveKeyPrefix = Gameplay::WorldMapLayout::LayoutSaveKeyPrefix;
    static constexpr int ShuffleLayoutAttemptCount = Gameplay::WorldMapLayout::ShuffleLayoutAttemptCount;
    std::vector<WorldMapNodeShuffleGroup> _nodeShuffleGroups;
    bool _persistRandomizedLayout = true;
    std::vector<Gameplay::NodeBase::LayoutDefinition> _defaultNodeDefinitions;

    // Captures the authored definitions, then applies the saved mapping or deals, saves and applies a new one.
    void PrepareNodeLayouts(bool forceRegenerate);
    Gameplay::WorldMapLayout::Mapping GenerateLayoutMapping() const;
    // The saved mapping, or none when saving is off, the key is missing or the value is damaged.
    std::optional<Gameplay::WorldMapLayout::Mapping> TryLoadSavedLayout() const;
    // Writes the mapping under the scene's key and the save file at once.
    void SaveLayoutMapping(const Gameplay::WorldMapLayout::Mapping& mapping) const;
    void ApplyLayoutMapping(const Gameplay::WorldMapLayout::Mapping& mapping);
    // "WORLDMAP_LAYOUT_" and the active scene's name.
    std::string GetLayoutSaveKey() const;
    // Deals a new layout now and puts the marker back on the run's current node (developer console).
    void ReshuffleNodeLayoutForDebug();
    // ===== End of world-map layout

    // ===== World-map shortcuts and gamepad navigation (WorldMapShortcuts*.cpp)
    // The window shortcuts, with their scene references and the five Invoke operations.
    Gameplay::WorldMapShortcuts Shortcuts;
    Gameplay::WorldMapNodeNavigation NodeNavigation;

    // Called every frame after the play-time update, in this order.
    void UpdateWorldMapShortcutNavigationSuppression();
    void TickWorldMapCommandShortcuts();
    void TickGamepadSelectionFallback();
    // Links the current node's reachable buttons among themselves; returns the preferred one.
    engine::ui::Button* ConfigureReachableNodeNavigation();
    // ===== End of world-map shortcuts

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FindPlayerPos();
    void ResolveNodes();
    void RebuildVisualLookup();
    // Where the marker goes on arrival: the current node once played, else the last one.
    void PlaceMarkerOnArrival();
    void ActivateReachableNodes();
    void HoldCursorSuppression(bool hold);

    std::vector<engine::Ref<engine::ui::Button>> _nodes;
    std::vector<engine::Ref<Gameplay::NodeBase>> _resolvedNodeComponents;
    std::map<Gameplay::WorldMapNodeType, WorldMapNodeVisualConfig> _nodeVisualLookup;
    bool _isMoving = false;
    bool _isCursorSuppressedForMovement = false;
    engine::Ref<Common::VeskNavigationComp> _navigationComp;
};

} // namespace Vesk::Core
