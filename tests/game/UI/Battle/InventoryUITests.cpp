/*
 * Checks the battle inventory: which drops use an item, what a drag previews, when the window
 * opens and closes, and how entries look. InventoryDropTest plays one whole pointer drag for each
 * row of DROP_CASES, while InventoryTest holds single scenarios, among them hovering and the
 * gamepad drag. Each test calls GiveRun before anything else, because it fills the session's items
 * and sets Inventory, which is null until then. The steps after a drop let the frames pass that
 * the drag needs to finish before its results are read or another drag begins.
 */
#include "tests/game/UI/Battle/InventoryFixture.hpp"

#include "engine/ui/Image.hpp"
#include "game/Common/GameplayItemDrag.hpp"
#include "game/Common/HackMoveViaMouse.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/UI/Battle/HoverUnitInfo.hpp"

#include <gtest/gtest.h>

namespace {

using test::InventoryFixture;
using Vesk::Core::ItemTargetType;
using Vesk::Gameplay::UnitState;
using Vesk::Gameplay::UnitType;

// What lies under the pointer, or the state the battle is in. Commanding, EquippedUnit and
// OpponentsTurn all drop on a Blue unit on the middle tile and differ only in what is changed
// around it.
enum class DropOn
{
    HandCard,
    BlueUnit,
    RedUnit,
    Building,
    Commanding,
    EquippedUnit,
    OpponentsTurn,
    EmptyTile,
};

// Refused and Cancelled both keep the item, so only the notice tells them apart.
enum class Outcome
{
    Used,
    Refused,   // the "cannot be used" notice, the item stays
    Cancelled, // silently back in the inventory
};

// Target matters for consumables only; equipment rows carry Any because Blade takes no target.
// Name becomes part of the generated test's name, so it has to be unique and made of characters
// gtest accepts there.
struct DropCase
{
    const char* Name;
    bool Equipment;
    ItemTargetType Target;
    DropOn On;
    Outcome Result;
};

// Consumables need a unit on the board that fits their target type, whether or not it wears
// equipment. Equipment needs a Blue unit without any, and a hand card will do. A building, a
// commanding unit or the opponent's turn cancels both kinds without a notice.
const DropCase DROP_CASES[] = {
    {"ConsumableOnHandCard", false, ItemTargetType::Any, DropOn::HandCard, Outcome::Refused},
    {"ConsumableOnBlueUnit", false, ItemTargetType::Any, DropOn::BlueUnit, Outcome::Used},
    {"ConsumableOnRedUnit", false, ItemTargetType::Any, DropOn::RedUnit, Outcome::Used},
    {"AllyConsumableOnRedUnit", false, ItemTargetType::Ally, DropOn::RedUnit, Outcome::Refused},
    {"EnemyConsumableOnBlueUnit", false, ItemTargetType::Enemy, DropOn::BlueUnit, Outcome::Refused},
    {"EnemyConsumableOnRedUnit", false, ItemTargetType::Enemy, DropOn::RedUnit, Outcome::Used},
    {"ConsumableOnBuilding", false, ItemTargetType::Any, DropOn::Building, Outcome::Cancelled},
    {"ConsumableOnCommandingUnit", false, ItemTargetType::Any, DropOn::Commanding, Outcome::Cancelled},
    {"ConsumableOnEquippedUnit", false, ItemTargetType::Any, DropOn::EquippedUnit, Outcome::Used},
    {"ConsumableOnOpponentsTurn", false, ItemTargetType::Any, DropOn::OpponentsTurn, Outcome::Cancelled},
    {"ConsumableOnEmptyTile", false, ItemTargetType::Any, DropOn::EmptyTile, Outcome::Cancelled},
    {"EquipmentOnHandCard", true, ItemTargetType::Any, DropOn::HandCard, Outcome::Used},
    {"EquipmentOnBlueUnit", true, ItemTargetType::Any, DropOn::BlueUnit, Outcome::Used},
    {"EquipmentOnRedUnit", true, ItemTargetType::Any, DropOn::RedUnit, Outcome::Refused},
    {"EquipmentOnBuilding", true, ItemTargetType::Any, DropOn::Building, Outcome::Cancelled},
    {"EquipmentOnCommandingUnit", true, ItemTargetType::Any, DropOn::Commanding, Outcome::Cancelled},
    {"EquipmentOnEquippedUnit", true, ItemTargetType::Any, DropOn::EquippedUnit, Outcome::Refused},
    {"EquipmentOnOpponentsTurn", true, ItemTargetType::Any, DropOn::OpponentsTurn, Outcome::Cancelled},
};

class InventoryDropTest : public InventoryFixture, public ::testing::WithParamInterface<DropCase>
{
protected:
    // The unit the case drops on (none for empty ground) and the world point to drop at.
    std::pair<TileUnit*, engine::Vector2> Target(DropOn on)
    {
        // Chosen before any unit is placed, since the search accepts only a free tile whose six
        // neighbours are free too.
        TerrainTile& tile = MiddleTile();
        const engine::Vector2 at = tile.GetGameObject().Position();
        switch (on) {
        case DropOn::HandCard: {
            TileUnit& card = PointableHandCard(2, UnitType::Blue);
            Step(30); // the card settles in the hand
            // The position is read only after the steps, because a card still on its way would
            // leave the drop point behind.
            return {&card, card.GetGameObject().Position()};
        }
        case DropOn::RedUnit:
            return {&Put(2, UnitType::Red, tile.TileID), at};
        case DropOn::Building: {
            // The building is the one already standing on the player's headquarters tile, so
            // nothing is placed.
            TerrainTile& home = *Board->PlayerHQTerrain;
            return {home.Unit(), home.GetGameObject().Position()};
        }
        case DropOn::EmptyTile:
            return {nullptr, at};
        default:
            break;
        }
        // BlueUnit, Commanding, EquippedUnit and OpponentsTurn arrive here; BlueUnit takes the
        // unit as it is.
        TileUnit& unit = Put(2, UnitType::Blue, tile.TileID);
        if (on == DropOn::Commanding) {
            unit.SetCurrentState(UnitState::Commanding);
        } else if (on == DropOn::EquippedUnit) {
            unit.Equip(Blade());
        } else if (on == DropOn::OpponentsTurn) {
            Manager->SetCurrentPlayerTurnIndex(1);
        }
        return {&unit, at};
    }
};

TEST_P(InventoryDropTest, UsesRefusesOrCancelsTheDrop)
{
    const DropCase& c = GetParam();
    // Blade and Potion return pointers to different types, so one branch is converted to the
    // common base to give the conditional a single type.
    const std::shared_ptr<Vesk::Core::Item> item =
        c.Equipment ? std::shared_ptr<Vesk::Core::Item>(Blade()) : Potion(c.Target);
    GiveRun({item});
    // Opened beforehand, so that the check below can tell a window closed by the drop from one
    // that never opened.
    Inventory->ForceOpenInventoryPanel(true);
    const auto [unit, at] = Target(c.On);
    // For EquippedUnit this is the blade already worn, which a refused drop must leave in place.
    const auto before = unit != nullptr ? unit->CurrentEquipment() : nullptr;

    DragOnto(Entry(0), at);
    Step(10); // past the dragging flag's wait

    const bool used = c.Result == Outcome::Used;
    // The run holds a single item, so a used one leaves the session list empty and the count at 0.
    EXPECT_EQ(Data->CurrentSession.Items.empty(), used);
    EXPECT_EQ(Inventory->ItemCount(), used ? 0 : 1);
    EXPECT_EQ(Inventory->IsOpen(), !used) << "only the last item used closes the window";
    EXPECT_EQ(Notices, c.Result == Outcome::Refused ? std::vector<std::string>{"Notification_NoUse"}
                                                    : std::vector<std::string>{});
    // Entry throws when the index is past the end, so it may be read only while the item is still
    // there.
    if (!used) {
        EXPECT_EQ(Entry(0).Item(), item) << "the item is back in its place";
    }
    // Empty ground has no unit to look at, and buildings are left out of the equipment check.
    if (c.Equipment && unit != nullptr && !unit->IsBuilding) {
        if (used) {
            EXPECT_EQ(unit->CurrentEquipment(), item);
        } else {
            EXPECT_EQ(unit->CurrentEquipment(), before);
        }
    }
    if (!c.Equipment && used) {
        EXPECT_TRUE(
            Logs().Contains(engine::LogLevel::Info, "Used Potion on " + unit->GetGameObject().GetName()));
    }
    EXPECT_EQ(Logs().Contains(engine::LogLevel::Info, Vesk::UI::DragItem::NOT_YOUR_TURN),
              c.On == DropOn::OpponentsTurn);
    EXPECT_FALSE(Manager->IsDraggingItem);
    EXPECT_FALSE(Manager->ItemUsingManager->Image->IsEnabled()) << "the drag image hides after every drop";
}

INSTANTIATE_TEST_SUITE_P(DropTable, InventoryDropTest, ::testing::ValuesIn(DROP_CASES),
                         [](const auto& row) { return std::string(row.param.Name); });

class InventoryTest : public InventoryFixture
{};

TEST_F(InventoryTest, AnAreaItemMarksEveryNeighbourButBuildingsAndClearsThemOnEmptyGround)
{
    GiveRun({Potion(ItemTargetType::Any, ItemUsageType::StatModHP_AoE)});
    TerrainTile& middle = MiddleTile();
    // Neighbours 0 to 2 get units and neighbour 3 stays free, to serve as the empty ground later
    // on.
    const auto around = middle.ConnectedTerrains();
    TileUnit& target = Put(2, UnitType::Blue, middle.TileID);
    TileUnit& ally = Put(2, UnitType::Blue, around[0]->TileID);
    TileUnit& foe = Put(2, UnitType::Red, around[1]->TileID);
    TileUnit& tower = Put(3, UnitType::Blue, around[2]->TileID);
    // The flag alone makes this unit count as a building, and it must be set before the drag
    // collects the neighbours.
    tower.IsBuilding = true;
    const auto casting = [](TileUnit& unit) {
        return unit.AnimatorController().GetBool(engine::anim::ParameterId("Casting"));
    };
    Vesk::UI::DragItem& entry = Entry(0);

    PointAt(middle.GetGameObject().Position());
    // The drag is begun and moved but never ended, so the item is not used and the preview can be
    // inspected.
    entry.OnBeginDragAction();
    entry.OnDragAction();
    EXPECT_EQ(entry.LastUnitApplied(), &target);
    // The list follows the neighbour order: the ally on 0, then the foe on 1. The tower on 2 is
    // missing because it is a building.
    EXPECT_EQ(entry.LastAoEUnits(), (std::vector<TileUnit*>{&ally, &foe}));
    EXPECT_TRUE(casting(target) && casting(ally) && casting(foe));
    EXPECT_FALSE(casting(tower));
    EXPECT_NE(ally.TempChangOnHP, 0);
    EXPECT_NE(foe.TempChangOnHP, 0);
    EXPECT_EQ(target.TempChangOnHP, 0) << "an area item previews on the neighbours only";

    PointAt(around[3]->GetGameObject().Position());
    // Moving onto a tile without a unit has to undo the whole preview, for the neighbours as well
    // as for the target.
    entry.OnDragAction();
    EXPECT_EQ(entry.LastUnitApplied(), nullptr);
    EXPECT_TRUE(entry.LastAoEUnits().empty());
    for (TileUnit* unit : {&target, &ally, &foe}) {
        EXPECT_FALSE(casting(*unit));
        EXPECT_EQ(unit->TempChangOnHP, 0);
    }
}

TEST_F(InventoryTest, OnTheOpponentsTurnTheDragPreviewsNothing)
{
    GiveRun({Potion(ItemTargetType::Any)});
    TerrainTile& middle = MiddleTile();
    Put(2, UnitType::Blue, middle.TileID);
    // The pointer is over a unit this potion could be used on in Blue's turn, so only the turn can
    // be what stops the preview.
    Manager->SetCurrentPlayerTurnIndex(1);

    PointAt(middle.GetGameObject().Position());
    Entry(0).OnBeginDragAction();
    Entry(0).OnDragAction();
    EXPECT_EQ(Entry(0).LastUnitApplied(), nullptr);
    EXPECT_FALSE(Manager->IsDraggingItem);
}

TEST_F(InventoryTest, TheWindowClosesWithTheLastItemOnly)
{
    GiveRun({Blade(), Blade()});
    Inventory->ForceOpenInventoryPanel(true);
    TerrainTile& middle = MiddleTile();
    Put(2, UnitType::Blue, middle.TileID);
    // Each blade needs its own unit, since one that already wears equipment refuses another.
    Put(2, UnitType::Blue, middle.ConnectedTerrains()[0]->TileID);

    DragOnto(Entry(0), middle.GetGameObject().Position());
    Step(10);
    EXPECT_EQ(Inventory->ItemCount(), 1);
    EXPECT_TRUE(Inventory->IsOpen());

    // The first blade has left the list, so the remaining one has moved up to index 0.
    DragOnto(Entry(0), middle.ConnectedTerrains()[0]->GetGameObject().Position());
    Step(10);
    EXPECT_EQ(Inventory->ItemCount(), 0);
    EXPECT_FALSE(Inventory->IsOpen());
}

TEST_F(InventoryTest, EntriesShowTheIconAndTheUpgradedFrameOfAnUpgradedEquipmentOnly)
{
    GiveRun({Potion(ItemTargetType::Any), Blade(false), Blade(true)});
    ASSERT_EQ(Inventory->ItemCount(), 3);
    // In item order: the potion, the plain blade, the upgraded blade.
    const bool frames[] = {false, false, true};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Entry(i).UpgradedFrame->ActiveSelf(), frames[i]) << i;
        EXPECT_EQ(Entry(i).itemImage->Sprite, Data->CurrentSession.Items[i]->Icon) << i;
        EXPECT_EQ(Inventory->Slot(static_cast<int>(i)), &Entry(i).GetGameObject());
    }
    // Slot answers an index past the end with null, where Entry would throw.
    EXPECT_EQ(Inventory->Slot(3), nullptr);
}

