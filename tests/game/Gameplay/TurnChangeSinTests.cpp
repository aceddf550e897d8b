// Sins that act while the turn changes: command points, life points and the rest of the
// cards off the board. Every row plays the same two turn changes, Blue's end and Red's.

#include "tests/game/Gameplay/AbilityBoardFixture.hpp"
#include "tests/game/Gameplay/PowerCoverage.hpp"

#include <ostream>

namespace test {
namespace {

using namespace Vesk::Gameplay;

constexpr int RESTING = 100; // 6 HP, off the board: it rests at the end of its side's turn
constexpr int RESTING_DAMAGE = 3;
constexpr int INCOME = 4;
constexpr int BLUE_UNSPENT = 2;
constexpr int LP_BELOW_MAX = 5;

// Blue's points, life points gained and hand, the resting unit's damage and Red's points,
// all read once Blue's next turn has begun.
struct Outcome
{
    int BlueIncome = INCOME + 1;
    int BlueSpendable = INCOME + 1;
    int BlueLPGain = 0;
    int BlueHand = 5;
    int RestingDamage = RESTING_DAMAGE;
    int RedIncome = INCOME + 1;
    int RedSpendable = 0;

    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    return out << "blue income " << o.BlueIncome << " spendable " << o.BlueSpendable << " LP gain "
               << o.BlueLPGain << " hand " << o.BlueHand << " resting damage " << o.RestingDamage
               << " red income " << o.RedIncome << " spendable " << o.RedSpendable;
}

Outcome With(const std::function<void(Outcome&)>& change)
{
    return test::With<Outcome>(change);
}

using TurnSinCase = HeldSinCase<Outcome>;

// Shipped level-1 parameters: GreedyReserves 1, SlumberingWill 1, LingeringMomentum 3 (the
// second change reaches turn 3), CalmRejuvenation 1, AegisOfSerenity 1, RestfulRespite 1.
const std::vector<TurnSinCase> TURN_SIN_CASES = {
    // Blue's hand is full when its turn begins.
    {"GreedyReserves", SinAbility::GreedyReserves, 0, With([](Outcome& o) { o.BlueSpendable = INCOME + 2; })},
    {"GreedyReservesWithRoomInTheHand", SinAbility::GreedyReserves, 1, Outcome{}},
    // Blue left 2 points, of which the parameter's 1 is kept; Red had none left before.
    {"SlumberingWill", SinAbility::SlumberingWill, 0, With([](Outcome& o) { o.BlueSpendable = INCOME + 2; })},
    {"SlumberingWillWithNothingLeft", SinAbility::SlumberingWill, 1, Outcome{}},
    {"LingeringMomentum", SinAbility::LingeringMomentum, 0, With([](Outcome& o) {
         o.BlueIncome = INCOME + 2;
         o.BlueSpendable = INCOME + 2;
     })},
    // It follows the turn counter, so Red's income grows as Blue's turn begins.
    {"LingeringMomentumOnTheOtherSidesTurn", SinAbility::LingeringMomentum, 1,
     With([](Outcome& o) { o.RedIncome = INCOME + 2; })},
    {"CalmRejuvenation", SinAbility::CalmRejuvenation, 0,
     With([](Outcome& o) { o.BlueLPGain = BLUE_UNSPENT; })},
    // Looked at when points stay unspent, but the turn change gives nothing for it.
    {"AegisOfSerenity", SinAbility::AegisOfSerenity, 0, Outcome{}},
    {"RestfulRespite", SinAbility::RestfulRespite, 0,
     With([](Outcome& o) { o.RestingDamage = RESTING_DAMAGE - 1; })},
    {"RestfulRespiteOfTheOtherSide", SinAbility::RestfulRespite, 1, Outcome{}},
};
const CoverageRows TURN_SIN_ROWS(CoverageKind::Sin, TURN_SIN_CASES, TurnSinCase::Key);

class TurnChangeSinTest : public AbilityBoardFixture, public ::testing::WithParamInterface<TurnSinCase>
{
protected:
    void SetUp() override
    {
        AbilityBoardFixture::SetUp();
        BuildBoard({{{6, 1}, {2, 1}, {2, 1}, {2, 1}}}, 0);
    }

    void SetPoints(int side, int income, int spendable)
    {
        Manager->PlayerCommandPoint()[static_cast<std::size_t>(side)]->SetValue(income);
        Manager->CurrentPlayerCommandPoint()[static_cast<std::size_t>(side)]->SetValue(spendable);
    }
};

// Blue, on turn 1 with a full hand and 5 life points short, ends its turn with 2 points
// left; Red ends its own with none.
TEST_P(TurnChangeSinTest, ActsOnTheTurnChange)
{
    const TurnSinCase& row = GetParam();
    TileUnit& resting = NewUnit(RESTING, UnitType::Blue);
    resting.ModifyDamageToken(RESTING_DAMAGE, true);
    for (int draw = 0; draw < 5 && HandCount(0) < 5; ++draw) {
        Manager->DrawCard(1);
    }
    ASSERT_EQ(HandCount(0), 5);
    Manager->Turn()->SetValue(1);
    auto& blueLP = *Manager->PlayerLP()[0];
    blueLP.SetValue(Manager->MaxPlayerLP()[0] - LP_BELOW_MAX);
    const int lpBefore = blueLP.Value();
    HoldSin(row.Side, row.Ability);
    SetPoints(0, INCOME, BLUE_UNSPENT);
    SetPoints(1, INCOME, 0);

    Manager->ChangeTurn();
    ASSERT_EQ(Manager->CurrentPlayerTurnIndex(), 1);
    Manager->CurrentPlayerCommandPoint()[1]->SetValue(0);
    Manager->ChangeTurn();
    ASSERT_EQ(Manager->CurrentPlayerTurnIndex(), 0);

    EXPECT_EQ((Outcome{Manager->PlayerCommandPoint()[0]->Value(),
                       Manager->CurrentPlayerCommandPoint()[0]->Value(), blueLP.Value() - lpBefore,
                       HandCount(0), resting.CurrentDamageToken(), Manager->PlayerCommandPoint()[1]->Value(),
                       Manager->CurrentPlayerCommandPoint()[1]->Value()}),
              row.Expected);
}

INSTANTIATE_TEST_SUITE_P(TurnSins, TurnChangeSinTest, ::testing::ValuesIn(TURN_SIN_CASES),
                         [](const auto& row) { return std::string(row.param.Name); });

} // namespace
} // namespace test
