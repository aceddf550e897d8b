// Sins that read the run when a story battle is set up, and the one that changes what the
// battle's end pays into it. Shipped decks, catalogue and board, at threat level 2.

#include "tests/game/Gameplay/BattleFlowFixture.hpp"
#include "tests/game/Gameplay/PowerCoverage.hpp"

#include "game/Scenes/GameDataSceneValues.hpp"

#include <algorithm>
#include <functional>
#include <ostream>

namespace test {
namespace {

using namespace Vesk::Gameplay;

constexpr int THREAT = 2;
constexpr int RUN_GOLD = 1250;
// Does nothing at the set-up or the end; stands in for the row's sin in the comparison battle.
constexpr SinAbility NEUTRAL = SinAbility::AegisOfSerenity;

class RunRecordSinTest : public BattleFlowFixture
{
protected:
    // Sets a story battle up with Blue's run sin and Red's deck sin, each alone; Red picks
    // its sin once per threat level, so it holds it at level 2.
    void SetUpStory(SinAbility blueSin, int blueLevel, SinAbility redSin)
    {
        _scope.reset();
        Shutdown(blue);
        Boot(blue, false);
        _scope = std::make_unique<engine::Engine::ActiveScope>(*blue.Engine);
        auto& data = *blue.Data;
        Vesk::GameDataSceneValues::Apply(data, blue.Engine->GetResources()); // the shipped catalogue
        Session& run = data.CurrentSession;
        run.CurrentDeckData = ShippedDeck(blue, 0);
        run.NextBattleEnemyDeck = ShippedDeck(blue, 1);
        run.NextBattleEnemyDeck.SinBuff = {redSin};
        run.ThreatLevel.SetValue(THREAT);
        run.Gold.SetValue(RUN_GOLD);
        const auto held = std::ranges::find(data.AvailableSin, blueSin, &Sin::Ability);
        ASSERT_NE(held, data.AvailableSin.end());
        run.CurrentSins = {*held};
        run.CurrentSins[0].Level = blueLevel;
        data.StoryMode = true;
        blue.Battle->Setup();
    }

    void TearDown() override
    {
        _scope.reset();
        BattleFlowFixture::TearDown();
    }

private:
    std::unique_ptr<engine::Engine::ActiveScope> _scope;
};

// ---------- the set-up

// Incomes without the first mover's point, life points and Blue's life-point ceiling, each
// as the gain over the same battle set up with the neutral sin.
struct SetupOutcome
{
    int BlueIncome = 0;
    int RedIncome = 0;
    int BlueLP = 0;
    int RedLP = 0;
    int BlueMaxLP = 0;

    bool operator==(const SetupOutcome&) const = default;
    SetupOutcome operator-(const SetupOutcome& o) const
    {
        return {BlueIncome - o.BlueIncome, RedIncome - o.RedIncome, BlueLP - o.BlueLP, RedLP - o.RedLP,
                BlueMaxLP - o.BlueMaxLP};
    }
};

std::ostream& operator<<(std::ostream& out, const SetupOutcome& o)
{
    return out << "income " << o.BlueIncome << "/" << o.RedIncome << " LP " << o.BlueLP << "/" << o.RedLP
               << " blue max LP " << o.BlueMaxLP;
}

// A sin held alone by one side (0 Blue at level 1, 1 Red).
struct SetupSinCase
{
    const char* Name;
    SinAbility Ability;
    int Side;
    SetupOutcome Expected;

