/*
 * Exercises one trait at a time in an idle battle and checks what it leaves: the tiles Blue may
 * deploy on, a tile handed over by a retreat, bonuses copied to a held card, or a spirit added to
 * the hand. The shared fixture builds the unit definitions; each test then sets up board and hand,
 * triggers the trait with a direct call and reads the result. Three tests run over tables of rows,
 * and the baton test loops over two hand sizes. ChangeTurn is never called, so the counts hold
 * only what the trait itself did.
 */
#include "tests/game/Gameplay/BattleFixture.hpp"
#include "tests/game/Gameplay/PowerCoverage.hpp"

#include "game/HandDeck/CardsPile.hpp"

#include <array>
#include <set>
#include <vector>

namespace test {
namespace {

using namespace Vesk::Gameplay;

constexpr int CENTRE = 18;
constexpr int HOLDER = 100;
constexpr int OTHER = 101;
constexpr int SUMMONER = 110; // its blessed form is 111
constexpr int BLESSED_SUMMONER = 111;
constexpr int FIRST_SPIRIT = 112; // 112 to 117: three spirits, each with its blessed form next
constexpr int ENVY = 124;         // the one definition the battle tracks as its side's envy unit

using ET = EffectType;
using TT = EffectTargetType;
using ER = EffectResult;
using SC = SpecialEffectCondition;

// Hand-made units in an idle battle; the turn events are raised by hand.
class TraitTurnRowsTest : public PlacedUnitsFixture
{
protected:
    void SetUp() override
    {
        PlacedUnitsFixture::SetUp();
        using Vesk::Core::UnitTier;
        // The numbers after the tier are HP, attack and the id of the blessed form, 0 for none.
        // The envy and baton tests spell these base values out in their expected totals, so a
        // change here must be carried over there.
        std::vector<std::shared_ptr<Vesk::Core::UnitData>> own = {
            Definition(HOLDER, UnitTier::Follower, 10, 3, 0), Definition(OTHER, UnitTier::Follower, 10, 3, 0),
            Definition(SUMMONER, UnitTier::Commander, 4, 3, BLESSED_SUMMONER),
            Definition(BLESSED_SUMMONER, UnitTier::Commander, 5, 4, 0),
            Definition(ENVY, UnitTier::Leader, 3, 2, 0)};
        // Steps by two because plain and blessed forms alternate: 112, 114 and 116 are the plain
        // spirits, and each names the following id as its blessed form.
        for (int id = FIRST_SPIRIT; id < FIRST_SPIRIT + 6; id += 2) {
            own.push_back(Definition(id, UnitTier::Follower, 2, 1, id + 1));
            own.push_back(Definition(id + 1, UnitTier::Follower, 3, 2, 0));
        }
        BuildWith(own);
    }

    // The index is one below the side's UnitType value, so 0 is Blue's hand and 1 is Red's.
    CardsPile& Hand(int side) const { return *Manager->PlayerHand()[static_cast<std::size_t>(side)]; }

    void FillHand(int side, int cards)
    {
        for (int i = 0; i < cards; ++i) {
            Hand(side).Add(&NewUnit(OTHER, static_cast<UnitType>(side + 1)).GetGameObject(), false);
        }
    }

    // Reads the board as it stands at the call, so the units have to be placed first; a neighbour
    // that is occupied is left out.
    std::set<int> FreeNeighbours(int tileId) const
    {
        std::set<int> ids;
        for (const TerrainTile* tile : Board->GetTile(tileId)->ConnectedTerrains()) {
            if (tile->IsFreePlain()) {
                ids.insert(tile->TileID);
            }
        }
        return ids;
    }

