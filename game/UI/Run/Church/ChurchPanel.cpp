/*
 * Adds the offering to the shared prayer screen: entering records the node as played and offers
 * the tutorial, and the offering button trades through ChurchPayments.
 */
#include "game/UI/Run/Church/ChurchPanel.hpp"

#include "engine/ui/Text.hpp"
#include "game/Game/GameData.hpp"

namespace Vesk::UI {
namespace {

constexpr const char* OFFERING_ACHIEVEMENT = "10";

} // namespace

void ChurchPanel::OnEnable()
{
    PrayerScreen::OnEnable();
    if (auto* data = Core::GameData::Instance()) {
        data->CurrentSession.SaveNodePlayed("Enter Church");
    }
    ShowTutorialOnce(TUTORIAL_KEY, EnhancingTutorial);
}

void ChurchPanel::Start()
{
    PrayerScreen::Start();
    if (OfferingTextCost) {
        // Written once, since an offering does not change its own cost.
        OfferingTextCost->SetText(ChurchPayments::PriceText(OfferingBpCost));
    }
}

void ChurchPanel::ReduceThreatLevel()
{
    auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return;
    }
    const bool offered = ChurchPayments::Offer(data->CurrentSession, OfferingBpCost);
    if (offered) {
        // Only a paid offering counts for the achievement; the sound below plays for a refusal
        // too.
        data->RecordAchievement(OFFERING_ACHIEVEMENT);
    }
    data->PlayUISFX(offered);
}

} // namespace Vesk::UI
