/*
 * Carries an inventory item from the window to a unit. Beginning a drag lifts the entry to the
 * root of its hierarchy, each drag step previews the item on the unit under the pointer, and the
 * drop looks the target up afresh before using, refusing or cancelling. An entry does not outlive
 * its drag: using it and cancelling both destroy it and ask the inventory window to build its
 * entries again. The references to the last unit and its neighbours exist so that a preview can be
 * undone, and the manager's dragging flag must be reset at the end.
 */
#include "game/UI/Battle/DragItem.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/Mouse.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/Common/HackMoveViaMouse.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Game/Consumable.hpp"
#include "game/Game/Equipment.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/UI/Battle/HoverUnitInfo.hpp"
#include "game/UI/Battle/InventoryUI.hpp"

namespace Vesk::UI {

namespace {

// The id is built once, on first use, and shared by every entry.
const engine::anim::ParameterId& Casting()
{
    static const engine::anim::ParameterId id{"Casting"};
    return id;
}

bool IsAreaUsage(Core::ItemUsageType usage)
{
    return usage == Core::ItemUsageType::StatModHP_AoE || usage == Core::ItemUsageType::StatModATK_AoE;
}

// Undoes both marks TryApplyItemToUnit can set, whichever of them the unit actually received.
void ClearPreviewOn(Gameplay::TileUnit& unit)
{
    unit.ClearBoolIndicator();
    unit.AnimatorController().SetBool(Casting(), false);
}

} // namespace

void DragItem::Awake()
{
    // The item may not be assigned yet at this point; the icon is then left as it is until Assign.
    Resolve();
}

void DragItem::Start()
{
    ShowItemIcon();
}

void DragItem::Assign(std::shared_ptr<Core::Item> item, InventoryUI& inventory)
{
    _item = std::move(item);
    _inventory.Reset(&inventory);
    // An entry built under the closed window wakes only when the window opens; it is usable before.
    Resolve();
}

void DragItem::Resolve()
{
    _canvasGroup.Reset(GetGameObject().GetComponent<engine::ui::CanvasGroup>());
    _viraDuravoGameManager.Reset(
        engine::Engine::Current().FindObjectOfType<Gameplay::ViraDuravoGameManager>());
    ShowItemIcon();
}

void DragItem::ShowItemIcon()
{
    if (_item != nullptr) {
        SetItemImage(_item->Icon);
    }
}

void DragItem::SetItemImage(const std::string& sprite)
{
    if (engine::ui::Image* image = itemImage.Get()) {
        image->Sprite = sprite;
    }
}

// References that no longer yield a unit are skipped, so the result can be shorter than the stored
// list.
std::vector<Gameplay::TileUnit*> DragItem::LastAoEUnits() const
{
    std::vector<Gameplay::TileUnit*> units;
    for (const auto& unit : _lastAoEUnits) {
        if (Gameplay::TileUnit* live = unit.Get()) {
            units.push_back(live);
        }
    }
    return units;
}

bool DragItem::IsPlayersTurn() const
{
    const Gameplay::ViraDuravoGameManager* manager = _viraDuravoGameManager.Get();
    // Items belong to player index 0 alone. A missing manager counts as not being that player's
    // turn, so callers need no separate check before refusing.
    return manager != nullptr && manager->CurrentPlayerTurnIndex() == 0;
}

// --- the pointer

void DragItem::OnPointerEnter(engine::ui::PointerEventData& /*data*/)
{
    const Gameplay::ViraDuravoGameManager* manager = _viraDuravoGameManager.Get();
    if (Gameplay::HoverUnitInfo* info = manager != nullptr ? manager->HoverUnitInfo.Get() : nullptr) {
        info->SetupItemText(_item);
    }
    if (!hoverSprite.empty()) {
        SetItemImage(hoverSprite);
    }
}

void DragItem::OnPointerExit(engine::ui::PointerEventData& /*data*/)
{
    const Gameplay::ViraDuravoGameManager* manager = _viraDuravoGameManager.Get();
    if (Gameplay::HoverUnitInfo* info = manager != nullptr ? manager->HoverUnitInfo.Get() : nullptr) {
        info->Close();
    }
    // Restores the item's icon whether or not a hover sprite had replaced it.
    ShowItemIcon();
}

// While a gamepad is the current device, pointer drags count only if the left mouse button is
// really held; without a mouse they are ignored. The gamepad's own commands call the drag actions
// directly and so bypass this test.
bool DragItem::ShouldIgnorePointerDragForGamepad() const
{
    const Common::VeskInputManager* input = Common::VeskInputManager::Instance();
    if (input == nullptr || !input->IsCurrentDeviceGamepad()) {
        return false;
    }
    const auto* system = engine::input::InputSystem::Find();
    const engine::input::Mouse* mouse = system != nullptr ? system->CurrentMouse() : nullptr;
    return mouse == nullptr || !mouse->Button(engine::input::MouseButton::Left).IsPressed();
}

void DragItem::OnBeginDrag(engine::ui::PointerEventData& /*data*/)
{
    if (!ShouldIgnorePointerDragForGamepad()) {
        OnBeginDragAction();
    }
}

void DragItem::OnDrag(engine::ui::PointerEventData& /*data*/)
{
    if (!ShouldIgnorePointerDragForGamepad()) {
        OnDragAction();
    }
}

void DragItem::OnEndDrag(engine::ui::PointerEventData& /*data*/)
{
    if (!ShouldIgnorePointerDragForGamepad()) {
        OnEndDragAction();
    }
}

// --- the drag

void DragItem::OnBeginDragAction()
{
    Gameplay::ViraDuravoGameManager* manager = _viraDuravoGameManager.Get();
    if (manager == nullptr) {
        return;
    }
    // The item's details open here on mobile and are closed by OnEndDragAction. This comes before
    // the turn check, so they can be read during the other side's turn too.
    if (engine::Engine::Current().IsMobile()) {
        if (Gameplay::HoverUnitInfo* info = manager->HoverUnitInfo.Get()) {
            info->SetupItemText(_item);
        }
    }
    if (!IsPlayersTurn()) {
        engine::Log::Info(NOT_YOUR_TURN);
        // Leaving here keeps the entry under its parent and the dragging flag unset; the drop then
        // goes through CancelDragAction.
        return;
    }
    manager->IsDraggingItem = true;
    if (Common::HackMoveViaMouse* image = manager->ItemUsingManager.Get()) {
        if (engine::ui::Image* picture = image->Image.Get(); picture != nullptr && _item != nullptr) {
            picture->Sprite = _item->Icon;
        }
        image->ToggleDragItem(true);
    }
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get()) {
        // The entry follows the pointer and would otherwise catch the UI raycasts meant for what
        // lies beneath. The drop and CancelDragAction turn this back on.
        group->BlocksRaycasts = false;
    }
    // Under the root it draws above the window, placed by the pointer's screen position.
    engine::GameObject* root = &GetGameObject();
    while (root->GetParent() != nullptr) {
        root = root->GetParent();
    }
    GetGameObject().SetParent(root, false);
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Of(GetGameObject());
    // Both anchors go to zero because OnDragAction writes the raw pointer position into
    // AnchoredPosition; other anchors would shift the entry away from the pointer.
    rect.AnchorMin = {};
    rect.AnchorMax = {};
}

