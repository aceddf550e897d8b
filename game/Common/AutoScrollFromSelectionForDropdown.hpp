#pragma once

// Scrolls a dropdown's list so that the entry selected by gamepad or keyboard shows.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace Vesk::Common {

class AutoScrollFromSelectionForDropdown final : public engine::Component
{
public:
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    engine::Ref<engine::ui::RectTransform> viewportRectTransform;
    engine::Ref<engine::ui::RectTransform> contentRectTransform;

protected:
    void Update() override;

private:
    engine::Ref<engine::GameObject> _lastSelected;
    engine::Ref<engine::ui::RectTransform> _selectedRectTransform;
};

} // namespace Vesk::Common
