/*
 * Builds directional links among the buttons the marker can reach and restores a gamepad selection
 * that has been lost. Linking first resets all reachable buttons, then asks the directional search
 * for a neighbour on each of four sides. The search works on canvas rectangles and favours buttons
 * that are both near and well aligned. The per-frame fallback is separate: it yields to open
 * windows and to a selection that is still good, and otherwise selects the page's first button or
 * a reachable one. Its only state between frames is the size of the navigation list it last saw.
 */
#include "game/Gameplay/Map/WorldMapNodeNavigation.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Common/VeskNavigationComp.hpp"

#include <algorithm>
#include <cmath>

namespace Vesk::Gameplay {

namespace {

using engine::Vector2;
using engine::ui::Selectable;

// A direction no longer than this counts as no direction, which avoids dividing by a length near
// zero.
constexpr float MIN_DIRECTION = 1e-5f;

engine::Rect RectOf(const Selectable& selectable)
{
    const auto* rect = selectable.GetGameObject().GetComponent<engine::ui::RectTransform>();
    // Without a RectTransform the button is treated as an empty rectangle instead of failing.
    return rect != nullptr ? rect->CanvasRect() : engine::Rect{};
}

bool IsUsable(const Selectable* selectable)
{
    return selectable != nullptr && selectable->GetGameObject().ActiveInHierarchy() && selectable->IsInteractable();
}

// An open window over the map: its UI window says open, else its object is active.
bool IsVisiblyOpen(const Common::VeskNavigationComp& navigation)
{
    const auto* window = navigation.GetGameObject().GetComponent<engine::ui::UIWindow>();
    return window != nullptr ? window->IsOpen() : navigation.GetGameObject().ActiveInHierarchy();
}

bool HasInteractableSelectableOnOrAbove(const engine::GameObject& object)
{
    // The walk starts at the object itself and goes up through its parents, so a selected child of
    // an interactable control counts as well.
    for (const engine::GameObject* at = &object; at != nullptr; at = at->GetParent()) {
        const auto* selectable = at->GetComponent<Selectable>();
        if (selectable != nullptr && selectable->IsInteractable()) {
            return true;
        }
    }
    return false;
}

} // namespace

// Scores each candidate by dot / squared distance, which is the cosine of its angle off the
// direction divided by its distance. Going right, an offset of (10, 0) scores 10 / 100 = 0.1,
// while (4, 3) scores 4 / 25 = 0.16 and wins: closer beats straighter here. A zero direction finds
// nothing, since every dot product is then 0.
Selectable* WorldMapNodeNavigation::FindSelectableReachableNodeFromDir(const Selectable& current, Vector2 direction,
                                                                      const std::vector<Selectable*>& reachable)
{
    const float length = direction.Length();
    const Vector2 dir = length > MIN_DIRECTION ? direction / length : Vector2{};
    // The edge point of the button's rectangle in that direction, found in the button's own frame.
    const float rotation = current.GetGameObject().Rotation();
    const Vector2 local = dir.Rotated(-rotation);
    const engine::Rect rect = RectOf(current);
    const float reach = std::max(std::abs(local.x), std::abs(local.y));
    // Dividing by the larger component stretches the direction to the edge of a unit square, which
    // is then scaled to half the button's size. For an unrotated 100 by 40 button, (0.6, 0.8)
    // becomes (0.75, 1) and then (37.5, 20), a point on the top edge.
    const Vector2 edge = reach > 0.0f ? (local / reach).Scaled(rect.Size() * 0.5f).Rotated(rotation) : Vector2{};
    const Vector2 start = rect.Center() + edge;

    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* candidate : reachable) {
        if (candidate == nullptr || candidate == &current || !candidate->IsInteractable() ||
            candidate->Navigation == engine::ui::NavigationMode::None) {
            continue;
        }
        const Vector2 offset = RectOf(*candidate).Center() - start;
        const float dot = Vector2::Dot(dir, offset);
        // Drops candidates behind or exactly beside the start point. It also drops a zero offset,
        // so the division below never has a zero divisor.
        if (dot <= 0.0f) {
            continue;
        }
        const float score = dot / offset.SqrLength();
        // The strict comparison lets the earlier button in the list win a tie.
        if (best == nullptr || score > bestScore) {
            best = candidate;
            bestScore = score;
        }
    }
    return best;
}

