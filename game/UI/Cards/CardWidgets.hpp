#pragma once

// Small steps every card repeats: showing optional parts that a card's template may
// leave out, fading its content, setting the dissolve edge of its images and giving
// a unit's portrait its material.

#include "engine/core/Ref.hpp"

#include <string>

namespace engine {
class GameObject;
namespace ui {
class CanvasGroup;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace Vesk::UI {

struct CardWidgets
{
    static constexpr float FADE_DURATION = 1.0f;

    static void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
    static void SetLabel(const engine::Ref<engine::ui::Text>& label, std::string text);
    // Stops the content's running fade; a duration of 0 sets the alpha at once.
    static void Fade(const engine::Ref<engine::ui::CanvasGroup>& content, float alpha, float duration);
    static void SetEdgeSize(engine::GameObject& card, float size);
    // The portrait shader's own material (its green channel says lit or silhouette) with the
    // unit look that greys and dissolves it; a portrait that has them keeps them.
    static void UsePortraitMaterial(engine::ui::Image& portrait);
    // A card's show or hide: its edge, then its content towards the alpha over the card fade or at once.
    static void ShowContent(engine::GameObject& card, const engine::Ref<engine::ui::CanvasGroup>& content,
                            float edgeSize, float alpha, bool isInstant);
};

} // namespace Vesk::UI
