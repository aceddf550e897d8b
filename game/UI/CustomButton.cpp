#include "game/UI/CustomButton.hpp"

#include "game/Common/VeskInputManager.hpp"
#include "game/Common/VeskUISelection.hpp"

namespace Vesk::UI {

void CustomButton::OnPointerClick(engine::ui::PointerEventData&)
{
    const Common::VeskInputManager* manager = Common::VeskInputManager::Instance();
    if (manager == nullptr || !manager->IsCurrentDeviceGamepad()) {
        Common::VeskUISelection::ClearSelectedObject();
    }
}

} // namespace Vesk::UI