// Works in two passes because the search skips buttons that are not interactable or whose
// navigation mode is None. Every button must be switched on before any link is sought, or the
// earlier ones would miss the later ones.
Selectable* WorldMapNodeNavigation::ConfigureReachableNodeNavigation(const std::vector<Selectable*>& reachable)
{
    Selectable* preferred = nullptr;
    for (Selectable* button : reachable) {
        if (button == nullptr) {
            continue;
        }
        button->SetInteractable(true);
        button->Navigation = engine::ui::NavigationMode::Explicit;
        button->SelectOnUp.Reset();
        button->SelectOnDown.Reset();
        button->SelectOnLeft.Reset();
        button->SelectOnRight.Reset();
        preferred = button;
    }
    for (Selectable* button : reachable) {
        if (button == nullptr) {
            continue;
        }
        // Positive y is up. A side with no suitable neighbour gets an empty link, so old links
        // from a previous node do not linger.
        button->SelectOnUp.Reset(FindSelectableReachableNodeFromDir(*button, {0, 1}, reachable));
        button->SelectOnDown.Reset(FindSelectableReachableNodeFromDir(*button, {0, -1}, reachable));
        button->SelectOnLeft.Reset(FindSelectableReachableNodeFromDir(*button, {-1, 0}, reachable));
        button->SelectOnRight.Reset(FindSelectableReachableNodeFromDir(*button, {1, 0}, reachable));
    }
    return preferred;
}

void WorldMapNodeNavigation::TickGamepadSelectionFallback(const FallbackFrame& frame)
{
    Common::VeskInputManager* manager = Common::VeskInputManager::Instance();
    // Leaving here skips the count update below, so a list that shrinks while the marker walks is
    // still noticed on the first frame after it stops.
    if (frame.IsMarkerWalking || manager == nullptr || !manager->IsCurrentDeviceGamepad() ||
        frame.IsNavigateSuppressed) {
        return;
    }
    const int stackCount = static_cast<int>(manager->navigationList.size());
    // A shorter list than last time, say 2 after 3, means a navigation page has gone and the
    // selection may be left over from it.
    const bool shrank = stackCount < _lastNavStackCountSeen;
    _lastNavStackCountSeen = stackCount;
    // A window over the map keeps the selection.
    for (const auto& navigation : manager->navigationList) {
        if (navigation && navigation.Get() != frame.Own && IsVisiblyOpen(*navigation)) {
            return;
        }
    }
    const engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
    const engine::GameObject* selected = events != nullptr ? events->CurrentSelected() : nullptr;
    const bool selectedActive = selected != nullptr && selected->ActiveInHierarchy();
    // A usable node button that is already selected is kept, even when the list has just shrunk.
    if (selectedActive && frame.IsNodeButton && frame.IsNodeButton(*selected) &&
        IsUsable(selected->GetComponent<Selectable>())) {
        return;
    }
    // Another interactable control may hold the selection, but not on the frame in which the list
    // shrank.
    if (!shrank && selectedActive && HasInteractableSelectableOnOrAbove(*selected)) {
        return;
    }
    Selectable* target = frame.Own != nullptr && IsUsable(frame.Own->firstSelectButton.Get())
                             ? frame.Own->firstSelectButton.Get()
                             : nullptr;
    if (target == nullptr) {
        const auto first = std::ranges::find_if(
            frame.Reachable, [](const Selectable* button) { return button != nullptr && button->IsInteractable(); });
        target = first != frame.Reachable.end() ? *first : nullptr;
        if (target != nullptr && frame.Own != nullptr) {
            // The substitute becomes the page's first button, so later fallbacks try it first.
            frame.Own->firstSelectButton.Reset(target);
        }
    }
    if (target != nullptr) {
        manager->TrySelectAndWarpCursorForCurrentNavigation(target);
    }
}

} // namespace Vesk::Gameplay
