/*
 * Plays strike traits through a battle: each table row sets up a few units around the centre tile,
 * deploys a Blue unit there and compares hit points and faction once the fight is over. The rows
 * are plain data, so one test body serves them all: neighbours first, then the centre unit, then
 * the deployment, then six seconds of stepped time. The trait record sits on the deployed unit or
 * on a neighbour, as the row says. The same table also feeds the ability coverage, keyed by each
 * row's record.
 */
#include "tests/game/Gameplay/BattleFixture.hpp"
#include "tests/game/Gameplay/PowerCoverage.hpp"

#include <vector>

namespace test {
namespace {

using namespace Vesk::Gameplay;

constexpr int CENTRE = 18;
constexpr int DEPLOYED = 100;
// Neighbour i of a row uses definition 101 + i. SetUp fills the list through 105, so a row has
// room for five neighbours.
constexpr int FIRST_AROUND = 101;

using ET = EffectType;
using TT = EffectTargetType;
using ER = EffectResult;
using SC = SpecialEffectCondition;
using ST = SideType;

// A unit standing on the tile reached from the centre by Path, turned toward the centre.
struct Around
{
    // One direction from 0 to 5 per step. It must not be empty, because the first step also
    // decides which side looks back at the centre.
    std::vector<int> Path;
    UnitType Faction;
    ST Facing;
    // Laid on before the deployment, so 3 means the unit enters the fight with 7 of its 10 HP.
    int DamageBefore;
    bool HoldsRecord;
    int HpAfter;
};

// One deployment of a 10 HP, 3 attack Blue unit on the centre among 10 HP, 2 attack units.
struct StrikeRow
{
    const char* Name;
    EffectData Record;
    bool DeployedHoldsRecord;
    std::vector<ST> Sides; // of the deployed unit, in direction order
    std::vector<Around> Units;
    int DeployedHpAfter;
    UnitType DeployedFactionAfter;
};

// Sides not named stay None, and a direction named twice keeps its last value. The directions
// index the six entries unchecked, so they must lie between 0 and 5.
std::vector<ST> SidesAt(std::initializer_list<std::pair<int, ST>> sides)
{
    std::vector<ST> all(6, ST::None);
    for (const auto& [direction, side] : sides) {
        all[static_cast<std::size_t>(direction)] = side;
    }
    return all;
}

constexpr EffectData ONE_EXTRA_HIT{ET::Trait, TT::Self, ER::MultiHit, 1, 0, SC::None};
constexpr EffectData TWO_EXTRA_HITS{ET::Trait, TT::Self, ER::MultiHit, 2, 0, SC::PerBlessedUnitCount};
constexpr EffectData THROUGH{ET::Trait, TT::Self, ER::ThroughAttack, 0, 0, SC::None};
constexpr EffectData HEAL_ALLIES{ET::Trait, TT::AffectedAlly, ER::Heal, 2, 0, SC::perAllyInjury};
constexpr EffectData CHARM_STRIKER{ET::Trait, TT::Attacker, ER::Charm, 0, 0, SC::NearbyEnemy};

// The results follow from 3 attack against 10 HP. One extra hit makes two strikes, 10 - 2 * 3 = 4,
// and two extra hits make three, 10 - 3 * 3 = 1. A struck unit that attacks back lands its 2 once,
// leaving 8. Healing gives 2 but stops at full HP, so 3 damage ends at 9 and 1 damage at 10.
const std::vector<StrikeRow> STRIKE_ROWS = {
    {"OneExtraHitOnAnOpenSide",
     ONE_EXTRA_HIT,
     true,
     SidesAt({{0, ST::Attack}}),
     {{{0}, UnitType::Red, ST::None, 0, false, 4}},
     10,
     UnitType::Blue},
    {"OneExtraHitAfterTheExchange",
     ONE_EXTRA_HIT,
     true,
     SidesAt({{0, ST::Attack}}),
     {{{0}, UnitType::Red, ST::Attack, 0, false, 4}},
     8,
     UnitType::Blue},
    // The condition is not read: the value alone is the count of extra hits.
    {"TwoExtraHitsWhateverTheBlessedCount",
     TWO_EXTRA_HITS,
     true,
     SidesAt({{0, ST::Attack}}),
     {{{0}, UnitType::Red, ST::None, 0, false, 1}},
     10,
     UnitType::Blue},
    {"ThroughHitsTheEnemyBehind",
     THROUGH,
     true,
     SidesAt({{0, ST::Attack}}),
     {{{0}, UnitType::Red, ST::None, 0, false, 7}, {{0, 0}, UnitType::Red, ST::None, 0, false, 7}},
     10,
     UnitType::Blue},
    // Behind the struck unit no shield holds, and an ally is hit like anyone else.
    {"ThroughHitsAnAllyBehindPastItsShield",
     THROUGH,
     true,
     SidesAt({{0, ST::Attack}}),
     {{{0}, UnitType::Red, ST::None, 0, false, 7}, {{0, 0}, UnitType::Blue, ST::Defend, 0, false, 7}},
     10,
     UnitType::Blue},
    {"NoThroughHitPastAnAlly",
     THROUGH,
     true,
     SidesAt({{0, ST::Attack}}),
     {{{0}, UnitType::Blue, ST::None, 0, false, 10}, {{0, 0}, UnitType::Red, ST::None, 0, false, 10}},
     10,
     UnitType::Blue},
    {"HealsInjuredAlliesOnItsMarkedSidesOnly",
     HEAL_ALLIES,
     true,
     SidesAt({{0, ST::EffectedTile}, {2, ST::EffectedTile}, {4, ST::EffectedTile}, {5, ST::Attack}}),
     {{{0}, UnitType::Blue, ST::None, 3, false, 9},
      {{2}, UnitType::Red, ST::None, 3, false, 7},
      {{4}, UnitType::Blue, ST::None, 1, false, 10},
      {{5}, UnitType::Blue, ST::None, 3, false, 7}},
     10,
     UnitType::Blue},
    {"CharmsTheAdjacentStriker",
     CHARM_STRIKER,
     false,
     SidesAt({{0, ST::Attack}}),
     {{{0}, UnitType::Red, ST::None, 0, true, 7}},
     10,
     UnitType::Red},
    {"LeavesAShooterTwoTilesOut",
     CHARM_STRIKER,
     false,
     SidesAt({{0, ST::Range}}),
     {{{0, 0}, UnitType::Red, ST::None, 0, true, 7}},
     10,
     UnitType::Blue},
};
// Reads STRIKE_ROWS during static initialisation, so it must stay below the table.
const CoverageRows STRIKE_TRAIT_ROWS(CoverageKind::Ability, STRIKE_ROWS, [](const StrikeRow& row) {
    return CoverageKeys::AbilityKey(row.Record);
});

// An idle battle: the unit on the centre is deployed by hand and its resolution runs out.
class StrikeTraitRowsTest : public BattleFixture, public ::testing::WithParamInterface<StrikeRow>
{
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        using Vesk::Core::UnitTier;
        while (Data->UnitList.size() <= static_cast<std::size_t>(FIRST_AROUND + 4)) {
            const int id = static_cast<int>(Data->UnitList.size());
            Data->UnitList.push_back(Definition(id, UnitTier::Follower, 10, 2, 0));
        }
        Data->UnitList[DEPLOYED] = Definition(DEPLOYED, UnitTier::Follower, 10, 3, 0);
        BuildIdleBattle();
    }

