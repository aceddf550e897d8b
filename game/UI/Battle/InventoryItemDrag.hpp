#pragma once

// The gamepad and keyboard side of the battle inventory's drag: the input manager's
// inventory commands reach the selected entry's DragItem through it.

#include "game/Common/GameplayItemDrag.hpp"

namespace Vesk::UI {

class InventoryItemDrag final : public Common::GameplayItemDrag
{
public:
    void BeginDrag(engine::GameObject& item) override;
    void ContinueDrag(engine::GameObject& item) override;
    void EndDrag(engine::GameObject& item) override;
    void CancelDrag(engine::GameObject& item) override;
};

} // namespace Vesk::UI
