#pragma once

// A picture that follows the pointer: the battle inventory shows it under the
// pointer while an item is dragged.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Vesk::Common {

class HackMoveViaMouse final : public engine::Component
{
public:
    engine::Ref<engine::ui::Image> Image;

    void ToggleDragItem(bool show);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::ui::RectTransform> _rect;
};

} // namespace Vesk::Common
