// The level manager's part of the world-map layout: capturing the authored node
// definitions, reusing or dealing the scene's mapping, and applying it to the nodes.

#include "game/Gameplay/Map/LevelManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/GameData.hpp"

#include <algorithm>

namespace Vesk::Core {

namespace {

using Gameplay::WorldMapLayout;

// The slot index of a reachable button: its place in the node list, -1 when it is no node.
int SlotOf(const std::vector<engine::Ref<engine::ui::Button>>& nodes, const engine::ui::Button* button)
{
    const auto found = std::ranges::find_if(nodes, [&](const auto& node) { return node.Get() == button; });
    // An unset reference in the list also reads as null, so the null test keeps a missing button
    // at -1 instead of matching it to the first empty entry.
    return button != nullptr && found != nodes.end() ? static_cast<int>(found - nodes.begin()) : -1;
}

// One definition per resolved node, in slot order, as the scene authored them.
std::vector<Gameplay::NodeBase::LayoutDefinition> CaptureDefinitions(
    const std::vector<engine::Ref<Gameplay::NodeBase>>& nodes)
{
    std::vector<Gameplay::NodeBase::LayoutDefinition> definitions;
    for (const auto& node : nodes) {
        if (node) {
            definitions.push_back(node->CaptureLayoutDefinition());
        }
    }
    return definitions;
}

} // namespace

// The key is derived from the scene's name, so layouts are stored per scene and loading and saving
// agree on where to look.
std::string LevelManager::GetLayoutSaveKey() const
{
    return WorldMapLayout::GetLayoutSaveKey(GetGameObject().GetScene().GetName());
}

// Reduces nodes and shuffle groups to plain integers and flags and leaves the dealing to
// WorldMapLayout. Node types come from the captured definitions, not the live nodes, so dealing
// again after a shuffle still starts from the authored types.
WorldMapLayout::Mapping LevelManager::GenerateLayoutMapping() const
{
    std::vector<WorldMapLayout::Slot> slots;
    for (std::size_t i = 0; i < _defaultNodeDefinitions.size(); ++i) {
        WorldMapLayout::Slot slot;
        slot.NodeType = static_cast<int>(_defaultNodeDefinitions[i].NodeType);
        if (i < _resolvedNodeComponents.size()) {
            // A slot whose node is missing still goes into the list with its defaults, because the
            // slot's position in the list is its index.
            if (const Gameplay::NodeBase* node = _resolvedNodeComponents[i].Get()) {
                slot.Locked = node->LockPositionInRandomization();
                for (const auto& reachable : node->ReachableNode) {
                    // A reachable button that is missing or is not in _nodes goes in as -1 rather
                    // than being dropped.
                    slot.Reachable.push_back(SlotOf(_nodes, reachable.Get()));
                }
            }
        }
        slots.push_back(std::move(slot));
    }
    std::vector<WorldMapLayout::Group> groups;
    for (const WorldMapNodeShuffleGroup& group : _nodeShuffleGroups) {
        // Disabled groups are handed over too, with their flag, rather than filtered out here.
        WorldMapLayout::Group types{group.Enabled, {}};
        for (const Gameplay::WorldMapNodeType type : group.NodeTypes) {
            types.NodeTypes.push_back(static_cast<int>(type));
        }
        groups.push_back(std::move(types));
    }
    return WorldMapLayout::GenerateLayoutMapping(slots, groups);
}

// Gives no mapping when persistence is off, there is no save manager, nothing is stored, or the
// text does not parse for the present node count. PrepareNodeLayouts treats these alike and deals
// a new layout.
std::optional<WorldMapLayout::Mapping> LevelManager::TryLoadSavedLayout() const
{
    const auto* save = Common::VeskSaveManager::Instance();
    if (!_persistRandomizedLayout || save == nullptr) {
        return std::nullopt;
    }
    const std::string key = GetLayoutSaveKey();
    const std::string text = save->GetString(key);
    if (text.empty()) {
        return std::nullopt;
    }
    auto mapping = WorldMapLayout::Parse(text, _defaultNodeDefinitions.size());
    if (!mapping) {
        engine::Log::Warning("LevelManager: the saved layout " + key + " \"" + text + "\" does not fit the " +
                             std::to_string(_defaultNodeDefinitions.size()) + " nodes; a new layout is dealt");
    }
    return mapping;
}

void LevelManager::SaveLayoutMapping(const WorldMapLayout::Mapping& mapping) const
{
    auto* save = Common::VeskSaveManager::Instance();
    // An empty mapping is not written, so whatever was stored before stays.
    if (!_persistRandomizedLayout || mapping.empty() || save == nullptr) {
        return;
    }
    save->SetString(GetLayoutSaveKey(), WorldMapLayout::Format(mapping));
    save->Save();
}

// Each mapping entry is the index of the definition dealt onto that slot. With {2, 1, 0}, node 0
// takes definition 2, node 1 keeps its own and node 2 takes definition 0. An empty mapping leaves
// the nodes untouched.
void LevelManager::ApplyLayoutMapping(const WorldMapLayout::Mapping& mapping)
{
    if (mapping.empty()) {
        return;
    }
    const std::size_t count = std::min(_resolvedNodeComponents.size(), _defaultNodeDefinitions.size());
    for (std::size_t slot = 0; slot < count; ++slot) {
        Gameplay::NodeBase* node = _resolvedNodeComponents[slot].Get();
        if (node == nullptr) {
            continue;
        }
        const int entry = slot < mapping.size() ? mapping[slot] : -1;
        // An entry that is absent, negative or too large falls back to the slot's own definition.
        // With three definitions and the mapping {5, 0}, slot 0 rejects 5 and uses 0, slot 1 uses
        // 0, and slot 2 has no entry and uses 2.
        const std::size_t source =
            entry >= 0 && static_cast<std::size_t>(entry) < _defaultNodeDefinitions.size() ? entry : slot;
        // The source is the captured list, not another node, so nodes already rewritten in this
        // loop cannot spoil what later slots receive.
        node->ApplyLayoutDefinition(&_defaultNodeDefinitions[source]);
        // Water belongs to the place, not to what is dealt onto it.
        node->IsWaterNode = _defaultNodeDefinitions[slot].IsWaterNode;
        node->SetLevelManager(this);
    }
}

// Needs the nodes resolved beforehand, and captures their definitions before anything is dealt
// onto them. A saved layout wins unless regeneration is forced; a forced deal replaces the saved
// one when persistence is on.
void LevelManager::PrepareNodeLayouts(bool forceRegenerate)
{
    _defaultNodeDefinitions = CaptureDefinitions(_resolvedNodeComponents);
    if (_defaultNodeDefinitions.empty()) {
        return;
    }
    if (!forceRegenerate) {
        if (const auto saved = TryLoadSavedLayout()) {
            ApplyLayoutMapping(*saved);
            return;
        }
    }
    const WorldMapLayout::Mapping mapping = GenerateLayoutMapping();
    SaveLayoutMapping(mapping);
    ApplyLayoutMapping(mapping);
}

// Deals a new layout without consulting the saved one, stores it, and then puts the marker back on
// its node.
void LevelManager::ReshuffleNodeLayoutForDebug()
{
    if (_resolvedNodeComponents.empty()) {
        ResolveNodes();
    }
    if (_resolvedNodeComponents.empty()) {
        engine::Log::Warning("LevelManager could not reshuffle nodes because no node components were resolved.");
        return;
    }
    // The definitions captured on arrival are the authored ones; a dealt map is never recaptured.
    if (_defaultNodeDefinitions.size() != _resolvedNodeComponents.size()) {
        _defaultNodeDefinitions = CaptureDefinitions(_resolvedNodeComponents);
    }
    const WorldMapLayout::Mapping mapping = GenerateLayoutMapping();
    SaveLayoutMapping(mapping);
    ApplyLayoutMapping(mapping);
    const auto* data = GameData::Instance();
    // A running session decides where the marker stands; without one the marker's own last node is
    // used. Either value is clamped before it is stored and moved to.
    const int current = ClampNodeID(data != nullptr && data->HaveSession ? data->CurrentSession.CurrentNodeID
                                                                          : PlayerNodeLocationID);
    PlayerNodeLocationID = current;
    MovePlayerPos(current, false);
}

} // namespace Vesk::Core
