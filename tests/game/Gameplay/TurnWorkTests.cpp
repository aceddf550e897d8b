/*
 * Checks the battle rules tied to turns, the clock, deaths and hands by staging a small situation
 * and raising the matching event by hand. Most tests put hand-made units on or next to one tile,
 * set the turn index and the time, raise StartOfTurn or EndOfTurn or move the clock, then read
 * damage, bonuses and points back. Slow work such as pushes and summons also needs simulated
 * seconds to pass before it can be read. Coverage rows are built from the same records the tests
 * use, so the two can't drift apart. The last test instead plays eight turns on two connected
 * clients and compares their states.
 */
#include "tests/game/Gameplay/BattleFixture.hpp"
#include "tests/game/Gameplay/BattleFlowFixture.hpp"
#include "tests/game/Gameplay/PowerCoverage.hpp"

#include "game/Game/Equipment.hpp"
#include "game/HandDeck/CardsPile.hpp"

#include <array>
#include <functional>

namespace test {
namespace {

using namespace Vesk::Gameplay;

// Tests use directions 0 to 5 around this tile without checking for a missing neighbour, so it has
// to be a tile with all six.
constexpr int CENTRE = 18;
// The ids double as indexes into Data->UnitList, which is how NewUnitWith finds a definition.
constexpr int ACTOR = 100;
constexpr int OTHER = 101;
constexpr int WEAK = 102;
constexpr int TREASURE = 132; // what a Summon_Treasure summoner gives

// Hand-made units standing without combat; the turn events are raised by hand.
class TurnWorkTest : public PlacedUnitsFixture
{
protected:
    void SetUp() override
    {
        PlacedUnitsFixture::SetUp();
        using Vesk::Core::UnitTier;
        // Later expectations lean on these stats. WEAK's 4 is the health a devourer gains from it,
        // and OTHER matches ACTOR so that it counts as equal rather than weaker.
        BuildWith({Definition(ACTOR, UnitTier::Follower, 10, 3, 0),
                   Definition(OTHER, UnitTier::Follower, 10, 3, 0),
                   Definition(WEAK, UnitTier::Follower, 4, 2, 0),
                   Definition(TileUnit::GREED_ID_1, UnitTier::Follower, 3, 1, 0),
                   Definition(TREASURE, UnitTier::Follower, 1, 1, 0)});
    }

    // The effect is written into the definition held in UnitList, and before the unit is made from
    // it. It stays there, so a later unit of the same id in the same test starts from this effect
    // too. The id must be a valid index.
    TileUnit& NewUnitWith(int id, UnitType faction, EffectData fx)
    {
        Data->UnitList[static_cast<std::size_t>(id)]->Effect = fx;
        return NewUnit(id, faction);
    }

    // The enum value is used directly as an index into the terrain data, so that table has to keep
    // the order of TerrainType.
    void MakeLocation(int tileId, TerrainType type)
    {
        Board->GetTile(tileId)->UpdateTerrainImage(
            Board->AvailableTerrainData()[static_cast<std::size_t>(type)]);
    }

