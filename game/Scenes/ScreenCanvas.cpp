/*
 * Creates objects with their UI components and returns them for the caller to fill in. The canvas
 * is created directly in the scene, while the backdrop and the text become children of the given
 * parent and take their width from it.
 */
#include "game/Scenes/ScreenCanvas.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/UI/CanvasScalerRatioMatchController.hpp"

namespace Vesk {

engine::GameObject& CreateScreenCanvas(engine::Scene& scene, const std::string& name, int sortingOrder)
{
    engine::GameObject& root = scene.CreateObject(name);
    auto& canvas = root.AddComponent<engine::ui::Canvas>();
    canvas.SortingOrder = sortingOrder;
    engine::ui::RectTransform::Of(root);
    root.AddComponent<UI::CanvasScalerRatioMatchController>();
    return root;
}

engine::GameObject& CreateBackdrop(engine::GameObject& parent, const std::string& name, const engine::Color& color)
{
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    engine::ui::RectTransform::Of(object).Stretch();
    object.AddComponent<engine::ui::Image>().Tint = color;
    return object;
}

engine::ui::Text& CreateCentredText(engine::GameObject& parent, const std::string& name, float height,
                                    float fontSize, const engine::Color& color)
{
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Of(object);
    // Both anchors share one height, so the box spans 90% of the parent's width, and its own
    // height comes from SizeDelta alone: font size 44 gives 88.
    rect.AnchorMin = {0.05f, height};
    rect.AnchorMax = {0.95f, height};
    rect.SizeDelta = {0.0f, fontSize * 2.0f};
    auto& text = object.AddComponent<engine::ui::Text>();
    text.FontSize = fontSize;
    text.Horizontal = engine::text::HorizontalAlignment::Center;
    text.Vertical = engine::text::VerticalAlignment::Middle;
    text.Tint = color;
    // The text lies over other elements without taking the pointer from them.
    text.RaycastTarget = false;
    return text;
}

} // namespace Vesk
