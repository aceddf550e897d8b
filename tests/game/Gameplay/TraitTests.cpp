/*
 * Checks traits that depend on the state around their holder: the time of day, the units next to
 * it, the side it stands with, or a debuff on an enemy. Tests place units on an idle board,
 * usually run the board's trait check by hand, and compare the bonuses with fixed numbers. Bonuses
 * from the check are only current after it has run, so it is called again after each change of
 * board or time. The looping tests share one battle across their rows, so units placed for a row
 * are taken off before the next.
 */
#include "tests/game/Gameplay/BattleFixture.hpp"
#include "tests/game/Gameplay/PowerCoverage.hpp"

#include <array>

namespace test {
namespace {

using namespace Vesk::Gameplay;

constexpr int CENTRE = 18;
constexpr int TRAIT = 100;
// The plain second unit. Despite the name it is also placed for Red where a test needs an enemy.
constexpr int FRIEND = 101;

// Units standing without combat; the board's trait check runs by hand.
class TraitTest : public PlacedUnitsFixture
{
protected:
    void SetUp() override
    {
        PlacedUnitsFixture::SetUp();
        using Vesk::Core::UnitTier;
        // The expected numbers below rest on these stats: the holder has 5 HP and 3 attack.
        BuildWith({Definition(TRAIT, UnitTier::Follower, 5, 3, 0),
                   Definition(FRIEND, UnitTier::Follower, 2, 1, 0)});
    }

