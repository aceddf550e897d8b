#pragma once

// The pieces the simple full-screen scenes are made of: a canvas that follows the
// screen, a filled backdrop and a centred line of text.

#include <string>

namespace engine {
class GameObject;
class Scene;
struct Color;
namespace ui {
class Text;
}
} // namespace engine

namespace Vesk {

// A root canvas over the whole screen, drawn above canvases of a lower order.
engine::GameObject& CreateScreenCanvas(engine::Scene& scene, const std::string& name, int sortingOrder);
// A rectangle of one colour that fills its parent.
engine::GameObject& CreateBackdrop(engine::GameObject& parent, const std::string& name, const engine::Color& color);
// A line of centred text across the parent, its middle at a height from 0 (bottom) to 1 (top).
engine::ui::Text& CreateCentredText(engine::GameObject& parent, const std::string& name, float height,
                                    float fontSize, const engine::Color& color);

} // namespace Vesk