    // Sides count from 0 while factions count from 1: blue is side 0 and red is side 1.
    int Spendable(int side) const { return Manager->CurrentPlayerCommandPointAt(side)->Value(); }
};

// The turn and death values raise an event directly. Midday and Midnight raise nothing themselves
// but move the clock, and the effect has to follow from that change.
enum class Trigger
{
    StartOfTurn,
    EndOfTurn,
    Midday,
    Midnight,
    AllyDeath,
    EnemyDeath,
};

// One row gives the state before the trigger and the full state expected after it. Fields that
// should not change are listed as well, so an effect that leaks into another number fails the row.
struct UnitTurnCase
{
    const char* Name;
    EffectData Fx;
    UnitType Faction;
    // 0 is blue's turn and 1 is red's. Together with Faction this decides whether the trigger
    // falls on the unit's own turn.
    int TurnIndex;
    GameTime Time;
    std::vector<TerrainType> Locations; // next to the unit, from direction 0
    int SpendableBefore;
    Trigger When;
    int Damage;
    int PermanentHp;
    int PermanentAtk;
    // Read from the side of the unit, not from the side whose turn it is.
    int SpendableAfter;
    bool DoubleAttack;
};

// The arguments are positional. With HP_ATK, value goes to health and sub to attack; with ATK
// alone, value is the attack.
constexpr EffectData Fx(EffectType type, EffectTargetType target, EffectResult result, int value, int sub,
                        SpecialEffectCondition condition)
{
    return EffectData{type, target, result, value, sub, condition};
}

using ET = EffectType;
using TT = EffectTargetType;
using ER = EffectResult;
using SC = SpecialEffectCondition;

constexpr EffectData NIGHT_CP = Fx(ET::Trait, TT::Player, ER::CurrentCP, 2, 0, SC::AtNight);
// The gain is value times the points left: 3 unspent points give 3 x 2 = 6 attack, and the points
// themselves stay at 3.
constexpr EffectData UNSPENT_ATK = Fx(ET::EndOfPlayerTurn, TT::Self, ER::ATK, 2, 0, SC::perCurrentCost);
// With 2 points left this gives 2 x 1 health and 2 x 2 attack.
constexpr EffectData UNSPENT_BOTH = Fx(ET::EndOfPlayerTurn, TT::Self, ER::HP_ATK, 1, 2, SC::perCurrentCost);
// Unit 117's record: the end of a turn acts only on the unit itself, so it discards nothing.
constexpr EffectData END_DISCARD = Fx(ET::EndOfPlayerTurn, TT::HighestEnemyCost, ER::Discard, 1, 0, SC::None);
constexpr EffectData DAY_ATK = Fx(ET::Trait, TT::Self, ER::ATK, 1, 0, SC::AtDay);
// The effect switches a flag on, so its amounts stay 0 and the row checks DoubleAttackEnable
// instead of a bonus.
constexpr EffectData DAY_DOUBLE = Fx(ET::Trait, TT::Self, ER::Double_ATK, 0, 0, SC::AtDay);
// One death adds 1 health and 2 attack.
constexpr EffectData PER_DEATH = Fx(ET::Trait, TT::Self, ER::HP_ATK, 1, 2, SC::perDeathAlly);
constexpr EffectData PER_DEATH_ATK = Fx(ET::Trait, TT::Self, ER::ATK, 2, 0, SC::perDeathAlly);
// After the trigger, the values of a row are damage, permanent health, permanent attack, points
// and double attack. Many effects come as a pair: a row where they fire and one where the wrong
// turn, time or side keeps them still. The night row, for example, goes from 1 point to 1 + 2 = 3,
// while its noon partner stays at 1.
const std::vector<UnitTurnCase> UNIT_TURN_CASES = {
    {"onsen hurts on the other side's turn",
     {},
     UnitType::Blue,
     1,
     GameTime::Morning,
     {TerrainType::Onsen},
     0,
     Trigger::StartOfTurn,
     1,
     0,
     0,
     0,
     false},
    {"two spires give two points",
     {},
     UnitType::Blue,
     0,
     GameTime::Morning,
     {TerrainType::CommandSpire, TerrainType::CommandSpire},
     0,
     Trigger::StartOfTurn,
     0,
     0,
     0,
     2,
     false},
    {"a spire gives nothing on the other turn",
     {},
     UnitType::Blue,
     1,
     GameTime::Morning,
     {TerrainType::CommandSpire},
     0,
     Trigger::StartOfTurn,
     0,
     0,
     0,
     0,
     false},
    {"red spire on red's turn",
     {},
     UnitType::Red,
     1,
     GameTime::Morning,
     {TerrainType::CommandSpire},
     0,
     Trigger::StartOfTurn,
     0,
     0,
     0,
     1,
     false},
    {"night points at a night start",
     NIGHT_CP,
     UnitType::Blue,
     0,
     GameTime::Night,
     {},
     1,
     Trigger::StartOfTurn,
     0,
     0,
     0,
     3,
     false},
    {"night points not by day",
     NIGHT_CP,
     UnitType::Blue,
     0,
     GameTime::Noon,
     {},
     1,
     Trigger::StartOfTurn,
     0,
     0,
     0,
     1,
     false},
    {"unspent points become attack",
     UNSPENT_ATK,
     UnitType::Blue,
     0,
     GameTime::Morning,
     {},
     3,
     Trigger::EndOfTurn,
     0,
     0,
     6,
     3,
     false},
    {"no unspent points, no gain",
     UNSPENT_ATK,
     UnitType::Blue,
     0,
     GameTime::Morning,
     {},
     0,
     Trigger::EndOfTurn,
     0,
     0,
     0,
     0,
     false},
    {"unspent points on the other turn",
     UNSPENT_ATK,
     UnitType::Blue,
     1,
     GameTime::Morning,
     {},
     3,
     Trigger::EndOfTurn,
     0,
     0,
     0,
     3,
     false},
    {"an end-of-turn discard does nothing",
     END_DISCARD,
     UnitType::Blue,
     0,
     GameTime::Morning,
     {},
     3,
     Trigger::EndOfTurn,
     0,
     0,
     0,
     3,
     false},
    {"unspent points become both",
     UNSPENT_BOTH,
     UnitType::Blue,
     0,
     GameTime::Morning,
     {},
     2,
     Trigger::EndOfTurn,
     0,
     2,
     4,
     2,
     false},
    {"day attack grows by day",
     DAY_ATK,
     UnitType::Blue,
     0,
     GameTime::Morning,
     {},
     0,
     Trigger::Midday,
     0,
     0,
     1,
     0,
     false},
    {"day attack rests at night",
     DAY_ATK,
     UnitType::Blue,
     0,
     GameTime::Morning,
     {},
     0,
     Trigger::Midnight,
     0,
     0,
     0,
     0,
     false},
    {"double attack by day",
     DAY_DOUBLE,
     UnitType::Blue,
     0,
     GameTime::Morning,
     {},
     0,
     Trigger::Midday,
     0,
     0,
     0,
     0,
     true},
    {"a blue death grows a blue unit",
     PER_DEATH,
     UnitType::Blue,
     0,
     GameTime::Morning,
     {},
     0,
     Trigger::AllyDeath,
     0,
     1,
     2,
     0,
     false},
    {"a blue death grows blue attack",
     PER_DEATH_ATK,
     UnitType::Blue,
     0,
     GameTime::Morning,
     {},
     0,
     Trigger::AllyDeath,
     0,
     0,
     2,
     0,
     false},
    {"a blue death leaves a red unit",
     PER_DEATH,
     UnitType::Red,
     0,
     GameTime::Morning,
     {},
     0,
     Trigger::AllyDeath,
     0,
     0,
     0,
     0,
     false},
    {"an enemy death grows a red unit",
     PER_DEATH,
     UnitType::Red,
     0,
     GameTime::Morning,
     {},
     0,
     Trigger::EnemyDeath,
     0,
     1,
     2,
     0,
     false},
};
// The lambda picks the record out of each row, so a case added to the table needs no second entry
// here.
const CoverageRows UNIT_TURN_ROWS(CoverageKind::Ability, UNIT_TURN_CASES,
                                  [](const UnitTurnCase& row) { return CoverageKeys::AbilityKey(row.Fx); });

TEST_F(TurnWorkTest, UnitHandlersOfTheTurnTheTimeOfDayAndDeaths)
{
    // All rows share one battle, so anything a row leaves behind would reach the next one. That is
    // why the loop body clears the board first and destroys its unit last.
    for (const UnitTurnCase& c : UNIT_TURN_CASES) {
        SCOPED_TRACE(c.Name);
        ClearLocations();
        for (const auto& tile : Board->Terrains()) {
            tile->SetUnit(nullptr);
        }
        // The position in the list is the direction, so two locations land on neighbours 0 and 1.
        for (std::size_t d = 0; d < c.Locations.size(); ++d) {
            MakeLocation(Neighbour(CENTRE, static_cast<int>(d)), c.Locations[d]);
        }
        // The clock is set before the unit exists, so the starting time can't count as a change
        // for it. The midday row expects 1 attack, from Midday alone.
        Manager->SetGameTime(c.Time);
        TileUnit& unit = Put(ACTOR, c.Faction, CENTRE, c.Fx);
        // Turns faction 1 or 2 into side 0 or 1, the index of the point counters.
        const int side = static_cast<int>(c.Faction) - 1;
        Manager->CurrentPlayerCommandPointAt(side)->SetValue(c.SpendableBefore);
        Manager->SetCurrentPlayerTurnIndex(c.TurnIndex);
        switch (c.When) {
        case Trigger::StartOfTurn:
            Manager->StartOfTurn.Raise();
            break;
        case Trigger::EndOfTurn:
            Manager->EndOfTurn.Raise();
            break;
        case Trigger::Midday:
            Manager->SetGameTime(GameTime::Midday);
            break;
        case Trigger::Midnight:
            Manager->SetGameTime(GameTime::Midnight);
            break;
        // The death events are named from blue's point of view: an ally death is a blue one and an
        // enemy death a red one. A red unit that grows with its own side's dead therefore answers
        // to OnEnemyDeath.
        case Trigger::AllyDeath:
            Manager->OnAllyDeath.Raise();
            break;
        case Trigger::EnemyDeath:
            Manager->OnEnemyDeath.Raise();
            break;
        }
        EXPECT_EQ(unit.CurrentDamageToken(), c.Damage);
        EXPECT_EQ(unit.PermanentAbiBonusHP(), c.PermanentHp);
        EXPECT_EQ(unit.PermanentAbiBonusPower(), c.PermanentAtk);
        EXPECT_EQ(Spendable(side), c.SpendableAfter);
        EXPECT_EQ(unit.DoubleAttackEnable(), c.DoubleAttack);
        // The unit has to be gone before the next row raises its event, hence the step after the
        // destroy. The reference must not be used past this point.
        Engine().Destroy(unit.GetGameObject());
        Step();
    }
}

// The trait arrives in the morning, and that morning does not count. Midday and Noon add 1 each
// and Night adds nothing, which makes 2.
TEST_F(TurnWorkTest, ADayAttackTraitGrowsAtEachDayTimeAfterItArrives)
{
    Manager->SetGameTime(GameTime::Morning);
    TileUnit& unit = Put(ACTOR, UnitType::Blue, CENTRE, Fx(ET::Trait, TT::Self, ER::ATK, 1, 0, SC::AtDay));
    Manager->SetGameTime(GameTime::Midday);
    Manager->SetGameTime(GameTime::Noon);
    Manager->SetGameTime(GameTime::Night);
    EXPECT_EQ(unit.PermanentAbiBonusPower(), 2);
}

TEST_F(TurnWorkTest, EffectDisplaysShowTheirEffectAndTheWarCryCounts)
{
    TileUnit& unit = Put(ACTOR, UnitType::Red, CENTRE);
    unit.ShowWarCry();
    unit.ShowBloodBathVFX();
    unit.ShowDeathWishVFX();
    EXPECT_TRUE(unit.IsEffectShown(UnitEffect::Warcry));
    EXPECT_TRUE(unit.IsEffectShown(UnitEffect::Bloodbath));
    EXPECT_TRUE(unit.IsEffectShown(UnitEffect::DeathWish));
    // The counters are indexed by side, so a red war cry moves entry 1 and leaves blue's entry at
    // 0. The bloodbath and death wish displays don't add to it.
    EXPECT_EQ(Manager->WarCryCount[1]->Value(), 1);
    EXPECT_EQ(Manager->WarCryCount[0]->Value(), 0);
}

TEST_F(TurnWorkTest, ImperialShoutResetsTheCounterAndHitsAdjacentEnemies)
{
    Sin shout;
    shout.Ability = SinAbility::ImperialShout;
    shout.Level = 1;
    // With 2 here, the first war cry is just counted and the second one sets off the shout.
    shout.Param = 2;
    shout.UpgradedParam = 2;
    Data->AvailableSin = {shout};
    Manager->SetSins(0, {shout});
    TileUnit& crier = Put(ACTOR, UnitType::Blue, CENTRE);
    TileUnit& enemy = Put(OTHER, UnitType::Red, Neighbour(CENTRE, 0));
    // Stands next to the crier just as the enemy does, so its untouched damage shows that the
    // shout picks by faction and not by distance alone.
    TileUnit& ally = Put(WEAK, UnitType::Blue, Neighbour(CENTRE, 1));
    crier.ShowWarCry();
    EXPECT_EQ(enemy.CurrentDamageToken(), 0);
    crier.ShowWarCry();
    // The second cry puts the counter back to 0 instead of leaving it at 2, so counting starts
    // afresh for the next shout.
    EXPECT_EQ(Manager->WarCryCount[0]->Value(), 0);
    EXPECT_EQ(enemy.CurrentDamageToken(), 3);
    EXPECT_EQ(ally.CurrentDamageToken(), 0);
}

constexpr EffectData PER_HAND_ATK = Fx(ET::Trait, TT::Self, ER::ATK, 1, 0, SC::PerHand);
// The elements are the records themselves, so the key function can be passed as it is, without a
// lambda to pick a field.
const CoverageRows HAND_SIZE_ROWS(CoverageKind::Ability, std::array{PER_HAND_ATK}, CoverageKeys::AbilityKey);

TEST_F(TurnWorkTest, HandSizeAttackFollowsTheOwnHandAndGreedTheOpponents)
{
    auto& hand = *Manager->PlayerHand()[0];
    auto& opponentHand = *Manager->PlayerHand()[1];
    TileUnit& counter = NewUnitWith(ACTOR, UnitType::Blue, PER_HAND_ATK);
    // This id takes its own path: it counts the opponent's cards and multiplies by the sub value,
    // so the value is left at 0. One red card gives 1 x 2 = 2.
    TileUnit& greed = NewUnitWith(TileUnit::GREED_ID_1, UnitType::Blue,
                                  Fx(ET::Trait, TT::Self, ER::ATK, 0, 2, SC::PerHand));
    hand.Add(&counter.GetGameObject(), false);
    hand.Add(&greed.GetGameObject(), false);
    opponentHand.Add(&NewUnit(WEAK, UnitType::Red).GetGameObject(), false);
    // The bonuses are read after this event, so it is raised by hand once both hands are filled.
    Manager->OnHandChange.Raise();
    EXPECT_EQ(counter.PermanentAbiBonusPower(), 2) << "two cards in its own hand";
    EXPECT_EQ(greed.PermanentAbiBonusPower(), 2) << "one card in the opponent's hand, SubValue 2";
    hand.Remove(&greed.GetGameObject());
    Manager->OnHandChange.Raise();
    // The bonus is worked out anew at each hand change, not added up: with one card left it falls
    // from 2 to 1.
    EXPECT_EQ(counter.PermanentAbiBonusPower(), 1);
}

TEST_F(TurnWorkTest, TheOwnEndOfTurnRustsEquipmentAndRestfulRespiteHealsCardsOffTheBoard)
{
    Sin respite;
    respite.Ability = SinAbility::RestfulRespite;
    respite.Level = 1;
    respite.Param = 2;
    Data->AvailableSin = {respite};
    Manager->SetSins(0, {respite});
    TileUnit& rusty = Put(ACTOR, UnitType::Blue, CENTRE);
    auto rust = std::make_shared<Vesk::Core::Equipment>();
    rust->Curse = Vesk::Core::Curse::Rusted;
    // Each end of the owner's turn lowers the wearer's power by this amount, so one such turn
    // takes the debuff from 0 to -1.
    rust->CursedParam = -1;
    rusty.Equip(rust);
    // Made without a tile, which is what lets it rest. The other unit carries the same 5 damage
    // but stands on the board.
    TileUnit& resting = NewUnit(OTHER, UnitType::Blue);
    resting.ModifyDamageToken(5, true);
    rusty.ModifyDamageToken(5, true);
    // The other side's turn ends first. Doing it in this order shows that neither the rust nor the
    // healing has happened yet when blue's own turn ends.
    Manager->SetCurrentPlayerTurnIndex(1);
    Manager->EndOfTurn.Raise();
    EXPECT_EQ(rusty.DebuffPower(), 0) << "not on the other side's turn";
    EXPECT_EQ(resting.CurrentDamageToken(), 5);
    Manager->SetCurrentPlayerTurnIndex(0);
    Manager->EndOfTurn.Raise();
    EXPECT_EQ(rusty.DebuffPower(), -1);
    // The sin heals by its Param: 5 - 2 = 3.
    EXPECT_EQ(resting.CurrentDamageToken(), 3);
    EXPECT_EQ(rusty.CurrentDamageToken(), 5) << "a unit on the board does not rest";
}

// --- tile turn work

struct PushCase
{
    int Direction;    // from the headquarters to the pushed unit
    bool Blocked;     // another unit stands behind the pushed one
    int ExpectedTile; // -1: the tile behind the pushed unit
    int ExpectedDamage;
};

TEST_F(TurnWorkTest, TheHeadquartersPushesAdjacentEnemiesAtTheStartOfItsSidesTurn)
{
    const int hq = Board->PlayerHQTerrain->TileID;
    std::vector<int> inward;
    // Keeps the directions with two tiles in a row, one for the pushed unit and one to push it
    // onto. The first test stops the inner lookup from being given a missing tile.
    for (int d = 0; d < 6; ++d) {
        if (Neighbour(hq, d) >= 0 && Neighbour(Neighbour(hq, d), d) >= 0) {
            inward.push_back(d);
        }
    }
    // Both cases run in the same battle and take a direction each, so two must exist before they
    // are indexed below.
    ASSERT_GE(inward.size(), 2u);
    const std::vector<PushCase> cases = {
        {inward[0], false, -1, 0},
        {inward[1], true, 0, 1},
    };
    std::vector<std::reference_wrapper<TileUnit>> pushed;
    std::vector<TileUnit*> blockers;
    for (const PushCase& c : cases) {
        const int at = Neighbour(hq, c.Direction);
        pushed.emplace_back(Put(WEAK, UnitType::Red, at));
        // A null is stored for the free case so that blockers, pushed and cases keep the same
        // indexes.
        blockers.push_back(c.Blocked ? &Put(OTHER, UnitType::Red, Neighbour(at, c.Direction)) : nullptr);
    }
    Manager->SetCurrentPlayerTurnIndex(1);
    Manager->StartOfTurn.Raise();
    // A push takes time to play out, so the check waits half a second; reading at once could miss
    // one that had just begun.
    StepSeconds(0.5, engine::Clock::Scaled);
    EXPECT_EQ(pushed[0].get().CurrentDamageToken(), 0) << "red's own turn: no push";

    Manager->SetCurrentPlayerTurnIndex(0);
    Manager->StartOfTurn.Raise();
    StepSeconds(0.5, engine::Clock::Scaled);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const int at = Neighbour(hq, cases[i].Direction);
        // Just the sign of ExpectedTile is read. -1 selects the tile behind; the 0 of the blocked
        // case means that the unit keeps its place, not that it goes to tile 0.
        const int expected = cases[i].ExpectedTile < 0 ? Neighbour(at, cases[i].Direction) : at;
        // Stops here if the unit has lost its tile, since the next line follows the pointer.
        ASSERT_NE(pushed[i].get().CurrentTerrain(), nullptr);
        EXPECT_EQ(pushed[i].get().CurrentTerrain()->TileID, expected);
        EXPECT_EQ(pushed[i].get().CurrentDamageToken(), cases[i].ExpectedDamage);
        if (blockers[i] != nullptr) {
            EXPECT_EQ(blockers[i]->CurrentDamageToken(), 1) << "the unit it is pushed into is hit too";
        }
    }
    EXPECT_TRUE(Manager->PlayerHQ->IsEffectShown(UnitEffect::BackDoorProtection));
}

TEST_F(TurnWorkTest, TheTurnWaitsForEveryPushOfTheHeadquarters)
{
    const int hq = Board->PlayerHQTerrain->TileID;
    Put(ACTOR, UnitType::Blue, CENTRE);
    int pushes = 0;
    // Takes the first three directions that exist around the headquarters, so the test doesn't
    // depend on where on the board it stands.
    for (int d = 0; d < 6 && pushes < 3; ++d) {
        if (Neighbour(hq, d) >= 0) {
            Put(WEAK, UnitType::Red, Neighbour(hq, d));
            ++pushes;
        }
    }
    ASSERT_EQ(pushes, 3);
    bool started = false;
    auto subscription = Manager->StartOfTurn.Subscribe([&started] { started = true; });
    // ChangeTurn moves on from the current side, so red is set first to make the new turn blue's,
    // the one on which the blue headquarters pushes.
    Manager->SetCurrentPlayerTurnIndex(1);
    Manager->ChangeTurn();
    // Stops on the very frame the turn starts, while the pushes are still running. The limit of
    // 600 frames makes a turn that never starts fail at the assert instead of looping forever.
    for (int frame = 0; frame < 600 && !started; ++frame) {
        Step();
    }
    ASSERT_TRUE(started);
    EXPECT_EQ(Manager->Phase, Phase::Transition) << "three pushes are still running";
    StepSeconds(0.5, engine::Clock::Scaled);
    // The phase may leave Transition once the pushes have reported, which half a second is enough
    // for.
    EXPECT_EQ(Manager->Phase, Phase::Playing);
}

struct ThreatCase
{
    int Threat;
    int DefendSides;
    int LifeGain;
};

TEST_F(TurnWorkTest, TheRedHeadquartersGrowsWithTheThreatLevelOnRedsTurn)
{
    // Level 1 gives nothing, level 4 gives one defending side, and level 5 gives that side and one
    // life as well.
    const std::vector<ThreatCase> cases = {{1, 0, 0}, {4, 1, 0}, {5, 1, 1}};
    for (const ThreatCase& c : cases) {
        SCOPED_TRACE(c.Threat);
        TileUnit& hq = *Manager->EnemyHQ;
        // The rows share one headquarters, so a side gained in an earlier row is wiped before it
        // can be counted again.
        for (int d = 0; d < 6; ++d) {
            hq.SetSideType(d, SideType::None);
        }
        Board->StoryThreatLevel = c.Threat;
        // Read anew in each row, as life gained in one row carries over into the next.
        const int life = Manager->PlayerLP()[1]->Value();
        Manager->SetCurrentPlayerTurnIndex(1);
        Manager->StartOfTurn.Raise();
        EXPECT_EQ(std::count(hq.SideTypes().begin(), hq.SideTypes().end(), SideType::Defend), c.DefendSides);
        EXPECT_EQ(Manager->PlayerLP()[1]->Value(), life + c.LifeGain);
    }
}

constexpr EffectData CHARM_INJURED =
    Fx(ET::StartOfPlayerTurn, TT::Enemies, ER::Charm, 0, 0, SC::perEnemyInjury);
const CoverageRows CHARM_ROWS(CoverageKind::Ability, std::array{CHARM_INJURED}, CoverageKeys::AbilityKey);

TEST_F(TurnWorkTest, AStartOfTurnCharmTakesADebuffedEnemyOnTheOwnersTurnOnly)
{
    TileUnit& caster = Put(ACTOR, UnitType::Blue, CENTRE, CHARM_INJURED);
    TileUnit& healthy = Put(OTHER, UnitType::Red, Neighbour(CENTRE, 3));
    TileUnit& weakened = Put(WEAK, UnitType::Red, Neighbour(CENTRE, 4));
    // A debuff without any damage is what sets this enemy apart from the healthy one, so it is the
    // debuff alone that makes it a target.
    weakened.ChangeDeBuffStat(0, -1);
    // Red's turn comes first and must change nothing; the same enemy is then taken on blue's turn.
    Manager->SetCurrentPlayerTurnIndex(1);
    Manager->StartOfTurn.Raise();
    EXPECT_EQ(weakened.UnitFaction(), UnitType::Red);
    Manager->SetCurrentPlayerTurnIndex(0);
    Manager->StartOfTurn.Raise();
    EXPECT_EQ(weakened.UnitFaction(), UnitType::Blue) << "the debuffed enemy is charmed";
    EXPECT_EQ(healthy.UnitFaction(), UnitType::Red);
    EXPECT_EQ(caster.UnitFaction(), UnitType::Blue);
}

// A row where nothing should happen has the same time before and after.
struct TimeChangeCase
{
    const char* Name;
    EffectData Fx;
    UnitType Faction;
    int TurnIndex;
    GameTime Before;
    GameTime After;
};

// Whatever the record's target and condition, the time jumps on the owner's turn.
const TimeChangeCase TIME_CHANGE_CASES[] = {
    {"RedSetsNight", Fx(ET::StartOfPlayerTurn, TT::Player, ER::SetNight, 0, 0, {}), UnitType::Red, 1,
     GameTime::Morning, GameTime::Midnight},
    {"BlueSetsDay", Fx(ET::StartOfPlayerTurn, TT::Player, ER::SetDay, 0, 0, {}), UnitType::Blue, 0,
     GameTime::Night, GameTime::Midday},
    {"DayFromTheHandRecord", Fx(ET::StartOfPlayerTurn, TT::OnHand, ER::SetDay, 1, 0, SC::DayBuffNightDebuff),
     UnitType::Blue, 0, GameTime::LateNight, GameTime::Midday},
    {"NightFromTheEnemyHandRecord",
     Fx(ET::StartOfPlayerTurn, TT::OnEnemyHand, ER::SetNight, 1, 0, SC::NightBuffDayDebuff), UnitType::Blue,
     0, GameTime::Noon, GameTime::Midnight},
    {"NotOnTheOtherSidesTurn", Fx(ET::StartOfPlayerTurn, TT::Player, ER::SetDay, 0, 0, {}), UnitType::Blue, 1,
     GameTime::Night, GameTime::Night},
};
const CoverageRows TIME_CHANGE_ROWS(CoverageKind::Ability, TIME_CHANGE_CASES, [](const TimeChangeCase& row) {
    return CoverageKeys::AbilityKey(row.Fx);
});

// With parameters, each row gets a battle of its own, so unlike the loops above nothing has to be
// cleaned up between rows.
class TimeChangeTest : public TurnWorkTest, public ::testing::WithParamInterface<TimeChangeCase>
{};

// The jump goes to the middle of the half and not to its first time: LateNight becomes Midday, and
// Noon becomes Midnight.
TEST_P(TimeChangeTest, AStartOfTurnTimeChangeJumpsToItsHalfOfTheDay)
{
    const TimeChangeCase& c = GetParam();
    Manager->SetGameTime(c.Before);
    Put(ACTOR, c.Faction, CENTRE, c.Fx);
    Manager->SetCurrentPlayerTurnIndex(c.TurnIndex);
    Manager->StartOfTurn.Raise();
    EXPECT_EQ(Manager->CurrentGameTime(), c.After);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeChangeTest, ::testing::ValuesIn(TIME_CHANGE_CASES),
                         [](const ::testing::TestParamInfo<TimeChangeCase>& row) {
                             // The name becomes part of the test's name, where googletest accepts
                             // just letters, digits and underscores. That is why these rows are
                             // not named with sentences.
                             return std::string(row.param.Name);
                         });

// Asks for 3 copies, one more than the test leaves room for, so the summon has to stop when the
// free tiles run out.
constexpr EffectData ADJACENT_COPIES =
    Fx(ET::StartOfPlayerTurn, TT::RandomAdjacentTile, ER::SummonOnField, 3, 0, SC::DuplicateViaSilence);
const CoverageRows ADJACENT_SUMMON_ROWS(CoverageKind::Ability, std::array{ADJACENT_COPIES},
                                        CoverageKeys::AbilityKey);

TEST_F(TurnWorkTest, AnAdjacentSummonFillsTheFreeTilesAfterItsDelay)
{
    TileUnit& summoner = Put(ACTOR, UnitType::Blue, CENTRE, ADJACENT_COPIES);
    // Two free adjacent tiles: the others hold units or are locations.
    for (int d = 2; d < 6; ++d) {
        // Directions 2 and 4 get units and 3 and 5 get forts, which leaves 0 and 1 free and covers
        // both ways a tile can be taken.
        if (d % 2 == 0) {
            Put(OTHER, UnitType::Blue, Neighbour(CENTRE, d));
        } else {
            MakeLocation(Neighbour(CENTRE, d), TerrainType::Fort);
        }
    }
    Manager->SetCurrentPlayerTurnIndex(0);
    Manager->StartOfTurn.Raise();
    // Stays just under the 2 seconds of the delay: the copies are already on their tiles but not
    // yet deployed.
    StepSeconds(1.8, engine::Clock::Scaled);
    for (int d = 0; d < 2; ++d) {
        const TileUnit* copy = Board->GetTile(Neighbour(CENTRE, d))->Unit();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->CurrentState(), UnitState::Commanding) << "factor 4: 2 s before placing";
    }
    StepSeconds(10.0, engine::Clock::Scaled);
    for (int d = 0; d < 2; ++d) {
        const TileUnit* copy = Board->GetTile(Neighbour(CENTRE, d))->Unit();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Data().ID, ACTOR);
        EXPECT_EQ(copy->UnitFaction(), UnitType::Blue);
        EXPECT_EQ(copy->CurrentState(), UnitState::Deploy);
    }
    // The flag has to drop when the last copy is placed, even though fewer copies appeared than
    // the record asked for.
    EXPECT_FALSE(Manager->IsSummonSequenceActive());
    EXPECT_EQ(summoner.CurrentTerrain()->TileID, CENTRE);
}

