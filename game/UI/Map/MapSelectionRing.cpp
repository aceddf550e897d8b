/*
 * On each LateUpdate, checks whether the selected object is an active map node beside the ring,
 * then shows the ring and copies the node's placement to it, or hides the ring.
 */
#include "game/UI/Map/MapSelectionRing.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/Gameplay/Node/NodeBase.hpp"

namespace Vesk::UI {

void MapSelectionRing::LateUpdate()
{
    if (!Ring) {
        return;
    }
    const engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
    engine::GameObject* selected = events != nullptr ? events->CurrentSelected() : nullptr;
    // The parent test is needed because anchors and anchored position are relative to the parent,
    // so the copy below lands on the node only between siblings.
    const bool onNode = selected != nullptr && selected->ActiveInHierarchy() &&
                        selected->GetComponent<Gameplay::NodeBase>() != nullptr &&
                        selected->GetParent() == Ring->GetParent();
    Ring->SetActive(onNode);
    if (!onNode) {
        return;
    }
    const auto& node = engine::ui::RectTransform::Of(*selected);
    auto& ring = engine::ui::RectTransform::Of(*Ring);
    ring.AnchorMin = node.AnchorMin;
    ring.AnchorMax = node.AnchorMax;
    ring.AnchoredPosition = node.AnchoredPosition;
}

} // namespace Vesk::UI
