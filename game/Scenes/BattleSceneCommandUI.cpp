/*
 * Builds the battle's command buttons on the canvas and hands references to them to the game
 * manager: turn buttons pinned to the bottom-right corner, and a command panel that a separate
 * follower object points at. Clicks run lambdas holding a plain reference to the manager, so the
 * manager must outlive the buttons. The turn buttons have to be built first, because the last step
 * looks their group up by name and copies the manager's DrawButton. The command panel and its
 * follower object start inactive.
 */
#include "game/Scenes/BattleSceneCommandUI.hpp"
#include "game/Scenes/BattleHudLook.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Gameplay/CommandRingManager.hpp"
#include "game/Gameplay/FactionColors.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/UI/Battle/CommandPointButtons.hpp"
#include "game/UI/Battle/ScreenPanelFollower.hpp"
#include "game/UI/ButtonClickAction.hpp"
#include "game/UI/LocalizedLabel.hpp"

#include <functional>
#include <string>

namespace Vesk {

namespace {

using Gameplay::ViraDuravoGameManager;

// A gold border marks the end-turn twin shown when nothing affordable is left.
constexpr engine::Color HIGHLIGHT_BORDER{0.95f, 0.78f, 0.25f, 1.0f};
constexpr engine::Color NEUTRAL_BORDER{0.75f, 0.78f, 0.85f, 1.0f};
// In the bottom-right corner, Draw above end turn: right of the discard pile and below
// the board's lowest row.
constexpr engine::Vector2 END_TURN_SIZE{160.0f, 52.0f};
constexpr engine::Vector2 DRAW_SIZE{160.0f, 44.0f};
constexpr float EDGE_MARGIN = 16.0f;
constexpr float BUTTON_GAP = 10.0f;
// The command panel stands on the point above the unit, its bottom edge there.
constexpr engine::Vector2 COMMAND_PANEL_SIZE{300.0f, 104.0f};
constexpr engine::Vector2 ROTATE_SIZE{84.0f, 44.0f};
constexpr engine::Vector2 DEPLOY_SIZE{96.0f, 56.0f};
constexpr engine::Vector2 RING_BUTTON_SIZE{110.0f, 36.0f};
constexpr float PANEL_PADDING = 4.0f;
// Lifted clear of the centres of the unit's upper neighbours, which a click may attack.
constexpr engine::Vector2 COMMAND_PANEL_LIFT{0.0f, 40.0f};

// Fixed-size placement whose position is the element's centre, measured from the parent's
// bottom-left corner. Callers that need another corner or edge change the anchors or pivot on the
// returned copy.
HudPlacement BottomLeftAt(engine::Vector2 position, engine::Vector2 size)
{
    HudPlacement placement;
    placement.AnchorMin = {0.0f, 0.0f};
    placement.AnchorMax = {0.0f, 0.0f};
    placement.Pivot = {0.5f, 0.5f};
    placement.Size = size;
    placement.Position = position;
    return placement;
}

// With the anchors on opposite corners the size is an addition to the parent's own, so zero means
// exactly as large as the parent.
HudPlacement Filling()
{
    HudPlacement placement;
    placement.AnchorMin = {0.0f, 0.0f};
    placement.AnchorMax = {1.0f, 1.0f};
    placement.Size = {};
    return placement;
}

engine::ui::Text& CentredLabel(engine::GameObject& parent, const std::string& name, const HudPlacement& placement,
                               float fontSize)
{
    engine::ui::Text& label = CreateHudLabel(parent, name, placement, fontSize);
    label.Horizontal = engine::text::HorizontalAlignment::Center;
    label.Vertical = engine::text::VerticalAlignment::Middle;
    return label;
}

} // namespace

// CreateHudPanel returns the inner body, and its parent is the bordered frame. The button and
// click action sit on the frame, so the border belongs to the pressable element, and that frame is
// what GetGameObject() gives on the returned button. A null key leaves the body without a label
// for the caller to fill.
engine::ui::Button& MakeButton(engine::GameObject& parent, const std::string& name, const HudPlacement& placement,
                               const engine::Color& border, const char* key, std::function<void()> action)
{
    engine::GameObject& body = CreateHudPanel(parent, name, placement, border);
    engine::GameObject& frame = *body.GetParent();
    auto& button = frame.AddComponent<engine::ui::Button>();
    // The button's target graphic is the body's image, not the frame's, which leaves the border
    // colour out of it.
    button.TargetGraphic.Reset(body.GetComponent<engine::ui::Image>());
    UI::ButtonClickAction::Bind(frame, std::move(action));
    if (key != nullptr) {
        engine::ui::Text& label = CentredLabel(body, "Label", Filling(), BattleHudLook::BODY_FONT_SIZE);
        label.GetGameObject().AddComponent<UI::LocalizedLabel>().Key = key;
    }
    return button;
}

namespace {

void BuildEndTurnButtons(engine::GameObject& canvas, ViraDuravoGameManager& manager)
{
    // The group spans the whole canvas, so anchoring a button to the group's corner is the same as
    // anchoring it to the canvas corner.
    engine::GameObject& group = engine::GameObject::Create(COMMAND_BUTTONS_NAME, &canvas);
    PlaceHud(group, Filling());
    const engine::Vector2 canvasSize = BattleHudLook::REFERENCE_RESOLUTION;
    const float row = EDGE_MARGIN + END_TURN_SIZE.y * 0.5f;
    const engine::Vector2 endTurnAt{canvasSize.x - EDGE_MARGIN - END_TURN_SIZE.x * 0.5f, row};
    HudPlacement endTurn = BottomLeftAt(endTurnAt, END_TURN_SIZE);
    // Moves the anchor to the bottom-right corner and takes the canvas width off again. The x
    // offset becomes -16 - 80 = -96 whatever the reference width, so the button keeps its margin
    // when the canvas is wider or narrower.
    endTurn.AnchorMin = endTurn.AnchorMax = {1.0f, 0.0f};
    endTurn.Position.x -= canvasSize.x;
    const engine::Color blue = Gameplay::FactionColors::Of(Gameplay::UnitType::Blue);
    auto combat = [&manager] { manager.Combat(); };
    manager.EndTurnButton.Reset(&MakeButton(group, "EndTurnButton", endTurn, blue, "Battle_EndTurn", combat));
    manager.EndTurnButtonWithHighlight.Reset(
        &MakeButton(group, "EndTurnButtonWithHighlight", endTurn, HIGHLIGHT_BORDER, "Battle_EndTurn", combat));
    // Both twins share one placement and one action, so just one of them should be active at a
    // time; the plain one starts out.
    manager.EndTurnButtonWithHighlight->GetGameObject().SetActive(false);
    HudPlacement draw = endTurn;
    draw.Size = DRAW_SIZE;
    // End turn is centred at y = 16 + 26 = 42 and ends at 68. Draw moves up by 48 + 10 to 100 and
    // starts at 78, which leaves the gap of 10.
    draw.Position.y += (END_TURN_SIZE.y + DRAW_SIZE.y) * 0.5f + BUTTON_GAP;
    manager.DrawButton.Reset(
        &MakeButton(group, "DrawButton", draw, NEUTRAL_BORDER, "Battle_Draw", [&manager] { manager.DrawCardWithCP(); }));
    // Nothing is pressable before the first turn starts.
    manager.ToggleEndTurnButton(false);
}

engine::ui::Button& BuildCommandPanel(engine::GameObject& canvas, ViraDuravoGameManager& manager)
{
    HudPlacement panelPlacement = BottomLeftAt({}, COMMAND_PANEL_SIZE);
    panelPlacement.Pivot = {0.5f, 0.0f};
    engine::GameObject& panel = CreateHudPanel(canvas, COMMAND_PANEL_NAME, panelPlacement, NEUTRAL_BORDER);
    engine::GameObject& frame = *panel.GetParent();
    // Only the buttons catch the pointer; the board stays clickable between them.
    frame.GetComponent<engine::ui::Image>()->RaycastTarget = false;
    panel.GetComponent<engine::ui::Image>()->RaycastTarget = false;
    // The buttons are children of the body, which is narrower than the panel by a border on each
    // side, so the centre comes from the inner width.
    const float width = COMMAND_PANEL_SIZE.x - 2.0f * BattleHudLook::BORDER_WIDTH;
    const auto at = [width](float x, float y, engine::Vector2 size) {
        return BottomLeftAt({width * 0.5f + x, y}, size);
    };
    // Lower row: the centre is 4 + 28 = 32 above the body's bottom. The rotate buttons sit 94 to
    // either side, reaching from 52 to 136, while Deploy ends at 48, so the padding of 4 separates
    // them.
    const float lower = PANEL_PADDING + DEPLOY_SIZE.y * 0.5f;
    const float side = (DEPLOY_SIZE.x + ROTATE_SIZE.x) * 0.5f + PANEL_PADDING;
    MakeButton(panel, "RotateLeft", at(-side, lower, ROTATE_SIZE), NEUTRAL_BORDER, "Battle_RotateLeft",
               [&manager] { manager.RotateLeft(); });
    MakeButton(panel, "RotateRight", at(side, lower, ROTATE_SIZE), NEUTRAL_BORDER, "Battle_RotateRight",
               [&manager] { manager.RotateRight(); });
    engine::ui::Button& deploy = MakeButton(panel, "Deploy", at(0.0f, lower, DEPLOY_SIZE), HIGHLIGHT_BORDER, nullptr,
                                            [&manager] { manager.Deploy(); });
    // Relies on CreateHudPanel naming its inner object "Body"; the result is dereferenced without
    // a check.
    engine::GameObject& deployBody = *deploy.GetGameObject().FindChild("Body");
    // The ring writes the cost after a line break: the word above it, the cost on the lower line.
    HudPlacement upperHalf = Filling();
    upperHalf.AnchorMin.y = 0.5f;
    CentredLabel(deployBody, "Word", upperHalf, BattleHudLook::BODY_FONT_SIZE)
        .GetGameObject()
        .AddComponent<UI::LocalizedLabel>()
        .Key = "Battle_Deploy";
    // Covers the whole body rather than the lower half, because its text begins with a line break;
    // bottom alignment then puts the cost under the word.
    engine::ui::Text& cost = CentredLabel(deployBody, "Cost", Filling(), BattleHudLook::NUMBER_FONT_SIZE);
    cost.Vertical = engine::text::VerticalAlignment::Bottom;
    // Upper row: 32 + 28 + 4 + 18 = 82, so it starts at 64, just above Deploy's top at 60.
    const float upper = lower + DEPLOY_SIZE.y * 0.5f + PANEL_PADDING + RING_BUTTON_SIZE.y * 0.5f;
    const float pair = (RING_BUTTON_SIZE.x + PANEL_PADDING) * 0.5f;
    engine::ui::Button& cancel = MakeButton(panel, "Cancel", at(-pair, upper, RING_BUTTON_SIZE), NEUTRAL_BORDER,
                                            "Battle_Cancel", [&manager] { manager.CancelRedeployUnit(); });
    engine::ui::Button& retreat = MakeButton(panel, "Retreat", at(pair, upper, RING_BUTTON_SIZE), NEUTRAL_BORDER,
                                             "Battle_Retreat", [&manager] { manager.RetreatUnit(); });

    auto& ring = frame.AddComponent<Gameplay::CommandRingManager>();
    ring.SetViraDuravoGameManager(&manager);
    // The list is positional, so the two null entries must stay to keep cancel and retreat in
    // their places.
    ring.Wire({&cost, nullptr, &cancel, nullptr, &retreat});
    // Created in the scene rather than under the canvas; it holds the follower, which refers to
    // the panel's frame, so the two are separate objects and both are switched off below.
    engine::GameObject& rotateUI = canvas.GetScene().CreateObject(ROTATE_UI_NAME);
    auto& follower = rotateUI.AddComponent<UI::ScreenPanelFollower>();
    follower.Panel.Reset(&frame);
    follower.Offset = COMMAND_PANEL_LIFT;
    manager.WireCommandUI(&rotateUI, &ring);
    rotateUI.SetActive(false);
    frame.SetActive(false);
    return deploy;
}

} // namespace

void BuildBattleCommandUI(engine::GameObject& canvas, ViraDuravoGameManager& manager)
{
    // The buttons hear the pointer through the scene's event system.
    if (engine::ui::EventSystem::Current() == nullptr) {
        canvas.GetScene().CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
    }
    BuildEndTurnButtons(canvas, manager);
    engine::ui::Button& deploy = BuildCommandPanel(canvas, manager);
    auto& points = canvas.FindChild(COMMAND_BUTTONS_NAME)->AddComponent<UI::CommandPointButtons>();
    points.Manager.Reset(&manager);
    points.DeployButton.Reset(&deploy);
    // Copies the reference the manager already holds, which is empty until BuildEndTurnButtons has
    // run.
    points.DrawButton = manager.DrawButton;
}

} // namespace Vesk