// Summoned is what really arrives, not what is asked for: Value 2 with 4 of 5 cards held leaves
// room for 1.
struct HandSummonCase
{
    const char* Name;
    EffectTargetType Target;
    int Value;
    int CardsHeld; // in the hand the cards go to, of 5
    int Summoned;
};

// Builds the record from the case, so that the test and the coverage rows can't come to use
// different ones.
EffectData HandSummonRecord(const HandSummonCase& c)
{
    return Fx(ET::StartOfPlayerTurn, c.Target, ER::SummonOnHand, c.Value, 0, SC::Summon_Treasure);
}

class HandSummonTest : public TurnWorkTest, public ::testing::WithParamInterface<HandSummonCase>
{};

TEST_P(HandSummonTest, StartOfTurnCardsGoToTheNamedHandWhileItHasRoomAndTheTileReportsOnce)
{
    const HandSummonCase& c = GetParam();
    Put(ACTOR, UnitType::Blue, CENTRE, HandSummonRecord(c));
    // The summoner is blue, so Player means hand 0 and any other target here means red's hand.
    const std::size_t side = c.Target == TT::Player ? 0 : 1;
    auto& hand = *Manager->PlayerHand()[side];
    for (int i = 0; i < c.CardsHeld; ++i) {
        hand.Add(&NewUnit(WEAK, static_cast<UnitType>(side + 1)).GetGameObject(), false);
    }
    // Remembered so that the end of the test can show that no card went to the wrong hand.
    const int otherHand = Manager->PlayerHand()[1 - side]->Count();
    // Red's turn ends: Blue's begins, and its start waits for every tile's report.
    Manager->SetCurrentPlayerTurnIndex(1);
    Manager->ChangeTurn();
    StepSeconds(1.0, engine::Clock::Scaled);
    // This holds for the full hand too: a tile that can't add a card must still report, or the
    // turn would never begin.
    EXPECT_EQ(Manager->Phase, Phase::Playing) << "the summoner's tile has reported";
    ASSERT_EQ(hand.Count(), c.CardsHeld + c.Summoned);
    // New cards go to the end of the hand, so those from index CardsHeld on are the summoned ones.
    for (int i = c.CardsHeld; i < hand.Count(); ++i) {
        const auto* card = hand.Cards()[static_cast<std::size_t>(i)]->GetComponent<TileUnit>();
        EXPECT_EQ(card->Data().ID, TREASURE);
        // The cards belong to the side whose hand they enter, so a blue summoner gives its
        // opponent red cards.
        EXPECT_EQ(card->UnitFaction(), static_cast<UnitType>(side + 1));
    }
    EXPECT_EQ(Manager->PlayerHand()[1 - side]->Count(), otherHand);
}