    // Income and bonus ceiling of a side.
    std::pair<int, int> Points(int side) const
    {
        // Side 0 is Blue and side 1 is Red.
        return {Manager->PlayerCommandPoint()[static_cast<std::size_t>(side)]->Value(),
                Manager->PlayerBonusCommandPoint()[static_cast<std::size_t>(side)]};
    }
};

constexpr EffectData NightCp(int value)
{
    // One value feeds both numbers of Points: a value of 2 is expected to give an income of 2 and
    // a ceiling of 2.
    return EffectData{EffectType::Trait,
                      EffectTargetType::Player,
                      EffectResult::MaxCP,
                      value,
                      0,
                      SpecialEffectCondition::AtNight};
}

// The tracker reads the result and the condition only: a Both record serves its own side alone.
constexpr std::array NIGHT_CP_RECORDS = {NightCp(2), EffectData{EffectType::Trait, EffectTargetType::Both,
                                                                EffectResult::MaxCP, 2, 0,
                                                                SpecialEffectCondition::AtNight}};
const CoverageRows NIGHT_CP_ROWS(CoverageKind::Ability, NIGHT_CP_RECORDS, CoverageKeys::AbilityKey);

TEST_F(TraitTest, NightCommandPointsOfEitherTargetGoToTheHoldersSide)
{
    Manager->SetGameTime(GameTime::Night);
    for (const EffectData& fx : NIGHT_CP_RECORDS) {
        SCOPED_TRACE(static_cast<int>(fx.TargetType));
        TileUnit& unit = Put(TRAIT, UnitType::Red, CENTRE, fx);
        Board->TraitCheck();
        EXPECT_EQ(Points(1), std::make_pair(2, 2));
        // Blue stays at zero for the Both record as well, though its target names both sides.
        EXPECT_EQ(Points(0), std::make_pair(0, 0));
        // The tile lets go of the unit before the object is destroyed, so the next check finds the
        // tile empty.
        unit.CurrentTerrain()->SetUnit(nullptr);
        Engine().Destroy(unit.GetGameObject());
        Step();
        Board->TraitCheck();
        EXPECT_EQ(Points(1), std::make_pair(0, 0)) << "taken back with the unit";
    }
}

TEST_F(TraitTest, NightCommandPointsAreGrantedOnceAndTakenBackByDay)
{
    Manager->SetGameTime(GameTime::Night);
    Put(TRAIT, UnitType::Blue, CENTRE, NightCp(2));
    Board->TraitCheck();
    EXPECT_EQ(Points(0), std::make_pair(2, 2));
    Board->TraitCheck();
    EXPECT_EQ(Points(0), std::make_pair(2, 2)) << "a second check adds nothing";
    EXPECT_EQ(Points(1), std::make_pair(0, 0));

    // Another record with Value 3 replaces the unit's ability during the night.
    TileUnit& donor = Put(FRIEND, UnitType::Blue, Neighbour(CENTRE, 0), NightCp(3));
    // The grant has to move from 2 to 3. A total of 5 would mean that the old record was never
    // taken back.
    Board->GetTile(CENTRE)->Unit()->CopyAbilityOf(donor);
    // The donor carries the same record, so it leaves the board before the check and only the copy
    // on the centre unit counts.
    donor.CurrentTerrain()->SetUnit(nullptr);
    Board->TraitCheck();
    EXPECT_EQ(Points(0), std::make_pair(3, 3));

    Manager->SetGameTime(GameTime::Morning);
    Board->TraitCheck();
    EXPECT_EQ(Points(0), std::make_pair(0, 0));
    // The tracker must drop its entry along with the points, not keep one for a grant that has
    // ended.
    EXPECT_TRUE(Board->BlueContributionTracker().empty());
}

TEST_F(TraitTest, ACharmedNightUnitCountsOnlyForTheSideItStandsWith)
{
    Manager->SetGameTime(GameTime::Midnight);
    TileUnit& unit = Put(TRAIT, UnitType::Blue, CENTRE, NightCp(2));
    Board->TraitCheck();
    EXPECT_EQ(Points(0), std::make_pair(2, 2));

    // With false the unit goes over to Red; the later call with true brings it back to Blue,
    // although both calls name Red.
    unit.Charmed(UnitType::Red, false);
    Board->TraitCheck();
    EXPECT_EQ(Points(0), std::make_pair(0, 0));
    EXPECT_EQ(Points(1), std::make_pair(2, 2));

    unit.Charmed(UnitType::Red, true);
    Board->TraitCheck();
    EXPECT_EQ(Points(0), std::make_pair(2, 2));
    EXPECT_EQ(Points(1), std::make_pair(0, 0));
    // The entry moves with the unit: one for Blue after its return and none left for Red.
    EXPECT_EQ(Board->BlueContributionTracker().size(), 1u);
    EXPECT_TRUE(Board->RedContributionTracker().empty());
}

struct SolitaryCase
{
    const char* Name;
    // Chooses which of the record's two values count, and for which stat.
    EffectResult Result;
    bool AllyUnitNext;     // an allied unit next to it
    bool AllyBuildingNext; // the own headquarters next to it
    bool Solitary;
    int FieldHp;
    int FieldAtk;
};

// The values are 2 and 1. HP or ATK alone uses the first, giving 2; HP_ATK gives 2 HP and 1
// attack. Double_ATK uses neither and adds the holder's own attack of 3.
EffectData SolitaryRecord(const SolitaryCase& c)
{
    return EffectData{
        EffectType::Trait, EffectTargetType::Self, c.Result, 2, 1, SpecialEffectCondition::Solitary};
}

const SolitaryCase SOLITARY_CASES[] = {
    {"alone HP", EffectResult::HP, false, false, true, 2, 0},
    {"alone ATK", EffectResult::ATK, false, false, true, 0, 2},
    {"alone double", EffectResult::Double_ATK, false, false, true, 0, 3},
    {"alone both", EffectResult::HP_ATK, false, false, true, 2, 1},
    {"a building is no company", EffectResult::ATK, false, true, true, 0, 2},
    {"an ally takes it away", EffectResult::HP_ATK, true, false, false, 0, 0},
};
const CoverageRows SOLITARY_ROWS(CoverageKind::Ability, SOLITARY_CASES, [](const SolitaryCase& row) {
    return CoverageKeys::AbilityKey(SolitaryRecord(row));
});

TEST_F(TraitTest, SolitaryBonusesHoldWhileNoAlliedUnitStandsNext)
{
    const int beside = FirstNeighbour(Board->PlayerHQTerrain->TileID);
    ASSERT_GE(beside, 0);
    for (const SolitaryCase& c : SOLITARY_CASES) {
        SCOPED_TRACE(c.Name);
        // The building row needs the headquarters as a neighbour; the other rows stand in the
        // centre.
        const int at = c.AllyBuildingNext ? beside : CENTRE;
        TileUnit& unit = Put(TRAIT, UnitType::Blue, at, SolitaryRecord(c));
        // An enemy next to it never counts.
        TileUnit* enemy = nullptr;
        TileUnit* ally = nullptr;
        for (int d = 0; d < 6; ++d) {
            const int next = Neighbour(at, d);
            // Skips directions that lead off the board and tiles already taken, such as that of
            // the headquarters.
            if (next < 0 || Board->GetTile(next)->Unit() != nullptr) {
                continue;
            }
            // The first free neighbour gets the enemy in every row, so even the solitary rows have
            // a unit beside the holder. An ally, if the row wants one, takes the next free tile.
            if (enemy == nullptr) {
                enemy = &Put(FRIEND, UnitType::Red, next);
            } else if (c.AllyUnitNext && ally == nullptr) {
                ally = &Put(FRIEND, UnitType::Blue, next);
            }
        }
        Board->TraitCheck();
        EXPECT_EQ(unit.IsSolitary, c.Solitary);
        EXPECT_EQ(unit.FieldAbiBonusHp(), c.FieldHp);
        EXPECT_EQ(unit.FieldAbiBonusPower(), c.FieldAtk);
        for (TileUnit* placed : {&unit, enemy, ally}) {
            // The ally is null in rows that place none.
            if (placed != nullptr) {
                placed->CurrentTerrain()->SetUnit(nullptr);
                Engine().Destroy(placed->GetGameObject());
            }
        }
        Step();
    }
}

struct TagTeamCase
{
    const char* Name;
    EffectType Type;
    EffectResult Result;
    int Allies;
    // Expected count of allied units around. It is kept apart from the bonuses because a war cry
    // is counted too but gains nothing.
    int TeamUp;
    int FieldHp;
    int FieldAtk;
};

// The values are 1 and 2, each multiplied by the number of allies. With two allies HP_ATK gives 2
// x 1 = 2 HP and 2 x 2 = 4 attack, while ATK alone uses the first value, so three allies give 3.
EffectData TagTeamRecord(const TagTeamCase& c)
{
    return EffectData{c.Type, EffectTargetType::Self, c.Result, 1, 2, SpecialEffectCondition::TagTeam};
}

const TagTeamCase TAG_TEAM_CASES[] = {
    {"attack per ally", EffectType::Trait, EffectResult::ATK, 3, 3, 0, 3},
    {"health per ally", EffectType::Trait, EffectResult::HP, 2, 2, 2, 0},
    {"both per ally", EffectType::Trait, EffectResult::HP_ATK, 2, 2, 2, 4},
    {"no allies", EffectType::Trait, EffectResult::ATK, 0, 0, 0, 0},
    {"a war cry only counts", EffectType::WarCry, EffectResult::ATK, 2, 2, 0, 0},
};
const CoverageRows TAG_TEAM_ROWS(CoverageKind::Ability, TAG_TEAM_CASES, [](const TagTeamCase& row) {
    return CoverageKeys::AbilityKey(TagTeamRecord(row));
});

TEST_F(TraitTest, TagTeamCountsAlliedUnitsAroundAndScalesTraitBonuses)
{
    const int beside = FirstNeighbour(Board->PlayerHQTerrain->TileID);
    ASSERT_GE(beside, 0);
    for (const TagTeamCase& c : TAG_TEAM_CASES) {
        SCOPED_TRACE(c.Name);
        // Next to its own headquarters, which never counts.
        TileUnit& unit = Put(TRAIT, UnitType::Blue, beside, TagTeamRecord(c));
        std::vector<TileUnit*> placed{&unit};
        // The list already holds the unit itself, so the loop goes on while its size is at most
        // Allies and ends with Allies + 1 entries.
        for (int d = 0; d < 6 && static_cast<int>(placed.size()) <= c.Allies; ++d) {
            const int next = Neighbour(beside, d);
            if (next >= 0 && Board->GetTile(next)->Unit() == nullptr) {
                placed.push_back(&Put(FRIEND, UnitType::Blue, next));
            }
        }
        // Stops the test if there were too few free neighbours, since the expected bonuses would
        // then be wrong for the setup.
        ASSERT_EQ(static_cast<int>(placed.size()), c.Allies + 1);
        Board->TraitCheck();
        EXPECT_EQ(unit.TeamUpCount, c.TeamUp);
        EXPECT_EQ(unit.FieldAbiBonusHp(), c.FieldHp);
        EXPECT_EQ(unit.FieldAbiBonusPower(), c.FieldAtk);
        for (TileUnit* each : placed) {
            each->CurrentTerrain()->SetUnit(nullptr);
            Engine().Destroy(each->GetGameObject());
        }
        Step();
    }
}

TEST_F(TraitTest, ABlueDeathRerunsTheTagTeamCheck)
{
    TileUnit& unit = Put(TRAIT, UnitType::Blue, CENTRE,
                         EffectData{EffectType::Trait, EffectTargetType::Self, EffectResult::ATK, 1, 0,
                                    SpecialEffectCondition::TagTeam});
    TileUnit& ally = Put(FRIEND, UnitType::Blue, Neighbour(CENTRE, 0));
    Board->TraitCheck();
    EXPECT_EQ(unit.FieldAbiBonusPower(), 1);
    ally.CurrentTerrain()->SetUnit(nullptr);
    // No TraitCheck call follows: raising the event alone has to bring the count and the bonus
    // back to zero.
    Manager->OnAllyDeath.Raise();
    EXPECT_EQ(unit.TeamUpCount, 0);
    EXPECT_EQ(unit.FieldAbiBonusPower(), 0);
}

struct DayHealthCase
{
    const char* Name;
    GameTime Time;
    // The holder's 5 HP, plus the trait's 2 by day.
    int TotalHp;
};

constexpr EffectData DAY_HEALTH{
    EffectType::Trait, EffectTargetType::Self, EffectResult::HP, 2, 0, SpecialEffectCondition::AtDay};

const DayHealthCase DAY_HEALTH_CASES[] = {
    {"morning", GameTime::Morning, 7},
    {"noon", GameTime::Noon, 7},
    {"night", GameTime::Night, 5},
    {"late night", GameTime::LateNight, 5},
};
const CoverageRows DAY_HEALTH_ROWS(CoverageKind::Ability, std::array{DAY_HEALTH}, CoverageKeys::AbilityKey);

TEST_F(TraitTest, ADayHealthTraitAddsItsValueOnlyWhileItIsDay)
{
    TileUnit& unit = Put(TRAIT, UnitType::Blue, CENTRE, DAY_HEALTH);
    // One unit goes through all the times without a trait check in between, so the total has to
    // follow the clock by itself. The night rows come after the day rows and also show the bonus
    // going away again.
    for (const DayHealthCase& c : DAY_HEALTH_CASES) {
        SCOPED_TRACE(c.Name);
        Manager->SetGameTime(c.Time);
        EXPECT_EQ(unit.TotalHP(), c.TotalHp);
    }
}

struct DebuffCostCase
{
    const char* Name;
    bool Debuffed;
    UnitType HolderFaction;
    // What the holder's arrival adds to the unit's cost, not the whole cost.
    int ExtraCost;
};

constexpr EffectData DEBUFF_TAX{EffectType::Trait,
                                EffectTargetType::Enemies,
                                EffectResult::DeployCost,
                                2,
                                0,
                                SpecialEffectCondition::WhenDebuff};

const DebuffCostCase DEBUFF_COST_CASES[] = {
    {"an enemy holder taxes a debuffed unit", true, UnitType::Red, 2},
    {"a healthy unit pays its own cost", false, UnitType::Red, 0},
    {"an allied holder taxes nobody", true, UnitType::Blue, 0},
};
// The rows differ in setup but share one record, so a single key covers them.
const CoverageRows DEBUFF_COST_ROWS(CoverageKind::Ability, std::array{DEBUFF_TAX}, CoverageKeys::AbilityKey);

TEST_F(TraitTest, AnEnemyDeployCostTraitRaisesTheCostOfDebuffedUnits)
{
    for (const DebuffCostCase& c : DEBUFF_COST_CASES) {
        SCOPED_TRACE(c.Name);
        TileUnit& unit = Put(FRIEND, UnitType::Blue, CENTRE);
        if (c.Debuffed) {
            // A change of -1 in one stat is enough to make the unit count as debuffed.
            unit.ChangeDeBuffStat(0, -1);
        }
        // Read after the debuff but before the holder arrives, so the difference below is the tax
        // alone, whatever the unit costs by itself.
        const int cost = unit.DeployCost();
        TileUnit& holder = Put(TRAIT, c.HolderFaction, Neighbour(CENTRE, 0), DEBUFF_TAX);
        EXPECT_EQ(unit.DeployCost(), cost + c.ExtraCost);
        for (TileUnit* placed : {&unit, &holder}) {
            placed->CurrentTerrain()->SetUnit(nullptr);
            Engine().Destroy(placed->GetGameObject());
        }
        Step();
    }
}

} // namespace
} // namespace test
