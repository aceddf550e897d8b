#include "game/Scenes/TutorialScene.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/FactionColors.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/TileUnitView.hpp"
#include "game/Gameplay/Tutorial/CoreGameplayTutorial.hpp"
#include "game/Gameplay/Tutorial/TutorialModule.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/Scenes/BattleHudLook.hpp"
#include "game/Scenes/BattleScene.hpp"
#include "game/Scenes/BattleSceneCommandUI.hpp"
#include "game/UI/Battle/ScreenPanelFollower.hpp"
#include "game/UI/LocalizedLabel.hpp"

#include <array>
#include <string>

namespace Vesk {

namespace {

using namespace Gameplay;

// On the shipped board: Red's two opponents stand on the middle row and the row above it,
// in front of Red's headquarters (tile 20); the tile between them and the headquarters
// loses its target mark.
constexpr std::array<int, 2> OPPONENT_TILES{18, 25};
constexpr int TUTOR_TILE = 19;
// The tile east of Blue's headquarters (tile 13): page 0's unit lands there and is retreated at step 3.
constexpr int RETREAT_TILE = 14;
constexpr engine::Color MARK_COLOR{0.98f, 0.8f, 0.25f, 1.0f};
constexpr engine::Vector2 PAGE_SIZE{500.0f, 112.0f};
constexpr engine::Vector2 MARK_SIZE{40.0f, 40.0f};
// Above the unit card standing on the tile.
constexpr engine::Vector2 TILE_MARK_LIFT{0.0f, 34.0f};

// The page panel sits top right, between Red's hand and Red's counters.
HudPlacement PagePlacement()
{
    HudPlacement placement;
    placement.AnchorMin = {1.0f, 1.0f};
    placement.AnchorMax = {1.0f, 1.0f};
    placement.Pivot = {1.0f, 1.0f};
    placement.Size = PAGE_SIZE;
    placement.Position = {-8.0f, -8.0f};
    return placement;
}

engine::GameObject& MakePage(engine::GameObject& canvas, int step)
{
    engine::GameObject& body = CreateHudPanel(canvas, "TutorialPage_" + std::to_string(step), PagePlacement(),
                                              MARK_COLOR);
    HudPlacement inside;
    inside.AnchorMin = {0.0f, 0.0f};
    inside.AnchorMax = {1.0f, 1.0f};
    inside.Size = {-24.0f, -16.0f};
    engine::ui::Text& text = CreateHudLabel(body, "Text", inside, BattleHudLook::BODY_FONT_SIZE);
    text.Wrap = true;
    auto& label = text.GetGameObject().AddComponent<UI::LocalizedLabel>();
    label.Key = "Tutorial_Page_" + std::to_string(step);
    label.Label.Reset(&text);
    engine::GameObject& page = *body.GetParent();
    page.AddComponent<TutorialModule>();
    page.SetActive(false);
    return page;
}

// A small gold box holding an arrow; hidden until a step's group shows it.
engine::GameObject& MakeArrowBox(engine::GameObject& parent, const std::string& name, const HudPlacement& placement,
                                 const char* glyph)
{
    engine::GameObject& body = CreateHudPanel(parent, name, placement, MARK_COLOR);
    HudPlacement inside;
    inside.AnchorMin = {0.0f, 0.0f};
    inside.AnchorMax = {1.0f, 1.0f};
    inside.Size = {0.0f, 0.0f};
    engine::ui::Text& arrow = CreateHudLabel(body, "Arrow", inside, BattleHudLook::NUMBER_FONT_SIZE);
    arrow.SetText(glyph);
    arrow.Tint = MARK_COLOR;
    arrow.Horizontal = engine::text::HorizontalAlignment::Center;
    arrow.Vertical = engine::text::VerticalAlignment::Middle;
    engine::GameObject& mark = *body.GetParent();
    mark.SetActive(false);
    return mark;
}

// A mark left of a button, shown while the step that asks for that button runs.
engine::GameObject* MakeMark(const engine::ui::Button* button, const std::string& name)
{
    if (button == nullptr) {
        engine::Log::Warning("The tutorial has no button to mark for " + name);
        return nullptr;
    }
    engine::GameObject& target = button->GetGameObject();
    const engine::ui::RectTransform& rect = engine::ui::RectTransform::Of(target);
    HudPlacement placement{rect.AnchorMin, rect.AnchorMax, rect.Pivot, MARK_SIZE, rect.AnchoredPosition};
    placement.Position.x -= rect.SizeDelta.x * rect.Pivot.x + MARK_SIZE.x * 0.5f + 6.0f;
    return &MakeArrowBox(*target.GetParent(), name, placement, "\u2192");
}

// A mark pointing down at a tile, kept over it through camera moves; the returned world
// object shows and hides it. It lets the pointer through to the tile.
engine::GameObject* MakeTileMark(engine::Scene& scene, engine::GameObject& canvas, const TerrainTile* tile)
{
    if (tile == nullptr) {
        return nullptr;
    }
    HudPlacement placement;
    placement.AnchorMin = placement.AnchorMax = {0.0f, 0.0f};
    placement.Pivot = {0.5f, 0.0f};
    placement.Size = MARK_SIZE;
    engine::GameObject& box = MakeArrowBox(canvas, "TutorialTileMark", placement, "\u2193");
    for (auto* image : box.GetComponentsInChildren<engine::ui::Image>(true)) {
        image->RaycastTarget = false;
    }
    engine::GameObject& anchor = scene.CreateObject("TutorialTileMarkAnchor");
    anchor.SetPosition(tile->GetGameObject().Position());
    auto& follower = anchor.AddComponent<UI::ScreenPanelFollower>();
    follower.Panel.Reset(&box);
    follower.Offset = TILE_MARK_LIFT;
    return &anchor;
}

// The battle's Draw button answers only once the turn may end, which the tutorial allows
// from step 4 on; this twin over it is shown for the extra-draw step alone.
engine::ui::Button* MakeTutorialDraw(ViraDuravoGameManager& manager)
{
    const engine::ui::Button* draw = manager.DrawButton.Get();
    if (draw == nullptr) {
        engine::Log::Warning("The tutorial has no Draw button to stand in for");
        return nullptr;
    }
    const engine::ui::RectTransform& rect = engine::ui::RectTransform::Of(draw->GetGameObject());
    const HudPlacement placement{rect.AnchorMin, rect.AnchorMax, rect.Pivot, rect.SizeDelta, rect.AnchoredPosition};
    engine::ui::Button& button = MakeButton(*draw->GetGameObject().GetParent(), "TutorialDrawButton", placement,
                                            MARK_COLOR, "Battle_Draw", [&manager] { manager.DrawCardWithCP(); });
    button.GetGameObject().SetActive(false);
    return &button;
}

TerrainTile* TileOrWarn(const TerrainManager& board, int id)
{
    TerrainTile* tile = board.GetTile(id);
    if (tile == nullptr) {
        engine::Log::Warning("The tutorial's board has no tile " + std::to_string(id));
    }
    return tile;
}

TileUnit* PlaceOpponent(engine::Scene& scene, ViraDuravoGameManager& manager, TerrainManager& board, int tileId)
{
    TerrainTile* tile = TileOrWarn(board, tileId);
    if (tile == nullptr || tile->Unit() != nullptr) {
        engine::Log::Warning("The tutorial's opponent tile " + std::to_string(tileId) + " is missing or taken");
        return nullptr;
    }
    auto& object = scene.CreateObject("TutorBotUnit");
    auto& unit = object.AddComponent<TileUnit>();
    unit.Setup(manager, board);
    unit.SetCurrentTerrain(tile);
    tile->SetUnit(&unit);
    tile->CurrentFaction = UnitType::Red;
    unit.SetCurrentState(UnitState::Deploy);
    object.SetPosition(tile->GetGameObject().Position());
    TileUnitView::Attach(object, manager.CardViewScale);
    return &unit;
}

} // namespace

void BuildTutorialScene(engine::Scene& scene)
{
    if (auto* data = Core::GameData::Instance()) {
        data->StoryMode = true;
    }
    BattleSceneConfig config;
    config.SetupOnStart = true;
    config.PlayWithAI = true;
    BuildBattleScene(scene, config);

    auto& engine = engine::Engine::Current();
    engine::GameObject* managerObject = scene.FindRoot("ViraDuravoGameManager");
    engine::GameObject* boardObject = scene.FindRoot("TerrainManager");
    auto* manager = managerObject == nullptr ? nullptr : managerObject->GetComponent<ViraDuravoGameManager>();
    auto* board = boardObject == nullptr ? nullptr : boardObject->GetComponent<TerrainManager>();
    engine::GameObject* canvas = scene.FindRoot("BattleCanvas");
    if (manager == nullptr || board == nullptr || canvas == nullptr) {
        engine::Log::Error("The tutorial scene has no battle to teach on");
        return;
    }
    engine.BeginConstruction();
    manager->_playerDeckID = {ViraDuravoGameManager::TUTORIAL_BLUE_DECK_INDEX,
                              ViraDuravoGameManager::TUTORIAL_BLUE_DECK_INDEX};
    auto& tutorial = manager->GetGameObject().AddComponent<CoreGameplayTutorial>();
    for (int step = 0; step < CoreGameplayTutorial::STEP_COUNT; ++step) {
        tutorial.TutorialModule.emplace_back(&MakePage(*canvas, step));
    }
    // Step 1 asks for the extra draw, step 4 for the end of the turn.
    engine::ui::Button* draw = MakeTutorialDraw(*manager);
    if (draw != nullptr) {
        tutorial.UnlockItemStep[0].emplace_back(&draw->GetGameObject());
        tutorial.LockItemStep[1].emplace_back(&draw->GetGameObject());
    }
    if (engine::GameObject* mark = MakeMark(draw, "TutorialDrawMark")) {
        tutorial.UnlockItemStep[0].emplace_back(mark);
        tutorial.LockItemStep[1].emplace_back(mark);
    }
    if (engine::GameObject* mark = MakeMark(manager->EndTurnButtonWithHighlight.Get(), "TutorialEndTurnMark")) {
        tutorial.UnlockItemStep[3].emplace_back(mark);
        tutorial.LockItemStep[4].emplace_back(mark);
    }

    manager->TutorBotUnit.Reset(PlaceOpponent(scene, *manager, *board, OPPONENT_TILES[0]));
    manager->TutorBotUnit2.Reset(PlaceOpponent(scene, *manager, *board, OPPONENT_TILES[1]));
    manager->TutorTile.Reset(TileOrWarn(*board, TUTOR_TILE));
    tutorial.RetreatTutorialTile.Reset(TileOrWarn(*board, RETREAT_TILE));
    // Page 0 asks for a deployment on that tile, page 3 for the retreat of the unit there.
    if (engine::GameObject* mark = MakeTileMark(scene, *canvas, tutorial.RetreatTutorialTile.Get())) {
        tutorial.LockItemStep[0].emplace_back(mark);
        tutorial.UnlockItemStep[2].emplace_back(mark);
        tutorial.LockItemStep[3].emplace_back(mark);
    }
    engine.EndConstruction();
}

} // namespace Vesk