TEST_F(InventoryTest, TheWindowOpensOnlyWithItemsAndNotDuringADrag)
{
    GiveRun({});
    Inventory->ForceOpenInventoryPanel(true);
    EXPECT_FALSE(Inventory->IsOpen());

    // A second GiveRun binds the same battle to a new list, now with one item.
    GiveRun({Blade()});
    // Set by hand in place of a real drag; while it is on, the toggle must not open the window.
    Manager->IsDraggingItem = true;
    Inventory->ToggleInventoryPanel(true);
    EXPECT_FALSE(Inventory->IsOpen());
    Manager->IsDraggingItem = false;
    Inventory->ToggleInventoryPanel(true);
    EXPECT_TRUE(Inventory->IsOpen());
    EXPECT_TRUE(Vesk::Common::VeskInputManager::Instance()->IsInventorySelectionMode());
    // The same argument that opened the window now closes it, so the call flips the state and does
    // not set it. The input manager's selection mode has to follow both ways.
    Inventory->ToggleInventoryPanel(true);
    EXPECT_FALSE(Inventory->IsOpen());
    EXPECT_FALSE(Vesk::Common::VeskInputManager::Instance()->IsInventorySelectionMode());
}

TEST_F(InventoryTest, HoveringAnEntryOpensTheInfoPanelsEquipmentSection)
{
    GiveRun({Blade()});
    auto* info = Manager->HoverUnitInfo.Get();
    ASSERT_NE(info, nullptr);
    engine::ui::PointerEventData data;

    Entry(0).OnPointerEnter(data);
    EXPECT_TRUE(info->_equipmentInfo->ActiveSelf());
    // The equipment section must close when the pointer leaves, with no further call.
    Entry(0).OnPointerExit(data);
    EXPECT_FALSE(info->_equipmentInfo->ActiveSelf());
}

