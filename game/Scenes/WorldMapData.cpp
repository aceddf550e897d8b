/*
 * Turns map and node-look JSON into plain structs, all or nothing. Load and LoadLook fetch a
 * document and pass it to Parse and ParseLook, which also accept JSON directly. The stages append
 * faults to the caller's list and mostly carry on, so one run can report several. Because callers
 * may share one list between calls, success is judged by whether the list grew during the stage,
 * not by whether it is empty.
 */
#include "game/Scenes/WorldMapData.hpp"

#include "engine/resources/Resources.hpp"
#include "game/Gameplay/Session.hpp"

#include <nlohmann/json.hpp>

namespace Vesk {
namespace {

using Gameplay::WorldMapNodeType;

// A value that is not a string, including the null used for an absent member, gives no type, just
// as an unknown name does.
std::optional<WorldMapNodeType> TypeOf(const nlohmann::json& value)
{
    return value.is_string() ? Gameplay::ParseWorldMapNodeType(value.get<std::string>()) : std::nullopt;
}

// The member when it has the type, else the default; a member of another type is a fault.
template <class T>
T Member(const nlohmann::json& object, const char* key, T fallback, const std::string& where,
         std::vector<std::string>& errors)
{
    const auto found = object.find(key);
    if (found == object.end()) {
        return fallback;
    }
    // Only an absent key gets the default silently. An explicit null is found, fails the
    // conversion and is reported, and the default is then returned just so that parsing can go on.
    try {
        return found->get<T>();
    } catch (const nlohmann::json::exception&) {
        errors.push_back(where + ": \"" + key + "\" has the wrong type");
        return fallback;
    }
}

std::optional<WorldMapData::Node> ParseNode(const nlohmann::json& json, const std::string& where,
                                            std::vector<std::string>& errors)
{
    if (!json.is_object()) {
        errors.push_back(where + " is not an object");
        return std::nullopt;
    }
    // The list may already hold faults of earlier nodes, so this node is judged by growth: 3
    // errors before and 3 after keep it, 4 after drop it.
    const std::size_t before = errors.size();
    WorldMapData::Node node;
    node.Name = Member<std::string>(json, "Name", "", where, errors);
    const auto type = TypeOf(json.value("Type", nlohmann::json()));
    if (!type) {
        errors.push_back(where + " has no known \"Type\"");
    }
    const auto position = Member<std::vector<float>>(json, "Position", {}, where, errors);
    // An absent "Position" arrives as an empty list and fails here, which makes the member
    // mandatory. The size test also guards the two index reads below.
    if (position.size() != 2) {
        errors.push_back(where + " needs a \"Position\" of two numbers");
    } else {
        node.Position = {position[0], position[1]};
    }
    // The Empty fallback never leaves this function: a missing type has already added an error, so
    // the node is dropped at the end.
    node.Type = type.value_or(WorldMapNodeType::Empty);
    node.Reachable = Member<std::vector<int>>(json, "Reachable", {}, where, errors);
    node.Replayable = Member(json, "Replayable", false, where, errors);
    node.IsWaterNode = Member(json, "Water", false, where, errors);
    node.IsPortNode = Member(json, "Port", false, where, errors);
    node.IsFinalNode = Member(json, "Final", false, where, errors);
    node.IsBossNode = Member(json, "Boss", false, where, errors);
    node.TutorialNode = Member(json, "Tutorial", false, where, errors);
    node.LockPosition = Member(json, "Locked", false, where, errors);
    node.BattleType = Member(json, "Battle", false, where, errors) ? Gameplay::BattleType::Battle
                                                                   : Gameplay::BattleType::Fight;
    node.EnemyDeckID = Member(json, "EnemyDeck", -1, where, errors);
    node.OverrideEventID = Member(json, "Event", -1, where, errors);
    if (errors.size() != before) {
        return std::nullopt;
    }
    return node;
}

// Unlike ParseNode, this does not compare error counts: a group with a mistyped member is still
// returned with the default in place, and it is the final check in Parse that rejects the map.
std::optional<WorldMapData::ShuffleGroup> ParseGroup(const nlohmann::json& json, const std::string& where,
                                                     std::vector<std::string>& errors)
{
    if (!json.is_object()) {
        errors.push_back(where + " is not an object");
        return std::nullopt;
    }
    WorldMapData::ShuffleGroup group;
    // Passing the group's own name as the fallback keeps the default that the struct declares.
    group.GroupName = Member<std::string>(json, "GroupName", group.GroupName, where, errors);
    group.Enabled = Member(json, "Enabled", true, where, errors);
    for (const auto& value : json.value("NodeTypes", nlohmann::json::array())) {
        const auto type = TypeOf(value);
        if (!type) {
            errors.push_back(where + " names an unknown node type " + value.dump());
            // The first unknown type gives up the group, so later entries of its list are not
            // checked.
            return std::nullopt;
        }
        group.NodeTypes.push_back(*type);
    }
    return group;
}

} // namespace

// The path has no extension; ".json" is added only in the error texts.
std::string WorldMapData::PathOf(int worldIndex)
{
    return "Data/WorldMaps/" + Gameplay::Session::WorldMapSceneName(worldIndex);
}

std::optional<WorldMapData> WorldMapData::Load(const engine::Resources& resources, int worldIndex,
                                               std::vector<std::string>& errors)
{
    const std::string path = PathOf(worldIndex);
    const auto json = resources.LoadJson(path);
    if (!json) {
        errors.push_back("World map \"" + path + ".json\" is missing or not JSON");
        return std::nullopt;
    }
    return Parse(*json, path, errors);
}

std::optional<WorldMapData> WorldMapData::Parse(const nlohmann::json& json, const std::string& source,
                                                std::vector<std::string>& errors)
{
    const std::size_t before = errors.size();
    const std::string where = "World map \"" + source + "\"";
    // Members are looked up only in an object. The test below repeats is_object first, so the
    // iterator is looked at only after a real lookup, and dereferenced only when it found
    // something.
    const auto nodes = json.is_object() ? json.find("Nodes") : json.end();
    if (!json.is_object() || nodes == json.end() || !nodes->is_array() || nodes->empty()) {
        errors.push_back(where + " has no \"Nodes\" list");
        return std::nullopt;
    }
    if (nodes->size() > static_cast<std::size_t>(Gameplay::Session::MAX_NODE_SLOTS)) {
        errors.push_back(where + " has " + std::to_string(nodes->size()) + " nodes; a map holds at most " +
                         std::to_string(Gameplay::Session::MAX_NODE_SLOTS));
        return std::nullopt;
    }
    WorldMapData map;
    map.Name = json.value("Name", Gameplay::Session::WorldMapSceneName(0));
    for (std::size_t i = 0; i < nodes->size(); ++i) {
        if (auto node = ParseNode((*nodes)[i], where + " node " + std::to_string(i), errors)) {
            map.Nodes.push_back(std::move(*node));
        }
    }
    // This counts the file's nodes, not those that parsed. With 5 nodes of which one is broken, a
    // link to node 4 is still in range and adds no misleading second error.
    const int count = static_cast<int>(nodes->size());
    for (std::size_t i = 0; i < map.Nodes.size(); ++i) {
        for (const int target : map.Nodes[i].Reachable) {
            // With 5 nodes the valid targets are 0 to 4, without the node itself. The scene
            // builder uses these numbers as indices without checking them again, so the range must
            // be settled here.
            if (target < 0 || target >= count || target == static_cast<int>(i)) {
                errors.push_back(where + " node " + std::to_string(i) + " reaches " + std::to_string(target) +
                                 ", which is not another node");
            }
        }
    }
    const auto groups = json.value("ShuffleGroups", nlohmann::json::array());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (auto group = ParseGroup(groups[i], where + " shuffle group " + std::to_string(i), errors)) {
            map.ShuffleGroups.push_back(std::move(*group));
        }
    }
    // One fault rejects the whole map. This also keeps index and id equal: a dropped node would
    // shift the ones after it, but then no map is returned.
    if (errors.size() != before) {
        return std::nullopt;
    }
    return map;
}