void DragItem::OnDragAction()
{
    if (const Common::VeskInputManager* input = Common::VeskInputManager::Instance()) {
        // The entry keeps following the pointer in the other side's turn; only the preview below
        // depends on whose turn it is.
        engine::ui::RectTransform::Of(GetGameObject()).AnchoredPosition = input->GetMousePos();
    }
    if (!IsPlayersTurn()) {
        return;
    }
    if (Gameplay::TileUnit* unit = TargetUnderPointer().Unit) {
        TryApplyItemToUnit(*unit);
    } else {
        // Covers empty tiles as well as empty space, so a preview ends as soon as the pointer
        // leaves its unit.
        ClearHoveredUnit();
    }
}

// The first hit that belongs to a unit or a tile decides, and within one hit the unit is tried
// before the tile. If a tile's collider comes first, the unit standing on it is still returned,
// but OnUnit is false; for an empty tile Hit is set and Unit is null.
DragItem::Target DragItem::TargetUnderPointer()
{
    for (const auto& hit :
         engine::physics::Physics2D::RaycastAll(Gameplay::TerrainTile::PointerWorldPoint())) {
        if (auto* unit = hit.GetComponentInParent<Gameplay::TileUnit>()) {
            return {&unit->GetGameObject(), unit, true};
        }
        if (auto* tile = hit.GetComponentInParent<Gameplay::TerrainTile>()) {
            return {&tile->GetGameObject(), tile->Unit(), false};
        }
    }
    return {};
}