    // Nothing checks for the edge, so a path must stay on the board; {0, 0} ends two tiles out in
    // direction 0.
    int TileAt(const std::vector<int>& path) const
    {
        const TerrainTile* tile = Board->GetTile(CENTRE);
        for (const int direction : path) {
            tile = tile->Neighbour(direction);
        }
        return tile->TileID;
    }
};

TEST_P(StrikeTraitRowsTest, DeploymentEndsWithTheseUnits)
{
    const StrikeRow& row = GetParam();
    std::vector<TileUnit*> around;
    for (std::size_t i = 0; i < row.Units.size(); ++i) {
        const Around& a = row.Units[i];
        // The side opposite the first step: for direction 5 it is (5 + 3) % 6 = 2. On a longer
        // path this side faces the centre only if the path runs straight.
        const auto facing = static_cast<std::size_t>((a.Path.front() + 3) % 6);
        std::vector<ST> sides(6, ST::None);
        sides[facing] = a.Facing;
        TileUnit& unit = Put(FIRST_AROUND + static_cast<int>(i), a.Faction, TileAt(a.Path), sides,
                             a.HoldsRecord ? row.Record : EffectData{});
        unit.ModifyDamageToken(a.DamageBefore, true);
        around.push_back(&unit);
    }
    TileUnit& deployed =
        Put(DEPLOYED, UnitType::Blue, CENTRE, row.Sides, row.DeployedHoldsRecord ? row.Record : EffectData{});
    Manager->Combating = true;
    deployed.CurrentTerrain()->Deploy(false);
    StepSeconds(6.0, engine::Clock::Scaled);

    // Hit points read in the middle of a resolution would prove nothing, so one that has not
    // finished stops the test here.
    ASSERT_FALSE(Board->CalculateAttackRunning);
    for (std::size_t i = 0; i < around.size(); ++i) {
        EXPECT_EQ(around[i]->TotalHP(), row.Units[i].HpAfter) << "unit " << i;
    }
    EXPECT_EQ(deployed.TotalHP(), row.DeployedHpAfter);
    EXPECT_EQ(deployed.UnitFaction(), row.DeployedFactionAfter);
}

INSTANTIATE_TEST_SUITE_P(Rows, StrikeTraitRowsTest, ::testing::ValuesIn(STRIKE_ROWS),
                         [](const ::testing::TestParamInfo<StrikeRow>& row) {
                             return std::string(row.param.Name);
                         });

} // namespace
} // namespace test
