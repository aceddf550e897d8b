// Abilities whose trigger (Blessed, Vengeance, Rally, MultiHit) no battle rule acts on: the
// carrier fights as a plain unit, whatever its target, result or condition. It still has an
// ability, so PursuitOfAspiration, which both sides hold here, passes it by.

#include "tests/game/Gameplay/AbilityBoardFixture.hpp"
#include "tests/game/Gameplay/PowerCoverage.hpp"

#include <ostream>

namespace test {
namespace {

using namespace Vesk::Gameplay;

constexpr int STRIKER = 100; // Red, 10 HP, 3 attack
constexpr int STRUCK = 101;  // Blue, 5 HP, 2 attack, answers the striker
constexpr int ALLY = 102;    // Red, 3 HP, 2 attack, behind the striker

// The totals of the three units and Red's units on the board after the strike.
struct Outcome
{
    int StrikerHP;
    int StrikerATK;
    int StruckHP;
    int StruckATK;
    int AllyHP = 3;
    int AllyATK = 3;
    int RedUnits = 2;

    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    return out << "striker " << o.StrikerHP << "/" << o.StrikerATK << " struck " << o.StruckHP << "/"
               << o.StruckATK << " ally " << o.AllyHP << "/" << o.AllyATK << " red units " << o.RedUnits;
}

// PursuitOfAspiration's 1 goes to every unit but the carrier. A carrying striker hits for 3
// and takes the answer of 3; a carrying struck unit takes 4 and answers with 2.
const Outcome STRIKER_CARRIES = {7, 3, 2, 3};
const Outcome STRUCK_CARRIES = {8, 4, 1, 2};

struct DormantCase
{
    EffectData Fx;
    bool OnStriker;
    bool Injured; // the carrier is injured, which its condition asks for
    Outcome Expected;
};

const std::vector<DormantCase> DORMANT_CASES = {
    // unit 47: no shield comes up when it is struck
    {{EffectType::Blessed, EffectTargetType::Self, EffectResult::ShieldProtection, 1, 0, {}},
     false,
     false,
     STRUCK_CARRIES},
    // unit 53: nothing is taken from the lowest-HP enemy
    {{EffectType::Vengeance, EffectTargetType::LowestHPEnemy, EffectResult::StealHP_ATK, 1, 1, {}},
     false,
     false,
     STRUCK_CARRIES},
    // unit 41: nothing is taken from the attacker that hurt it
    {{EffectType::Vengeance, EffectTargetType::Attacker, EffectResult::StealHP, 1, 0,
      SpecialEffectCondition::WhenHurt},
     false,
     false,
     STRUCK_CARRIES},
    // units 92 and 93: the ally beside it gains nothing
    {{EffectType::Rally, EffectTargetType::AllyAdjacent, EffectResult::HP, 1, 0,
      SpecialEffectCondition::NearbyAlly},
     true,
     false,
     STRIKER_CARRIES},
    // unit 55: no unit is summoned
    {{EffectType::Rally, EffectTargetType::RandomEmptyTile, EffectResult::SummonOnField, 1, 0, {}},
     true,
     false,
     STRIKER_CARRIES},
    // unit 119: the injured carrier's attack is not multiplied
    {{EffectType::MultiHit, EffectTargetType::Self, EffectResult::Multiply_ATK, 2, 0,
      SpecialEffectCondition::DoubleIfInjury},
     true,
     true,
     STRIKER_CARRIES},
};
const CoverageRows DORMANT_ROWS(CoverageKind::Ability, DORMANT_CASES,
                                [](const DormantCase& row) { return CoverageKeys::AbilityKey(row.Fx); });

class DormantTriggerTest : public AbilityBoardFixture, public ::testing::WithParamInterface<DormantCase>
{
protected:
    void SetUp() override
    {
        AbilityBoardFixture::SetUp();
        BuildBoard({{{10, 3}, {5, 2}, {3, 2}, {2, 1}}}, 1);
    }
};

// The Red striker deploys on the centre and its one attack side (direction 0) strikes the
// Blue unit there, whose attack side answers; the Red ally stands behind the striker.
TEST_P(DormantTriggerTest, TheCarrierFightsAsAPlainUnit)
{
    const DormantCase& row = GetParam();
    std::vector<SideType> attack(6, SideType::None);
    attack[0] = SideType::Attack;
    std::vector<SideType> answer(6, SideType::None);
    answer[3] = SideType::Attack;
    const engine::Ref<TileUnit> ally = Put(ALLY, UnitType::Red, TileId({3}));
    TileUnit& struck =
        Put(STRUCK, UnitType::Blue, TileId({0}), answer, row.OnStriker ? EffectData{} : row.Fx);
    TileUnit& striker = Put(STRIKER, UnitType::Red, CENTRE, attack, row.OnStriker ? row.Fx : EffectData{});
    (row.OnStriker ? striker : struck).SetInjuryState(row.Injured);
    for (int side = 0; side < 2; ++side) {
        HoldSin(side, SinAbility::PursuitOfAspiration);
    }

    Manager->Combating = true;
    striker.CurrentTerrain()->Deploy(false);
    StepSeconds(8.0, engine::Clock::Scaled);

    EXPECT_EQ((Outcome{striker.TotalHP(), striker.TotalPower(), struck.TotalHP(), struck.TotalPower(),
                       HpOf(ally), AtkOf(ally), UnitsOf(UnitType::Red)}),
              row.Expected);
}

INSTANTIATE_TEST_SUITE_P(ShippedDormantAbilities, DormantTriggerTest, ::testing::ValuesIn(DORMANT_CASES),
                         [](const auto& row) { return "Row" + std::to_string(row.index); });

} // namespace
} // namespace test
