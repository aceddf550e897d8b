/*
 * Builds the world map screen from the loaded map and node looks. The nodes, their paths and the
 * player marker go on an inner canvas that the camera moves, while the bars, windows and popups
 * stay on the outer one. Missing data is logged but does not stop the build: without a map there
 * are no nodes, and without looks there are no titles, legend or threat window. Siblings are drawn
 * in order, so the sequence of build calls and the SetAsLastSibling calls decide which screen
 * covers which.
 */
#include "game/Scenes/WorldMapScene.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Camera/WorldMapCameraController.hpp"
#include "game/Common/VeskNavigationComp.hpp"
#include "game/Gameplay/Map/GameEventManager.hpp"
#include "game/Gameplay/Map/LevelManager.hpp"
#include "game/Gameplay/Map/WorldTutorialManager.hpp"
#include "game/Gameplay/Node/NodeBase.hpp"
#include "game/Scenes/BattleHudLook.hpp"
#include "game/Scenes/BattleSceneHud.hpp"
#include "game/Scenes/WorldMapData.hpp"
#include "game/Scenes/WorldMapSceneChurch.hpp"
#include "game/Scenes/WorldMapSceneDial.hpp"
#include "game/Scenes/WorldMapSceneEquipment.hpp"
#include "game/Scenes/WorldMapSceneEvent.hpp"
#include "game/Scenes/WorldMapSceneHud.hpp"
#include "game/Scenes/WorldMapSceneJournal.hpp"
#include "game/Scenes/WorldMapScenePort.hpp"
#include "game/Scenes/WorldMapSceneRecruit.hpp"
#include "game/Scenes/WorldMapSceneReward.hpp"
#include "game/Scenes/WorldMapSceneShops.hpp"
#include "game/Scenes/WorldMapSceneSins.hpp"
#include "game/Scenes/WorldMapSceneSquad.hpp"
#include "game/UI/Battle/NotificationManager.hpp"
#include "game/UI/ButtonClickAction.hpp"
#include "game/UI/LocalizedLabel.hpp"
#include "game/UI/Map/MapSelectionRing.hpp"
#include "game/UI/Map/MapShape.hpp"
#include "game/UI/Run/Equipment/PurgeEquipment.hpp"
#include "game/UI/Run/PortManager.hpp"
#include "game/UI/Run/Squad/BlessingPanel.hpp"
#include "game/UI/Run/Squad/SquadPanel.hpp"
#include "game/UI/Tooltip/TooltipUI.hpp"
#include "game/VFX/AutoDeactivate.hpp"