TEST_F(InventoryTest, TheGamepadDragUsesAndCancelsThroughTheInputManagersItemDrag)
{
    GiveRun({Blade(), Potion(ItemTargetType::Any)});
    Vesk::Common::GameplayItemDrag* drag = Vesk::Common::VeskInputManager::Instance()->itemDrag.Get();
    ASSERT_NE(drag, nullptr);
    TerrainTile& middle = MiddleTile();
    TileUnit& unit = Put(2, UnitType::Blue, middle.TileID);
    // The pointer stays over the unit for both drags, so the cancelled one had a valid target too
    // and still must not equip it.
    PointAt(middle.GetGameObject().Position());

    // A cancel puts a fresh entry of the same item back in its place.
    engine::GameObject* first = Inventory->Slot(0);
    drag->BeginDrag(*first);
    EXPECT_TRUE(Manager->IsDraggingItem);
    EXPECT_TRUE(Manager->ItemUsingManager->Image->IsEnabled());
    drag->ContinueDrag(*first);
    drag->CancelDrag(*first);
    Step(10);
    ASSERT_EQ(Inventory->ItemCount(), 2);
    // The cancelled entry is replaced by a new object, so the old pointer is of no use for another
    // drag and the slot is fetched again below.
    EXPECT_NE(Inventory->Slot(0), first);
    EXPECT_EQ(Entry(0).Item(), Data->CurrentSession.Items[0]);
    EXPECT_FALSE(Manager->IsDraggingItem);
    EXPECT_EQ(unit.CurrentEquipment(), nullptr);

    engine::GameObject* blade = Inventory->Slot(0);
    drag->BeginDrag(*blade);
    drag->ContinueDrag(*blade);
    drag->EndDrag(*blade);
    Step(10);
    EXPECT_NE(unit.CurrentEquipment(), nullptr);
    ASSERT_EQ(Inventory->ItemCount(), 1);
    // With the blade used, the potion moves up from index 1 to 0.
    EXPECT_EQ(Entry(0).Item()->Name, "Potion");
}

} // namespace
