/*
 * Calls the bot's scoring functions directly on small hand-built positions and pins their exact
 * results, without starting a turn or moving the clock. Most positions put a striker at the centre
 * tile and a target next to it, so the direction of the neighbour and the facing decide which
 * sides meet. Shared unit data is edited before the unit that needs it is created. The tier is set
 * before scoring wherever the result depends on it.
 */
#include "tests/game/Gameplay/Bot/BotBoardFixture.hpp"

namespace test {
namespace {

using namespace Vesk::Gameplay;

using BotScoreTest = BotBoardFixture;

TEST_F(BotScoreTest, AFreeKillByAnUnplayedHandUnitAtMediumChainsTo9452)
{
    SetTier(BotDifficultyTier::Medium);
    TileUnit& striker = NewUnit(STRIKER, UnitType::Red);
    // Raises the striker's cost from 2 to 3, which the assertion confirms, since the pinned total
    // belongs to that cost.
    striker.SpecialCost = 1;
    ASSERT_EQ(striker.DeployCost(), 3);
    Put(TARGET, UnitType::Blue, NeighbourId(0));
    // This is the sum of all the modifiers for the option, so a change to any one that applies
    // here moves the total.
    EXPECT_EQ(HandModifiers(striker, Centre(), 0), 9452);
}

TEST_F(BotScoreTest, TheRiskOfARetaliationThatKillsAnUninjuredAttackerIs340)
{
    TileUnit& attacker = NewUnit(STRIKER, UnitType::Red);
    // An attack of 5 against 5 hit points makes the answering blow exactly lethal.
    Data->UnitList[TARGET]->Attack = 5;
    TileUnit& defender = NewUnit(TARGET, UnitType::Blue);
    ASSERT_EQ(attacker.TotalHP(), 5);
    // The terms add up as 40 + 20 + 60 + 220 = 340. The side passed in is the one the defender
    // answers with, and the last argument tells whether the strike is ranged.
    EXPECT_EQ(Bot->GetRetaliationRiskPenalty(&attacker, &defender, SideType::Attack, false), 8 * 5 + 20 + 60 + 220);
    EXPECT_EQ(Bot->GetRetaliationRiskPenalty(&attacker, &defender, SideType::Defend, false), 0) << "a Defend side never answers";
    EXPECT_EQ(Bot->GetRetaliationRiskPenalty(&attacker, &defender, SideType::Attack, true), 0) << "melee cannot answer a ranged strike";
}

TEST_F(BotScoreTest, PierceGoesThroughADefendSideAPlainAttackIsBlocked)
{
    std::vector<SideType> guard(6, SideType::None);
    guard[3] = SideType::Defend; // faces back at a strike from direction 0
    Put(TARGET, UnitType::Blue, NeighbourId(0), guard);
    TileUnit& plain = NewUnit(STRIKER, UnitType::Red);
    EXPECT_TRUE(Bot->DecisionHitsBlockedDefend(&plain, Centre(), 0));
    EXPECT_FALSE(Bot->CanDecisionDealDamage(&plain, Centre(), 0));
    // Changes the shared data, so a new striker is created afterwards to strike with the pierce
    // side.
    Data->UnitList[STRIKER]->Side[0] = SideType::PierceAttack;
    TileUnit& pierce = NewUnit(STRIKER, UnitType::Red);
    EXPECT_FALSE(Bot->DecisionHitsBlockedDefend(&pierce, Centre(), 0));
    EXPECT_TRUE(Bot->CanDecisionSecureKill(&pierce, Centre(), 0));
}

TEST_F(BotScoreTest, AdvanceScoreFallsWithTheRoundedDistanceToTheHeadquarters)
{
    struct Case
    {
        float Distance;
        int Score;
    };
    // Halves round to even: 2.5 is 2 and 3.5 is 4.
    const Case cases[] = {{2.5f, 232}, {3.5f, 224}, {50.0f, 60}};
    TileUnit& unit = NewUnit(STRIKER, UnitType::Red);
    TerrainTile* hq = Board->PlayerHQTerrain.Get();
    ASSERT_NE(hq, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Distance);
        engine::Vector2 at = Centre()->GetGameObject().Position();
        at.x += c.Distance;
        // Moves the headquarters instead of the unit, and along one axis only, so the distance is
        // exactly the number in the row.
        hq->GetGameObject().SetPosition(at);
        EXPECT_EQ(Bot->GetDecisionAdvanceScore(&unit, Centre(), 0), c.Score);
    }
}

TEST_F(BotScoreTest, ARemovalWarCryScalesWithAlliesAtHardOnly)
{
    EffectData destroy;
    destroy.Type = EffectType::WarCry;
    destroy.TargetType = EffectTargetType::EnemyAdjacent;
    destroy.Result = EffectResult::Destroy;
    destroy.SpecialEffectCondition = SpecialEffectCondition::PerAlly;
    Data->UnitList[STRIKER]->Effect = destroy;
    TileUnit& caster = NewUnit(STRIKER, UnitType::Red);
    SetTier(BotDifficultyTier::Hard);
    EXPECT_EQ(Bot->GetDecisionAbilityScore(&caster, Centre(), 0), 0) << "no enemy target";
    // An attack of 7 accounts for the 280 below, at 40 a point.
    Data->UnitList[TARGET]->Attack = 7;
    Put(TARGET, UnitType::Blue, NeighbourId(2));
    EXPECT_EQ(Bot->GetDecisionAbilityScore(&caster, Centre(), 0), 2600 + 280) << "no allies counts as 1";
    // Directions 3 to 5 are still free beside the centre. Three allies multiply the 2880 of a lone
    // caster to 8640.
    for (int d : {3, 4, 5}) {
        Put(3, UnitType::Red, Centre()->Neighbour(d)->TileID);
    }
    EXPECT_EQ(Bot->GetDecisionAbilityScore(&caster, Centre(), 0), 8640);
    EXPECT_TRUE(Bot->DecisionUsesOffensiveAbility(&caster, Centre(), 0));
    // The board is unchanged, so the drop to zero comes from the tier alone.
    SetTier(BotDifficultyTier::Medium);
    EXPECT_EQ(Bot->GetDecisionAbilityScore(&caster, Centre(), 0), 0);
    EXPECT_FALSE(Bot->DecisionUsesOffensiveAbility(&caster, Centre(), 0));
}

TEST_F(BotScoreTest, KillingADeathWishCharmCostsAndKillingAHealerPays)
{
    struct Case
    {
        const char* Name;
        EffectData Fx;
        int Score;
    };
    EffectData charm;
    charm.Type = EffectType::DeathWish;
    charm.TargetType = EffectTargetType::EnemyAdjacent;
    charm.Result = EffectResult::Charm;
    EffectData healer;
    healer.Type = EffectType::WarCry;
    healer.TargetType = EffectTargetType::AllyAdjacent;
    healer.Result = EffectResult::Heal;
    // With an attack of 4 the charm row is -(160 + 5200) = -5360: the kill would set off the death
    // wish, so it counts against the move.
    const Case cases[] = {{"death-wish charm of power 4", charm, -(40 * 4 + 5200)}, {"healer", healer, 400}};
    SetTier(BotDifficultyTier::Hard);
    Data->UnitList[TARGET]->Attack = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TileUnit& target = Put(TARGET, UnitType::Blue, NeighbourId(0), {}, c.Fx);
        TileUnit& striker = NewUnit(STRIKER, UnitType::Red);
        EXPECT_EQ(Bot->GetEnemyThreatScore(&striker, Centre(), 0), c.Score);
        // Tile and unit each point to the other, so both links are cut before the next case uses
        // the same tile.
        Board->GetTile(NeighbourId(0))->SetUnit(nullptr);
        target.SetCurrentTerrain(nullptr);
    }
}

