#include "game/UI/Run/TavernPanel.hpp"

#include "engine/ui/Text.hpp"
#include "game/Game/GameData.hpp"
#include "game/UI/Run/ShopPanel.hpp"
#include "game/UI/Run/TavernFeast.hpp"

namespace Vesk::UI {

void TavernPanel::OnEnable()
{
    RunNodeScreen::OnEnable();
    auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return;
    }
    data->CurrentSession.SaveNodePlayed("Enter Tavern");
    ShowTutorialOnce(TUTORIAL_KEY, Tutorial);
    ShowFeastPrice();
    if (ShopPanel) {
        ShopPanel->RandomItem(ShelfStock::CONSUMABLES, ShopType::Regular, 0);
    }
}

void TavernPanel::Feast()
{
    auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return;
    }
    const bool fed = TavernFeast::Buy(data->CurrentSession);
    if (fed) {
        ShowFeastPrice();
    }
    data->PlayUISFX(fed);
}

void TavernPanel::ShowFeastPrice()
{
    const auto* data = Core::GameData::Instance();
    if (FeastCost && data != nullptr) {
        std::string price = "-";
        price += std::to_string(data->CurrentSession.ReturnMaxHPUpCost());
        FeastCost->SetText(price);
    }
    if (LpGain) {
        LpGain->SetText("+1");
    }
}

} // namespace Vesk::UI
