#include "tests/game/Gameplay/PowerCoverage.hpp"
#include "tests/game/Gameplay/SinRows.hpp"

#include "engine/core/Random.hpp"

#include <ostream>

namespace test {
namespace {

using namespace Vesk::Gameplay;

constexpr int CHARMED = 100;   // 4 HP, 3 attack
constexpr int BLUE_NEAR = 101; // 4 HP, 2 attack
constexpr int RED_NEAR = 102;  // 4 HP, 2 attack

// What Red's charm of a Blue unit leaves: the unit's side, its charm counter and special
// cost, its two neighbours' attack, and the change of Red's spendable points and life points.
struct Outcome
{
    UnitType Side = UnitType::Red;
    int CharmCount = 1;
    int SpecialCost = 0;
    int BlueNearATK = 2;
    int RedNearATK = 2;
    int RedSpendable = 0;
    int RedLP = 0;

    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    return out << "side " << static_cast<int>(o.Side) << " charm " << o.CharmCount << " special cost "
               << o.SpecialCost << " near atk " << o.BlueNearATK << "/" << o.RedNearATK << " red spendable "
               << o.RedSpendable << " red lp " << o.RedLP;
}

Outcome With(const std::function<void(Outcome&)>& change)
{
    return test::With<Outcome>(change);
}

// The holder is 0 Blue, the charmed unit's side, or 1 Red, the charming side; the row
// arranges the seed of the gameplay stream just before the charm.
using CharmSinCase = SinRow<std::uint32_t, Outcome>;

// A Blue unit on the centre with a Blue and a Red neighbour is charmed to Red, whose life
// points are below their maximum.
class CharmSinTest : public SinBoardTest<CharmSinCase>
{
protected:
    CharmSinTest() : SinBoardTest({{{4, 3}, {4, 2}, {4, 2}, {3, 2}}}, 1) {}
};

// Shipped parameters: HeartOfStone 25 (a chance in 100), VeilOfGlamor 1, PassionateRevival 25,
// EnthrallingHold 1, SeductiveDeflection -1, WhisperedWill 20.
const std::vector<CharmSinCase> CHARM_SIN_CASES = {
    {"HeartOfStone", SinAbility::HeartOfStone, 0, 4, With([](Outcome& o) {
         o.Side = UnitType::Blue;
         o.CharmCount = 0;
     })},
    {"HeartOfStoneRollFailed", SinAbility::HeartOfStone, 0, 2, Outcome{}},
    {"VeilOfGlamor", SinAbility::VeilOfGlamor, 1, 7, With([](Outcome& o) { o.RedSpendable = 1; })},
    {"VeilOfGlamorOfTheCharmedSide", SinAbility::VeilOfGlamor, 0, 7, Outcome{}},
    // A headquarters heal raises its side's life points.
    {"PassionateRevival", SinAbility::PassionateRevival, 1, 7, With([](Outcome& o) { o.RedLP = 25; })},
    {"EnthrallingHold", SinAbility::EnthrallingHold, 1, 7, With([](Outcome& o) { o.CharmCount = 2; })},
    // Only the neighbours of another side than the unit's new one lose attack.
    {"SeductiveDeflection", SinAbility::SeductiveDeflection, 1, 7,
     With([](Outcome& o) { o.BlueNearATK = 1; })},
    {"WhisperedWill", SinAbility::WhisperedWill, 1, 7, With([](Outcome& o) { o.SpecialCost = -20; })},
};
const CoverageRows CHARM_SIN_ROWS(CoverageKind::Sin, CHARM_SIN_CASES, CharmSinCase::Key);

TEST_P(CharmSinTest, ActsOnTheCharm)
{
    const CharmSinCase& row = GetParam();
    const engine::Ref<TileUnit> blueNear = Put(BLUE_NEAR, UnitType::Blue, TileId({0}));
    const engine::Ref<TileUnit> redNear = Put(RED_NEAR, UnitType::Red, TileId({3}));
    TileUnit& unit = Put(CHARMED, UnitType::Blue, CENTRE);
    const int redSpendable = Manager->CurrentPlayerCommandPoint()[1]->Value();
    // A headquarters heal stops at the maximum: Red starts 30 below it.
    Manager->PlayerLP()[1]->SetValue(Manager->MaxPlayerLP()[1] - 30);
    const int redLP = Manager->PlayerLP()[1]->Value();

    engine::Random::InitState(row.Before);
    unit.Charmed(UnitType::Red, false);

    EXPECT_EQ((Outcome{unit.UnitFaction(), unit.CharmCount(), unit.SpecialCost, AtkOf(blueNear),
                       AtkOf(redNear), Manager->CurrentPlayerCommandPoint()[1]->Value() - redSpendable,
                       Manager->PlayerLP()[1]->Value() - redLP}),
              row.Expected);
}

INSTANTIATE_TEST_SUITE_P(CharmSins, CharmSinTest, ::testing::ValuesIn(CHARM_SIN_CASES),
                         CharmSinCase::TestName);

} // namespace
} // namespace test
