#pragma once

// Small steps every card repeats: showing optional parts that a card's template may
// leave out, fading its content and setting the dissolve edge of its images.

#include "engine/core/Ref.hpp"

#include <string>

namespace engine {
class GameObject;
namespace ui {
class CanvasGroup;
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
    // A card's show or hide: its edge, then its content towards the alpha over the card fade or at once.
    static void ShowContent(engine::GameObject& card, const engine::Ref<engine::ui::CanvasGroup>& content,
                            float edgeSize, float alpha, bool isInstant);
};

} // namespace Vesk::UI