namespace Vesk {
namespace {

// These sizes are nested so that a node can show its disc, the selection ring and the player
// marker at once: the radii are 28, 34 and 39, which leaves room for ring strokes 3 and 4 thick.
// Change them together.
constexpr float NODE_SIZE = 56.0f;
constexpr float ICON_SIZE = 28.0f;
constexpr float MARKER_SIZE = 78.0f;
constexpr float SELECTION_RING_SIZE = 68.0f;
constexpr float LABEL_WIDTH = 120.0f;
constexpr float LABEL_HEIGHT = 22.0f;
constexpr float PATH_THICKNESS = 3.0f;
constexpr float NOTICE_SECONDS = 2.5f;
constexpr float WHEEL_ZOOM_PER_NOTCH = 0.1f;
// Anchoring nodes to the bottom-left corner lets the authored positions, which count from that
// corner, be used without conversion.
constexpr engine::Vector2 BOTTOM_LEFT{0.0f, 0.0f};
constexpr engine::Vector2 CENTRE{0.5f, 0.5f};
constexpr engine::Color BACKDROP{0.09f, 0.11f, 0.15f, 1.0f};
constexpr engine::Color PATH_COLOR{0.42f, 0.47f, 0.56f, 1.0f};
constexpr engine::Color MARKER_COLOR{1.0f, 0.88f, 0.35f, 1.0f};
constexpr engine::Color SELECTION_COLOR{0.95f, 0.97f, 1.0f, 1.0f};

// The brace lists given as placements read anchor min, anchor max, pivot, size, position. With
// anchors {0,0} and {1,1} the size is added to the parent's, so an empty one fills the parent and
// {-8,-6} leaves a small margin.
engine::GameObject& Child(engine::GameObject& parent, const std::string& name, const HudPlacement& placement)
{
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    PlaceHud(object, placement);
    return object;
}

// The pointer flag keeps its default here; callers whose shape is mere decoration clear
// RaycastTarget themselves.
UI::MapShape& Shape(engine::GameObject& object, UI::MapShape::ShapeKind kind, const engine::Color& tint)
{
    auto& shape = object.AddComponent<UI::MapShape>();
    shape.Kind = kind;
    shape.Tint = tint;
    return shape;
}

// A label of a string-table key, centred in its rectangle and following the locale's font.
engine::ui::Text& KeyLabel(engine::GameObject& parent, const std::string& name, const std::string& key,
                           const HudPlacement& placement, float fontSize)
{
    engine::ui::Text& text = CreateHudLabel(parent, name, placement, fontSize);
    text.Horizontal = engine::text::HorizontalAlignment::Center;
    text.GetGameObject().AddComponent<UI::LocalizedLabel>().Key = key;
    return text;
}

// The tooltip key doubles as the node's title. The first matching entry wins, and a type without a
// look gives an empty key.
std::string TitleKey(const WorldMapData::Look& look, Gameplay::WorldMapNodeType type)
{
    for (const auto& config : look.NodeTypes) {
        if (config.NodeType == type) {
            return config.TooltipLocalizationKey;
        }
    }
    return {};
}

// One node: a disc tinted by its type, its icon, its title under it and a tooltip with the
// title; the title's key follows the node type.
Gameplay::NodeBase& BuildNode(engine::GameObject& root, const WorldMapData::Node& data, const std::string& titleKey)
{
    engine::GameObject& object =
        Child(root, data.Name, {BOTTOM_LEFT, BOTTOM_LEFT, CENTRE, {NODE_SIZE, NODE_SIZE}, data.Position});
    engine::GameObject& disc = Child(object, "image_bg", {{0.0f, 0.0f}, {1.0f, 1.0f}, CENTRE, {}, {}});
    // The disc starts white and the icon below has no sprite; the looks by type are handed to
    // LevelManager as _nodeVisuals.
    auto& discShape = Shape(disc, UI::MapShape::ShapeKind::Disc, engine::Color::White());
    engine::GameObject& icon = Child(object, "image_icon", {CENTRE, CENTRE, CENTRE, {ICON_SIZE, ICON_SIZE}, {}});
    // The icon covers the middle of the disc, so it must let the pointer through to the node's
    // button.
    icon.AddComponent<engine::ui::Image>().RaycastTarget = false;
    // The pivot is the label's top edge, so y = -56 * 0.5 - 2 = -30 hangs it 2 units below the
    // disc.
    KeyLabel(object, "tmp_tagname", titleKey, {CENTRE, CENTRE, {0.5f, 1.0f}, {LABEL_WIDTH, LABEL_HEIGHT}, {0.0f, -NODE_SIZE * 0.5f - 2.0f}},
             BattleHudLook::BODY_FONT_SIZE);
    // The pivot is the bottom edge here: the tooltip begins at 28 + 6 = 34 above the node's
    // centre, clear of the disc.
    engine::GameObject& tooltipBody = CreateHudPanel(
        object, "Tooltip",
        {CENTRE, CENTRE, {0.5f, 0.0f}, {LABEL_WIDTH + 40.0f, 36.0f}, {0.0f, NODE_SIZE * 0.5f + 6.0f}},
        HudNeutralBorder());
    // CreateHudPanel returns the inner body, and its parent is the bordered frame. Content goes on
    // the body, but showing, hiding and placing must act on the frame, or the border would stay
    // behind.
    engine::GameObject& tooltip = *tooltipBody.GetParent();
    KeyLabel(tooltipBody, "tmp_tagcontent", titleKey, {{0.0f, 0.0f}, {1.0f, 1.0f}, CENTRE, {-8.0f, -6.0f}, {}},
             BattleHudLook::BODY_FONT_SIZE);
    tooltip.SetActive(false);
    auto& button = object.AddComponent<engine::ui::Button>();
    button.TargetGraphic = &discShape;
    object.AddComponent<UI::TooltipUI>().tooltipObject = &tooltip;
    // The authored values are copied as they are. ReachableNode is left empty because it needs the
    // buttons of other nodes, which may not exist yet; BuildWorldMapScene fills it in a second
    // pass.
    auto& node = object.AddComponent<Gameplay::NodeBase>();
    node._nodeType = data.Type;
    node._lockPositionInRandomization = data.LockPosition;
    node._tutorialNode = data.TutorialNode;
    node.Replayable = data.Replayable;
    node.IsFinalNode = data.IsFinalNode;
    node.IsWaterNode = data.IsWaterNode;
    node.IsPortNode = data.IsPortNode;
    node.BattleType = data.BattleType;
    node.EnemyDeckID = data.EnemyDeckID;
    node.IsBossNode = data.IsBossNode;
    node._overrideEventID = data.OverrideEventID;
    return node;
}

// Paths first, so that the discs are drawn over their ends.
void BuildPaths(engine::GameObject& root, const WorldMapData& map, const std::vector<Gameplay::NodeBase*>& nodes)
{
    engine::GameObject& paths = Child(root, "Paths", {{0.0f, 0.0f}, {1.0f, 1.0f}, CENTRE, {}, {}});
    paths.SetAsFirstSibling();
    for (std::size_t i = 0; i < map.Nodes.size(); ++i) {
        // Links are directed and each gets its own line, so two nodes that list each other are
        // joined by two lines in the same place.
        for (const int target : map.Nodes[i].Reachable) {
            // The 1x1 rectangle only marks the start at the source node's centre; the other end
            // comes from LineTarget.
            engine::GameObject& line = Child(paths, map.Nodes[i].Name + "_to_" + std::to_string(target),
                                             {BOTTOM_LEFT, BOTTOM_LEFT, CENTRE, {1.0f, 1.0f}, map.Nodes[i].Position});
            auto& shape = Shape(line, UI::MapShape::ShapeKind::Line, PATH_COLOR);
            shape.Thickness = PATH_THICKNESS;
            shape.RaycastTarget = false;
            // This index is unchecked: it relies on Parse having rejected targets out of range and
            // on the node list having the same order as the map.
            shape.LineTarget = &engine::ui::RectTransform::Of(nodes[static_cast<std::size_t>(target)]->GetGameObject());
        }
    }
}

// The map's ground moves with its nodes; it lets the pointer through, so the wheel
// zooms and a drag pans anywhere on the map.
void BuildBackdrop(engine::GameObject& root)
{
    engine::GameObject& body = CreateHudPanel(root, "Backdrop", {{0.0f, 0.0f}, {1.0f, 1.0f}, CENTRE, {}, {}}, BACKDROP);
    // The panel consists of two images, body and frame, and either of them left as a raycast
    // target would catch the pointer.
    body.GetComponent<engine::ui::Image>()->RaycastTarget = false;
    body.GetParent()->GetComponent<engine::ui::Image>()->RaycastTarget = false;
}

// The keyboard's and gamepad's node, ringed apart from the marker's yellow.
void BuildSelectionRing(engine::GameObject& root)
{
    engine::GameObject& ring =
        Child(root, "SelectionRing", {BOTTOM_LEFT, BOTTOM_LEFT, CENTRE, {SELECTION_RING_SIZE, SELECTION_RING_SIZE}, {}});
    auto& shape = Shape(ring, UI::MapShape::ShapeKind::Ring, SELECTION_COLOR);
    shape.Thickness = 3.0f;
    shape.RaycastTarget = false;
    ring.SetActive(false);
    // The component sits on the root, not on the ring, since the ring itself starts inactive.
    root.AddComponent<UI::MapSelectionRing>().Ring = &ring;
}

void BuildNotice(engine::GameObject& canvas)
{
    // The manager has its own object beside the panel, so it stays active while the panel is
    // hidden.
    auto& notice = engine::GameObject::Create("NotificationManager", &canvas).AddComponent<UI::NotificationManager>();
    const engine::Vector2 bottomCentre{0.5f, 0.0f};
    engine::GameObject& body = CreateHudPanel(
        canvas, "NotificationPanel",
        {bottomCentre, bottomCentre, bottomCentre, {560.0f, 44.0f}, {0.0f, 16.0f}}, HudNeutralBorder());
    engine::ui::Text& text = CreateHudLabel(body, "Text", {{0.0f, 0.0f}, {1.0f, 1.0f}, CENTRE, {-8.0f, 0.0f}, {}},
                                            BattleHudLook::BODY_FONT_SIZE);
    text.Horizontal = engine::text::HorizontalAlignment::Center;
    text.Vertical = engine::text::VerticalAlignment::Middle;
    // The text comes localised; the selected locale picks the font that has its letters.
    if (const auto* locale = engine::l10n::Localization::For(engine::Engine::Current()).SelectedLocale()) {
        text.Locale = locale->Code;
    }
    notice._text = &text;
    notice._panel = body.GetParent();
    // The timer belongs on the frame, so that border and text vanish together after 2.5 seconds.
    // The frame starts inactive, and no empty box shows before the first notice.
    body.GetParent()->AddComponent<VFX::AutoDeactivate>().deactivationTime = NOTICE_SECONDS;
    body.GetParent()->SetActive(false);
}

// A hidden window with a title; content goes on the returned body.
engine::GameObject& Window(engine::GameObject& canvas, const std::string& name, const std::string& titleKey,
                           const HudPlacement& placement)
{
    engine::GameObject& body = CreateHudPanel(canvas, name, placement, HudNeutralBorder());
    engine::GameObject& frame = *body.GetParent();
    // The window component is on the frame; callers that need it go from the returned body to its
    // parent.
    auto& window = frame.AddComponent<engine::ui::UIWindow>();
    window.StartHidden = true;
    // The title keeps 12 units free on both sides: a 240 wide window gives it 216. This needs a
    // placement with a fixed width, not one stretched by its anchors.
    CreateHudKeyLabel(body, "Title", titleKey, 12.0f, 8.0f, placement.Size.x - 24.0f, BattleHudLook::NUMBER_FONT_SIZE);
    return body;
}

// The legend: a swatch and the title of every node type, opened by the map-info button.
void BuildLegend(engine::GameObject& canvas, const WorldMapData::Look& look)
{
    constexpr float rowHeight = 26.0f;
    // The rows start 44 below the top and the height allows 48 besides them, which leaves 4 at the
    // bottom. Five node types give 48 + 5 * 26 = 178.
    const float height = 48.0f + rowHeight * static_cast<float>(look.NodeTypes.size());
    engine::GameObject& body =
        Window(canvas, "MaoInfo_Panel", look.Keys.LegendTitleKey,
               {BOTTOM_LEFT, BOTTOM_LEFT, BOTTOM_LEFT, {240.0f, height}, {16.0f, 70.0f}});
    float y = 44.0f;
    for (const auto& config : look.NodeTypes) {
        const std::string type(Gameplay::WorldMapNodeTypeName(config.NodeType));
        // y counts downwards from the top, while the rectangle's axis points up, hence the minus
        // sign. Half a row centres the swatch: the first one sits at -44 - 13 = -57.
        engine::GameObject& swatch = Child(body, "Swatch" + type, {{0.0f, 1.0f}, {0.0f, 1.0f}, CENTRE, {18.0f, 18.0f},
                                                                   {22.0f, -y - rowHeight * 0.5f}});
        Shape(swatch, UI::MapShape::ShapeKind::Disc, config.TintColor).RaycastTarget = false;
        CreateHudKeyLabel(body, "Legend" + type, config.TooltipLocalizationKey, 40.0f, y, 180.0f,
                          BattleHudLook::BODY_FONT_SIZE);
        y += rowHeight;
    }
    // The click handler outlives this function, so it holds a Ref that it can test before use, not
    // a plain reference to the window.
    engine::Ref<engine::ui::UIWindow> window(body.GetParent()->GetComponent<engine::ui::UIWindow>());
    engine::GameObject& button =
        *CreateHudPanel(canvas, "MapInfo_Button",
                        {BOTTOM_LEFT, BOTTOM_LEFT, BOTTOM_LEFT, {160.0f, 40.0f}, {16.0f, 16.0f}},
                        HudNeutralBorder())
             .GetParent();
    // The first child of the frame is the panel's inner body, where the caption belongs; the click
    // and the selection border are bound to the frame.
    CreateHudKeyLabel(*button.GetChild(0), "Caption", look.Keys.LegendTitleKey, 8.0f, 8.0f, 144.0f,
                      BattleHudLook::BODY_FONT_SIZE);
    UI::ButtonClickAction::Bind(button, [window] {
        if (window) {
            window->IsOpen() ? window->Hide() : window->Show();
        }
    });    ShowSelectionOnBorder(button);
}

// The threat window; the run's bar toggles it through its threat button.
void BuildThreatWindow(engine::GameObject& canvas, const WorldMapData::Look& look)
{
    const engine::Vector2 topRight{1.0f, 1.0f};
    // The top edge lies 8 units under the run's top bar, so a change of the bar's height moves the
    // window along.
    engine::GameObject& body = Window(canvas, "ThreatLevelWindow", look.Keys.ThreatTitleKey,
                                      {topRight, topRight, topRight, {320.0f, 120.0f}, {-16.0f, -WORLD_MAP_TOP_BAR_HEIGHT - 8.0f}});
    engine::GameObject& tooltip = Child(body, "Tooltip_threat", {{0.0f, 0.0f}, {1.0f, 1.0f}, CENTRE, {}, {}});
    // Starting at 12 with a width of 296 leaves 12 free on the right of the 320 wide window; 40
    // down clears the title.
    CreateHudKeyLabel(tooltip, "Body", look.Keys.ThreatBodyKey, 12.0f, 40.0f, 296.0f, BattleHudLook::BODY_FONT_SIZE);
}

} // namespace

// Map and looks are loaded independently into one error list, so a fault in the first does not
// hide faults in the second. Each result is tested separately from here on, and a new use of
// either must do the same.
void BuildWorldMapScene(engine::Scene& scene, int worldIndex)
{
    auto& engine = engine::Engine::Current();
    std::vector<std::string> errors;
    const auto map = WorldMapData::Load(engine.GetResources(), worldIndex, errors);
    const auto look = WorldMapData::LoadLook(engine.GetResources(), errors);
    for (const std::string& error : errors) {
        engine::Log::Error(error);
    }
    // No path returns between this call and EndConstruction, which keeps the pair matched; an
    // early exit added below would have to end the construction too.
    engine.BeginConstruction();
    // The nodes hear the pointer through the scene's event system.
    if (engine::ui::EventSystem::Current() == nullptr) {
        scene.CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
    }
    engine::GameObject& canvas = CreateBattleCanvas(scene, "WorldMapCanvas");
    // The map's own canvas, which the camera finds by its name and moves inside the screen.
    engine::GameObject& root =
        Child(canvas, WorldMapCameraController::CanvasTargetName, {{0.0f, 0.0f}, {1.0f, 1.0f}, CENTRE, {}, {}});
    root.AddComponent<engine::ui::Canvas>();
    // Being the first child puts the map beneath the bars and windows that the outer canvas gets
    // later.
    root.SetAsFirstSibling();
    BuildBackdrop(root);
    // The position in this list is the node's id, which is what the Reachable lists refer to.
    std::vector<Gameplay::NodeBase*> nodes;
    if (map) {
        for (const auto& node : map->Nodes) {
            nodes.push_back(&BuildNode(root, node, look ? TitleKey(*look, node.Type) : std::string()));
        }
        // A second pass is needed because links may point forward: node 0 can reach node 4 only
        // once node 4 has been built.
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            for (const int target : map->Nodes[i].Reachable) {
                nodes[i]->ReachableNode.emplace_back(
                    nodes[static_cast<std::size_t>(target)]->GetGameObject().GetComponent<engine::ui::Button>());
            }
        }
        BuildPaths(root, *map, nodes);
    }
    // Created after the nodes, the marker is drawn over them. It has no useful position yet;
    // LevelManager gets its rectangle as PlayerPos.
    engine::GameObject& marker =
        Child(root, Core::LevelManager::PLAYER_LOCATION_NAME, {BOTTOM_LEFT, BOTTOM_LEFT, CENTRE, {MARKER_SIZE, MARKER_SIZE}, {}});
    auto& ring = Shape(marker, UI::MapShape::ShapeKind::Ring, MARKER_COLOR);
    ring.Thickness = 4.0f;
    ring.RaycastTarget = false;
    BuildSelectionRing(root);

