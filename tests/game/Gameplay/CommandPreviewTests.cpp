/*
 * Checks what a unit waiting on a tile shows before its combat: temporary HP and attack changes,
 * animator flags on the units involved and marks on tiles. Each rule row stands its units, places
 * the waiting one through Command and hands back a closure of checks; the test then calls
 * UpdateIndicator once and runs that closure. Further tests cover clearing the preview, redoing it
 * on a turn, and the playable look of cards, which depends on whose turn it is and on the command
 * points. Unless a row says otherwise, the waiting unit has 10 HP and strikes for 3.
 */
#include "tests/game/Gameplay/BattleFixture.hpp"

#include "game/Scenes/GameDataSceneValues.hpp"

#include <functional>
#include <string>

namespace test {
namespace {

using namespace Vesk::Gameplay;

// A Blue unit waiting on the centre tile of an idle board, with the units a row stands
// around it; each unit gets its own definition so the rows can shape them freely.
class CommandPreviewTest : public BattleFixture
{
public:
    // Rows name positions relative to this tile by direction, 0 to 5. The opposite side is three
    // further on, so an enemy in direction 0 meets the waiting unit with its side 3, and one in
    // direction 1 with its side 4.
    static constexpr int CENTRE = 18;

    void SetUp() override
    {
        BattleFixture::SetUp();
        // The shipped sin catalogue gives each sin its parameter.
        Vesk::GameDataSceneValues::Apply(*Data, Engine().GetResources());
        // Both changes to the data come before the battle is built, so the battle starts with them
        // in place.
        Data->StoryMode = false;
        BuildIdleBattle();
    }

    // The side on each of the directions, None elsewhere.
    static std::vector<SideType> Facing(std::initializer_list<int> directions, SideType side)
    {
        std::vector<SideType> sides(6, SideType::None);
        for (const int direction : directions) {
            // The index is not range-checked, so a direction must lie between 0 and 5. Facing({0,
            // 3}, Attack) arms sides 0 and 3 and leaves the other four at None.
            sides[static_cast<std::size_t>(direction)] = side;
        }
        return sides;
    }

    TileUnit& Stand(UnitType faction, int tileId, int hp, int attack, std::vector<SideType> sides = {},
                    EffectData fx = {}, UnitState state = UnitState::Deploy)
    {
        // The next free index serves as the id, so the definition appended below sits at the
        // position equal to its id. It must be in the list before NewUnit asks for that id.
        const int id = static_cast<int>(Data->UnitList.size());
        auto def = Definition(id, Vesk::Core::UnitTier::Follower, hp, attack, 1, std::move(sides));
        def->Effect = fx;
        Data->UnitList.push_back(def);
        TileUnit& unit = NewUnit(id, faction);
        TerrainTile* tile = Board->GetTile(tileId);
        // The unit and the tile each point to the other, and both ends are set by hand because no
        // deployment runs here. Setting only one would leave the board and the unit disagreeing
        // about where it stands.
        unit.SetCurrentTerrain(tile);
        tile->SetUnit(&unit);
        tile->CurrentFaction = faction;
        unit.SetCurrentState(state);
        return unit;
    }

    // The waiting unit; the preview runs once the row has stood everything else.
    TileUnit& Command(std::vector<SideType> sides, EffectData fx = {}, int hp = 10, int attack = 3)
    {
        // Kept for the test body, which starts the preview through this pointer. A second call
        // would replace it, so a test has one waiting unit.
        commanded = &Stand(UnitType::Blue, CENTRE, hp, attack, std::move(sides), fx, UnitState::Commanding);
        return *commanded;
    }

    // Neither lookup tests for a missing neighbour, so the centre tile must have one in each
    // direction a row asks for.
    int Adjacent(int direction) const { return Board->GetTile(CENTRE)->Neighbour(direction)->TileID; }
    int Range(int direction) const { return Board->GetTile(CENTRE)->RangeNeighbour(direction)->TileID; }

    TileUnit& Enemy(int tileId, int hp = 10, int attack = 2, std::vector<SideType> sides = {},
                    EffectData fx = {})
    {
        return Stand(UnitType::Red, tileId, hp, attack, std::move(sides), fx);
    }
    // Has no sides, so it takes no part in the strikes and serves only as a neighbour or as the
    // target of an ability.
    TileUnit& Ally(int tileId, EffectData fx = {}) { return Stand(UnitType::Blue, tileId, 4, 1, {}, fx); }