TEST_F(BotScoreTest, ABlockedStrikeBesideRealDamageEarnsItsBonusAndTheDamageExtra)
{
    SetTier(BotDifficultyTier::Medium);
    Data->UnitList[STRIKER]->Side[1] = SideType::Attack;
    // One strike kills the target at its usual hit points, as the pierce test shows; the higher
    // value is for a hit that only wounds.
    Data->UnitList[TARGET]->HP = 10;
    TileUnit& striker = NewUnit(STRIKER, UnitType::Red);
    Put(TARGET, UnitType::Blue, NeighbourId(0));
    const int damageOnly = HandModifiers(striker, Centre(), 0);
    std::vector<SideType> guard(6, SideType::None);
    // The striker's side 1 points in direction 1, and the side facing back at it is 1 + 3 = 4.
    guard[4] = SideType::Defend;
    Put(TARGET, UnitType::Blue, NeighbourId(1), guard);
    // Subtracting the score without the guarded unit cancels everything the two positions share
    // and leaves the two bonuses.
    EXPECT_EQ(HandModifiers(striker, Centre(), 0) - damageOnly,
              BotManager::BLOCKED_OUTCOME_BONUS + BotManager::REAL_DAMAGE_OVER_BLOCK_BONUS);
}

TEST_F(BotScoreTest, ASpotWhereAUnitWasLostCosts600WithTheFacingTakenModuloSix)
{
    TileUnit& striker = NewUnit(STRIKER, UnitType::Red);
    const int before = HandModifiers(striker, Centre(), 1);
    // Facing 7 is stored as 7 % 6 = 1, the facing scored before and after.
    Bot->MarkUnitLostAt(*Centre(), 7);
    EXPECT_EQ(before - HandModifiers(striker, Centre(), 1), BotManager::SUICIDE_SPOT_REPEAT_PENALTY);
    EXPECT_EQ(Bot->BotUnitsLostThisTurn(), 1);
}

