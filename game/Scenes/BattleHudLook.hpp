#pragma once

// The look every battle panel shares until art exists: one scaling canvas over the
// screen with a 1280x720 reference, flat dark panels with a 2-px border in a side's
// colour, and labels at the sizes a newcomer reads at 720 px (body text 16, numbers 20).

#include "engine/core/Color.hpp"
#include "engine/core/Vector2.hpp"

#include <string>

namespace engine {
class GameObject;
class Scene;
namespace ui {
class Image;
class Text;
}
} // namespace engine

namespace Vesk {

struct BattleHudLook
{
    static constexpr engine::Vector2 REFERENCE_RESOLUTION{1280.0f, 720.0f};
    static constexpr engine::Color PANEL_COLOR{0x1E / 255.0f, 0x24 / 255.0f, 0x30 / 255.0f, 1.0f};
    static constexpr engine::Color TEXT_COLOR{0.93f, 0.94f, 0.96f, 1.0f};
    static constexpr float BORDER_WIDTH = 2.0f;
    static constexpr float BODY_FONT_SIZE = 16.0f;
    static constexpr float NUMBER_FONT_SIZE = 20.0f;
    static constexpr int CANVAS_SORTING_ORDER = 10;
    // Gold amounts, and a button's border under the keyboard or gamepad selection and the pointer.
    static constexpr engine::Color GOLD_COLOR{0.95f, 0.80f, 0.30f, 1.0f};
    static constexpr engine::Color SELECTION_COLOR = GOLD_COLOR;
};

// Where a rectangle sits in its parent: anchors as fractions, then a pivot, a size and
// the pivot's offset from the anchors in canvas units.
struct HudPlacement
{
    engine::Vector2 AnchorMin{0.5f, 0.5f};
    engine::Vector2 AnchorMax{0.5f, 0.5f};
    engine::Vector2 Pivot{0.5f, 0.5f};
    engine::Vector2 Size{100.0f, 100.0f};
    engine::Vector2 Position;
};

// A rectangle of the size in the middle of its parent.
HudPlacement HudCentred(engine::Vector2 size);
// The border of panels that belong to no side.
const engine::Color& HudNeutralBorder();
// The battle's screen canvas, matched to the window's height.
engine::GameObject& CreateBattleCanvas(engine::Scene& scene, const std::string& name);
// A bordered dark panel; children go on the returned object, inside the border.
engine::GameObject& CreateHudPanel(engine::GameObject& parent, const std::string& name,
                                   const HudPlacement& placement, const engine::Color& border);
// A label that does not catch the pointer, filling the placement's rectangle.
engine::ui::Text& CreateHudLabel(engine::GameObject& parent, const std::string& name,
                                 const HudPlacement& placement, float fontSize);
// A picture that does not catch the pointer, filling the placement's rectangle.
engine::ui::Image& CreateHudImage(engine::GameObject& parent, const std::string& name, const HudPlacement& placement);
// Turns the border of the button on frame gold while it is selected or under the pointer,
// so a player without a mouse sees where the selection is.
void ShowSelectionOnBorder(engine::GameObject& frame);
// Sets a rectangle transform to a placement.
void PlaceHud(engine::GameObject& object, const HudPlacement& placement);

} // namespace Vesk
