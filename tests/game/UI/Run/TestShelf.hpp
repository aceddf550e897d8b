/*
 * Builds a ShopPanel and its child objects in code and fills in the panel's references by hand, so
 * a test can use a shop without loading a scene.
 */
#pragma once

// A bare shelf for tests: three item cards with buy buttons, a close button and a reroll
// control showing its price.

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "game/UI/Cards/ItemShopButton.hpp"
#include "game/UI/Run/ShopPanel.hpp"

#include <string>

namespace test {

// The shelf is a component of the object created here, so callers keep the reference and do not
// delete it.
inline Vesk::UI::ShopPanel& MakeTestShelf(const std::string& name, engine::GameObject* parent = nullptr)
{
    engine::GameObject& root = engine::GameObject::Create(name, parent);
    auto& shelf = root.AddComponent<Vesk::UI::ShopPanel>();
    shelf._canvasGroup.Reset(&root.AddComponent<engine::ui::CanvasGroup>());
    shelf.closeButton.Reset(&engine::GameObject::Create("Close", &root).AddComponent<engine::ui::Button>());
    // ReRollButton refers to the game object, not to its Button, so the Button is added
    // separately.
    engine::GameObject& reroll = engine::GameObject::Create("ReRoll", &root);
    reroll.AddComponent<engine::ui::Button>();
    shelf.ReRollButton.Reset(&reroll);
    shelf._rerollCost.Reset(&engine::GameObject::Create("ReRollCost", &root).AddComponent<engine::ui::Text>());
    // Cards are appended in slot order, so index 0 in ItemButtons is Card0. Each buy button is a
    // child of its own card.
    for (int slot = 0; slot < 3; ++slot) {
        engine::GameObject& cardObject = engine::GameObject::Create("Card" + std::to_string(slot), &root);
        auto& card = cardObject.AddComponent<Vesk::UI::ItemShopButton>();
        card._contentCanvasGroup.Reset(&cardObject.AddComponent<engine::ui::CanvasGroup>());
        card.BuyButton.Reset(&engine::GameObject::Create("Buy", &cardObject).AddComponent<engine::ui::Button>());
        shelf.ItemButtons.emplace_back(&card);
    }
    return shelf;
}

} // namespace test
