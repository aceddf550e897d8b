/*
 * Runs combats on a small board and checks what they leave behind. A test puts hand-made units on
 * tiles with chosen sides and effects, raises the combat flag, deploys one of them and steps the
 * scaled clock until the strike, the counter, deaths and summons have played out. It then reads
 * life points, sides, tiles, piles and synergy results. The later tests skip the board and call
 * the battle manager directly to end, surrender or retry a battle, checking the result, the
 * rewards and that a second ending changes nothing.
 */
#include "tests/game/Gameplay/BattleFixture.hpp"

#include "game/Game/Consumable.hpp"
#include "game/Gameplay/Synergy/SynergyManager.hpp"
#include "game/HandDeck/CardsPile.hpp"

#include <tuple>

namespace test {
namespace {

using namespace Vesk::Gameplay;

// The tests walk from this tile in directions 0, 1 and 3 and to its range neighbour in direction
// 0, so those tiles must exist on the board.
constexpr int CENTRE = 18;
// STRIKER and STRUCK are used both as definition ids and as indices into the unit list, so the two
// must stay equal.
constexpr int STRIKER = 100;
constexpr int STRUCK = 101;

// A battle whose turn flow stays idle, with hand-made units placed without combat.
class CombatTest : public BattleFixture
{
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        using Vesk::Core::UnitTier;
        // Fills the list so that indices 100 and 101 exist before they are overwritten below. A
        // filler has 2 HP and 1 attack, which the ally with id 50 relies on later.
        while (Data->UnitList.size() < 102) {
            const int id = static_cast<int>(Data->UnitList.size());
            Data->UnitList.push_back(Definition(id, UnitTier::Follower, 2, 1, 0));
        }
        // With 3 attack against 10 HP a plain hit leaves 7. The struck unit's 2 attack leaves the
        // striker at 8 when it strikes back.
        Data->UnitList[STRIKER] = Definition(STRIKER, UnitTier::Follower, 10, 3, 0);
        Data->UnitList[STRUCK] = Definition(STRUCK, UnitTier::Follower, 10, 2, 0);
        // Comes last, once the unit list is complete.
        BuildIdleBattle();
    }

    // Gives a unit one working side out of six. A side in direction d meets side d + 3 of the
    // neighbour, so a striker's side 0 is answered by the struck unit's side 3.
    static std::vector<SideType> OneSide(int direction, SideType type)
    {
        std::vector<SideType> sides(6, SideType::None);
        sides[static_cast<std::size_t>(direction)] = type;
        return sides;
    }

    // Deploys the unit on its tile and lets the whole resolution and its summons run.
    void Resolve(TileUnit& unit, double seconds = 6.0)
    {
        // Raised by hand because no turn flow does it here; tests later check that the resolution
        // lowered it again.
        Manager->Combating = true;
        unit.CurrentTerrain()->Deploy(false);
        // The time must cover the slowest consequence a test looks at, such as a dead unit
        // reaching its pile 1.5 s after death.
        StepSeconds(seconds, engine::Clock::Scaled);
    }

    // Gives -1 past the board's edge. The starting id must itself be a real tile, since its lookup
    // is used without a null check.
    int NeighbourId(int tileId, int direction) const
    {
        const TerrainTile* tile = Board->GetTile(tileId)->Neighbour(direction);
        return tile == nullptr ? -1 : tile->TileID;
    }

