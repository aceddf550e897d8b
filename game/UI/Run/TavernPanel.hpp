#pragma once

// The tavern node's screen: its shelf of consumables for gold, the way to the recruit
// screen (a button wired in the scene) and the feast, one max LP for a price that rises
// with every feast of the run.

#include "game/UI/Run/RunNodeScreen.hpp"

namespace engine::ui {
class Text;
}

namespace Vesk::UI {

class TavernPanel final : public RunNodeScreen
{
public:
    static constexpr std::string_view TUTORIAL_KEY = "Tavern";

    engine::Ref<engine::GameObject> Tutorial;
    // "-" and the price of the next feast.
    engine::Ref<engine::ui::Text> FeastCost;
    // "+1".
    engine::Ref<engine::ui::Text> LpGain;

    // Bound to the feast button.
    void Feast();

protected:
    void OnEnable() override;

private:
    void ShowFeastPrice();
};

} // namespace Vesk::UI
