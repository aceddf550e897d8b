#include "game/UI/Run/TavernFeast.hpp"

#include "game/Gameplay/Session.hpp"

namespace Vesk::UI {

bool TavernFeast::Buy(Gameplay::Session& run)
{
    using Gameplay::SinAbility;
    const int price = run.ReturnMaxHPUpCost();
    if (run.Gold.Value() < price) {
        return false;
    }
    run.Gold.SetValue(run.Gold.Value() - price);
    run.SetupMaxLP(1);
    if (const int level = run.GetSinLevel(SinAbility::BanquetOfExcess); level > 0) {
        run.SetupMaxLP(Gameplay::Session::GetSinParam(SinAbility::BanquetOfExcess, level));
    }
    if (const int level = run.GetSinLevel(SinAbility::ExcessiveDelight); level > 0) {
        run.CurrentBP.SetValue(run.CurrentBP.Value() +
                               Gameplay::Session::GetSinParam(SinAbility::ExcessiveDelight, level));
    }
    if (run.Faction == Gameplay::Session::VUROR_FACTION) {
        for (const auto& ability : run.VurorAbilities) {
            if (ability.Ability == Gameplay::GrowthAbility::EnjoyEating) {
                run.VurorGainXP(1);
            }
        }
    }
    run.MaxLPUpgradeTime += 1;
    run.Save("FEAST");
    return true;
}

} // namespace Vesk::UI
