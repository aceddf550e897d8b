/*
 * Moves the object's own rectangle to the pointer every frame, while hiding the picture only
 * disables its image, so the position stays current for the next drag.
 */
#include "game/Common/HackMoveViaMouse.hpp"

#include "game/Common/VeskInputManager.hpp"

#include "engine/core/GameObject.hpp"

namespace Vesk::Common {

void HackMoveViaMouse::Start()
{
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Of(GetGameObject());
    // Anchored at the parent's bottom-left corner, the pointer's screen position places it.
    rect.AnchorMin = {};
    rect.AnchorMax = {};
    _rect.Reset(&rect);
}

void HackMoveViaMouse::Update()
{
    const VeskInputManager* manager = VeskInputManager::Instance();
    // Without an input manager the picture stays where it last was.
    if (manager != nullptr && _rect.IsAlive()) {
        _rect->AnchoredPosition = manager->GetMousePos();
    }
}

void HackMoveViaMouse::ToggleDragItem(bool show)
{
    if (Image.IsAlive()) {
        Image->SetEnabled(show);
    }
}

} // namespace Vesk::Common
