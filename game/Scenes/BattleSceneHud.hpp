#pragma once

// The battle HUD under the battle's screen canvas: both sides' counters and sin icons
// down the screen's edges, the main character's synergy or spell panel with its
// information window, the threat tooltip, the turn banner and the result panels.

#include "game/Scenes/BattleHudLook.hpp"

#include <functional>
#include <string>

namespace engine {
class GameObject;
namespace ui {
class ScrollRect;
class Text;
} // namespace ui
} // namespace engine

namespace Vesk {

namespace Gameplay {
class HoverSinAbilityInfo;
class SinBattleManager;
class ViraDuravoGameManager;
} // namespace Gameplay

void BuildBattleHud(engine::GameObject& canvas, Gameplay::ViraDuravoGameManager& manager);

// --- BattleSceneHudSide.cpp
// One side's column (0 Blue on the left, 1 Red on the right): its counters and its sin strip.
Gameplay::SinBattleManager& BuildBattleHudSide(engine::GameObject& canvas, Gameplay::ViraDuravoGameManager& manager,
                                               int side, Gameplay::HoverSinAbilityInfo& sinInfo);
// A rectangle placed from the top-left corner of its parent.
HudPlacement HudTopLeft(float x, float y, float width, float height);
// A bordered button with a key caption that runs an action (a bare button without one); gives its frame.
engine::GameObject& KeyButton(engine::GameObject& parent, const std::string& name, const std::string& key,
                              const HudPlacement& placement, std::function<void()> action);
// A vertical scroll view filling the placement: a masked viewport over a content as wide
// as the view, hung from its top with the given height.
engine::ui::ScrollRect& CreateHudScrollView(engine::GameObject& parent, const std::string& name,
                                            const HudPlacement& placement, float contentHeight);
// A label showing a string-table key in the selected locale, following locale changes.
engine::ui::Text& CreateHudKeyLabel(engine::GameObject& parent, const std::string& name, const std::string& key,
                       float x, float y, float width, float fontSize);

} // namespace Vesk
