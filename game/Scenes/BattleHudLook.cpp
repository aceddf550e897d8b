/*
 * Builds the battle screen's basic pieces as game objects: the canvas, bordered panels, labels and
 * pictures. A panel is two nested objects, a frame tinted in the border colour and a smaller Body
 * over it. Callers receive the Body, so code that needs the border has to go to its parent.
 * PlaceHud does the placing from a HudPlacement, while the Body stretches with its frame instead.
 */
#include "game/Scenes/BattleHudLook.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/Gameplay/FactionColors.hpp"

namespace Vesk {

HudPlacement HudCentred(engine::Vector2 size)
{
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, {}};
}

const engine::Color& HudNeutralBorder()
{
    // Initialised on the first call and kept for the rest of the program, so the returned
    // reference stays valid.
    static const engine::Color border = Gameplay::FactionColors::Of(Gameplay::UnitType::None);
    return border;
}

void ShowSelectionOnBorder(engine::GameObject& frame)
{
    auto* button = frame.GetComponent<engine::ui::Button>();
    // The button has to be on the frame before this call; without one, nothing changes and nothing
    // is logged.
    if (button == nullptr) {
        return;
    }
    // The frame's own image shows only round the Body, so tinting it recolours just the border.
    button->TargetGraphic.Reset(frame.GetComponent<engine::ui::Image>());
    button->Colors.Selected = BattleHudLook::SELECTION_COLOR;
    button->Colors.Highlighted = BattleHudLook::SELECTION_COLOR;
}

void PlaceHud(engine::GameObject& object, const HudPlacement& placement)
{
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Of(object);
    rect.AnchorMin = placement.AnchorMin;
    rect.AnchorMax = placement.AnchorMax;
    rect.Pivot = placement.Pivot;
    rect.SizeDelta = placement.Size;
    rect.AnchoredPosition = placement.Position;
}

engine::GameObject& CreateBattleCanvas(engine::Scene& scene, const std::string& name)
{
    engine::GameObject& root = scene.CreateObject(name);
    auto& canvas = root.AddComponent<engine::ui::Canvas>();
    canvas.SortingOrder = BattleHudLook::CANVAS_SORTING_ORDER;
    canvas.ReferenceResolution = BattleHudLook::REFERENCE_RESOLUTION;
    // Only the height sets the scale: a window 1440 pixels high doubles every unit, however wide
    // it is.
    canvas.MatchWidthOrHeight = 1.0f;
    engine::ui::RectTransform::Of(root);
    return root;
}

engine::GameObject& CreateHudPanel(engine::GameObject& parent, const std::string& name,
                                   const HudPlacement& placement, const engine::Color& border)
{
    engine::GameObject& frame = engine::GameObject::Create(name, &parent);
    PlaceHud(frame, placement);
    frame.AddComponent<engine::ui::Image>().Tint = border;
    engine::GameObject& body = engine::GameObject::Create("Body", &frame);
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Of(body);
    rect.Stretch();
    // On a stretched rectangle this is added to the parent's size: a 110 by 34 frame gets a 106 by
    // 30 Body, leaving 2 units on each side.
    rect.SizeDelta = {-2.0f * BattleHudLook::BORDER_WIDTH, -2.0f * BattleHudLook::BORDER_WIDTH};
    body.AddComponent<engine::ui::Image>().Tint = BattleHudLook::PANEL_COLOR;
    return body;
}

engine::ui::Text& CreateHudLabel(engine::GameObject& parent, const std::string& name,
                                 const HudPlacement& placement, float fontSize)
{
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    PlaceHud(object, placement);
    auto& text = object.AddComponent<engine::ui::Text>();
    text.FontSize = fontSize;
    text.Tint = BattleHudLook::TEXT_COLOR;
    // A caption over a button would otherwise take the pointer hits meant for the button.
    text.RaycastTarget = false;
    return text;
}

engine::ui::Image& CreateHudImage(engine::GameObject& parent, const std::string& name, const HudPlacement& placement)
{
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    PlaceHud(object, placement);
    auto& image = object.AddComponent<engine::ui::Image>();
    image.RaycastTarget = false;
    return image;
}

} // namespace Vesk