    // The same walk as NeighbourId, but to the tile a ranged side reaches, again with -1 when
    // there is none.
    int RangeId(int tileId, int direction) const
    {
        const TerrainTile* tile = Board->GetTile(tileId)->RangeNeighbour(direction);
        return tile == nullptr ? -1 : tile->TileID;
    }
};

struct SideCase
{
    // The striker's side in direction 0.
    SideType Own;
    // The struck unit's side in direction 3, the one turned to the striker.
    SideType Facing;
    // Places the struck unit on the range neighbour instead of the adjacent tile.
    bool Ranged;
    int StruckHp;
    int StrikerHp;
    // Differs from Facing only where a Defend side was hit and worn down to None.
    SideType FacingAfter;
};

TEST_F(CombatTest, EachSideAgainstEachFacingSide)
{
    // Both units start at 10 HP. Attack against Attack gives 10 - 3 = 7 and 10 - 2 = 8. Defend
    // stops a plain hit but is used up, while a piercing side goes through it. Distance matters
    // too: a Range side does nothing to an adjacent unit, neither striking nor answering, and an
    // Attack side does nothing at range.
    const std::vector<SideCase> cases = {
        {SideType::Attack, SideType::None, false, 7, 10, SideType::None},
        {SideType::Attack, SideType::Defend, false, 10, 10, SideType::None},
        {SideType::Attack, SideType::Attack, false, 7, 8, SideType::Attack},
        {SideType::Attack, SideType::PierceAttack, false, 7, 8, SideType::PierceAttack},
        {SideType::Attack, SideType::Range, false, 7, 10, SideType::Range},
        {SideType::PierceAttack, SideType::Defend, false, 7, 10, SideType::None},
        {SideType::PierceAttack, SideType::Attack, false, 7, 8, SideType::Attack},
        {SideType::Range, SideType::Attack, false, 10, 10, SideType::Attack},
        {SideType::Defend, SideType::Attack, false, 10, 10, SideType::Attack},
        {SideType::None, SideType::Attack, false, 10, 10, SideType::Attack},
        {SideType::Range, SideType::None, true, 7, 10, SideType::None},
        {SideType::Range, SideType::Range, true, 7, 8, SideType::Range},
        {SideType::Range, SideType::Defend, true, 10, 10, SideType::None},
        {SideType::PierceRange, SideType::Defend, true, 7, 10, SideType::None},
        {SideType::PierceRange, SideType::PierceRange, true, 7, 8, SideType::PierceRange},
        {SideType::Attack, SideType::None, true, 10, 10, SideType::None},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const SideCase& c = cases[i];
        SCOPED_TRACE("case " + std::to_string(i));
        // The cases share one board, so units left by the previous case would otherwise stand in
        // the way or join the combat.
        for (const auto& tile : Board->Terrains()) {
            tile->SetUnit(nullptr);
        }
        const int target = c.Ranged ? RangeId(CENTRE, 0) : NeighbourId(CENTRE, 0);
        TileUnit& x = Put(STRUCK, UnitType::Red, target, OneSide(3, c.Facing));
        TileUnit& u = Put(STRIKER, UnitType::Blue, CENTRE, OneSide(0, c.Own));
        Resolve(u);
        EXPECT_EQ(x.TotalHP(), c.StruckHp);
        EXPECT_EQ(u.TotalHP(), c.StrikerHp);
        EXPECT_EQ(x.SideTypes()[3], c.FacingAfter);
        // Both flags must be down before the next case, or it would begin while this resolution is
        // still running.
        EXPECT_FALSE(Board->CalculateAttackRunning);
        EXPECT_FALSE(Manager->Combating);
    }
}

// Extra hits follow the struck side as it is when they come: a worn shield lets them through.
TEST_F(CombatTest, ExtraHitsAgainstDefendFollowTheSideAfterTheBlock)
{
    // The value 2 means two hits on top of the first, three in all.
    EffectData multi{EffectType::Trait, EffectTargetType::Self, EffectResult::MultiHit, 2, 0, {}};
    // At chance 0 the first hit is blocked and wears the shield, then two hits land: 10 - 6 = 4.
    // At chance 100 the shield holds and blocks all three. Piercing hits ignore it, giving 10 - 9
    // = 1, and the shield still stands.
    const std::vector<std::tuple<SideType, int, int, SideType>> cases = {
        // own side, eternal-shield chance, struck HP after, facing side after
        {SideType::Attack, 0, 4, SideType::None},
        {SideType::Attack, 100, 10, SideType::Defend},
        {SideType::PierceAttack, 100, 1, SideType::Defend},
    };
    for (const auto& [own, shield, hp, after] : cases) {
        for (const auto& tile : Board->Terrains()) {
            tile->SetUnit(nullptr);
        }
        TileUnit& x = Put(STRUCK, UnitType::Red, NeighbourId(CENTRE, 0), OneSide(3, SideType::Defend));
        x.EternalShieldChance = shield;
        TileUnit& u = Put(STRIKER, UnitType::Blue, CENTRE, OneSide(0, own), multi);
        Resolve(u);
        EXPECT_EQ(x.TotalHP(), hp);
        EXPECT_EQ(x.SideTypes()[3], after);
    }
}

TEST_F(CombatTest, StunnedStruckUnitTakesAPlainHitAndDoesNotCounter)
{
    TileUnit& x = Put(STRUCK, UnitType::Red, NeighbourId(CENTRE, 0), OneSide(3, SideType::Attack));
    // The Attack side would normally answer for 2 damage, so the striker's untouched 10 HP at the
    // end shows that the stun silenced it.
    x.Stun();
    EXPECT_TRUE(x.IsStun);
    TileUnit& u = Put(STRIKER, UnitType::Blue, CENTRE, OneSide(0, SideType::Attack));
    Resolve(u);
    EXPECT_EQ(x.TotalHP(), 7);
    EXPECT_EQ(u.TotalHP(), 10);
}

TEST_F(CombatTest, KnockbackOntoFreeOccupiedAndMissingTiles)
{
    // The amount is 0, yet a blocked push below costs 1 HP: that damage does not come from this
    // value.
    EffectData push{EffectType::Trait, EffectTargetType::None, EffectResult::KnockBack, 0, 0, {}};
    // Free: the struck unit moves one tile further and is hit once.
    const int near = NeighbourId(CENTRE, 0);
    const int far = NeighbourId(near, 0);
    TileUnit& x = Put(STRUCK, UnitType::Red, near);
    TileUnit& u = Put(STRIKER, UnitType::Blue, CENTRE, OneSide(0, SideType::Attack), push);
    Resolve(u);
    // A push onto a free tile adds no damage, so only the strike counts: 10 - 3 = 7.
    EXPECT_EQ(x.CurrentTerrain(), Board->GetTile(far));
    EXPECT_EQ(Board->GetTile(near)->Unit(), nullptr);
    EXPECT_EQ(x.TotalHP(), 7);

    // Occupied: both the pushed unit and the one behind take the knockback damage.
    for (const auto& tile : Board->Terrains()) {
        tile->SetUnit(nullptr);
    }
    TileUnit& y = Put(STRUCK, UnitType::Red, near);
    TileUnit& behind = Put(STRUCK, UnitType::Red, far);
    TileUnit& v = Put(STRIKER, UnitType::Blue, CENTRE, OneSide(0, SideType::Attack), push);
    Resolve(v);
    EXPECT_EQ(y.CurrentTerrain(), Board->GetTile(near));
    // The strike takes 3 and the blocked push 1, leaving 6. The unit behind takes only the 1 of
    // the push.
    EXPECT_EQ(y.TotalHP(), 6);
    EXPECT_EQ(behind.TotalHP(), 9);

    // Missing: at the board's edge the pushed unit takes the damage where it stands.
    for (const auto& tile : Board->Terrains()) {
        tile->SetUnit(nullptr);
    }
    int edge = CENTRE;
    // Stops on the tile that has exactly one more tile in direction 0. The struck unit goes on
    // that last tile, so the push has nowhere to go.
    while (NeighbourId(NeighbourId(edge, 0), 0) != -1) {
        edge = NeighbourId(edge, 0);
    }
    TileUnit& z = Put(STRUCK, UnitType::Red, NeighbourId(edge, 0));
    TileUnit& w = Put(STRIKER, UnitType::Blue, edge, OneSide(0, SideType::Attack), push);
    Resolve(w);
    EXPECT_EQ(z.CurrentTerrain(), Board->GetTile(NeighbourId(edge, 0)));
    EXPECT_EQ(z.TotalHP(), 6);
}

TEST_F(CombatTest, CriticalEvasionAndEternalShieldRolls)
{
    using Vesk::Core::UnitTag;
    // Goblin and Stray reach level 1 at a count of 1 and pay 100: every roll succeeds.
    auto& synergies = *Manager->GetSynergyManager();
    // Each test roll is made certain by a value of 100, so no random seed is needed.
    std::vector<SynergyLevelData> configs(2);
    configs[0].Tag = UnitTag::Goblin;
    configs[1].Tag = UnitTag::Stray;
    for (auto& config : configs) {
        config.Level1Threshold = 1;
        config.Level1Value = 100;
    }
    synergies.Wire(*Manager, *Board, configs);
    // The tags go on the definitions before the deck naming these units is loaded.
    Data->UnitList[STRIKER]->Tags = {UnitTag::Goblin};
    Data->UnitList[STRUCK]->Tags = {UnitTag::Stray};
    DeckData deck;
    deck.Units = {STRIKER, STRUCK};
    synergies.LoadDeck(deck);
    // A unit that carries both tags raises both Blue counts to 1 with a single deploy event. It is
    // never put on the board, so it takes no part in the combats.
    Data->UnitList[4]->Tags = {UnitTag::Goblin, UnitTag::Stray};
    Manager->OnDeployWithUnit.Raise(NewUnit(4, UnitType::Blue));
    // Leaves the Red target without a synergy tag, so the first combat shows the critical hit
    // alone.
    Data->UnitList[STRUCK]->Tags.clear();
    // A Blue Goblin striker always crits: double damage.
    TileUnit& x = Put(STRUCK, UnitType::Red, NeighbourId(CENTRE, 0));
    TileUnit& u = Put(STRIKER, UnitType::Blue, CENTRE, OneSide(0, SideType::Attack));
    Resolve(u);
    // Double damage: 10 - 2 * 3 = 4.
    EXPECT_EQ(x.TotalHP(), 4);
    // The critical flag belongs to the board and must not leak into the next strike.
    EXPECT_FALSE(Board->IsCri());

    // A Red striker never crits, and a Blue Stray always evades it.
    for (const auto& tile : Board->Terrains()) {
        tile->SetUnit(nullptr);
    }
    Data->UnitList[STRUCK]->Tags = {Vesk::Core::UnitTag::Stray};
    // The Red striker carries the Goblin tag as well, so the missing critical comes from its side
    // and not from a missing tag.
    Data->UnitList[STRIKER]->Tags = {Vesk::Core::UnitTag::Goblin};
    TileUnit& evader = Put(STRUCK, UnitType::Blue, NeighbourId(CENTRE, 0), OneSide(3, SideType::Defend));
    // Makes the shield certain to wear, which the check on side 3 below depends on.
    evader.EternalShieldChance = 0;
    TileUnit& red = Put(STRIKER, UnitType::Red, CENTRE, OneSide(0, SideType::Attack));
    Resolve(red);
    EXPECT_EQ(evader.TotalHP(), 10);
    // The shield wears even when the struck unit evades.
    EXPECT_EQ(evader.SideTypes()[3], SideType::None);
    EXPECT_TRUE(evader.IsEffectShown(UnitEffect::Miss));
}

TEST_F(CombatTest, KillAndDeathAbilitiesAndRouting)
{
    // BloodBath Allies ATK +1 for every ally when the striker kills.
    EffectData bloodBath{EffectType::BloodBath, EffectTargetType::Allies, EffectResult::ATK, 1, 0, {}};
    // One plain hit of 3 now kills exactly.
    Data->UnitList[STRUCK]->HP = 3;
    TileUnit& ally = Put(50, UnitType::Blue, NeighbourId(CENTRE, 3));
    TileUnit& x = Put(STRUCK, UnitType::Red, NeighbourId(CENTRE, 0));
    TileUnit& u = Put(STRIKER, UnitType::Blue, CENTRE, OneSide(0, SideType::Attack), bloodBath);
    Resolve(u);
    EXPECT_TRUE(x.IsDeath());
    // The striker counts among its own allies: 3 + 1 = 4, and the filler unit goes from 1 to 2.
    EXPECT_EQ(u.TotalPower(), 4);
    EXPECT_EQ(ally.TotalPower(), 2);
    // The dead unit went to its side's death pile 1.5 s after death.
    EXPECT_EQ(Manager->PlayerDiscardCount()[1]->Value(), 1);
    EXPECT_TRUE(x.Injury());
    EXPECT_EQ(Board->GetTile(NeighbourId(CENTRE, 0))->Unit(), nullptr);
}

TEST_F(CombatTest, DeathWishDamagesAdjacentEnemies)
{
    Data->UnitList[STRUCK]->HP = 3;
    EffectData wish{EffectType::DeathWish, EffectTargetType::EnemyAdjacent, EffectResult::HP, -2, 0, {}};
    // The unit has no sides and cannot strike back, so the striker's loss of 2 HP can only come
    // from the death wish.
    TileUnit& x = Put(STRUCK, UnitType::Red, NeighbourId(CENTRE, 0), {}, wish);
    TileUnit& u = Put(STRIKER, UnitType::Blue, CENTRE, OneSide(0, SideType::Attack));
    Resolve(u);
    EXPECT_TRUE(x.IsDeath());
    EXPECT_EQ(u.TotalHP(), 8);
    EXPECT_EQ(Manager->DeathWishCount[1]->Value(), 1);
}

TEST_F(CombatTest, PreventDeathChanceSetsOneHpAndDestroyIgnoresIt)
{
    Data->UnitList[STRUCK]->HP = 3;
    TileUnit& x = Put(STRUCK, UnitType::Red, NeighbourId(CENTRE, 0));
    // The hit would take the unit from 3 to 0; a certain roll leaves it at 1 instead.
    x.PreventDeathChance = 100;
    TileUnit& u = Put(STRIKER, UnitType::Blue, CENTRE, OneSide(0, SideType::Attack));
    Resolve(u);
    EXPECT_FALSE(x.IsDeath());
    EXPECT_EQ(x.TotalHP(), 1);
    x.Destroy();
    EXPECT_TRUE(x.IsDeath());
}

TEST_F(CombatTest, StrikeCharmTurnsTheStrikerOnceAndAHitReturnsIt)
{
    // The struck unit holds this effect, and its target is whoever attacks it.
    EffectData charm{EffectType::Trait,
                     EffectTargetType::Attacker,
                     EffectResult::Charm,
                     0,
                     0,
                     SpecialEffectCondition::NearbyEnemy};
    Put(STRUCK, UnitType::Red, NeighbourId(CENTRE, 0), {}, charm);
    TileUnit& u = Put(STRIKER, UnitType::Blue, CENTRE, OneSide(0, SideType::Attack));
    Resolve(u);
    EXPECT_EQ(u.UnitFaction(), UnitType::Red);
    EXPECT_EQ(u.CharmCount(), 1);
    // The tile changes side together with the unit standing on it.
    EXPECT_EQ(Board->GetTile(CENTRE)->CurrentFaction, UnitType::Red);
    // A single point of damage is enough to end the charm and bring the counter back to 0.
    u.ModifyDamageToken(1, true);
    EXPECT_EQ(u.UnitFaction(), UnitType::Blue);
    EXPECT_EQ(u.CharmCount(), 0);
}

// The first struck unit strikes back and kills the striker; the striker's next strike meets
// a unit by a charm pavilion, which charms back: the dead striker must still reach its own
// side's pile as its own side's card.
TEST_F(CombatTest, AStrikerKilledInAnExchangeIsNotCharmedOnItsWayToThePile)
{
    // The counter of 2 now kills the striker during its first exchange.
    Data->UnitList[STRIKER]->HP = 2;
    Put(STRUCK, UnitType::Red, NeighbourId(CENTRE, 0), OneSide(3, SideType::Attack));
    const int charmedTile = NeighbourId(CENTRE, 1);
    TileUnit& x = Put(STRUCK, UnitType::Red, charmedTile);
    Board->GetTile(NeighbourId(charmedTile, 1))
        ->UpdateTerrainImage(Board->AvailableTerrainData()[static_cast<int>(TerrainType::CharmPavilion)]);
    // The pavilion appeared after the unit was placed, so its terrain bonus has to be worked out
    // again. The assertion after it keeps the test from passing without any charm in play.
    x.CalculateTerrainBonus(false);
    ASSERT_TRUE(x.CounterCharm());
    std::vector<SideType> sides(6, SideType::None);
    sides[0] = sides[1] = SideType::Attack;
    TileUnit& u = Put(STRIKER, UnitType::Blue, CENTRE, sides);
    Resolve(u);
    EXPECT_TRUE(u.IsDeath());
    EXPECT_EQ(u.UnitFaction(), UnitType::Blue);
    EXPECT_EQ(u.CharmCount(), 0);
    // Index 0 is Blue's pile and 1 is Red's; a late charm would have sent the card to Red's.
    EXPECT_EQ(Manager->PlayerDiscardCount()[0]->Value(), 1);
    EXPECT_EQ(Manager->PlayerDiscardCount()[1]->Value(), 0);
}

TEST_F(CombatTest, SkeletonQueuedByAKillIsDeployedAfterTheCombat)
{
    Data->UnitList[STRUCK]->HP = 3;
    // The kill triggers the summon, and the last field selects what is summoned on the victim's
    // tile.
    EffectData archon{EffectType::BloodBath,
                      EffectTargetType::AttackedEnemy,
                      EffectResult::SummonOnField,
                      0,
                      0,
                      SpecialEffectCondition::Summon_Skeleton1};
    bool finished = false;
    auto subscription = Board->OnCalculateAttackFinished.Subscribe([&] { finished = true; });
    TileUnit& x = Put(STRUCK, UnitType::Red, NeighbourId(CENTRE, 0));
    TileUnit& u = Put(STRIKER, UnitType::Blue, CENTRE, OneSide(0, SideType::Attack), archon);
    // Longer than the default, because the skeleton arrives only after the combat and the victim's
    // removal.
    Resolve(u, 10.0);
    EXPECT_TRUE(x.IsDeath());
    TileUnit* skeleton = Board->GetTile(NeighbourId(CENTRE, 0))->Unit();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_TRUE(skeleton->IsSummon);
    EXPECT_EQ(skeleton->UnitFaction(), UnitType::Blue);
    // The killer is a blessed form (no evolution), so the skeleton is the blessed one.
    EXPECT_TRUE(skeleton->Data().ID == 53 || skeleton->Data().ID == 55 || skeleton->Data().ID == 57);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(Manager->IsSummoning);
    EXPECT_FALSE(Manager->Combating);
}

TEST_F(CombatTest, ReviveFromAnEmptyDeathPileLogsAndSummonsNothing)
{
    // The code -99 asks for a revival instead of a given unit. Nobody has died in this battle, so
    // the pile is empty and the tile must stay free.
    Manager->Summon({.Faction = UnitType::Blue, .Code = -99, .Tile = Board->GetTile(CENTRE)}, nullptr);
    EXPECT_EQ(Board->GetTile(CENTRE)->Unit(), nullptr);
    EXPECT_THAT(Logs().Messages(engine::LogLevel::Warning),
                testing::Contains(
                    testing::HasSubstr("[Summon] Revive requested for Blue, but death pile is empty.")));
}

TEST(TerritoryResultTest, StrictlyMostWinsAndATieForTheMostIsADraw)
{
    // Columns are Blue, Red and Green tiles, then the result: 0 for Blue, 1 for a draw, 2 for Red.
    // In {3, 4, 4, 1} Red beats Blue but ties with Green, so nobody wins.
    const std::vector<std::tuple<int, int, int, int>> cases = {
        {4, 4, 0, 1}, {5, 4, 0, 0}, {3, 4, 3, 2}, {3, 4, 4, 1}, {6, 1, 6, 1}, {0, 0, 0, 1}, {2, 1, 1, 0},
    };
    for (const auto& [blue, red, green, result] : cases) {
        EXPECT_EQ(ViraDuravoGameManager::TerritoryResult(blue, red, green), result)
            << blue << " " << red << " " << green;
    }
}

TEST_F(CombatTest, StoryWinPaysGoldAndGradesAndASecondEndChangesNothing)
{
    Data->StoryMode = true;
    Data->CurrentDifficulty = 2;
    // Zero bonuses keep the difficulty out of the gold total; the list still needs an entry at
    // index 2.
    Data->BonusGoldPerDifficulty = {0, 0, 0};
    Data->CurrentSession.Gold.SetValue(0);
    Data->CurrentSession.ThreatLevel.SetValue(3);
    Data->CurrentSession.TempCrownReward = 0;
    Manager->BattleEnd(0);
    // Flawless and annihilation: 250 base and 500 bonus.
    EXPECT_EQ(Data->CurrentSession.Gold.Value(), 750);
    EXPECT_EQ(Manager->GoldRewardText, "250 + (500)");
    EXPECT_EQ(Data->CurrentSession.TempCrownReward, 6);
    EXPECT_EQ(Manager->ShownResultPanel, "victory");
    EXPECT_EQ(Manager->LastBattleResult(), 0);
    // A loss reported after the win must alter neither the gold nor the stored result.
    Manager->BattleEnd(2);
    EXPECT_EQ(Data->CurrentSession.Gold.Value(), 750);
    EXPECT_EQ(Manager->LastBattleResult(), 0);
}

TEST_F(CombatTest, StoryLossPaysNothingAndRetryGivesBackEveryUsedConsumable)
{
    Data->StoryMode = true;
    Data->CurrentSession.Gold.SetValue(0);
    Data->CurrentSession.Items.clear();
    auto potion = std::make_shared<Vesk::Core::Consumable>();
    Data->CurrentSession.Items.push_back(potion);
    Manager->UseItem(potion);
    ASSERT_TRUE(Data->CurrentSession.Items.empty()) << "a used item leaves the run";
    // Losing alone does not return the potion; the list stays empty until Retry.
    Manager->BattleEnd(2);
    EXPECT_EQ(Data->CurrentSession.Gold.Value(), 0);
    EXPECT_EQ(Manager->ShownResultPanel, "retry");
    EXPECT_TRUE(Data->CurrentSession.Items.empty());
    Manager->Retry();
    ASSERT_EQ(Data->CurrentSession.Items.size(), 1u);
    // Compares pointers, so the very same item must come back, not an equal one.
    EXPECT_EQ(Data->CurrentSession.Items[0], potion);
    EXPECT_EQ(Data->CurrentSession.RetryCount, 1);
}

TEST_F(CombatTest, LifePointsAndSurrenderEndTheBattle)
{
    // Index 1 is Red, so running out of life points there gives result 0, a Blue win.
    Manager->PlayerLP()[1]->SetValue(0);
    Manager->CheckLP();
    EXPECT_EQ(Manager->LastBattleResult(), 0);
    EXPECT_TRUE(Manager->IsEndGame);
}

TEST_F(CombatTest, StorySurrenderPaysCrownsOnceAndRestoresTheTimeScale)
{
    Data->StoryMode = true;
    Data->Crown.SetValue(10);
    Data->CurrentSession.TempCrownReward = 4;
    engine::Time::SetTimeScale(2.0f);
    Manager->Surrender();
    // The second call must not pay again: 10 + 4 = 14, not 18.
    Manager->Surrender();
    EXPECT_EQ(Data->Crown.Value(), 14);
    EXPECT_EQ(Manager->CrownGainedText, "+ (4)");
    EXPECT_EQ(Manager->ShownResultPanel, "defeated");
    EXPECT_EQ(Manager->LastBattleResult(), 2);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(CombatTest, VersusSurrenderAgainstTheBotIsLostByTheHuman)
{
    Manager->PlayWithAI = true;
    // It is the bot's turn when the surrender comes, yet the result is Blue's loss: against the
    // bot, the side on turn does not decide who gave up.
    Manager->SetCurrentPlayerTurnIndex(1);
    Manager->Surrender();
    EXPECT_EQ(Manager->LastBattleResult(), 2);
    EXPECT_EQ(Manager->ShownResultPanel, "versus");
}

TEST_F(CombatTest, AHitOfFiftyOrMoreOutsideTheTutorialRecordsAchievementSixteen)
{
    // The values sit on both sides of the bound of 50, and the tutorial case is well above it, so
    // only the scene can hold it back.
    const struct
    {
        int Damage;
        bool Tutorial;
        bool Recorded;
    } cases[] = {{49, false, false}, {50, false, true}, {80, true, false}};
    std::vector<std::pair<std::string, int>> recorded;
    // The recorder is static and captures a local list by reference, so it has to be cleared
    // before this test returns.
    Vesk::Core::GameData::AchievementRecorder = [&recorded](const std::string& id, int amount) {
        recorded.emplace_back(id, amount);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Damage) + (c.Tutorial ? " in the tutorial" : ""));
        recorded.clear();
        Manager->IsTutorialScene = c.Tutorial;
        TileUnit& unit = Put(STRUCK, UnitType::Red, CENTRE, OneSide(0, SideType::Attack));
        // The unit has only 10 HP, so the bound is measured on the damage dealt and not on the
        // life points actually lost.
        unit.ModifyDamageToken(c.Damage, false);
        const auto expected = c.Recorded ? std::vector<std::pair<std::string, int>>{{"16", 1}}
                                         : std::vector<std::pair<std::string, int>>{};
        EXPECT_EQ(recorded, expected);
    }
    Vesk::Core::GameData::AchievementRecorder = nullptr;
}

} // namespace
} // namespace test
