#include "tests/game/Gameplay/BattleFlowFixture.hpp"
#include "tests/game/Gameplay/PowerCoverage.hpp"
#include "tests/game/Gameplay/SinRows.hpp"

#include "game/Scenes/GameDataSceneValues.hpp"

#include <ostream>

namespace test {
namespace {

using namespace Vesk::Gameplay;

// What a story battle's set-up gives Blue: the first turn (0 Blue, 1 Red), its income above
// the start income (1 for moving first), its hand limit and the run's blessing points.
struct Outcome
{
    int FirstTurn = 1;
    int BlueIncome = 0;
    int BlueHandLimit = 5;
    int RunBP = 4;

    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    return out << "first turn " << o.FirstTurn << " blue income +" << o.BlueIncome << " hand limit "
               << o.BlueHandLimit << " run bp " << o.RunBP;
}

Outcome With(const std::function<void(Outcome&)>& change)
{
    return test::With<Outcome>(change);
}

// Held by Blue; the row arranges the run's time of day.
using SetupSinCase = SinRow<GameTime, Outcome>;

// A story battle of the shipped decks and sin catalogue at threat level 0 with 11 items in
// the bag, whose coin toss (seed 1) gives Red the first turn.
class SetupSinTest : public BattleFlowFixture, public ::testing::WithParamInterface<SetupSinCase>
{
protected:
    static constexpr std::uint32_t RED_FIRST_SEED = 1;

    Outcome SetUpWith(SinAbility ability, GameTime time)
    {
        Boot(blue, false, RED_FIRST_SEED);
        engine::Engine::ActiveScope scope(*blue.Engine);
        auto& data = *blue.Data;
        Vesk::GameDataSceneValues::Apply(data, blue.Engine->GetResources());
        Session& run = data.CurrentSession;
        run.CurrentDeckData = ShippedDeck(blue, 0);
        run.NextBattleEnemyDeck = ShippedDeck(blue, 1);
        run.NextBattleEnemyDeck.SinBuff.clear();
        run.ThreatLevel.SetValue(0);
        run.CurrentBP.SetValue(4);
        run.CurrentGameTime = time;
        run.Items.assign(11, std::make_shared<Vesk::Core::Item>());
        run.CurrentSins.clear();
        if (ability != SinAbility::None) {
            Sin held;
            held.Ability = ability;
            held.Level = 1;
            run.CurrentSins.push_back(held);
        }
        data.StoryMode = true;
        blue.Battle->Setup();
        Manager& m = *blue.Battle;
        return {m.CurrentPlayerTurnIndex(), m.PlayerCommandPoint()[0]->Value() - data.StartCP, m.MaxHand()[0],
                run.CurrentBP.Value()};
    }
};

// The rows below need the seed's coin toss to go to Red.
TEST_F(SetupSinTest, TheSeedGivesRedTheFirstTurn)
{
    EXPECT_EQ(SetUpWith(SinAbility::None, GameTime::Noon), Outcome{});
}

// Shipped parameters: FirstAmongEqual 1, MajesticCommand 1, PridefulAscent 1, BoundlessBelly 1.
const std::vector<SetupSinCase> SETUP_SIN_CASES = {
    {"FirstAmongEqualInDaytime", SinAbility::FirstAmongEqual, 0, GameTime::Noon, With([](Outcome& o) {
         o.FirstTurn = 0;
         o.BlueIncome = 1;
     })},
    {"FirstAmongEqualAtNight", SinAbility::FirstAmongEqual, 0, GameTime::Night, Outcome{}},
    {"MajesticCommand", SinAbility::MajesticCommand, 0, GameTime::Noon,
     With([](Outcome& o) { o.BlueHandLimit = 6; })},
    {"PridefulAscent", SinAbility::PridefulAscent, 0, GameTime::Noon, With([](Outcome& o) { o.RunBP = 5; })},
    // One point for every five items: 11 items give 2.
    {"BoundlessBelly", SinAbility::BoundlessBelly, 0, GameTime::Noon,
     With([](Outcome& o) { o.BlueIncome = 2; })},
};
const CoverageRows SETUP_SIN_ROWS(CoverageKind::Sin, SETUP_SIN_CASES, SetupSinCase::Key);

TEST_P(SetupSinTest, ActsWhenTheStoryBattleIsSetUp)
{
    EXPECT_EQ(SetUpWith(GetParam().Ability, GetParam().Before), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(SetupSins, SetupSinTest, ::testing::ValuesIn(SETUP_SIN_CASES),
                         SetupSinCase::TestName);

} // namespace
} // namespace test