    void Location(int tileId, TerrainType type)
    {
        // The enum value is used directly as an index, so the terrain list has to be in the order
        // of TerrainType.
        Board->GetTile(tileId)->UpdateTerrainImage(
            Board->AvailableTerrainData()[static_cast<std::size_t>(type)]);
    }

    static bool Flag(TileUnit& unit, const engine::anim::ParameterId& id)
    {
        return unit.AnimatorController().GetBool(id);
    }

    // The row lambdas are not members of the fixture, so they reach the board and the manager
    // through these two.
    TerrainTile* TileAt(int id) const { return Board->GetTile(id); }
    ViraDuravoGameManager& Battle() const { return *Manager; }

    // Null until Command has run; UpdateIndicator is called on it without a test.
    TileUnit* commanded = nullptr;
};

// Fills the fields by position, so the arguments must stay in the order in which EffectData
// declares its members.
EffectData Ability(EffectType type, EffectTargetType target, EffectResult result, int value, int subValue = 0,
                   SpecialEffectCondition condition = SpecialEffectCondition::None)
{
    return {type, target, result, value, subValue, condition};
}

// Arranging and checking are split because the preview has to run between them. The returned
// closure holds references to the units the first part created, so it is valid only while that
// battle exists.
struct PreviewCase
{
    const char* Name;
    // Stands the row's units (the waiting one included) and returns the checks to run after the preview.
    std::function<std::function<void(CommandPreviewTest&)>(CommandPreviewTest&)> Arrange;
};

class CommandPreviewRuleTest : public CommandPreviewTest, public ::testing::WithParamInterface<PreviewCase>
{};

using T = CommandPreviewTest;

// A destroying ability on two enemies, one weaker and one stronger than the waiting unit.
PreviewCase DestroyRow(const char* name, SpecialEffectCondition condition, bool weakerDies)
{
    // The waiting unit's attack of 3 lies between the two enemies' 1 and 6, so a comparison in
    // either direction picks exactly one of them. The values are captured by copy because the row
    // runs long after this function has returned.
    return {name, [condition, weakerDies](T& t) {
                TileUnit& weaker = t.Enemy(t.Adjacent(0), 5, 1);
                TileUnit& stronger = t.Enemy(t.Adjacent(1), 5, 6);
                t.Command(T::Facing({0, 1}, SideType::EffectedTile),
                          Ability(EffectType::WarCry, EffectTargetType::AffectedTile, EffectResult::Destroy,
                                  0, 0, condition));
                return [&weaker, &stronger, weakerDies](T&) {
                    EXPECT_EQ(T::Flag(weaker, TileUnit::DYING), weakerDies);
                    EXPECT_EQ(T::Flag(stronger, TileUnit::DYING), !weakerDies);
                };
            }};
}

// Built before any test starts, so the rows hold only functions; units are created when a test
// calls Arrange with its own fixture.
const PreviewCase PREVIEW_CASES[] = {
    {"DefendBlocksAPlainStrike",
     [](T& t) {
         // A strike of 3 would kill this enemy with its 2 HP. The unchanged HP and the missing
         // dying flag therefore come from the block on its side 3, which faces the waiting unit.
         TileUnit& shield = t.Enemy(t.Adjacent(0), 2, 2, T::Facing({3}, SideType::Defend));
         t.Command(T::Facing({0}, SideType::Attack));
         return [&shield](T&) {
             EXPECT_TRUE(T::Flag(shield, TileUnit::BLOCKING));
             EXPECT_FALSE(T::Flag(shield, TileUnit::ATTACKING));
             EXPECT_FALSE(T::Flag(shield, TileUnit::DYING));
             EXPECT_EQ(shield.TempChangOnHP, 0);
             EXPECT_TRUE(shield.SideIndicators()[3].Animator.GetBool(TileUnit::Activate));
         };
     }},
    {"PierceGoesThroughDefend",
     [](T& t) {
         // The same guard as in the row above, now against a piercing side. The 3 damage equals
         // its 3 HP, so the row also shows that reaching exactly zero counts as dying.
         TileUnit& shield = t.Enemy(t.Adjacent(0), 3, 2, T::Facing({3}, SideType::Defend));
         t.Command(T::Facing({0}, SideType::PierceAttack));
         return [&shield](T&) {
             EXPECT_FALSE(T::Flag(shield, TileUnit::BLOCKING));
             EXPECT_TRUE(T::Flag(shield, TileUnit::ATTACKING));
             EXPECT_TRUE(T::Flag(shield, TileUnit::DYING));
             EXPECT_EQ(shield.TempChangOnHP, -3);
         };
     }},
    {"RangedStrikeReachesTheRangeTile",
     [](T& t) {
         // The target stands on the range neighbour rather than the adjacent tile. The striking
         // side and the target tile must both light up, besides the loss of 3 HP.
         TileUnit& far = t.Enemy(t.Range(2), 10);
         t.Command(T::Facing({2}, SideType::Range));
         return [&far](T& c) {
             EXPECT_EQ(far.TempChangOnHP, -3);
             EXPECT_TRUE(c.commanded->SideIndicators()[2].Animator.GetBool(TileUnit::Activate));
             EXPECT_TRUE(c.TileAt(c.Range(2))->Indicator().GetBool(TileUnit::IS_TARGET));
         };
     }},
    {"StrikeBackCostsTheUnitItsAttack",
     [](T& t) {
         // Side 4 of the enemy points back at direction 1, so both strike. The waiting unit loses
         // 4 of its 4 HP and is marked dying, yet its own 3 damage still counts; the enemy keeps 7
         // of 10.
         TileUnit& fighter = t.Enemy(t.Adjacent(1), 10, 4, T::Facing({4}, SideType::Attack));
         t.Command(T::Facing({1}, SideType::Attack), {}, 4, 3);
         return [&fighter](T& c) {
             EXPECT_EQ(fighter.TempChangOnHP, -3);
             EXPECT_EQ(c.commanded->TempChangOnHP, -4);
             EXPECT_TRUE(T::Flag(*c.commanded, TileUnit::ATTACKING));
             EXPECT_TRUE(T::Flag(*c.commanded, TileUnit::DYING));
             EXPECT_FALSE(T::Flag(fighter, TileUnit::DYING));
         };
     }},
    {"HangmanTreeStopsOnlyTheWarCry",
     [](T& t) {
         // With the tree next to the waiting unit, the +2 of the war cry is left out and the
         // strike stays at 3. The next row has the same set-up without the tree and reaches 5.
         t.Location(t.Adjacent(3), TerrainType::HangmanTree);
         TileUnit& struck = t.Enemy(t.Adjacent(0));
         t.Command(T::Facing({0}, SideType::Attack),
                   Ability(EffectType::WarCry, EffectTargetType::Self, EffectResult::ATK, 2));
         return [&struck](T& c) {
             EXPECT_EQ(c.commanded->TempChangOnATK, 0);
             EXPECT_EQ(struck.TempChangOnHP, -3);
         };
     }},
    {"WarCryWithoutHangmanTreeRaisesTheStrike",
     [](T& t) {
         // The war cry is applied before the strike is worked out: 3 plus 2 gives a power of 5,
         // and the enemy loses 5.
         TileUnit& struck = t.Enemy(t.Adjacent(0));
         t.Command(T::Facing({0}, SideType::Attack),
                   Ability(EffectType::WarCry, EffectTargetType::Self, EffectResult::ATK, 2));
         return [&struck](T& c) {
             EXPECT_EQ(c.commanded->TempChangOnATK, 2);
             EXPECT_EQ(c.commanded->TempPower(), 5);
             EXPECT_EQ(struck.TempChangOnHP, -5);
         };
     }},
    {"TrainingAreaAndColosseum",
     [](T& t) {
         // The changes from both terrains are checked together: attack rises by 3 and HP by 1, so
         // the strike becomes 3 plus 3, which is 6. The changed power moves to the pre-calculated
         // label and the ordinary one is hidden.
         t.Location(t.Adjacent(2), TerrainType::TrainingArea);
         t.Location(t.Adjacent(4), TerrainType::Colosseum);
         TileUnit& struck = t.Enemy(t.Adjacent(0));
         t.Command(T::Facing({0}, SideType::Attack));
         return [&struck](T& c) {
             EXPECT_EQ(c.commanded->TempChangOnATK, 3);
             EXPECT_EQ(c.commanded->TempChangOnHP, 1);
             EXPECT_EQ(struck.TempChangOnHP, -6);
             EXPECT_TRUE(c.commanded->PowerPreCalculated().Visible);
             EXPECT_FALSE(c.commanded->PowerLabel().Visible);
         };
     }},
    {"WeaknessExploitTriplesOnAnOpenBack",
     [](T& t) {
         // No side of this enemy faces the attacker, so the 3 damage is tripled to 9. The other
         // has a side on 4, towards the attacker, and takes the plain 3; any side will do, since
         // an EffectedTile side does not block. With 20 HP neither dies.
         TileUnit& open = t.Enemy(t.Adjacent(0), 20);
         TileUnit& covered = t.Enemy(t.Adjacent(1), 20, 2, T::Facing({4}, SideType::EffectedTile));
         t.Command(T::Facing({0, 1}, SideType::Attack),
                   Ability(EffectType::Trait, EffectTargetType::None, EffectResult::None, 0, 0,
                           SpecialEffectCondition::WeaknessExploit));
         return [&open, &covered](T&) {
             EXPECT_EQ(open.TempChangOnHP, -9);
             EXPECT_EQ(covered.TempChangOnHP, -3);
         };
     }},
    {"WrathfulExecutionMarksEveryStruckEnemyDying",
     [](T& t) {
         // Index 0 is Blue's. Ordinary strikes of 3 would leave 17 and 12 HP, so the dying flags
         // can come only from the execution. The checks ask for a remainder of zero or less and
         // leave the exact loss open.
         t.Battle().SetWrathfulExecution(0, true);
         TileUnit& first = t.Enemy(t.Adjacent(0), 20);
         TileUnit& second = t.Enemy(t.Adjacent(3), 15);
         t.Command(T::Facing({0, 3}, SideType::Attack));
         return [&first, &second](T&) {
             EXPECT_TRUE(T::Flag(first, TileUnit::DYING));
             EXPECT_TRUE(T::Flag(second, TileUnit::DYING));
             EXPECT_LE(first.TotalHP() + first.TempChangOnHP, 0);
             EXPECT_LE(second.TotalHP() + second.TempChangOnHP, 0);
         };
     }},
    {"TagTeamHitsEnemyNeighboursByTheTeam",
     [](T& t) {
         // The two allies next to the waiting unit make a team of 2. The base value of -1 plus -1
         // for each of them gives -3, just enough to kill an enemy with 3 HP. The waiting unit has
         // no sides, so none of this comes from a strike.
         t.Ally(t.Adjacent(1));
         t.Ally(t.Adjacent(2));
         TileUnit& enemy = t.Enemy(t.Adjacent(4), 3);
         t.Command({}, Ability(EffectType::WarCry, EffectTargetType::EnemyAdjacent, EffectResult::HP, -1, -1,
                               SpecialEffectCondition::TagTeam));
         return [&enemy](T& c) {
             EXPECT_EQ(c.commanded->TeamUpCount, 2);
             EXPECT_EQ(enemy.TempChangOnHP, -3);
             EXPECT_TRUE(T::Flag(enemy, TileUnit::CASTING));
             EXPECT_TRUE(T::Flag(enemy, TileUnit::DYING));
         };
     }},
    {"SolitaryAddsWhenNoAllyIsNear",
     [](T& t) {
         // An enemy stands next to the waiting unit on purpose: it must not count as company. The
         // first value, 2, goes to HP and the second, 1, to attack.
         t.Enemy(t.Adjacent(1));
         t.Command({}, Ability(EffectType::Trait, EffectTargetType::Self, EffectResult::HP_ATK, 2, 1,
                               SpecialEffectCondition::Solitary));
         return [](T& c) {
             EXPECT_TRUE(c.commanded->IsSolitary);
             EXPECT_EQ(c.commanded->TempChangOnHP, 2);
             EXPECT_EQ(c.commanded->TempChangOnATK, 1);
         };
     }},
    {"NonAbiAllyRaisesOnlyAlliesWithoutAnAbility",
     [](T& t) {
         // This ally gets an empty effect and so qualifies. The other carries a war cry of its
         // own, which is enough to exclude it from the bonus and from the casting flag.
         TileUnit& plain = t.Ally(3);
         TileUnit& gifted =
             t.Ally(30, Ability(EffectType::WarCry, EffectTargetType::Self, EffectResult::HP, 1));
         t.Command({}, Ability(EffectType::WarCry, EffectTargetType::Allies, EffectResult::ATK, 2, 0,
                               SpecialEffectCondition::NonAbiAlly));
         return [&plain, &gifted](T&) {
             EXPECT_EQ(plain.TempChangOnATK, 2);
             EXPECT_TRUE(T::Flag(plain, TileUnit::CASTING));
             EXPECT_EQ(gifted.TempChangOnATK, 0);
             EXPECT_FALSE(T::Flag(gifted, TileUnit::CASTING));
         };
     }},
    {"WarCryOnEveryEnemy",
     [](T& t) {
         // One enemy is adjacent and the other stands elsewhere, so position must not matter.
         // Losing 2 kills the first, which has 2 HP, and leaves the second with 3 of 5.
         TileUnit& near = t.Enemy(t.Adjacent(0), 2);
         TileUnit& far = t.Enemy(2, 5);
         t.Command({}, Ability(EffectType::WarCry, EffectTargetType::Enemies, EffectResult::HP, -2));
         return [&near, &far](T&) {
             EXPECT_EQ(near.TempChangOnHP, -2);
             EXPECT_EQ(far.TempChangOnHP, -2);
             EXPECT_TRUE(T::Flag(near, TileUnit::DYING));
             EXPECT_FALSE(T::Flag(far, TileUnit::DYING));
             EXPECT_TRUE(T::Flag(far, TileUnit::CASTING));
         };
     }},
    {"WarCryOnTheLowestAttackEnemy",
     [](T& t) {
         // Both have 5 HP and differ only in attack, 1 against 3, so attack alone can decide the
         // choice.
         TileUnit& weak = t.Enemy(2, 5, 1);
         TileUnit& strong = t.Enemy(30, 5, 3);
         t.Command({}, Ability(EffectType::WarCry, EffectTargetType::LowestATKEnemy, EffectResult::HP, -2));
         return [&weak, &strong](T&) {
             EXPECT_EQ(weak.TempChangOnHP, -2);
             EXPECT_TRUE(T::Flag(weak, TileUnit::CASTING));
             EXPECT_EQ(strong.TempChangOnHP, 0);
             EXPECT_FALSE(T::Flag(strong, TileUnit::CASTING));
         };
     }},
    {"WarCryOnTheHighestHpEnemy",
     [](T& t) {
         // Both have the default attack of 2, which leaves HP, 5 against 9, to decide.
         TileUnit& small = t.Enemy(2, 5);
         TileUnit& big = t.Enemy(30, 9);
         t.Command({}, Ability(EffectType::WarCry, EffectTargetType::HighestHPEnemy, EffectResult::HP, -2));
         return [&small, &big](T&) {
             EXPECT_EQ(big.TempChangOnHP, -2);
             EXPECT_EQ(small.TempChangOnHP, 0);
         };
     }},
    {"DestroyIfFailRetreatOfAStunnedUnitKillsIt",
     [](T& t) {
         TileUnit& stunned = t.Enemy(t.Adjacent(0));
         // A stunned unit cannot be sent back, so the retreat fails and the condition turns it
         // into a kill. The other enemy can retreat and is only marked as cast upon.
         stunned.IsStun = true;
         TileUnit& free = t.Enemy(t.Adjacent(1));
         t.Command(T::Facing({0, 1}, SideType::EffectedTile),
                   Ability(EffectType::WarCry, EffectTargetType::AffectedTile, EffectResult::Retreat, 0, 0,
                           SpecialEffectCondition::DestroyIfFail));
         return [&stunned, &free](T&) {
             EXPECT_TRUE(T::Flag(stunned, TileUnit::DYING));
             EXPECT_TRUE(T::Flag(free, TileUnit::CASTING));
             EXPECT_FALSE(T::Flag(free, TileUnit::DYING));
         };
     }},
    DestroyRow("DestroyLessAtkTakesOnlyTheWeaker", SpecialEffectCondition::LessAtk, true),
    DestroyRow("DestroyMoreAtkTakesOnlyTheStronger", SpecialEffectCondition::MoreATK, false),
    {"SwapHpAndAttackOnTheAffectedEnemy",
     [](T& t) {
         // HP 6 and attack 2 change places, which the preview expresses as -4 on HP and +4 on
         // attack. The ally also stands on an affected tile but is passed over, because the
         // ability targets enemies only.
         TileUnit& target = t.Enemy(t.Adjacent(5), 6, 2);
         TileUnit& friendly = t.Ally(t.Adjacent(0));
         t.Command(T::Facing({0, 5}, SideType::EffectedTile),
                   Ability(EffectType::WarCry, EffectTargetType::AffectedEnemy, EffectResult::SwapHP_ATK, 0));
         return [&target, &friendly](T&) {
             EXPECT_EQ(target.TotalHP() + target.TempChangOnHP, 2);
             EXPECT_EQ(target.TotalPower() + target.TempChangOnATK, 6);
             EXPECT_EQ(friendly.TempChangOnHP, 0);
             EXPECT_FALSE(T::Flag(friendly, TileUnit::CASTING));
         };
     }},
    {"EmptyAffectedTilesAreCast",
     [](T& t) {
         // Directions 2 and 3 are both empty, but only 2 has an affecting side, so only that tile
         // may be marked.
         t.Command(T::Facing({2}, SideType::EffectedTile),
                   Ability(EffectType::WarCry, EffectTargetType::EmptyEffectedTile, EffectResult::None, 0));
         return [](T& c) {
             EXPECT_TRUE(c.TileAt(c.Adjacent(2))->Indicator().GetBool(TileUnit::IS_CAST));
             EXPECT_FALSE(c.TileAt(c.Adjacent(3))->Indicator().GetBool(TileUnit::IS_CAST));
         };
     }},
};

TEST_P(CommandPreviewRuleTest, PreviewFollowsItsRule)
{
    const auto check = GetParam().Arrange(*this);
    // Has to follow Arrange, which sets the waiting unit and everything the preview reads; units
    // added later would not be counted.
    commanded->UpdateIndicator();
    check(*this);
}

INSTANTIATE_TEST_SUITE_P(Rules, CommandPreviewRuleTest, ::testing::ValuesIn(PREVIEW_CASES),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST_F(CommandPreviewTest, ClearingTheTilesUndoesEveryPreviewMark)
{
    TileUnit& shield = Enemy(Adjacent(0), 2, 2, Facing({3}, SideType::Defend));
    TileUnit& struck = Enemy(Adjacent(1), 2);
    Command(Facing({0, 1}, SideType::Attack));
    commanded->UpdateIndicator();
    // Makes sure there is something to clear; otherwise the checks below would pass even if the
    // preview had done nothing. The strike of 3 exceeds this enemy's 2 HP.
    ASSERT_TRUE(Flag(struck, TileUnit::DYING));

    commanded->ClearTileIndicator();

    // The three units cover different marks: the waiting one strikes, the first enemy blocks and
    // the second is dying. Each must also show its ordinary HP label again in place of the
    // calculated one.
    for (TileUnit* unit : {commanded, &shield, &struck}) {
        for (const auto* id :
             {&TileUnit::ATTACKING, &TileUnit::BLOCKING, &TileUnit::CASTING, &TileUnit::DYING}) {
            EXPECT_FALSE(Flag(*unit, *id));
        }
        EXPECT_EQ(unit->TempChangOnHP, 0);
        EXPECT_EQ(unit->TempChangOnATK, 0);
        EXPECT_TRUE(unit->HpLabel().Visible);
        EXPECT_FALSE(unit->HpPreCalculated().Visible);
    }
    EXPECT_FALSE(shield.SideIndicators()[3].Animator.GetBool(TileUnit::Activate));
    for (const auto& tile : Board->Terrains()) {
        EXPECT_FALSE(tile->Indicator().GetBool(TileUnit::IS_TARGET)) << tile->TileID;
    }
}

TEST_F(CommandPreviewTest, TurningTheWaitingUnitRedoesThePreview)
{
    TileUnit& struck = Enemy(Adjacent(1), 10);
    Command(Facing({0}, SideType::Attack));
    commanded->UpdateIndicator();
    // The attack side points at direction 0 while the enemy stands in direction 1, so nothing is
    // hit yet.
    ASSERT_EQ(struck.TempChangOnHP, 0);

    // One clockwise step brings the attack side round to direction 1. UpdateIndicator is not
    // called again here, so the turn itself must renew the preview.
    commanded->Rotate(true, true);

    EXPECT_EQ(struck.TempChangOnHP, -3);
    EXPECT_TRUE(Flag(struck, TileUnit::ATTACKING));
}

// --- the playable look

struct PlayableCase
{
    const char* Name;
    UnitType Faction;
    // Index of the player whose turn it is: 0 for Blue, 1 for Red.
    int Turn;
    bool OnTile;
    int PointsOverCost; // spendable points minus the deploy cost
    bool Dead;
    bool Playable;
    // Both looks can be off together, as for a unit on the board during the other player's turn,
    // so this is not simply the opposite of Playable.
    bool Unplayable;
};

class PlayableLookTest : public CommandPreviewTest, public ::testing::WithParamInterface<PlayableCase>
{};

TEST_P(PlayableLookTest, LookFollowsTurnAndPoints)
{
    const PlayableCase& row = GetParam();
    TileUnit& unit = row.OnTile ? Stand(row.Faction, 2, 4, 1) : NewUnit(2, row.Faction);
    Manager->SetCurrentPlayerTurnIndex(row.Turn);
    // The faction values start at 1 for Blue, so subtracting 1 gives the player index: Blue 0, Red
    // 1.
    const int side = static_cast<int>(row.Faction) - 1;
    // Points are set relative to the cost, so a row does not depend on the card's price. The
    // balance cannot go below zero, so the row that is one point short works only with a cost of
    // at least 1.
    Manager->CurrentPlayerCommandPointAt(side)->SetValue(std::max(0, unit.DeployCost() + row.PointsOverCost));
    if (row.Dead) {
        unit.Destroy();
    }
    // Both on, so a look the rules leave alone shows.
    unit.AnimatorController().SetBool(TileUnit::IS_PLAYABLE, true);
    unit.AnimatorController().SetBool(TileUnit::IS_UNPLAYABLE, true);

    // A living unit gets both flags written, so at most one look remains. For the dead unit the
    // call changes nothing, which is why that row expects both flags still on.
    unit.UpdatePlayableVFX();

    EXPECT_EQ(Flag(unit, TileUnit::IS_PLAYABLE), row.Playable);
    EXPECT_EQ(Flag(unit, TileUnit::IS_UNPLAYABLE), row.Unplayable);
}

INSTANTIATE_TEST_SUITE_P(
    Looks, PlayableLookTest,
    ::testing::Values(PlayableCase{"BlueAffordsOnItsTurn", UnitType::Blue, 0, false, 0, false, true, false},
                      PlayableCase{"BlueShortOfPoints", UnitType::Blue, 0, false, -1, false, false, true},
                      PlayableCase{"RedAffordsOnItsTurn", UnitType::Red, 1, false, 2, false, true, false},
                      PlayableCase{"BlueInHandOnRedsTurn", UnitType::Blue, 1, false, 5, false, false, true},
                      PlayableCase{"BlueOnTheBoardOnRedsTurn", UnitType::Blue, 1, true, 5, false, false,
                                   false},
                      PlayableCase{"RedOnBluesTurn", UnitType::Red, 0, false, 5, false, false, true},
                      PlayableCase{"DeadUnit", UnitType::Blue, 0, true, 5, true, false, true}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST_F(CommandPreviewTest, PlayableLookFollowsThePointsEvent)
{
    TileUnit& card = NewUnit(2, UnitType::Blue);
    Manager->SetCurrentPlayerTurnIndex(0);
    auto* points = Manager->CurrentPlayerCommandPointAt(0);
    points->SetValue(card.DeployCost());
    // Raised by hand: the card is expected to react to this event, and UpdatePlayableVFX is not
    // called directly in this test.
    Manager->OnPlayerCPUpdate.Raise();
    ASSERT_TRUE(Flag(card, TileUnit::IS_PLAYABLE));

    // A balance equal to the cost was enough above; a single point less must switch the look over.
    points->SetValue(card.DeployCost() - 1);
    Manager->OnPlayerCPUpdate.Raise();

    EXPECT_FALSE(Flag(card, TileUnit::IS_PLAYABLE));
    EXPECT_TRUE(Flag(card, TileUnit::IS_UNPLAYABLE));
}

} // namespace
} // namespace test
