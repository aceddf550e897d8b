#pragma once

// A recruit screen on the node fixture: a run with resources to spend and a panel of
// three bare unit cards with their buy buttons, the toggle, reroll and close.

#include "tests/game/Gameplay/Node/NodeFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/Scenes/GameDataSceneValues.hpp"
#include "game/UI/Cards/RecruitButton.hpp"
#include "game/UI/Run/RecruitPanel.hpp"

#include <cmath>
#include <string>

namespace test {

class RecruitPanelFixture : public NodeFixture
{
protected:
    static constexpr int SLOTS = 3;

    void SetUp() override
    {
        NodeFixture::SetUp();
        // The shipped sin catalogue, which cuts gold prices.
        Vesk::GameDataSceneValues::Apply(*Data, Engine().GetResources());
        ResetRun();
        Run().Save("Test Start");
        Panel = &MakePanel("RecruitPanel");
    }

    // 1000 gold, 5 BP, 10 of 10 LP and two units in a squad of ten.
    void ResetRun()
    {
        auto& run = Run();
        run.Gold.SetValue(1000);
        run.CurrentBP.SetValue(5);
        run.MaxLP = 10;
        run.CurrentLP.SetValue(10);
        run.CurrentSquadSize.SetValue(10);
        run.CurrentDeckData.Units = {0, 2};
    }

    Vesk::UI::RecruitPanel& MakePanel(const std::string& name)
    {
        engine::GameObject& root = engine::GameObject::Create(name);
        auto& panel = root.AddComponent<Vesk::UI::RecruitPanel>();
        for (int slot = 0; slot < SLOTS; ++slot) {
            engine::GameObject& cardObject = engine::GameObject::Create("Card" + std::to_string(slot), &root);
            auto& card = cardObject.AddComponent<Vesk::UI::RecruitButton>();
            card._contentCanvasGroup.Reset(&cardObject.AddComponent<engine::ui::CanvasGroup>());
            card.BuyButton.Reset(&engine::GameObject::Create("Buy", &cardObject).AddComponent<engine::ui::Button>());
            panel.RecruitUnits.emplace_back(&card);
        }
        panel.blessingToggle.Reset(&engine::GameObject::Create("Blessing", &root).AddComponent<engine::ui::Toggle>());
        panel.rerollButton.Reset(&engine::GameObject::Create("Reroll", &root).AddComponent<engine::ui::Button>());
        panel.closeButton.Reset(&engine::GameObject::Create("Close", &root).AddComponent<engine::ui::Button>());
        panel._rerollCost.Reset(&engine::GameObject::Create("RerollCost", &root).AddComponent<engine::ui::Text>());
        return panel;
    }

    void Wait(float seconds) { Step(static_cast<int>(std::lround(seconds / FRAME))); }
    Vesk::UI::RecruitButton& Card(int slot) { return *Panel->RecruitUnits[static_cast<std::size_t>(slot)]; }

    Vesk::UI::RecruitPanel* Panel = nullptr;
};

} // namespace test
