// Sins that act when a unit's damage token changes: a heal grows or pays the side's life
// points, a hurt strengthens the unit. Each row changes one wounded Blue unit's token.

#include "tests/game/Gameplay/AbilityBoardFixture.hpp"
#include "tests/game/Gameplay/PowerCoverage.hpp"

#include "game/UI/AbilityActivationQueue.hpp"
#include "game/UI/Battle/NotiAbilityActivation.hpp"

#include <algorithm>
#include <ostream>

namespace test {
namespace {

using namespace Vesk::Gameplay;

constexpr int WOUNDED = 100;    // 10 HP, 2 attack
constexpr int CARRIED = 5;      // the damage it carries before the change
constexpr int LP_BELOW_MAX = 4; // Blue's life points stand this far below their maximum

struct Outcome
{
    int Damage = CARRIED;
    int ATK = 2;
    int BlueLPGain = 0;
    bool SinPopUp = false;

    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    return out << "damage " << o.Damage << " attack " << o.ATK << " blue LP gain " << o.BlueLPGain
               << " sin pop-up " << o.SinPopUp;
}

Outcome With(const std::function<void(Outcome&)>& change)
{
    return test::With<Outcome>(change);
}

// Change: the damage passed to the token, negative for a heal.
struct TokenSinCase
{
    const char* Name;
    SinAbility Ability;
    int Side;
    int Change;
    Outcome Expected;

    static std::string Key(const TokenSinCase& row) { return row.Name; }
};

// Shipped level-1 parameters: DrowsyRestoration 1, BondOfLaziness 1, VengefulPower 1.
const std::vector<TokenSinCase> TOKEN_SIN_CASES = {
    // The heal of 2 grows by 2 times the parameter.
    {"DrowsyRestoration", SinAbility::DrowsyRestoration, 0, -2, With([](Outcome& o) { o.Damage = 1; })},
    {"DrowsyRestorationOfTheOtherSide", SinAbility::DrowsyRestoration, 1, -2,
     With([](Outcome& o) { o.Damage = 3; })},
    {"DrowsyRestorationOnAHurt", SinAbility::DrowsyRestoration, 0, 2, With([](Outcome& o) { o.Damage = 7; })},
    // The side's life points rise by the heal times the parameter, up to their maximum.
    {"BondOfLaziness", SinAbility::BondOfLaziness, 0, -2, With([](Outcome& o) {
         o.Damage = 3;
         o.BlueLPGain = 2;
     })},
    {"BondOfLazinessUpToTheMaximum", SinAbility::BondOfLaziness, 0, -6, With([](Outcome& o) {
         o.Damage = 0;
         o.BlueLPGain = LP_BELOW_MAX;
     })},
    {"BondOfLazinessOfTheOtherSide", SinAbility::BondOfLaziness, 1, -2,
     With([](Outcome& o) { o.Damage = 3; })},
    // Every hurt gives the unit the parameter in attack and announces the sin.
    {"VengefulPower", SinAbility::VengefulPower, 0, 2, With([](Outcome& o) {
         o.Damage = 7;
         o.ATK = 3;
         o.SinPopUp = true;
     })},
    {"VengefulPowerOfTheOtherSide", SinAbility::VengefulPower, 1, 2, With([](Outcome& o) { o.Damage = 7; })},
    {"VengefulPowerOnAHeal", SinAbility::VengefulPower, 0, -2, With([](Outcome& o) { o.Damage = 3; })},
};
const CoverageRows TOKEN_SIN_ROWS(CoverageKind::Sin, TOKEN_SIN_CASES, TokenSinCase::Key);

class DamageTokenSinTest : public AbilityBoardFixture, public ::testing::WithParamInterface<TokenSinCase>
{
protected:
    void SetUp() override
    {
        AbilityBoardFixture::SetUp();
        BuildBoard({{{10, 2}, {2, 1}, {2, 1}, {2, 1}}}, 0);
    }

    bool SinPopUpShown() const
    {
        const auto& popups = Manager->AbilityActivationQueue()->NotiAbilityActivations;
        return std::any_of(popups.begin(), popups.end(), [](const auto& popup) {
            return popup->IsShown() && popup->ShownPortrait().starts_with("Gameplay/Icons/SinIcons/");
        });
    }
};

TEST_P(DamageTokenSinTest, ActsOnTheTokenChange)
{
    const TokenSinCase& row = GetParam();
    TileUnit& unit = Put(WOUNDED, UnitType::Blue, CENTRE);
    unit.ModifyDamageToken(CARRIED, true);
    HoldSin(row.Side, row.Ability);
    auto& blueLP = *Manager->PlayerLP()[0];
    blueLP.SetValue(Manager->MaxPlayerLP()[0] - LP_BELOW_MAX);
    const int lpBefore = blueLP.Value();

    unit.ModifyDamageToken(row.Change, true);

    EXPECT_EQ(
        (Outcome{unit.CurrentDamageToken(), unit.TotalPower(), blueLP.Value() - lpBefore, SinPopUpShown()}),
        row.Expected);
}

INSTANTIATE_TEST_SUITE_P(TokenSins, DamageTokenSinTest, ::testing::ValuesIn(TOKEN_SIN_CASES),
                         [](const auto& row) { return std::string(row.param.Name); });

} // namespace
} // namespace test
