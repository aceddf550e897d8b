/*
 * Projects its own object's world position to the screen each frame and writes the result, in
 * canvas units, to a separate panel. Enabling and disabling this component switches that panel on
 * and off.
 */
#include "game/UI/Battle/ScreenPanelFollower.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Vesk::UI {

void ScreenPanelFollower::OnEnable()
{
    if (engine::GameObject* panel = Panel.Get()) {
        // Placed before it is activated, so the panel does not appear at its old position.
        Place();
        panel->SetActive(true);
    }
}

void ScreenPanelFollower::LateUpdate()
{
    Place();
}

void ScreenPanelFollower::OnDisable()
{
    if (engine::GameObject* panel = Panel.Get()) {
        panel->SetActive(false);
    }
}

void ScreenPanelFollower::Place()
{
    engine::GameObject* panel = Panel.Get();
    const auto* canvas = panel == nullptr ? nullptr : panel->GetComponentInParent<engine::ui::Canvas>();
    auto* render = engine::Engine::Current().GetService<engine::render::RenderService>();
    if (canvas == nullptr || render == nullptr) {
        return;
    }
    const engine::Vector2 screen = render->MainCamera().WorldToScreen(GetGameObject().Position());
    // Dividing by the scale factor turns pixels into canvas units: 600 pixels at factor 2 become
    // 300, and Offset is added after that, unscaled.
    engine::ui::RectTransform::Of(*panel).AnchoredPosition = screen / canvas->ScaleFactor() + Offset;
}

} // namespace Vesk::UI