const HandSummonCase HAND_SUMMON_CASES[] = {
    {"OwnHand", TT::Player, 1, 0, 1},
    {"TwoIntoOneFreeSlot", TT::Player, 2, 4, 1},
    {"FullHandSkipped", TT::Player, 1, 5, 0},
    {"OpponentsHand", TT::Opponent, 2, 0, 2},
};
const CoverageRows HAND_SUMMON_ROWS(CoverageKind::Ability, HAND_SUMMON_CASES, [](const HandSummonCase& row) {
    return CoverageKeys::AbilityKey(HandSummonRecord(row));
});

INSTANTIATE_TEST_SUITE_P(Cases, HandSummonTest, ::testing::ValuesIn(HAND_SUMMON_CASES),
                         [](const ::testing::TestParamInfo<HandSummonCase>& row) {
                             return std::string(row.param.Name);
                         });

// The condition is not read: every devour record eats the same way.
constexpr std::array DEVOURS = {
    Fx(ET::StartOfPlayerTurn, TT::AllAdjacent, ER::Devour, 0, 0, {}),
    Fx(ET::StartOfPlayerTurn, TT::AllAdjacent, ER::Devour, 0, 0, SC::EHPLessThanATK)};
const CoverageRows DEVOUR_ROWS(CoverageKind::Ability, DEVOURS, CoverageKeys::AbilityKey);