void DragItem::TryApplyItemToUnit(Gameplay::TileUnit& targetUnit)
{
    // Drag steps call this repeatedly, so a unit already previewed is left alone instead of having
    // its indicator and pose set again.
    if (_lastUnitApplied.Get() == &targetUnit) {
        return;
    }
    ClearHoveredUnit();
    // Stored before the building check, so a building is also remembered and later steps over it
    // return at once.
    _lastUnitApplied.Reset(&targetUnit);
    if (targetUnit.IsBuilding) {
        return;
    }
    if (const auto* consumable = dynamic_cast<const Core::Consumable*>(_item.get())) {
        // Only this usage shows its numbers on the target itself; the area usages show theirs on
        // the neighbours.
        if (consumable->UsageType == Core::ItemUsageType::StatMod) {
            targetUnit.UpdateUnitIndicator(consumable->Param, consumable->SubParam);
        }
        const Gameplay::TerrainTile* tile = targetUnit.CurrentTerrain();
        // A target without a terrain has no neighbours to preview, so an area item then shows only
        // the target's pose.
        if (IsAreaUsage(consumable->UsageType) && tile != nullptr) {
            for (Gameplay::TerrainTile* neighbour : tile->ConnectedTerrains()) {
                Gameplay::TileUnit* unit = neighbour->Unit();
                if (unit == nullptr || unit->IsBuilding) {
                    continue;
                }
                unit->UpdateUnitIndicator(consumable->Param, consumable->SubParam);
                unit->AnimatorController().SetBool(Casting(), true);
                // Each neighbour is remembered because it cannot be found again from the target if
                // units move before the preview is cleared.
                _lastAoEUnits.emplace_back(unit);
            }
        }
    }
    // Reached for equipment as well as consumables, so any item gives a unit that is not a
    // building the casting pose.
    targetUnit.AnimatorController().SetBool(Casting(), true);
}

// Ends the preview on the target and its neighbours, and may be called when none is up. Both
// records are emptied, so hovering the same unit again starts a new preview.
void DragItem::ClearHoveredUnit()
{
    if (Gameplay::TileUnit* unit = _lastUnitApplied.Get()) {
        ClearPreviewOn(*unit);
    }
    _lastUnitApplied.Reset();
    for (Gameplay::TileUnit* unit : LastAoEUnits()) {
        ClearPreviewOn(*unit);
    }
    _lastAoEUnits.clear();
}

// --- the drop

void DragItem::OnEndDragAction()
{
    Gameplay::ViraDuravoGameManager* manager = _viraDuravoGameManager.Get();
    if (manager != nullptr && engine::Engine::Current().IsMobile()) {
        manager->CloseUnitInfo();
    }
    // The turn is checked again because a drag can start in the other side's turn or last beyond
    // the player's own.
    if (!IsPlayersTurn()) {
        CancelDragAction();
        engine::Log::Info(NOT_YOUR_TURN);
        return;
    }
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get()) {
        group->BlocksRaycasts = true;
    }
    // The target is taken from the pointer now, not from the last preview, which may be older than
    // the drop.
    const Target target = TargetUnderPointer();
    if (target.Hit != nullptr) {
        engine::Log::Info(target.Hit->GetName());
    }
    const bool consumable = dynamic_cast<const Core::Consumable*>(_item.get()) != nullptr;
    if (target.OnUnit) {
        engine::Log::Info("Use Item on hand");
        // A unit without a terrain is treated as being in the hand. Consumables are refused there,
        // while equipment goes on to the checks below.
        if (consumable && target.Unit->CurrentTerrain() == nullptr) {
            RefuseDrop();
            return;
        }
    } else if (target.Hit != nullptr) {
        engine::Log::Info("Use Item on field");
    }
    Gameplay::TileUnit* unit = target.Unit;
    // Empty space, buildings and units in the Commanding state fall through to the plain cancel,
    // which shows no notice, unlike RefuseDrop.
    if (unit != nullptr && !unit->IsBuilding && unit->CurrentState() != Gameplay::UnitState::Commanding) {
        // Equipment goes only to a Blue unit with a free slot. Consumables skip this test because
        // HandleItemUse checks their own target type.
        if (!consumable && (unit->HasEquipment() || unit->UnitFaction() != Gameplay::UnitType::Blue)) {
            RefuseDrop();
            return;
        }
        HandleItemUse(*unit);
        return;
    }
    CancelDragAction();
    ShowItemIcon();
}