    auto& levelObject = scene.CreateObject("LevelManager");
    // The map's own navigation group; its first button is the preferred reachable node.
    levelObject.AddComponent<Common::VeskNavigationComp>();
    auto& level = levelObject.AddComponent<Core::LevelManager>();
    level._nodeRoot = &root;
    level.PlayerPos = &engine::ui::RectTransform::Of(marker);
    if (look) {
        level._nodeVisuals = look->NodeTypes;
    }
    if (map) {
        level._nodeShuffleGroups = map->ShuffleGroups;
    }
    levelObject.AddComponent<Core::WorldTutorialManager>();
    // Our wheel reads in notches, so one notch turns the zoom by a tenth of the scale.
    auto& camera = scene.CreateObject("WorldMapCamera").AddComponent<WorldMapCameraController>();
    // The tuning is copied, changed in one field and set back, so the camera's other values keep
    // their defaults.
    WorldMapCameraController::Tuning tuning = camera.GetTuning();
    tuning.MouseWheelZoomSpeed = WHEEL_ZOOM_PER_NOTCH;
    camera.SetTuning(tuning);
    // This object collects the node screens: the port, event and church panels are assigned below,
    // and BuildShopScreens receives it as well.
    auto& screens = scene.CreateObject("GameEventManager").AddComponent<Core::GameEventManager>();
    BuildNotice(canvas);
    if (look) {
        BuildLegend(canvas, *look);
        BuildThreatWindow(canvas, *look);
    }
    BuildWorldMapHud(canvas);
    BuildWorldMapDial(canvas);
    BuildVurorJournal(canvas);
    screens.PortManager = &BuildPortPopup(canvas);
    screens.GameEventPanel = &BuildEventPanel(canvas);
    // The map's squad windows and their button lie under the node screens.
    UI::SquadPanel& blessing = BuildWorldMapSquadPanels(canvas);
    // Recruiting and equipment come before the shops and the church because those take them as
    // arguments. Both share this one recruit panel.
    UI::RecruitPanel& recruit = BuildRecruitPanel(canvas);
    const EquipmentScreens equipment = BuildEquipmentScreens(canvas);
    BuildShopScreens(canvas, screens, recruit, equipment);
    // The church's callbacks run long after this function has ended, so they capture these Refs
    // and test them instead of capturing the local equipment struct.
    const engine::Ref<UI::PurgeEquipment> purge(&equipment.Purge);
    const engine::Ref<UI::SquadPanel> bless(&blessing);
    // The two callbacks are positional: the first opens the purge, the second the blessing.
    // Swapping them would still compile.
    screens.ChurchPanel = &BuildChurchPanel(canvas, recruit,
                                            {[purge] {
                                                 if (purge) {
                                                     purge->OpenPurgePanel();
                                                 }
                                             },
                                             [bless] {
                                                 if (bless) {
                                                     bless->OpenSquadPanel();
                                                 }
                                             }});
    // The church's purge and blessing open over it.
    equipment.Root.SetAsLastSibling();
    // The last one raised ends on top, so the blessing's squad panel lies over the equipment
    // screens. This must happen before the reward and sin panels are built, or the raised windows
    // would cover those.
    blessing.GetGameObject().SetAsLastSibling();
    // The blessing panel is optional and is raised among its own siblings.
    if (blessing.BlessingPanel) {
        blessing.BlessingPanel->GetGameObject().SetAsLastSibling();
    }
    // Over the node screens: a reward or a sin to pick shows over the screen that paid it.
    BuildSinPanel(canvas, UI::SinPanelType::Regular);
    BuildRewardPanel(canvas);
    // Built last, the sin picker also lies over the reward panel.
    BuildSinPicker(canvas);
    engine.EndConstruction();
}

} // namespace Vesk