// The devour has two stages: StartOfTurn just marks the tile as pending, and EndStartOfTurn
// carries it out. Being weaker is what counts, so the blue ally is eaten while the red unit with
// equal stats survives.
TEST_F(TurnWorkTest, ADevourEatsWeakerNeighboursOfEitherSideAfterTheStartOfTurn)
{
    for (const EffectData& fx : DEVOURS) {
        SCOPED_TRACE(CoverageKeys::AbilityKey(fx));
        TileUnit& devourer = Put(ACTOR, UnitType::Blue, CENTRE, fx);
        TileUnit& weakAlly = Put(WEAK, UnitType::Blue, Neighbour(CENTRE, 0));
        TileUnit& equal = Put(OTHER, UnitType::Red, Neighbour(CENTRE, 1));
        Manager->SetCurrentPlayerTurnIndex(0);
        Manager->StartOfTurn.Raise();
        EXPECT_TRUE(Board->GetTile(CENTRE)->PendingDelayedGluttonyDevour());
        Manager->EndStartOfTurn.Raise();
        Step(3);
        EXPECT_TRUE(weakAlly.IsDeath());
        EXPECT_FALSE(equal.IsDeath());
        // The devourer keeps the health of what it ate, 4 for WEAK. Had it eaten the equal unit
        // too, the bonus would be higher.
        EXPECT_EQ(devourer.PermanentAbiBonusHP(), 4);
        // The eaten unit may already have left its tile, so the clean-up asks each tile what it
        // still holds instead of using the references from above.
        for (const int tile : {CENTRE, Neighbour(CENTRE, 0), Neighbour(CENTRE, 1)}) {
            if (TileUnit* left = Board->GetTile(tile)->Unit()) {
                Board->GetTile(tile)->SetUnit(nullptr);
                Engine().Destroy(left->GetGameObject());
            }
        }
        Step();
    }
}

