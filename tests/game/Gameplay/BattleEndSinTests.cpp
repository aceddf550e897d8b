#include "tests/game/Gameplay/PowerCoverage.hpp"
#include "tests/game/Gameplay/SinRows.hpp"

#include "engine/core/Random.hpp"
#include "game/Game/Consumable.hpp"

#include <ostream>

namespace test {
namespace {

using namespace Vesk::Gameplay;

// What a story win pays: the gold line of the result screen and the items back in the run.
struct Outcome
{
    std::string GoldLine = "250 + (500)"; // the base reward and the flawless and annihilation bonuses
    int RunItems = 0;

    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    return out << "gold line " << o.GoldLine << " run items " << o.RunItems;
}

class BattleEndSinTest;

// Held by Blue; the row prepares the battle before Blue wins.
using EndSinCase = SinRow<std::function<void(BattleEndSinTest&)>, Outcome>;

// Blue wins a story battle at difficulty 0 (no difficulty gold) with two of its units on the
// board, none of Red's, and no card in hand; the run's bag holds one consumable.
class BattleEndSinTest : public SinBoardTest<EndSinCase>
{
public:
    BattleEndSinTest() : SinBoardTest({{{4, 3}, {4, 3}, {3, 2}, {3, 2}}}, 0) {}

    void SetUp() override
    {
        SinBoardTest::SetUp();
        Data->StoryMode = true;
        Data->CurrentDifficulty = 0;
        Data->BonusGoldPerDifficulty = {0};
        Data->CurrentSession.Items = {Potion};
    }

    // Blue draws a card and it is injured.
    void InjureHandCard()
    {
        Manager->DrawCardForPlayerIndex(0);
        ASSERT_EQ(HandCount(0), 1);
        Manager->PlayerHand()[0]->Cards().front()->GetComponent<TileUnit>()->SetInjuryState(true);
    }

    // The bag's consumable is used on the gameplay stream of the seed.
    void UsePotion(std::uint32_t seed)
    {
        engine::Random::InitState(seed);
        Manager->UseItem(Potion);
    }

    std::shared_ptr<Vesk::Core::Consumable> Potion = std::make_shared<Vesk::Core::Consumable>();
};

Outcome With(const std::function<void(Outcome&)>& change)
{
    return test::With<Outcome>(change);
}

// Shipped parameters: NearDeath 1, CycleOfConsumption 30 (a chance in 100).
const std::vector<EndSinCase> END_SIN_CASES = {
    // One for each unit on the board and each injured card in hand.
    {"NearDeath", SinAbility::NearDeath, 0, [](BattleEndSinTest& t) { t.InjureHandCard(); },
     With([](Outcome& o) {
         o.GoldLine = "250 + (503)";
         o.RunItems = 1;
     })},
    {"NearDeathWithoutInjuredCards", SinAbility::NearDeath, 0, nullptr, With([](Outcome& o) {
         o.GoldLine = "250 + (502)";
         o.RunItems = 1;
     })},
    // A consumable the sin saved comes back to the run at the battle's end.
    {"CycleOfConsumption", SinAbility::CycleOfConsumption, 0, [](BattleEndSinTest& t) { t.UsePotion(4); },
     With([](Outcome& o) { o.RunItems = 1; })},
    {"CycleOfConsumptionRollFailed", SinAbility::CycleOfConsumption, 0,
     [](BattleEndSinTest& t) { t.UsePotion(2); }, Outcome{}},
};
const CoverageRows END_SIN_ROWS(CoverageKind::Sin, END_SIN_CASES, EndSinCase::Key);

TEST_P(BattleEndSinTest, ActsWhenBlueWins)
{
    const EndSinCase& row = GetParam();
    Put(100, UnitType::Blue, CENTRE);
    Put(101, UnitType::Blue, TileId({0}));
    if (row.Before) {
        row.Before(*this);
    }
    Manager->BattleEnd(0);
    EXPECT_EQ((Outcome{Manager->GoldRewardText, static_cast<int>(Data->CurrentSession.Items.size())}),
              row.Expected);
}

INSTANTIATE_TEST_SUITE_P(BattleEndSins, BattleEndSinTest, ::testing::ValuesIn(END_SIN_CASES),
                         EndSinCase::TestName);

} // namespace
} // namespace test
