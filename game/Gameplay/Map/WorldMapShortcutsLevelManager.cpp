// The level manager's part of the world-map shortcuts and gamepad navigation: the
// frame steps and the links among the current node's reachable buttons.

#include "game/Gameplay/Map/LevelManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/Common/VeskNavigationComp.hpp"

namespace Vesk::Core {

namespace {

// The current node's reachable buttons (null for missing ones), or none when there is no current node.
std::vector<engine::ui::Selectable*> ReachableOf(const std::vector<engine::Ref<Gameplay::NodeBase>>& nodes,
                                                 int current)
{
    std::vector<engine::ui::Selectable*> reachable;
    if (current < 0 || current >= static_cast<int>(nodes.size())) {
        return reachable;
    }
    if (const Gameplay::NodeBase* node = nodes[static_cast<std::size_t>(current)].Get()) {
        for (const auto& button : node->ReachableNode) {
            reachable.push_back(button.Get());
        }
    }
    return reachable;
}

} // namespace

void LevelManager::UpdateWorldMapShortcutNavigationSuppression()
{
    Shortcuts.UpdateWorldMapShortcutNavigationSuppression();
}

void LevelManager::TickWorldMapCommandShortcuts() { Shortcuts.TickWorldMapCommandShortcuts(_isMoving); }

void LevelManager::TickGamepadSelectionFallback()
{
    Gameplay::WorldMapNodeNavigation::FallbackFrame frame;
    frame.IsMarkerWalking = _isMoving;
    frame.IsNavigateSuppressed = Shortcuts.IsNavigationSuppressed();
    frame.Own = _navigationComp.Get();
    frame.Reachable = ReachableOf(_resolvedNodeComponents, PlayerNodeLocationID);
    frame.IsNodeButton = [](const engine::GameObject& object) {
        return object.GetComponent<Gameplay::NodeBase>() != nullptr;
    };
    NodeNavigation.TickGamepadSelectionFallback(frame);
}

engine::ui::Button* LevelManager::ConfigureReachableNodeNavigation()
{
    const std::vector<engine::ui::Selectable*> reachable = ReachableOf(_resolvedNodeComponents, PlayerNodeLocationID);
    // Every entry is a node's button, so the preferred one is too.
    return static_cast<engine::ui::Button*>(Gameplay::WorldMapNodeNavigation::ConfigureReachableNodeNavigation(reachable));
}

} // namespace Vesk::Core