std::optional<WorldMapData::Look> WorldMapData::LoadLook(const engine::Resources& resources,
                                                         std::vector<std::string>& errors)
{
    const auto json = resources.LoadJson(VISUALS_PATH);
    if (!json) {
        errors.push_back("Node looks \"" + std::string(VISUALS_PATH) + ".json\" are missing or not JSON");
        return std::nullopt;
    }
    return ParseLook(*json, errors);
}

std::optional<WorldMapData::Look> WorldMapData::ParseLook(const nlohmann::json& json,
                                                          std::vector<std::string>& errors)
{
    const std::size_t before = errors.size();
    const std::string where = "Node looks \"" + std::string(VISUALS_PATH) + "\"";
    // An absent list reads as null and fails the array test, so the lookup by key in the loop
    // below always finds its member.
    if (!json.is_object() || !json.value("NodeTypes", nlohmann::json()).is_array()) {
        errors.push_back(where + " have no \"NodeTypes\" list");
        return std::nullopt;
    }
    Look look;
    for (const auto& entry : json["NodeTypes"]) {
        const auto type = entry.is_object() ? TypeOf(entry.value("Type", nlohmann::json())) : std::nullopt;
        const auto tint = engine::Color::FromHex(entry.is_object() ? entry.value("Tint", std::string()) : "");
        if (!type || !tint) {
            errors.push_back(where + ": entry " + entry.dump() + " needs a known \"Type\" and a \"Tint\" like #RRGGBB");
            // Skipping instead of returning lets the remaining entries be checked too; the error
            // just added still makes the whole look fail at the end.
            continue;
        }
        Core::WorldMapNodeVisualConfig config;
        config.NodeType = type.value_or(WorldMapNodeType::Empty);
        config.TintColor = tint.value_or(engine::Color::White());
        // The icon is not authored but derived from the type: a type whose name is X gets
        // "Gameplay/Icons/Nodes/X". Renaming a type therefore means renaming its sprite.
        config.IconSprite = std::string(ICON_PREFIX) + std::string(Gameplay::WorldMapNodeTypeName(config.NodeType));
        config.TooltipLocalizationKey = entry.value("TooltipKey", std::string());
        config.SyncLegacyColors();
        look.NodeTypes.push_back(std::move(config));
    }
    // The texts are optional, unlike the node types: absent ones leave empty keys and add no
    // error.
    const auto texts = json.value("Texts", nlohmann::json::object());
    look.Keys.LegendTitleKey = texts.value("LegendTitleKey", std::string());
    look.Keys.ThreatTitleKey = texts.value("ThreatTitleKey", std::string());
    look.Keys.ThreatBodyKey = texts.value("ThreatBodyKey", std::string());
    if (errors.size() != before) {
        return std::nullopt;
    }
    return look;
}

} // namespace Vesk
