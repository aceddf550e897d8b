/*
 * Watches a rectangle's size and direct children and lays its subtree out again when they change.
 * Awake records the starting state, LateUpdate compares against it, and QueueRefresh either
 * rebuilds immediately or leaves it to a sequence that resumes a frame later. Refresh is static,
 * so other code can run the same rebuild without a component.
 */
#include "game/UI/AutoLayoutRefresher.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Vesk::UI {
namespace {

void RebuildTree(engine::GameObject& object)
{
    // An inactive object is skipped with its whole subtree.
    if (!object.ActiveSelf()) {
        return;
    }
    // Children go first, because a parent's fitter and group work from the sizes of its children.
    for (engine::GameObject* child : object.Children()) {
        RebuildTree(*child);
    }
    if (auto* fitter = object.GetComponent<engine::ui::ContentSizeFitter>();
        fitter != nullptr && fitter->IsActiveAndEnabled()) {
        fitter->Fit();
    }
    if (auto* group = object.GetComponent<engine::ui::LayoutGroup>();
        group != nullptr && group->IsActiveAndEnabled()) {
        group->Arrange();
    }
}

} // namespace

void AutoLayoutRefresher::Awake()
{
    if (!layoutRoot.IsAlive()) {
        layoutRoot.Reset(&engine::ui::RectTransform::Of(GetGameObject()));
    }
    // Taken as the baseline, so the first LateUpdate does not report a change that never happened.
    _lastSize = layoutRoot->Size();
    _lastChildren = ChildIds();
}

void AutoLayoutRefresher::OnEnable()
{
    if (rebuildOnEnable) {
        QueueRefresh();
    }
}

void AutoLayoutRefresher::LateUpdate()
{
    const engine::ui::RectTransform* root = layoutRoot.Get();
    if (root == nullptr) {
        return;
    }
    bool changed = false;
    if (root->Size() != _lastSize) {
        _lastSize = root->Size();
        changed = true;
    }
    if (watchChildren) {
        // Comparing ids in order also notices a reordering or a swap that leaves the count the
        // same.
        if (std::vector<std::int64_t> children = ChildIds(); children != _lastChildren) {
            _lastChildren = std::move(children);
            changed = true;
        }
    }
    if (changed) {
        QueueRefresh();
    }
}

std::vector<std::int64_t> AutoLayoutRefresher::ChildIds() const
{
    std::vector<std::int64_t> ids;
    if (const engine::ui::RectTransform* root = layoutRoot.Get()) {
        for (const engine::GameObject* child : root->GetGameObject().Children()) {
            ids.push_back(child->GetInstanceID());
        }
    }
    return ids;
}

void AutoLayoutRefresher::QueueRefresh()
{
    if (!IsActiveAndEnabled() || !layoutRoot.IsAlive()) {
        return;
    }
    if (!rebuildNextFrame) {
        RefreshNow();
        return;
    }
    // Replacing the waiting sequence is what folds several changes in one frame into one rebuild.
    StopSequence(_pending);
    _pending = StartSequence(RefreshAfterAFrame());
}

engine::Sequence AutoLayoutRefresher::RefreshAfterAFrame()
{
    co_await engine::NextFrame();
    RefreshNow();
}

void AutoLayoutRefresher::RefreshNow()
{
    Refresh(layoutRoot.Get(), alsoForceUpdateCanvases);
}

// Canvases lay out as they draw, so forcing them up to date adds nothing to the rebuild itself.
void AutoLayoutRefresher::Refresh(engine::ui::RectTransform* rectangle, bool /*forceUpdateCanvases*/)
{
    if (rectangle != nullptr) {
        RebuildTree(rectangle->GetGameObject());
    }
}

} // namespace Vesk::UI
