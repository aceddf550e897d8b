/*
 * Adds a fixed gain label and a recruit button to the prayer screen, and writes the label on start
 * and after each successful prayer.
 */
#include "game/UI/Run/Church/MonasteryPanel.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

namespace Vesk::UI {

void MonasteryPanel::OnEnable()
{
    PrayerScreen::OnEnable();
    ShowTutorialOnce(TUTORIAL_KEY, Tutorial);
}

void MonasteryPanel::Start()
{
    PrayerScreen::Start();
    ShowGain();
    if (RecruitButton) {
        RecruitButton->SetInteractable(true);
    }
}

void MonasteryPanel::OnPrayed()
{
    ShowGain();
}

void MonasteryPanel::ShowGain()
{
    if (BpGain) {
        // Matches the single BP that ChurchPayments::Pray adds.
        BpGain->SetText("+1");
    }
}

} // namespace Vesk::UI
