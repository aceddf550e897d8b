/*
 * Nests three objects, view, viewport and content, and points the scroll component on the
 * outermost at the two inner ones.
 */
#include "game/Scenes/HudScrollView.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace Vesk {

HudScrollView CreateHudScrollView(engine::GameObject& parent, const std::string& name,
                                  const HudPlacement& placement)
{
    engine::GameObject& view = engine::GameObject::Create(name, &parent);
    PlaceHud(view, placement);
    auto& scroll = view.AddComponent<engine::ui::ScrollRect>();
    engine::GameObject& viewport = engine::GameObject::Create("Viewport", &view);
    engine::ui::RectTransform::Of(viewport).Stretch();
    viewport.AddComponent<engine::ui::Mask>();
    engine::GameObject& content = engine::GameObject::Create("Content", &viewport);
    auto& contentRect = engine::ui::RectTransform::Of(content);
    // Anchored along the viewport's top edge with the pivot there too, so added height extends
    // downwards and the first row stays in place.
    contentRect.AnchorMin = {0.0f, 1.0f};
    contentRect.AnchorMax = {1.0f, 1.0f};
    contentRect.Pivot = {0.5f, 1.0f};
    // With the anchors spread sideways, a zero width delta means as wide as the viewport.
    contentRect.SizeDelta = {0.0f, 0.0f};
    scroll.Viewport.Reset(&engine::ui::RectTransform::Of(viewport));
    scroll.Content.Reset(&contentRect);
    return {scroll, content};
}

} // namespace Vesk
