#pragma once

// The church node's screen: prayers for BP, the offering of BP against the threat level,
// and the ways to the confession, the purge, the blessing and the church's recruits
// (buttons wired in the scene).

#include "game/UI/Run/Church/ChurchPayments.hpp"
#include "game/UI/Run/Church/PrayerScreen.hpp"

namespace Vesk::UI {

class ChurchPanel final : public PrayerScreen
{
public:
    static constexpr std::string_view TUTORIAL_KEY = "Enhancing";

    engine::Ref<engine::GameObject> EnhancingTutorial;
    int OfferingBpCost = ChurchPayments::DEFAULT_OFFERING_BP_COST;
    // "-" and the offering's BP.
    engine::Ref<engine::ui::Text> OfferingTextCost;

    // Bound to the offering button: BP for one threat level less, with the sound of the outcome.
    void ReduceThreatLevel();

protected:
    void OnEnable() override;
    void Start() override;
};

} // namespace Vesk::UI
