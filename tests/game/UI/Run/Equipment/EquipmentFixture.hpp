#pragma once

// Equipment screen tests: a run on the shipped content, the upgrade and purge grids with
// their cards, the confirmation window, and the achievements the screens record.

#include "tests/game/UI/Run/RunScreenFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Game/Equipment.hpp"
#include "game/UI/Cards/ItemShopButton.hpp"
#include "game/UI/Run/Equipment/EnhancingEquipment.hpp"
#include "game/UI/Run/Equipment/ModifyEquipmentPanel.hpp"
#include "game/UI/Run/Equipment/PurgeEquipment.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace test {

// A shipped piece as a run holds it: its own clone with the flags set.
inline std::shared_ptr<Vesk::Core::Equipment> Owned(const Vesk::Core::GameData& data, int id, bool upgraded = false)
{
    const auto& table = data.AvailableEquipment;
    const auto found = std::find_if(table.begin(), table.end(), [id](const auto& piece) { return piece->ID == id; });
    if (found == table.end()) {
        return nullptr;
    }
    auto piece = (*found)->Clone();
    piece->Upgraded = upgraded;
    return piece;
}

// "E<id>", then "+" when upgraded and "!" when cursed; "C<id>" for a consumable.
inline std::string WithFlags(const std::shared_ptr<Vesk::Core::Item>& item)
{
    std::string name = ItemName(item);
    if (const auto piece = std::dynamic_pointer_cast<Vesk::Core::Equipment>(item)) {
        name += piece->Upgraded ? "+" : "";
        name += piece->Curse != Vesk::Core::Curse::None ? "!" : "";
    }
    return name;
}

class EquipmentFixture : public RunScreenFixture
{
protected:
    // The shipped pieces the tests use: a plain one of cost 150 and a cursed one of cost 120.
    static constexpr int PLAIN = 0;
    static constexpr int CURSED = 27;

    void SetUp() override
    {
        RunScreenFixture::SetUp();
        data->AchievementRecorder = [this](const std::string& id, int) { achievements.push_back(id); };
        engine::GameObject::Create("EventSystem").AddComponent<engine::ui::EventSystem>();
        upgrade = &MakeGrid<Vesk::UI::EnhancingEquipment>("Upgrade");
        purge = &MakeGrid<Vesk::UI::PurgeEquipment>("Purge");
        engine::GameObject& window = engine::GameObject::Create("Modify");
        panel = &window.AddComponent<Vesk::UI::ModifyEquipmentPanel>();
        panel->_window.Reset(&window.AddComponent<engine::ui::UIWindow>());
        panel->_window->StartHidden = true;
        panel->_currentEquipment.Reset(&MakeCard(&window));
        panel->_modifiedEquipment.Reset(&MakeCard(&window));
        panel->_cost.Reset(&engine::GameObject::Create("Cost", &window).AddComponent<engine::ui::Text>());
        panel->_costIconGold.Reset(&engine::GameObject::Create("Gold", &window));
        panel->_costIconBoon.Reset(&engine::GameObject::Create("Boon", &window));
        panel->_proceedButton.Reset(
            &engine::GameObject::Create("Proceed", &window).AddComponent<engine::ui::Button>());
        panel->EnhancingEquipment.Reset(upgrade);
        panel->PurgeEquipment.Reset(purge);
        Step();
    }

    void TearDown() override
    {
        Vesk::Core::GameData::AchievementRecorder = nullptr;
        RunScreenFixture::TearDown();
    }

    // An item card with labels, both action buttons and their price labels.
    Vesk::UI::ItemShopButton& MakeCard(engine::GameObject* parent)
    {
        engine::GameObject& root = engine::GameObject::Create("ItemCard", parent);
        auto& card = root.AddComponent<Vesk::UI::ItemShopButton>();
        card._contentCanvasGroup.Reset(&root.AddComponent<engine::ui::CanvasGroup>());
        for (auto* label : {&card._name, &card._type, &card._desc, &card._upgradeCost, &card._PurgeCost}) {
            label->Reset(&engine::GameObject::Create("Label", &root).AddComponent<engine::ui::Text>());
        }
        for (auto* object : {&card._upgradeFramed, &card._upgradeCostIconGold, &card._PurgeCostIconBoon}) {
            object->Reset(&engine::GameObject::Create("Part", &root));
        }
        card.UpgradeButton.Reset(&engine::GameObject::Create("Upgrade", &root).AddComponent<engine::ui::Button>());
        card.PurgeButton.Reset(&engine::GameObject::Create("Purge", &root).AddComponent<engine::ui::Button>());
        return card;
    }

    // A hidden grid window of three cards with a close button; no card maker unless a test sets one.
    template <class Grid>
    Grid& MakeGrid(const std::string& name)
    {
        engine::GameObject& window = engine::GameObject::Create(name);
        auto& grid = window.AddComponent<Grid>();
        grid._window.Reset(&window.AddComponent<engine::ui::UIWindow>());
        grid._window->StartHidden = true;
        engine::GameObject::Create("CloseButton", &window).AddComponent<engine::ui::Button>();
        for (int index = 0; index < 3; ++index) {
            grid._itemButtons.emplace_back(&MakeCard(&window));
        }
        return grid;
    }

    std::vector<std::shared_ptr<Vesk::Core::Item>>& Bag() { return Run().Items; }

    std::vector<std::string> BagNames() const
    {
        std::vector<std::string> names;
        for (const auto& item : data->CurrentSession.Items) {
            names.push_back(WithFlags(item));
        }
        return names;
    }

    // The bag, gold and BP of a fresh load of the save file must be the ones in play.
    void ExpectReloadReadsTheSameRun()
    {
        const std::vector<std::string> names = BagNames();
        const int gold = Run().Gold.Value();
        const int bp = Run().CurrentBP.Value();
        Reloaded();
        EXPECT_EQ(BagNames(), names);
        EXPECT_EQ(Run().Gold.Value(), gold);
        EXPECT_EQ(Run().CurrentBP.Value(), bp);
    }

    int CountOf(const std::string& id) const
    {
        return static_cast<int>(std::count(achievements.begin(), achievements.end(), id));
    }

    Vesk::UI::EnhancingEquipment* upgrade = nullptr;
    Vesk::UI::PurgeEquipment* purge = nullptr;
    Vesk::UI::ModifyEquipmentPanel* panel = nullptr;
    std::vector<std::string> achievements;
};

} // namespace test