    // Turning the list into a set makes the comparison independent of the order in which the board
    // lists its tiles; repeats collapse too.
    static std::set<int> Ids(const std::vector<TerrainTile*>& tiles)
    {
        std::set<int> ids;
        for (const TerrainTile* tile : tiles) {
            ids.insert(tile->TileID);
        }
        return ids;
    }
};

// --- where Blue may deploy

enum class Playable
{
    Regular,           // the free neighbours of Blue's units
    WithFarSight,      // and the centre's free range and far-sight tiles
    LastFreeNeighbour, // only the centre's neighbour in direction 5
};

struct PlayableRow
{
    // Becomes the name of the generated test, so it must be unique in its table and use only
    // letters and digits.
    const char* Name;
    EffectData Record;
    UnitType HolderFaction;         // the holder stands on the centre
    // Six directions, 0 to 5, surround the centre; listing all of them leaves the holder no free
    // neighbour.
    std::vector<int> RedNeighbours; // directions from the centre held by other Red units
    Playable Expected;
};

constexpr EffectData FAR_SIGHT{ET::Trait, TT::Pierce, ER::FarSight, 1, 0, SC::PerGold};
constexpr EffectData TAUNT{ET::Trait, TT::SmartShell, ER::Taunt, 0, 0, SC::Block};

const PlayableRow PLAYABLE_ROWS[] = {
    // The gold the side holds is not read: one level of far sight, always.
    {"FarSightOpensTheTilesTwoOut", FAR_SIGHT, UnitType::Blue, {}, Playable::WithFarSight},
    {"TauntLeavesOnlyItsLastFreeNeighbour",
     TAUNT,
     UnitType::Red,
     {0, 1, 2, 3, 4},
     Playable::LastFreeNeighbour},
    {"TauntWithoutAFreeNeighbourRestrictsNothing",
     TAUNT,
     UnitType::Red,
     {0, 1, 2, 3, 4, 5},
     Playable::Regular},
};
// The key comes from the record alone, so both taunt rows yield the same one. This object must
// stay below the table, since objects in a file are initialised in the order they are defined.
const CoverageRows PLAYABLE_TRAIT_ROWS(CoverageKind::Ability, PLAYABLE_ROWS, [](const PlayableRow& row) {
    return CoverageKeys::AbilityKey(row.Record);
});

class PlayableTraitRowsTest : public TraitTurnRowsTest, public ::testing::WithParamInterface<PlayableRow>
{
protected:
    // Works out the expected tiles from the board's own neighbour lists instead of fixed ids. It
    // looks at the unit on the centre without a null check, so call it only after the holder has
    // been placed.
    std::set<int> Expected(Playable expected) const
    {
        if (expected == Playable::LastFreeNeighbour) {
            return {Neighbour(CENTRE, 5)};
        }
        std::set<int> ids = FreeNeighbours(Board->PlayerHQTerrain->TileID);
        // A Red holder adds nothing to Blue's tiles, so the taunt row without a free neighbour
        // expects the headquarters' surroundings alone.
        if (Board->GetTile(CENTRE)->Unit()->UnitFaction() == UnitType::Blue) {
            ids.merge(FreeNeighbours(CENTRE));
        }
        if (expected == Playable::WithFarSight) {
            std::set<int> far = Ids(Board->GetTile(CENTRE)->ConnectedRangeTerrains());
            far.merge(Ids(Board->GetTile(CENTRE)->FarSightTerrains()));
            // The range and far-sight lists are taken whole, so tiles that are not free plains are
            // dropped before they count as playable.
            std::erase_if(far, [this](int id) { return !Board->GetTile(id)->IsFreePlain(); });
            // Without this check the row could pass with far sight opening nothing, as both sides
            // would then be the regular tiles.
            EXPECT_FALSE(far.empty());
            ids.merge(far);
        }
        return ids;
    }
};

TEST_P(PlayableTraitRowsTest, BlueMayDeployOnTheseTiles)
{
    const PlayableRow& row = GetParam();
    for (const int direction : row.RedNeighbours) {
        Put(OTHER, UnitType::Red, Neighbour(CENTRE, direction));
    }
    Put(HOLDER, row.HolderFaction, CENTRE, row.Record);
    // Runs after the last Put, because the result depends on which tiles are taken and by whom.
    Board->UpdatePlayableTerrainForFaction(static_cast<int>(UnitType::Blue), false);
    EXPECT_EQ(Ids(Board->PlayableTile()), Expected(row.Expected));
}

INSTANTIATE_TEST_SUITE_P(Rows, PlayableTraitRowsTest, ::testing::ValuesIn(PLAYABLE_ROWS),
                         [](const ::testing::TestParamInfo<PlayableRow>& row) {
                             return std::string(row.param.Name);
                         });

// --- a baton pass when the holder retreats from the board

constexpr EffectData BATON{ET::Trait, TT::Self, ER::BatonPass, 1, 1, SC::OnRetreat};
const CoverageRows BATON_ROWS(CoverageKind::Ability, std::array{BATON}, CoverageKeys::AbilityKey);

TEST_F(TraitTurnRowsTest, ARetreatHandsTheTileToTheOnlyCardInHandForFreeAndStronger)
{
    // With one card the pass has a receiver; with none the holder still earns its bonus and the
    // tile stays empty.
    for (const int inHand : {1, 0}) {
        SCOPED_TRACE(std::to_string(inHand) + " card in hand");
        Manager->SetCurrentPlayerTurnIndex(0);
        TileUnit& holder = Put(HOLDER, UnitType::Blue, CENTRE, BATON);
        // Set by hand to the tile the holder stands on, so its last deployment and its present
        // place agree when it retreats.
        holder.LastDeployedTile = engine::Ref<TerrainTile>(Board->GetTile(CENTRE));
        FillHand(0, inHand);
        // Fetched before the retreat, because afterwards the front card of the hand is the holder.
        TileUnit* baton = inHand == 0 ? nullptr : Hand(0).Cards().front()->GetComponent<TileUnit>();
        const int points = Manager->CurrentPlayerCommandPointAt(0)->Value();

        holder.Retreat(false, UnitType::Blue);
        // Lets the retreat and the deployment that follows it play out in scaled time before
        // anything is read.
        StepSeconds(3.0, engine::Clock::Scaled);

        EXPECT_EQ(holder.PermanentAbiBonusPower(), 1);
        // An assertion that stops the test, since the next line takes the front card and needs a
        // hand that is not empty.
        ASSERT_EQ(Hand(0).Count(), 1) << "the holder is back, the baton card has left";
        EXPECT_EQ(Hand(0).Cards().front()->GetComponent<TileUnit>(), &holder);
        // In the pass without a card, baton is null, so this same line checks that nobody stands
        // on the tile.
        EXPECT_EQ(Board->GetTile(CENTRE)->Unit(), baton);
        if (baton != nullptr) {
            EXPECT_EQ(baton->CurrentState(), UnitState::Deploy);
            EXPECT_EQ(baton->PermanentAbiBonusPower(), 1);
            EXPECT_EQ(baton->BurdenCost, 1);
            // Base attack 3 plus the permanent bonus of 1.
            EXPECT_EQ(baton->TotalPower(), 4);
        }
        EXPECT_EQ(Manager->CurrentPlayerCommandPointAt(0)->Value(), points)
            << "the baton card is deployed free";
        // Both passes share one battle, so the hand and the tile let go of their units before
        // these are destroyed; otherwise the second pass would begin with leftovers.
        Hand(0).Remove(&holder.GetGameObject());
        Engine().Destroy(holder.GetGameObject());
        if (baton != nullptr) {
            Board->GetTile(CENTRE)->SetUnit(nullptr);
            Engine().Destroy(baton->GetGameObject());
        }
        Step();
    }
}

// --- the envy unit grows with every ability gain while it is held

struct EnvyRow
{
    const char* Name;
    UnitType Gainer; // a 10 HP, 3 attack unit on the board
    // A plain function pointer, so the lambdas in the table cannot capture anything; all they act
    // on is the unit passed in.
    void (*Gain)(TileUnit&);
    int EnvyHpBonus;
    int EnvyAtkBonus;
};

// ChangeUnitParameter takes the HP change first, then attack. HP and attack are judged separately:
// a change of 2 and -1 gives the envy unit 2 HP and no attack, for totals of 5 and 2.
const EnvyRow ENVY_ROWS[] = {
    {"AnAllysGain", UnitType::Blue, [](TileUnit& u) { u.ChangeUnitParameter(1, 2, false); }, 1, 2},
    {"AnEnemysGain", UnitType::Red, [](TileUnit& u) { u.ChangeUnitParameter(0, 3, false); }, 0, 3},
    {"OnlyTheGainOfAMixedChange", UnitType::Blue, [](TileUnit& u) { u.ChangeUnitParameter(2, -1, false); }, 2,
     0},
    {"NothingForALoss", UnitType::Blue, [](TileUnit& u) { u.ChangeUnitParameter(0, -2, false); }, 0, 0},
    // The peach doubles the base attack: the gain is the old base.
    {"APeach", UnitType::Blue, [](TileUnit& u) { u.GetPeach(); }, 0, 3},
};
constexpr EffectData ENVY_RECORD{ET::Trait, TT::Self, ER::CopyBonus, 0, 0, SC::WhenBuff};
const CoverageRows ENVY_RECORD_ROWS(CoverageKind::Ability, std::array{ENVY_RECORD}, CoverageKeys::AbilityKey);

class EnvyTraitRowsTest : public TraitTurnRowsTest, public ::testing::WithParamInterface<EnvyRow>
{};

TEST_P(EnvyTraitRowsTest, TheHeldEnvyUnitCopiesTheGain)
{
    const EnvyRow& row = GetParam();
    // The record goes onto the definition before NewUnit creates the unit from it.
    Data->UnitList[ENVY]->Effect = ENVY_RECORD;
    TileUnit& envy = NewUnit(ENVY, UnitType::Blue);
    Hand(0).Add(&envy.GetGameObject(), false);
    // Putting the card in the pile by hand is not a draw, so the battle is told of it separately,
    // before the gain happens.
    Manager->HandleOnDrawACard(envy, UnitType::Blue);
    TileUnit& gainer = Put(OTHER, row.Gainer, CENTRE);

    row.Gain(gainer);

    EXPECT_EQ(envy.PermanentAbiBonusHP(), row.EnvyHpBonus);
    EXPECT_EQ(envy.PermanentAbiBonusPower(), row.EnvyAtkBonus);
    EXPECT_EQ(envy.TotalHP(), 3 + row.EnvyHpBonus);
    EXPECT_EQ(envy.TotalPower(), 2 + row.EnvyAtkBonus);
}

INSTANTIATE_TEST_SUITE_P(Rows, EnvyTraitRowsTest, ::testing::ValuesIn(ENVY_ROWS),
                         [](const ::testing::TestParamInfo<EnvyRow>& row) {
                             return std::string(row.param.Name);
                         });

// --- spirits summoned into the hand at the start of the holder's turn

struct SpiritRow
{
    const char* Name;
    int Summoner;
    int Roll; // the first roll of 0 to 99 after the seed
    int CardsHeld;
    int Spirit; // -1: none
};

// The rolls sit at the edges between spirits: 32 still gives the first, 33 the second and 66 the
// third. A blessed summoner brings the blessed form, hence 112 + 3 = 115. Four held cards leave
// room for a fifth, while five block the summon.
const SpiritRow SPIRIT_ROWS[] = {
    {"LowRoll", SUMMONER, 32, 0, FIRST_SPIRIT},
    {"MiddleRollOfABlessedSummoner", BLESSED_SUMMONER, 33, 0, FIRST_SPIRIT + 3},
    {"HighRoll", SUMMONER, 66, 4, FIRST_SPIRIT + 4},
    {"FullHand", SUMMONER, 0, 5, -1},
};
constexpr EffectData SPIRIT_RECORD{ET::StartOfPlayerTurn, TT::Player, ER::SummonOnHand, 1, 0,
                                   SC::Summon_Spirit};
const CoverageRows SPIRIT_RECORD_ROWS(CoverageKind::Ability, std::array{SPIRIT_RECORD},
                                      CoverageKeys::AbilityKey);

class SpiritTraitRowsTest : public TraitTurnRowsTest, public ::testing::WithParamInterface<SpiritRow>
{
protected:
    // Seeds the gameplay stream so that its next roll of 0 to 99 is the given one.
    static void SeedForRoll(int roll)
    {
        std::uint32_t seed = 1;
        // Tries seeds from 1 upwards until the first roll matches. The wanted roll must lie within
        // 0 to 99, or the search finds no end.
        for (engine::Random::InitState(seed); engine::Random::Range(0, 100) != roll;
             engine::Random::InitState(++seed)) {
        }
        // The trial above used up the matching roll, so the seed is set again to make it the next
        // one.
        engine::Random::InitState(seed);
    }
};

TEST_P(SpiritTraitRowsTest, OneSpiritJoinsTheOwnersHandByTheRoll)
{
    const SpiritRow& row = GetParam();
    Put(row.Summoner, UnitType::Blue, CENTRE, SPIRIT_RECORD);
    FillHand(0, row.CardsHeld);
    Manager->SetCurrentPlayerTurnIndex(0);
    // Seeded last, so that no setup step can consume the roll before the trait does.
    SeedForRoll(row.Roll);

    Manager->StartOfTurn.Raise();

    const int summoned = row.Spirit < 0 ? 0 : 1;
    // Stops the test on a wrong count, before back() is used to pick the newly joined card from
    // the end of the hand.
    ASSERT_EQ(Hand(0).Count(), row.CardsHeld + summoned);
    EXPECT_EQ(Hand(1).Count(), 0);
    if (summoned == 1) {
        const auto* card = Hand(0).Cards().back()->GetComponent<TileUnit>();
        EXPECT_EQ(card->Data().ID, row.Spirit);
        EXPECT_EQ(card->UnitFaction(), UnitType::Blue);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, SpiritTraitRowsTest, ::testing::ValuesIn(SPIRIT_ROWS),
                         [](const ::testing::TestParamInfo<SpiritRow>& row) {
                             return std::string(row.param.Name);
                         });

} // namespace
} // namespace test