TEST_F(BotScoreTest, AGreenBotHasNoHeadquartersToDefendAndTakesEveryOtherSideAsEnemy)
{
    TerrainTile* redHq = Board->BotHQTerrain.Get();
    ASSERT_NE(redHq, nullptr);
    TerrainTile* beside = redHq->ConnectedTerrains().front();
    Data->UnitList[TARGET]->Side = std::vector<SideType>(6, SideType::Defend);
    TileUnit& wall = NewUnit(TARGET, UnitType::Red);
    SetTier(BotDifficultyTier::Medium);
    // A lower bound, because other defence terms may add to the bonus for standing beside the
    // headquarters.
    EXPECT_GE(Bot->GetDecisionDefenseScore(&wall, beside, 0), BotManager::DEFENSE_ADJACENT_HQ_BONUS);
    // Hands the bot to Green. The same tile beside Red's headquarters then earns nothing, since it
    // is not Green's to defend.
    Bot->Wire(*Manager, UnitType::Green);
    TileUnit& greenWall = NewUnit(TARGET, UnitType::Green);
    EXPECT_EQ(Bot->GetDecisionDefenseScore(&greenWall, beside, 0), 0);
    Put(TARGET, UnitType::Red, NeighbourId(0));
    TileUnit& striker = NewUnit(STRIKER, UnitType::Green);
    EXPECT_TRUE(Bot->CanDecisionSecureKill(&striker, Centre(), 0)) << "Red is Green's enemy";
}

TEST_F(BotScoreTest, TheCheaperOfTwoEqualKillsIsPicked)
{
    TileUnit& cheap = NewUnit(STRIKER, UnitType::Red);
    TileUnit& dear = NewUnit(STRIKER, UnitType::Red);
    dear.SpecialCost = 2;
    Put(TARGET, UnitType::Blue, NeighbourId(0));
    DeployDecision picked;
    // The dearer unit, at cost 4 against 2, comes first in the list, so list order cannot explain
    // the choice of the cheap one.
    ASSERT_TRUE(Bot->TryPickHighestDecision({Option(500, dear), Option(500, cheap)}, picked));
    EXPECT_EQ(picked.Unit.Get(), &cheap);
    EXPECT_FALSE(Bot->TryPickHighestDecision({}, picked));
}

} // namespace
} // namespace test
