#pragma once

// A screen of prayer only, with a recruit button wired in the scene. No node opens it;
// a scene may.

#include "game/UI/Run/Church/PrayerScreen.hpp"

namespace engine::ui {
class Button;
}

namespace Vesk::UI {

class MonasteryPanel final : public PrayerScreen
{
public:
    // Sanctuary and Monastery share one tutorial topic and so one save key.
    static constexpr std::string_view TUTORIAL_KEY = "Sanctuary";

    engine::Ref<engine::GameObject> Tutorial;
    // "+1".
    engine::Ref<engine::ui::Text> BpGain;
    engine::Ref<engine::ui::Button> RecruitButton;

protected:
    void OnEnable() override;
    void Start() override;
    void OnPrayed() override;

private:
    void ShowGain();
};

} // namespace Vesk::UI
