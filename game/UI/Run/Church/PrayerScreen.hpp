#pragma once

// The common part of the screens where the player prays (church, monastery): the prayer
// with its price label, and a keeper drawn at random from the screen's sprites.

#include "game/UI/Run/RunNodeScreen.hpp"

#include <string>
#include <vector>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace Vesk::UI {

class PrayerScreen : public RunNodeScreen
{
public:
    // "-" and the price of the next prayer.
    engine::Ref<engine::ui::Text> PrayCost;
    engine::Ref<engine::ui::Image> ChurchNPC;
    std::vector<std::string> NPCSprites;

    // Bound to the pray button: one BP for gold, with the sound of the outcome.
    void Pray();

protected:
    // Fills the price and draws the keeper.
    void Start() override;
    // After a prayer, once the price has moved on.
    virtual void OnPrayed() {}

private:
    void ShowPrayPrice();
};

} // namespace Vesk::UI
