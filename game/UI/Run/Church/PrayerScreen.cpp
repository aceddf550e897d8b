/*
 * Handles the prayer button for the screens built on it: ChurchPayments makes the trade, then the
 * price label is renewed and OnPrayed lets the derived screen react. The label and the trade read
 * the same session cost, so the price shown is the one charged next.
 */
#include "game/UI/Run/Church/PrayerScreen.hpp"

#include "engine/core/Random.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Game/GameData.hpp"
#include "game/UI/Run/Church/ChurchPayments.hpp"

namespace Vesk::UI {
namespace {

constexpr const char* PRAYER_ACHIEVEMENT = "8";

} // namespace

void PrayerScreen::Start()
{
    RunNodeScreen::Start();
    ShowPrayPrice();
    // The keeper is presentation, so it never draws from the gameplay stream.
    if (ChurchNPC && !NPCSprites.empty()) {
        // The size is passed as the upper bound, so this relies on Range leaving that bound out.
        const int pick = engine::CosmeticRandom::Range(0, static_cast<int>(NPCSprites.size()));
        ChurchNPC->Sprite = NPCSprites[static_cast<std::size_t>(pick)];
    }
}

void PrayerScreen::Pray()
{
    auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return;
    }
    const bool prayed = ChurchPayments::Pray(data->CurrentSession);
    if (prayed) {
        data->RecordAchievement(PRAYER_ACHIEVEMENT);
        // Renewed before the hook runs, so OnPrayed finds the next price already on the label.
        ShowPrayPrice();
        OnPrayed();
    }
    data->PlayUISFX(prayed);
}

void PrayerScreen::ShowPrayPrice()
{
    const auto* data = Core::GameData::Instance();
    if (PrayCost && data != nullptr) {
        PrayCost->SetText(ChurchPayments::PriceText(data->CurrentSession.ReturnBPPurchaseCost()));
    }
}

} // namespace Vesk::UI