    static std::string Key(const SetupSinCase& row) { return row.Name; }
};

SetupOutcome With(const std::function<void(SetupOutcome&)>& change)
{
    SetupOutcome outcome;
    change(outcome);
    return outcome;
}

// Shipped parameters: GoldToGlory 500, upgraded 300; FloatAbove 1, upgraded 2. Red's gold is
// 1000 per threat level.
const std::vector<SetupSinCase> SETUP_SIN_CASES = {
    {"GoldToGlory", SinAbility::GoldToGlory, 0, With([](SetupOutcome& o) { o.BlueIncome = 1250 / 500; })},
    {"GoldToGloryOfTheEnemy", SinAbility::GoldToGlory, 1,
     With([](SetupOutcome& o) { o.RedIncome = 2000 / 300; })},
    {"FloatAbove", SinAbility::FloatAbove, 0, With([](SetupOutcome& o) {
         o.BlueLP = THREAT * 1;
         o.BlueMaxLP = THREAT * 1;
     })},
    {"FloatAboveOfTheEnemy", SinAbility::FloatAbove, 1, With([](SetupOutcome& o) { o.RedLP = THREAT * 2; })},
};
const CoverageRows SETUP_SIN_ROWS(CoverageKind::Sin, SETUP_SIN_CASES, SetupSinCase::Key);

class StorySetupSinTest : public RunRecordSinTest, public ::testing::WithParamInterface<SetupSinCase>
{
protected:
    SetupOutcome SetUpWith(SinAbility blueSin, SinAbility redSin)
    {
        SetUpStory(blueSin, 1, redSin);
        const Manager& m = *blue.Battle;
        const int first = m.CurrentPlayerTurnIndex();
        return {m.PlayerCommandPoint()[0]->Value() - (first == 0 ? 1 : 0),
                m.PlayerCommandPoint()[1]->Value() - (first == 1 ? 1 : 0), m.PlayerLP()[0]->Value(),
                m.PlayerLP()[1]->Value(), m.MaxPlayerLP()[0]};
    }
};

TEST_P(StorySetupSinTest, ActsWhenTheStoryBattleIsSetUp)
{
    const SetupSinCase& row = GetParam();
    const SetupOutcome plain = SetUpWith(NEUTRAL, NEUTRAL);
    const SetupOutcome held =
        SetUpWith(row.Side == 0 ? row.Ability : NEUTRAL, row.Side == 1 ? row.Ability : NEUTRAL);
    EXPECT_EQ(held - plain, row.Expected);
}

INSTANTIATE_TEST_SUITE_P(StorySetupSins, StorySetupSinTest, ::testing::ValuesIn(SETUP_SIN_CASES),
                         [](const auto& row) { return std::string(row.param.Name); });

// ---------- the end

// The bonus the run's sin leaves of the win's 500 (flawless, nothing of Red's on the board).
struct EndSinCase
{
    const char* Name;
    int Level;
    int Bonus;

    static std::string Key(const EndSinCase& row) { return row.Name; }
};

// Shipped parameters 20 and 40: the bonus becomes (250 + 500) times the parameter / 100.
const std::vector<EndSinCase> END_SIN_CASES = {
    {"GreedyPlunder", 1, 750 * 20 / 100},
    {"GreedyPlunderUpgraded", 2, 750 * 40 / 100},
};
const CoverageRows END_SIN_ROWS(CoverageKind::Sin, END_SIN_CASES, EndSinCase::Key);

class EndSinTest : public RunRecordSinTest, public ::testing::WithParamInterface<EndSinCase>
{};

TEST_P(EndSinTest, ReplacesTheWinsGoldBonus)
{
    const EndSinCase& row = GetParam();
    SetUpStory(SinAbility::GreedyPlunder, row.Level, NEUTRAL);
    auto& data = *blue.Data;
    data.CurrentDifficulty = 0;
    const int base = data.CoinRewardBase + data.CoinRewardByBattlePower;
    const int bonus = row.Bonus + data.BonusGoldPerDifficulty.at(0);

    blue.Battle->BattleEnd(0);

    EXPECT_EQ(data.CurrentSession.Gold.Value(), RUN_GOLD + base + bonus);
    EXPECT_EQ(blue.Battle->GoldRewardText, std::to_string(base) + " + (" + std::to_string(bonus) + ")");
}

INSTANTIATE_TEST_SUITE_P(EndSins, EndSinTest, ::testing::ValuesIn(END_SIN_CASES),
                         [](const auto& row) { return std::string(row.param.Name); });

} // namespace
} // namespace test