// Unlike NIGHT_CP this one targets allies, and it pays at each night time that arrives instead of
// at the start of a turn.
constexpr EffectData NIGHT_POINTS = Fx(ET::Trait, TT::Allies, ER::CurrentCP, 2, 0, SC::AtNight);

struct TimedHealCase
{
    const char* Name;
    EffectData Fx;
    GameTime Before;
    std::array<GameTime, 4> Times; // three of its half, then one of the other
};

// Before lies in the opposite half, so the first of the listed times is already a change into the
// effect's own half.
const TimedHealCase TIMED_HEAL_CASES[] = {
    {"day",
     Fx(ET::Trait, TT::Allies, ER::Heal, 1, 0, SC::AtDay),
     GameTime::LateNight,
     {GameTime::Morning, GameTime::Midday, GameTime::Noon, GameTime::Night}},
    {"night",
     Fx(ET::Trait, TT::Allies, ER::Heal, 1, 0, SC::AtNight),
     GameTime::Noon,
     {GameTime::Night, GameTime::Midnight, GameTime::LateNight, GameTime::Morning}},
};
const CoverageRows TIMED_HEAL_ROWS(CoverageKind::Ability, TIMED_HEAL_CASES,
                                   [](const TimedHealCase& row) { return CoverageKeys::AbilityKey(row.Fx); });
