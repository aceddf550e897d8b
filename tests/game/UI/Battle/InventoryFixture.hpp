#pragma once

// A story battle on Blue's turn whose run holds the test's items, with the battle
// inventory bound to them, the mouse over the board and the input manager's item drag.

#include "tests/game/Gameplay/PointerBattleFixture.hpp"

#include "engine/physics/BoxCollider2D.hpp"
#include "game/Game/Consumable.hpp"
#include "game/Game/Equipment.hpp"
#include "game/UI/Battle/DragItem.hpp"
#include "game/UI/Battle/InventoryUI.hpp"

#include <memory>
#include <stdexcept>
#include <vector>

namespace test {

class InventoryFixture : public PointerBattleFixture
{
protected:
    using ItemTargetType = Vesk::Core::ItemTargetType;
    using ItemUsageType = Vesk::Core::ItemUsageType;

    static std::shared_ptr<Vesk::Core::Consumable> Potion(ItemTargetType target,
                                                          ItemUsageType usage = ItemUsageType::StatMod)
    {
        auto item = std::make_shared<Vesk::Core::Consumable>();
        item->ID = 1;
        item->Name = "Potion";
        item->Icon = "Gameplay/Items/Potion";
        item->Param = 2;
        item->SubParam = 1;
        item->TargetType = target;
        item->UsageType = usage;
        return item;
    }

    static std::shared_ptr<Vesk::Core::Equipment> Blade(bool upgraded = false)
    {
        auto item = std::make_shared<Vesk::Core::Equipment>();
        item->ID = 2;
        item->Name = "Blade";
        item->Icon = "Gameplay/Items/Blade";
        item->Upgraded = upgraded;
        return item;
    }

    // The run holds the items and the story battle binds the inventory to them.
    void GiveRun(std::vector<std::shared_ptr<Vesk::Core::Item>> items)
    {
        Data->StoryMode = true;
        Data->isDebugMode = false;
        Data->HaveSession = true;
        Data->CurrentSession.Items = std::move(items);
        Manager->SetUpInventory();
        Inventory = Manager->_inventoryUI.Get();
        if (Inventory == nullptr) {
            throw std::runtime_error("the battle scene has no inventory");
        }
        Step();
    }

    Vesk::UI::DragItem& Entry(std::size_t index) const { return *Inventory->DragItemItems().at(index); }

    // A card in the side's hand that the pointer can find.
    TileUnit& PointableHandCard(int id, UnitType faction)
    {
        TileUnit& card = HandCard(id, faction);
        card.GetGameObject().AddComponent<engine::physics::BoxCollider2D>().Size = {0.5f, 0.5f};
        return card;
    }

    // A free tile with six free neighbours, away from both headquarters.
    TerrainTile& MiddleTile() const
    {
        for (const auto& ref : Board->Terrains()) {
            const auto around = ref->ConnectedTerrains();
            const bool open =
                ref->Unit() == nullptr && around.size() == 6 &&
                std::ranges::all_of(around, [](const TerrainTile* t) { return t->Unit() == nullptr; });
            if (open) {
                return *ref;
            }
        }
        throw std::runtime_error("no open middle tile");
    }

    // The whole pointer drag of an entry, dropped over a world point.
    void DragOnto(Vesk::UI::DragItem& entry, engine::Vector2 world)
    {
        PointAt(world);
        entry.OnBeginDragAction();
        entry.OnDragAction();
        entry.OnEndDragAction();
        Step();
    }

    Vesk::UI::InventoryUI* Inventory = nullptr;
};

} // namespace test