void DragItem::RefuseDrop()
{
    if (Gameplay::ViraDuravoGameManager* manager = _viraDuravoGameManager.Get()) {
        manager->ShowNotification(NO_USE_NOTICE);
    }
    // Cancelling also destroys this entry, so callers return right after a refusal.
    CancelDragAction();
}

void DragItem::HandleItemUse(Gameplay::TileUnit& unit)
{
    engine::Log::Info("Handle Item");
    Gameplay::ViraDuravoGameManager* manager = _viraDuravoGameManager.Get();
    if (manager == nullptr || _item == nullptr) {
        return;
    }
    if (const auto* consumable = dynamic_cast<const Core::Consumable*>(_item.get())) {
        engine::Log::Info("Used " + _item->Name + " on " + unit.GetGameObject().GetName());
        const Gameplay::UnitType side = unit.UnitFaction();
        // Ally and Enemy are seen from the Blue side. An Enemy item dropped on a Blue unit matches
        // none of the three cases and is refused, while Any accepts either side.
        const bool matches =
            consumable->TargetType == Core::ItemTargetType::Any ||
            (consumable->TargetType == Core::ItemTargetType::Ally && side == Gameplay::UnitType::Blue) ||
            (consumable->TargetType == Core::ItemTargetType::Enemy && side == Gameplay::UnitType::Red);
        if (matches) {
            unit.ConsumeItem(*_item);
            // The manager handles the use before RemoveItemFromList repopulates the window, so the
            // new list is built after that step.
            manager->UseItem(_item);
            RemoveItemFromList();
        } else {
            RefuseDrop();
        }
    } else {
        EquipItem(unit);
        manager->UseItem(_item);
        RemoveItemFromList();
    }
    manager->ItemUse();
    if (Common::HackMoveViaMouse* image = manager->ItemUsingManager.Get()) {
        image->ToggleDragItem(false);
    }
    manager->ResetDraggingFlag();
}

void DragItem::EquipItem(Gameplay::TileUnit& unit)
{
    // OnEndDragAction refuses units that already have equipment, so this case arises only when
    // HandleItemUse or EquipItem is called directly.
    if (unit.HasEquipment()) {
        engine::Log::Info(unit.GetGameObject().GetName() + " already has equipment. Replacing with " +
                          _item->Name + ".");
    }
    unit.Equip(_item);
}

void DragItem::RemoveItemFromList()
{
    // Members are still read after this call, so the method relies on the object being destroyed
    // later than the call itself.
    engine::Engine::Current().Destroy(GetGameObject());
    InventoryUI* inventory = _inventory.Get();
    if (inventory != nullptr) {
        inventory->PopulateInventory();
    }
    const Gameplay::ViraDuravoGameManager* manager = _viraDuravoGameManager.Get();
    if (Common::HackMoveViaMouse* image = manager != nullptr ? manager->ItemUsingManager.Get() : nullptr) {
        image->ToggleDragItem(false);
    }
    // Checked after repopulating, so using the last item closes the window.
    if (inventory != nullptr && !inventory->HasItems()) {
        inventory->CloseInventoryPanel();
    }
}

// The entry is not put back under its old parent. It is destroyed and the inventory builds its
// entries anew, which also undoes the changed parent and anchors. The preview goes first, while
// the entry still holds its references.
void DragItem::CancelDragAction()
{
    ClearHoveredUnit();
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get()) {
        group->BlocksRaycasts = true;
    }
    if (Gameplay::ViraDuravoGameManager* manager = _viraDuravoGameManager.Get()) {
        if (Common::HackMoveViaMouse* image = manager->ItemUsingManager.Get()) {
            image->ToggleDragItem(false);
        }
        manager->ResetDraggingFlag();
    }
    engine::Engine::Current().Destroy(GetGameObject());
    if (InventoryUI* inventory = _inventory.Get()) {
        inventory->PopulateInventory();
    }
}

} // namespace Vesk::UI