const CoverageRows NIGHT_POINTS_ROWS(CoverageKind::Ability, std::array{NIGHT_POINTS},
                                     CoverageKeys::AbilityKey);

TEST_F(TurnWorkTest, DayAndNightAllyEffectsFireAtEachTimeOfTheirHalf)
{
    for (const TimedHealCase& c : TIMED_HEAL_CASES) {
        SCOPED_TRACE(c.Name);
        Manager->SetGameTime(c.Before);
        TileUnit& healer = Put(ACTOR, UnitType::Blue, CENTRE, c.Fx);
        TileUnit& hurt = Put(OTHER, UnitType::Blue, Neighbour(CENTRE, 0));
        TileUnit& enemy = Put(WEAK, UnitType::Red, Neighbour(CENTRE, 1));
        hurt.ModifyDamageToken(5, true);
        enemy.ModifyDamageToken(1, true);
        // It is red's turn while the healer is blue, so the heals must come from the clock and not
        // from the owner's turn.
        Manager->SetCurrentPlayerTurnIndex(1);
        for (GameTime t : c.Times) {
            Manager->SetGameTime(t);
        }
        // Three times of the right half heal 1 each and the fourth heals nothing: 5 - 3 = 2. The
        // enemy's damage stays at 1.
        EXPECT_EQ(hurt.CurrentDamageToken(), 2);
        EXPECT_EQ(enemy.CurrentDamageToken(), 1);
        for (TileUnit* placed : {&healer, &hurt, &enemy}) {
            placed->CurrentTerrain()->SetUnit(nullptr);
            Engine().Destroy(placed->GetGameObject());
        }
        Step();
    }

    Put(WEAK, UnitType::Red, Neighbour(CENTRE, 2), NIGHT_POINTS);
    // Starts red's points at 0, so the two night times that follow give exactly 2 + 2 = 4.
    Manager->CurrentPlayerCommandPointAt(1)->SetValue(0);
    Manager->SetGameTime(GameTime::Midnight);
    Manager->SetGameTime(GameTime::LateNight);
    EXPECT_EQ(Spendable(1), 4);
}

