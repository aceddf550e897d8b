#pragma once

// A button that takes itself out of a column or row and joins its neighbours'
// navigation across the gap it leaves.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Selectable.hpp"

namespace Vesk::Common {

class AutoRemoveButtonThenRebindNavigation final : public engine::Component
{
public:
    engine::Ref<engine::ui::Selectable> _buttonToPadNorth;
    engine::Ref<engine::ui::Selectable> _buttonToPadSouth;
    engine::Ref<engine::ui::Selectable> _buttonToPadEast;
    engine::Ref<engine::ui::Selectable> _buttonToPadWest;

protected:
    void OnEnable() override;
};

} // namespace Vesk::Common
