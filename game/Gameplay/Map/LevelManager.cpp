/*
 * Runs the map in two phases. Start sorts the nodes into hierarchy order, which fixes each node's
 * id as its index, then corrects the run's position, pays any reward and saves. After that,
 * MovePlayerPos closes every node that still exists, brings the marker to the target and hands
 * over to ActivateReachableNodes, at once or when the walk ends. The button list and the node
 * component list run in parallel, so one index must mean the same node in both. The moving flag
 * turns away a second move during a walk, and a second flag keeps cursor suppression paired.
 */
#include "game/Gameplay/Map/LevelManager.hpp"

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/Common/SceneTransitionManager.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Common/VeskNavigationComp.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/GameData.hpp"

#include <algorithm>
#include <cstdio>

namespace Vesk::Core {
namespace {

// Depth-first search that tests an object before its children, so with duplicate names the first
// in hierarchy order wins. Returns null when nothing matches.
engine::GameObject* FindByName(engine::GameObject& root, std::string_view name)
{
    if (root.GetName() == name) {
        return &root;
    }
    for (engine::GameObject* child : root.Children()) {
        if (auto* found = FindByName(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Climbs to the topmost ancestor, which lets the marker be found even when it stands outside the
// node parent.
engine::GameObject& RootOf(engine::GameObject& object)
{
    engine::GameObject* root = &object;
    while (root->GetParent() != nullptr) {
        root = root->GetParent();
    }
    return *root;
}

// "0003_Name/0001_Child": sorting these gives the hierarchy's depth-first order.
std::string HierarchyPath(const engine::GameObject& object)
{
    std::string path;
    for (const engine::GameObject* at = &object; at != nullptr; at = at->GetParent()) {
        // The zero padding makes text order agree with number order: siblings 2 and 10 give
        // "0002_" and "0010_", while a bare "10_" would sort before "2_". Node ids depend on this.
        char index[16];
        std::snprintf(index, sizeof index, "%04d_", at->GetSiblingIndex());
        path = std::string(index) + at->GetName() + (path.empty() ? "" : "/") + path;
    }
    return path;
}

// Without a save manager, or with the key missing, the node counts as unplayed; only a stored 1
// means played.
bool IsPlayedKeySet(int nodeID)
{
    const auto* save = Common::VeskSaveManager::Instance();
    return save != nullptr && save->GetInt("NODE_PLAYED_" + std::to_string(nodeID), 0) == 1;
}

} // namespace

void LevelManager::Awake()
{
    FindPlayerPos();
    _navigationComp = GetGameObject().GetComponent<Common::VeskNavigationComp>();
}

void LevelManager::Start()
{
    FindPlayerPos();
    // The looks first: resolving gives each node this manager, and the node dresses itself at once.
    RebuildVisualLookup();
    ResolveNodes();
    auto* data = GameData::Instance();
    if (data != nullptr) {
        data->ChangeMusic(MusicType::World);
    }
    // Needs the resolved nodes, because ids are clamped to their count. It also comes before the
    // save below, so that the corrected current and last node are what gets written.
    PlaceMarkerOnArrival();
    if (data != nullptr) {
        // Paid before the save, so the saved run already includes the reward.
        data->CurrentSession.CheckAndGainRewardAfterBattle();
        data->CurrentSession.Save("Level Manager Start");
    }
    if (auto* fade = Common::SceneTransitionManager::Instance()) {
        fade->FadeOut(nullptr);
    }
}

void LevelManager::Update()
{
    auto* data = GameData::Instance();
    if (data != nullptr) {
        auto& playTime = data->CurrentSession.PlayTime;
        playTime.SetValue(playTime.Value() + engine::Time::DeltaTime());
    }
}

// Gives the suppression back if the map is torn down in mid-walk; otherwise the input manager
// would be left with a Begin that has no matching End.
void LevelManager::OnDestroy()
{
    HoldCursorSuppression(false);
}

void LevelManager::FindPlayerPos()
{
    // A marker set in the scene or found earlier is kept, so calling this again from Awake, Start
    // and every move costs little.
    if (PlayerPos) {
        return;
    }
    engine::GameObject* found = FindByName(RootOf(_nodeRoot ? *_nodeRoot : GetGameObject()), PLAYER_LOCATION_NAME);
    if (found == nullptr && _nodeRoot) {
        found = FindByName(*_nodeRoot, PLAYER_LOCATION_NAME);
    }
    if (found != nullptr) {
        PlayerPos = &engine::ui::RectTransform::Of(*found);
    }
}

void LevelManager::ResolveNodes()
{
    // The argument true is passed in both searches, and their result order is not relied on: the
    // sort below decides it.
    std::vector<Gameplay::NodeBase*> candidates =
        _nodeRoot ? _nodeRoot->GetComponentsInChildren<Gameplay::NodeBase>(true)
                  : engine::Engine::Current().FindObjectsOfType<Gameplay::NodeBase>(true);
    std::vector<std::pair<std::string, Gameplay::NodeBase*>> ordered;
    for (auto* node : candidates) {
        ordered.emplace_back(HierarchyPath(node->GetGameObject()), node);
    }
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    _nodes.clear();
    _resolvedNodeComponents.clear();
    for (const auto& [path, node] : ordered) {
        auto* button = node->GetGameObject().GetComponent<engine::ui::Button>();
        // A node object without a button gets no id and is left out of both lists, which keeps
        // them the same length. The nodes after it move up by one.
        if (button == nullptr) {
            continue;
        }
        _nodes.emplace_back(button);
        node->SetLevelManager(this);
        _resolvedNodeComponents.emplace_back(node);
    }
}

// Copies each config into the map after syncing its colours. When two configs name the same node
// type, the later one wins.
void LevelManager::RebuildVisualLookup()
{
    _nodeVisualLookup.clear();
    for (WorldMapNodeVisualConfig& config : _nodeVisuals) {
        config.SyncLegacyColors();
        _nodeVisualLookup[config.NodeType] = config;
    }
}

const WorldMapNodeVisualConfig* LevelManager::GetNodeVisualConfig(Gameplay::WorldMapNodeType nodeType) const
{
    const auto found = _nodeVisualLookup.find(nodeType);
    // The pointer leads into the lookup itself, so a caller must not keep it across
    // RebuildVisualLookup, which clears the map.
    return found == _nodeVisualLookup.end() ? nullptr : &found->second;
}

// With five nodes, 7 becomes 4 and -1 becomes 0. With no nodes the result 0 is not a usable index,
// so callers that index the list check for emptiness first.
int LevelManager::ClampNodeID(int nodeID) const
{
    if (_nodes.empty() || nodeID < 0) {
        return 0;
    }
    return std::min(nodeID, static_cast<int>(_nodes.size()) - 1);
}

// Repairs the run's two ids before use. For example, with current node 4 unplayed and last node 2,
// the run goes back to 2 and the marker is put there without a walk or sound. A run with both ids
// at 0 simply stays on node 0.
void LevelManager::PlaceMarkerOnArrival()
{
    auto* data = GameData::Instance();
    if (_nodes.empty() || data == nullptr) {
        return;
    }
    Gameplay::Session& run = data->CurrentSession;
    run.CurrentNodeID = ClampNodeID(run.CurrentNodeID);
    run.LastedNodeID = ClampNodeID(run.LastedNodeID);
    // A lost battle leaves its node unplayed: the marker goes back, and that node is the current one,
    // so the next move's last node is one the player reached.
    if (!IsPlayedKeySet(run.CurrentNodeID)) {
        run.CurrentNodeID = run.LastedNodeID;
    }
    const int node = run.CurrentNodeID;
    MovePlayerPos(node, false);
}

void LevelManager::MovePlayerPos(int nodeID, bool playSfx)
{
    // A call during a walk is dropped, not queued, so the target and the open nodes can't change
    // under the running tween.
    if (_isMoving || _nodes.empty()) {
        return;
    }
    FindPlayerPos();
    if (!PlayerPos) {
        engine::Log::Warning("LevelManager could not resolve PlayerPos. Movement marker will not animate.");
        return;
    }
    // Set before the walk starts, so during the walk this already names the destination.
    // ActivateReachableNodes reads it on arrival.
    PlayerNodeLocationID = ClampNodeID(nodeID);
    if (playSfx && !_walkSfx.empty()) {
        if (auto* audio = engine::audio::AudioSystem::Find()) {
            audio->PlaySound(_walkSfx);
        }
    }
    // Closes every node and takes it out of navigation, so nothing can be chosen until arrival.
    // The same pass writes the ids and empties nodes already played, except replayable ones.
    for (std::size_t i = 0; i < _nodes.size(); ++i) {
        auto* node = _resolvedNodeComponents[i].Get();
        auto* button = _nodes[i].Get();
        if (node == nullptr || button == nullptr) {
            continue;
        }
        node->NodeID = static_cast<int>(i);
        button->SetInteractable(false);
        button->Navigation = engine::ui::NavigationMode::None;
        if (IsPlayedKeySet(static_cast<int>(i)) && !node->Replayable) {
            node->ChangeToEmptyNode();
        }
    }
    // Drops the old first button and selection, since both may point at a node that has just been
    // closed.
    if (_navigationComp) {
        _navigationComp->firstSelectButton = nullptr;
    }
    if (auto* events = engine::ui::EventSystem::Current()) {
        events->SetSelected(nullptr);
    }
    engine::ui::RectTransform& marker = *PlayerPos;
    engine::Vector2 target = marker.AnchoredPosition;
    const auto* parent = marker.GetGameObject().GetParent();
    auto* parentRect = parent != nullptr ? parent->GetComponent<engine::ui::RectTransform>() : nullptr;
    auto* nodeRect = _nodes[static_cast<std::size_t>(PlayerNodeLocationID)]->GetGameObject().GetComponent<engine::ui::RectTransform>();
    if (parentRect != nullptr && nodeRect != nullptr) {
        // Both centres are converted to the parent's local space and only their difference is
        // added, so differing anchors or pivots don't matter. With the node centre at (120, 40),
        // the marker centre at (100, 10) and an anchored position of (5, 5), the target is (25,
        // 35). If a rect is missing, the target stays the current position and the move ends at
        // once below.
        target += parentRect->ScreenToLocal(nodeRect->ScreenRect().Center()) -
                  parentRect->ScreenToLocal(marker.ScreenRect().Center());
    }
    // A silent move, or one of practically no distance, finishes within this call and never sets
    // the moving flag.
    if (!playSfx || engine::Vector2::Distance(target, marker.AnchoredPosition) <= 0.01f) {
        marker.AnchoredPosition = target;
        ActivateReachableNodes();
        return;
    }
    _isMoving = true;
    HoldCursorSuppression(true);
    engine::Ref<engine::ui::RectTransform> walking = &marker;
    engine::Engine::Current()
        .Tweens()
        .To<engine::Vector2>(
            marker, [walking] { return walking->AnchoredPosition; },
            [walking](engine::Vector2 at) { walking->AnchoredPosition = at; }, target, WALK_SECONDS)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete([this] {
            // Cleared first, so a new move is accepted again. The suppression is lifted last,
            // after the reachable nodes are open and a gamepad cursor may have been warped to one.
            _isMoving = false;
            ActivateReachableNodes();
            HoldCursorSuppression(false);
        });
}

// Expects MovePlayerPos to have closed all nodes before, as it only opens and never closes. The
// last live button in the node's reachable list becomes the preferred one.
void LevelManager::ActivateReachableNodes()
{
    if (PlayerNodeLocationID < 0 || PlayerNodeLocationID >= static_cast<int>(_resolvedNodeComponents.size())) {
        return;
    }
    auto* node = _resolvedNodeComponents[static_cast<std::size_t>(PlayerNodeLocationID)].Get();
    if (node == nullptr) {
        return;
    }
    engine::ui::Button* preferred = nullptr;
    for (const auto& reachable : node->ReachableNode) {
        if (auto* button = reachable.Get()) {
            button->SetInteractable(true);
            button->Navigation = engine::ui::NavigationMode::Explicit;
            preferred = button;
        }
    }
    if (preferred == nullptr) {
        return;
    }
    if (_navigationComp) {
        _navigationComp->firstSelectButton = preferred;
    }
    auto* input = Common::VeskInputManager::Instance();
    if (input == nullptr) {
        return;
    }
    // A gamepad gets selection and cursor together, keyboard navigation only the selection. In
    // other input modes nothing is selected.
    if (input->IsCurrentDeviceGamepad()) {
        input->TrySelectAndWarpCursorForCurrentNavigation(preferred);
    } else if (input->IsKeyboardNavigationMode()) {
        preferred->Select();
    }
}

// The flag makes repeated calls with the same value harmless, so each Begin is matched by one End.
// Without an input manager the flag stays unchanged, as no call was made.
void LevelManager::HoldCursorSuppression(bool hold)
{
    auto* input = Common::VeskInputManager::Instance();
    if (hold == _isCursorSuppressedForMovement || input == nullptr) {
        return;
    }
    _isCursorSuppressedForMovement = hold;
    if (hold) {
        input->BeginCursorUpdateSuppression();
    } else {
        input->EndCursorUpdateSuppression();
    }
}

void LevelManager::StartBattle()
{
    if (auto* data = GameData::Instance()) {
        data->CurrentSession.LoadBattleScene();
    }
}

// Opens buttons regardless of reachability but leaves their navigation mode alone. The next
// accepted move closes them again.
void LevelManager::UnlockAllNode()
{
    for (const auto& node : _nodes) {
        if (node) {
            node->SetInteractable(true);
        }
    }
}

// Closes the buttons without touching the marker or the current node; a later move opens the
// reachable ones again.
void LevelManager::DisableAllNode()
{
    for (const auto& node : _nodes) {
        if (node) {
            node->SetInteractable(false);
        }
    }
}

} // namespace Vesk::Core
