#include "tests/game/Gameplay/PowerCoverage.hpp"
#include "tests/game/Gameplay/SinRows.hpp"

#include <ostream>

namespace test {
namespace {

using namespace Vesk::Gameplay;

constexpr int UNIT = 100;  // a commander of 4 HP and 3 attack: deploy cost 3
constexpr int ENEMY = 101; // 4 HP, 2 attack, the only Red unit on the board

// What a Blue unit's change leaves: its attack and deploy cost, and the Red unit's attack.
struct Outcome
{
    int UnitATK = 3;
    int UnitCost = 3;
    int EnemyATK = 2;

    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    return out << "unit atk " << o.UnitATK << " cost " << o.UnitCost << " enemy atk " << o.EnemyATK;
}

Outcome With(const std::function<void(Outcome&)>& change)
{
    return test::With<Outcome>(change);
}

// Held by Blue; the row changes the Blue unit.
using StatSinCase = SinRow<std::function<void(TileUnit&)>, Outcome>;

class UnitStatSinTest : public SinBoardTest<StatSinCase>
{
protected:
    UnitStatSinTest() : SinBoardTest({{{4, 3}, {4, 2}, {3, 2}, {3, 2}}}, 0) {}

    void SetUp() override
    {
        SinBoardTest::SetUp();
        Data->UnitList[UNIT]->tier = Vesk::Core::UnitTier::Commander;
        Data->UnitList[UNIT]->EvoToID = ENEMY; // not a blessed form
    }
};

// Shipped parameters: ReflectedEnvy -1, MoveOfFatigued 1.
const std::vector<StatSinCase> STAT_SIN_CASES = {
    // The attack the unit loses is mirrored on a random enemy: here the only one.
    {"ReflectedEnvy", SinAbility::ReflectedEnvy, 0, [](TileUnit& u) { u.ChangeUnitParameter(0, -2, false); },
     With([](Outcome& o) {
         o.UnitATK = 1;
         o.EnemyATK = 1;
     })},
    {"ReflectedEnvyOnAGain", SinAbility::ReflectedEnvy, 0,
     [](TileUnit& u) { u.ChangeUnitParameter(0, 1, false); }, With([](Outcome& o) { o.UnitATK = 4; })},
    {"ReflectedEnvyWithoutChain", SinAbility::ReflectedEnvy, 0,
     [](TileUnit& u) { u.ChangeUnitParameter(0, -2, true); }, With([](Outcome& o) { o.UnitATK = 1; })},
    {"MoveOfFatigued", SinAbility::MoveOfFatigued, 0, [](TileUnit& u) { u.SetInjuryState(true); },
     With([](Outcome& o) { o.UnitCost = 2; })},
    {"MoveOfFatiguedUninjured", SinAbility::MoveOfFatigued, 0, [](TileUnit&) {}, Outcome{}},
};
const CoverageRows STAT_SIN_ROWS(CoverageKind::Sin, STAT_SIN_CASES, StatSinCase::Key);

TEST_P(UnitStatSinTest, ActsOnTheUnitsStats)
{
    const StatSinCase& row = GetParam();
    const engine::Ref<TileUnit> enemy = Put(ENEMY, UnitType::Red, TileId({0, 0}));
    TileUnit& unit = Put(UNIT, UnitType::Blue, CENTRE);
    row.Before(unit);
    EXPECT_EQ((Outcome{unit.TotalPower(), unit.DeployCost(), AtkOf(enemy)}), row.Expected);
}

INSTANTIATE_TEST_SUITE_P(StatSins, UnitStatSinTest, ::testing::ValuesIn(STAT_SIN_CASES),
                         StatSinCase::TestName);

} // namespace
} // namespace test