// --- online

class OnlineTurnWorkTest : public BattleFlowFixture
{};

TEST_F(OnlineTurnWorkTest, BothClientsAgreeAfterEveryStartOfTurnWithShippedTurnWorkUnits)
{
    // Night points, Solitary, TagTeam, a day heal, a night heal, adjacent summons, a devour,
    // a charm, a time change and a day double attack.
    const std::vector<int> units = {72, 28, 80, 32, 42, 81, 88, 77, 74, 96};
    StartOnline(units, units);
    // Each turn the side deploys one card where it fights, then ends its turn.
    const auto onActing = [this](const std::function<void(Client&)>& act) {
        Client* acting = nullptr;
        {
            // Each client has its own engine, which must be the active one while its battle is
            // used. This scope closes before the acting client's scope opens.
            engine::Engine::ActiveScope scope(*blue.Engine);
            // Blue's battle can answer for both, since the states are compared before anyone acts.
            acting = blue.Battle->CurrentPlayerTurnIndex() == 0 ? &blue : &red;
        }
        engine::Engine::ActiveScope scope(*acting->Engine);
        act(*acting);
    };
    // A finished battle counts as settled as well; otherwise an early win would leave the wait
    // below to run out.
    const auto settled = [](Client& c) { return ReadyToAct(c) || c.Battle->IsEndGame; };
    for (int turn = 0; turn < 8; ++turn) {
        ASSERT_TRUE(StepUntil(settled)) << turn;
        // Compared before the next action, so a difference is reported in the turn where it first
        // appears.
        ASSERT_EQ(StateOf(blue), StateOf(red)) << "turn " << turn;
        onActing([](Client& c) {
            TileUnit* card = AffordableCard(c);
            TerrainTile* tile = FightingTile(c);
            // Without an affordable card or a tile to fight on, the side just ends its turn, and
            // the test goes on.
            if (!c.Battle->IsEndGame && card != nullptr && tile != nullptr) {
                c.Battle->CommandUnit(*card, *tile);
            }
        });
        Step(6);
        onActing([](Client& c) {
            // Deploys only if the command was taken up; on turns without a card there is nothing
            // to confirm.
            if (c.Battle->CurrentCommandUnit) {
                c.Battle->Deploy();
            }
        });
        Step(6);
        ASSERT_TRUE(StepUntil(settled)) << turn;
        onActing([](Client& c) { c.Battle->Combat(); });
        Step(6);
    }
    Step(6);
    EXPECT_EQ(StateOf(blue), StateOf(red));
    engine::Engine::ActiveScope scope(*blue.Engine);
    EXPECT_GE(blue.Battle->TurnCount(), 8);
    EXPECT_FALSE(blue.Board->GetAllUnitInBattleField().empty());
    // Catches trouble that was merely logged and left both states equal.
    EXPECT_THAT(Logs().Messages(engine::LogLevel::Error), ::testing::IsEmpty());
}

} // namespace
} // namespace test
