#include "game/Scenes/BattleSceneInventory.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/HackMoveViaMouse.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Gameplay/FactionColors.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/Scenes/BattleHudLook.hpp"
#include "game/Scenes/BattleSceneHud.hpp"
#include "game/UI/Battle/DragItem.hpp"
#include "game/UI/Battle/GameplayGamepadSelectionManager.hpp"
#include "game/UI/Battle/InventoryItemDrag.hpp"
#include "game/UI/Battle/InventoryUI.hpp"
#include "game/UI/ButtonClickAction.hpp"

namespace Vesk {

namespace {

using Gameplay::ViraDuravoGameManager;

constexpr float ENTRY = 52.0f;
constexpr float GAP = 6.0f;
constexpr int COLUMNS = 6;
constexpr int ROWS = 2;
constexpr float PAD = 6.0f;
// Clear of the draw and end-turn buttons at the right edge.
constexpr float RIGHT_MARGIN = 144.0f;
constexpr float BOTTOM_MARGIN = 6.0f;
constexpr float BUTTON_WIDTH = 110.0f;
constexpr float BUTTON_HEIGHT = 30.0f;

// Room for two rows of six entries inside the border.
constexpr engine::Vector2 WINDOW_SIZE{
    COLUMNS * ENTRY + (COLUMNS - 1) * GAP + 2.0f * PAD + 2.0f * BattleHudLook::BORDER_WIDTH,
    ROWS* ENTRY + (ROWS - 1) * GAP + 2.0f * PAD + 2.0f * BattleHudLook::BORDER_WIDTH};

const engine::Color ENTRY_COLOR{0.16f, 0.19f, 0.25f, 1.0f};
const engine::Color UPGRADED_COLOR{0.95f, 0.80f, 0.30f, 1.0f};
const engine::Color BUTTON_BORDER{0.55f, 0.58f, 0.65f, 1.0f};

// A picture over the whole entry but a margin; the entry itself takes the pointer.
engine::ui::Image& Overlay(engine::GameObject& root, const std::string& name, float margin)
{
    engine::GameObject& object = engine::GameObject::Create(name, &root);
    PlaceHud(object, {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-2.0f * margin, -2.0f * margin}, {}});
    auto& image = object.AddComponent<engine::ui::Image>();
    image.RaycastTarget = false;
    return image;
}

// One entry: a tile that catches the pointer, the upgraded frame round it and the item's icon.
void BuildEntry(engine::GameObject& root)
{
    PlaceHud(root, HudTopLeft(0.0f, 0.0f, ENTRY, ENTRY));
    root.AddComponent<engine::ui::Image>().Tint = ENTRY_COLOR;
    root.AddComponent<engine::ui::CanvasGroup>();
    engine::ui::Image& frame = Overlay(root, "UpgradedFrame", 0.0f);
    frame.Tint = UPGRADED_COLOR;
    frame.GetGameObject().SetActive(false);
    auto& entry = root.AddComponent<UI::DragItem>();
    entry.UpgradedFrame.Reset(&frame.GetGameObject());
    entry.itemImage.Reset(&Overlay(root, "Icon", 3.0f));
}

UI::InventoryUI& BuildWindow(engine::GameObject& canvas)
{
    engine::GameObject& root = engine::GameObject::Create("InventoryUI", &canvas);
    engine::ui::RectTransform::Of(root).Stretch();
    auto& inventory = root.AddComponent<UI::InventoryUI>();
    root.AddComponent<UI::InventoryItemDrag>();

    const HudPlacement placement{
        {1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, WINDOW_SIZE, {-RIGHT_MARGIN, BOTTOM_MARGIN}};
    engine::GameObject& body = CreateHudPanel(root, "InventoryWindow", placement,
                                              Gameplay::FactionColors::Of(Gameplay::UnitType::Blue));
    auto& window = body.GetParent()->AddComponent<engine::ui::UIWindow>();
    window.TransitionSeconds = 0.15f;
    // Hidden now rather than when it wakes: it wakes only on its first opening when the
    // battle hides the inventory at first, and would close itself again.
    window.HideInstant();
    inventory._window.Reset(&window);

    engine::GameObject& list = engine::GameObject::Create("Items", &body);
    engine::ui::RectTransform::Of(list).Stretch();
    auto& grid = list.AddComponent<engine::ui::GridLayoutGroup>();
    grid.CellSize = {ENTRY, ENTRY};
    grid.CellSpacing = {GAP, GAP};
    grid.Columns = COLUMNS;
    grid.Pad = {PAD, PAD, PAD, PAD};
    inventory.itemListParent.Reset(&list);
    inventory.entryTemplate = engine::Prefab("InventoryEntry", BuildEntry);
    return inventory;
}

// The toggle sits just above the window's place, so it stays where it is when the window opens.
engine::GameObject& BuildToggleButton(engine::GameObject& canvas, ViraDuravoGameManager& manager)
{
    const HudPlacement placement{{1.0f, 0.0f},
                                 {1.0f, 0.0f},
                                 {1.0f, 0.0f},
                                 {BUTTON_WIDTH, BUTTON_HEIGHT},
                                 {-RIGHT_MARGIN, BOTTOM_MARGIN + WINDOW_SIZE.y + GAP}};
    // The manager shows and hides the button's parent: a root of its own, not the canvas.
    engine::GameObject& root = engine::GameObject::Create("InventoryButtonRoot", &canvas);
    engine::ui::RectTransform::Of(root).Stretch();
    engine::GameObject& body = CreateHudPanel(root, "InventoryButton", placement, BUTTON_BORDER);
    CreateHudKeyLabel(body, "Caption", "Hud_Inventory", 6.0f, (BUTTON_HEIGHT - 26.0f) * 0.5f,
                      BUTTON_WIDTH - 12.0f, BattleHudLook::BODY_FONT_SIZE);
    engine::GameObject& frame = *body.GetParent();
    engine::Ref<ViraDuravoGameManager> ref(&manager);
    UI::ButtonClickAction::Bind(frame, [ref] {
        if (ref) {
            ref->ToggleInventoryPanel();
        }
    });
    return frame;
}

// Drawn last on the canvas so the dragged icon stays above every panel.
Common::HackMoveViaMouse& BuildDragImage(engine::GameObject& canvas)
{
    engine::GameObject& object = engine::GameObject::Create("ItemUsingManager", &canvas);
    PlaceHud(object, {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, {ENTRY, ENTRY}, {}});
    auto& image = object.AddComponent<engine::ui::Image>();
    image.RaycastTarget = false;
    image.SetEnabled(false);
    auto& follower = object.AddComponent<Common::HackMoveViaMouse>();
    follower.Image.Reset(&image);
    return follower;
}

} // namespace

void BuildBattleInventory(engine::GameObject& canvas, ViraDuravoGameManager& manager)
{
    UI::InventoryUI& inventory = BuildWindow(canvas);
    manager._inventoryUI.Reset(&inventory);
    manager.InventoryButton.Reset(&BuildToggleButton(canvas, manager));
    manager.ItemUsingManager.Reset(&BuildDragImage(canvas));
    if (auto* cursor =
            engine::Engine::Current().FindObjectOfType<UI::GameplayGamepadSelectionManager>(true)) {
        cursor->inventoryUI.Reset(&inventory);
    }
    if (auto* input = Common::VeskInputManager::Instance()) {
        input->itemDrag.Reset(inventory.GetGameObject().GetComponent<UI::InventoryItemDrag>());
    }
    // A story battle built without the manager's set-up shows the run's items from the start.
    manager.SetUpInventory();
    manager.RefreshInventoryButtonVisibility();
}

} // namespace Vesk
