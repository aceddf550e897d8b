#pragma once

// Rebuilds a layout group's rectangle at once when it is enabled, resized or its
// children change, so that code reading the layout in the same frame sees it
// placed. Several changes in one frame give one rebuild, in the next frame.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/sequence/SequenceHandle.hpp"

#include <cstdint>
#include <vector>

namespace engine::ui {
class RectTransform;
}

namespace Vesk::UI {

class AutoLayoutRefresher final : public engine::Component
{
public:
    // The rectangle to rebuild; its own when not set.
    engine::Ref<engine::ui::RectTransform> layoutRoot;
    bool rebuildOnEnable = true;
    bool rebuildNextFrame = true;
    bool alsoForceUpdateCanvases = true;
    bool watchChildren = true;

    void RefreshNow();
    // Runs the fitters and layout groups of the rectangle's subtree, children first.
    static void Refresh(engine::ui::RectTransform* rectangle, bool forceUpdateCanvases);

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void QueueRefresh();
    engine::Sequence RefreshAfterAFrame();
    // The children's ids: the engine has no children-changed notice, so they are compared each frame.
    std::vector<std::int64_t> ChildIds() const;

    engine::SequenceHandle _pending;
    engine::Vector2 _lastSize;
    std::vector<std::int64_t> _lastChildren;
};

} // namespace Vesk::UI
