#include "tests/game/Gameplay/BattleFixture.hpp"

namespace test {
namespace {

using namespace Vesk::Gameplay;

constexpr int CEILING = TileUnit::STAT_CEILING;
constexpr int FOLLOWER = 2;

// Stats that double or multiply by kills stop at the ceiling; past it the int arithmetic would
// overflow, which the undefined-behaviour sanitizer stops at.
class StatCeilingTest : public IdleBattleFixture
{
protected:
    TileUnit& Follower(EffectData fx = {})
    {
        Data->UnitList[FOLLOWER]->Effect = fx;
        return NewUnit(FOLLOWER, UnitType::Blue);
    }
};

TEST_F(StatCeilingTest, PeachesKeepDoublingAttackUpToTheCeiling)
{
    TileUnit& unit = Follower();
    for (int peach = 0; peach < 40; ++peach) {
        unit.GetPeach();
    }
    EXPECT_EQ(unit.TotalPower(), CEILING);
    EXPECT_EQ(unit.GetBaseStat().CurrentPower, CEILING);
    unit.GetPeach();
    EXPECT_EQ(unit.TotalPower(), CEILING) << "another peach at the ceiling stays there";
}

TEST_F(StatCeilingTest, PeachDoublingCountSaturatesBothAttackTotals)
{
    TileUnit& unit = Follower();
    BaseStat stat = unit.GetBaseStat();
    stat.SagePeachAteTime = 64;
    unit.SetBaseStat(stat);
    EXPECT_EQ(unit.TotalPower(), CEILING);
    EXPECT_EQ(unit.TotalPowerWithOutAbiPower(), CEILING);
}

TEST_F(StatCeilingTest, KillBonusesAtTheKillCeilingStayAtTheStatCeiling)
{
    struct Case
    {
        EffectResult Result;
        bool Attack; // the attack total grows, else the HP total
    };
    for (const Case c : {Case{EffectResult::ATK, true}, Case{EffectResult::HP_ATK, true},
                         Case{EffectResult::Double_ATK, true}, Case{EffectResult::HP, false}}) {
        EffectData fx;
        fx.Type = EffectType::BloodBath;
        fx.TargetType = EffectTargetType::Self;
        fx.Result = c.Result;
        fx.Value = 1'000'000;
        fx.SubValue = 1'000'000;
        TileUnit& unit = Follower(fx);
        unit.SetKillCount(CEILING);
        unit.IncreaseKillCounter(EffectResult::None);
        EXPECT_EQ(unit.KillCount(), CEILING) << static_cast<int>(c.Result);
        EXPECT_EQ(c.Attack ? unit.TotalPower() : unit.TotalHP(), CEILING) << static_cast<int>(c.Result);
    }
}

} // namespace
} // namespace test
