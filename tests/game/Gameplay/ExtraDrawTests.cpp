/*
 * Runs the extra-card draw, ability draws and the summon to hand, and compares hand size, command
 * points, gold, notices and refusals with expected values. Tests first bring a side's hand, points
 * and piles to a known state through the helpers, then make one manager call and read the same
 * state back. The offline fixture keeps one engine scope open for the whole test, while the online
 * one opens a scope around each action because two clients live side by side. Online tests also
 * step the network before comparing both boards. The numbers rest on a hand limit of five cards,
 * and a side index is one less than its faction value.
 */
#include "tests/game/Gameplay/BattleFixture.hpp"
#include "tests/game/Gameplay/BattleFlowFixture.hpp"
#include "tests/game/Gameplay/PowerCoverage.hpp"
#include "tests/game/Gameplay/TutorialSupport.hpp"

#include "engine/net/NetworkView.hpp"

#include <optional>
#include <tuple>

namespace test {
namespace {

using namespace Vesk::Gameplay;
using Condition = SpecialEffectCondition;

// Unit ids that a treasure summon is expected to give, plain and blessed.
constexpr int TREASURE = 132;
constexpr int BLESSED_TREASURE = 133;
constexpr int LUCKY_HOARD_LEVEL_ONE = 1; // one extra card
constexpr int LUCKY_HOARD_LEVEL_TWO = 2; // two extra cards
constexpr int FORTUNE_GRASP_GOLD = 15;   // at level 1

// The catalogue entries of the two draw sins, as the shipped sin data gives them.
void AddDrawSins(Vesk::Core::GameData& data)
{
    // Each tuple holds the ability, its first-level amount and its upgraded amount: LuckyHoard
    // gives 1 card and then 2, FortuneGrasp 15 gold and then 30. The entries are appended, so sins
    // already in the catalogue stay.
    for (auto [ability, param, upgraded] : {std::tuple{SinAbility::LuckyHoard, 1, 2},
                                            std::tuple{SinAbility::FortuneGrasp, FORTUNE_GRASP_GOLD, 30}}) {
        Sin sin;
        sin.Ability = ability;
        sin.Param = param;
        sin.UpgradedParam = upgraded;
        data.AvailableSin.push_back(sin);
    }
}

// Sets just the ability and the level and leaves the amounts at their defaults. Callers therefore
// add the catalogue entries with AddDrawSins before a sin made here is put to use.
Sin HeldSin(SinAbility ability, int level)
{
    Sin sin;
    sin.Ability = ability;
    sin.Level = level;
    return sin;
}

// The side is a zero-based index, 0 for Blue and 1 for Red, and the pile must already exist
// because the pointer is dereferenced unchecked.
CardsPile& HandOf(ViraDuravoGameManager& m, int side)
{
    return *m.PlayerHand()[static_cast<std::size_t>(side)];
}

DemoScript& DeckOf(ViraDuravoGameManager& m, int side)
{
    return *m.DeckManager()[static_cast<std::size_t>(side)];
}

engine::ObservableInt& PointsOf(ViraDuravoGameManager& m, int side)
{
    return *m.CurrentPlayerCommandPointAt(side);
}

// Brings a side's hand to a number of cards: extra cards go to the discard pile, missing ones are drawn.
void SetHand(ViraDuravoGameManager& m, int side, int count)
{
    // Both loops stop only at the exact count, so the deck must be able to supply the missing
    // cards. Tests that need empty piles call this first and EmptyDeck afterwards.
    while (HandOf(m, side).Count() > count) {
        DeckOf(m, side).RemoveCard();
    }
    while (HandOf(m, side).Count() < count) {
        // DrawCard counts sides from one, so side 0 is passed as 1.
        m.DrawCard(side + 1);
    }
}

// Takes every card out of a side's deck and discard pile.
void EmptyDeck(ViraDuravoGameManager& m, int side)
{
    // Both piles have to go, since the no-card refusal is about deck and discard together.
    for (CardsPile* pile : {DeckOf(m, side).deck.Get(), DeckOf(m, side).discard.Get()}) {
        // The list is taken before the loop because Remove changes the pile that is being walked.
        const auto cards = pile->Cards();
        for (engine::GameObject* card : cards) {
            pile->Remove(card);
        }
    }
}

// Gives each parameterised case its row's name. GoogleTest requires these names to be unique
// within a suite and made of letters, digits and underscores, which limits what a row may be
// called.
template <class Row>
std::string RowName(const ::testing::TestParamInfo<Row>& info)
{
    return info.param.Name;
}

// --- the extra draw, offline

struct DrawRow
{
    const char* Name;
    // Chooses the entry point: DrawCardWithCP when true, the free SpecialDraw(false) otherwise.
    bool SpendCP;
    int TutorialStep; // -1: not the tutorial
    int Points;
    int Hand;
    // Applied after the hand is filled, so a row can have cards in hand and none left to draw.
    bool EmptyDeck;
    // The exact notices in order; empty means the draw goes through silently.
    // TutorialAtAnotherStep also has no points, a full hand and no cards, yet expects just the
    // instruction notice, which proves that the tutorial is checked first. The following rows lift
    // one obstacle at a time: points, then space, then cards.
    std::vector<std::string> Notices;
    int HandAfter;
    int PointsAfter;
};

// Each row brings the refusal before it out of the way, so the order of the notices shows.
const DrawRow DRAW_ROWS[] = {
    {"TutorialAtAnotherStep", true, 2, 0, 5, true, {"Notification_FollowInstruction"}, 5, 0},
    {"NoPointsEvenWithAFullHand", true, -1, 0, 5, true, {"Notification_NoCP"}, 5, 0},
    {"FullHand", true, -1, 1, 5, true, {"Notification_NoSpace"}, 5, 1},
    {"NoCardInDeckOrDiscard", true, -1, 1, 3, true, {"Notification_NoCard"}, 3, 1},
    {"OnePointDrawsAndLeavesNone", true, -1, 1, 3, false, {}, 4, 0},
    {"AFreeDrawNeedsNoPoints", false, -1, 0, 3, false, {}, 4, 0},
    {"TutorialStepOneDraws", true, 1, 1, 3, false, {}, 4, 0},
    {"TutorialStepOneRefused", true, 1, 0, 3, false, {"Notification_NoCP"}, 3, 0},
};

// Fixture for a battle with both sides on one client. The body may call the manager directly
// because the client's engine stays active from SetUp to TearDown.
class ExtraDrawTest : public BattleFlowFixture
{
protected:
    void SetUp() override
    {
        BattleFlowFixture::SetUp();
        SetupLocalVersus(blue);
        // A fatal failure here makes GoogleTest skip the test body, so no test runs with the
        // manager pointer still null.
        ASSERT_TRUE(WaitForPlaying());
        scope.emplace(*blue.Engine);
        AddDrawSins(*blue.Data);
        m = blue.Battle;
        // Tests act for whichever side has the turn, since the draw calls without a side argument
        // work for the current player.
        side = m->CurrentPlayerTurnIndex();
    }

    void TearDown() override
    {
        // Closed before the base class tears down, in the reverse of the order in SetUp, so the
        // scope does not outlast the battle set-up it belongs to.
        scope.reset();
        BattleFlowFixture::TearDown();
    }

    // Optional because the engine it needs exists only once the base SetUp has run, and because
    // TearDown has to end it at a chosen moment.
    std::optional<engine::Engine::ActiveScope> scope;
    // Borrowed from the blue client, which owns the battle.
    ViraDuravoGameManager* m = nullptr;
    int side = 0;
};

class ExtraDrawTableTest : public ExtraDrawTest, public ::testing::WithParamInterface<DrawRow>
{};

TEST_P(ExtraDrawTableTest, ShowsTheFirstRefusalOrDraws)
{
    const DrawRow& row = GetParam();
    // The hand comes first because filling it draws from the deck that EmptyDeck may clear next.
    // Points are written after it, so the row's value is what the tested draw finds.
    SetHand(*m, side, row.Hand);
    PointsOf(*m, side).SetValue(row.Points);
    if (row.EmptyDeck) {
        EmptyDeck(*m, side);
    }
    if (row.TutorialStep >= 0) {
        // Started last, so that the draws which filled the hand are not made under the tutorial's
        // step rule.
        StartTutorialAt(*m, row.TutorialStep);
    }
    if (row.SpendCP) {
        m->DrawCardWithCP();
    } else {
        // False means that no command point is asked for or spent, which is why
        // AFreeDrawNeedsNoPoints succeeds with 0 points.
        m->SpecialDraw(false);
    }
    EXPECT_EQ(blue.Notices, row.Notices);
    EXPECT_EQ(HandOf(*m, side).Count(), row.HandAfter);
    EXPECT_EQ(PointsOf(*m, side).Value(), row.PointsAfter);
    // With TutorialStepOneDraws the hand grows from 3 to 4 and the step goes from 1 to 2; with
    // TutorialStepOneRefused the hand stays at 3 and the step at 1.
    if (row.TutorialStep >= 0) {
        // The tutorial goes on only once its draw has happened.
        EXPECT_EQ(m->TutorialStep(), row.TutorialStep + (row.HandAfter > row.Hand ? 1 : 0));
    }
}

INSTANTIATE_TEST_SUITE_P(Notices, ExtraDrawTableTest, ::testing::ValuesIn(DRAW_ROWS), RowName<DrawRow>);

// Worked case for the order of draws: a hand of 3 takes the two sin cards and reaches the limit of
// 5, so the paid draw that follows has no space. The deck loses 2 cards instead of 3, but the
// point goes from 1 to 0 and no notice appears.
TEST_F(ExtraDrawTest, LuckyHoardDrawsForTheSinFirstAndTheLastDrawFindsTheHandFull)
{
    m->SetSins(side, {HeldSin(SinAbility::LuckyHoard, LUCKY_HOARD_LEVEL_TWO)});
    SetHand(*m, side, 3);
    PointsOf(*m, side).SetValue(1);
    // Read after SetHand, which may itself have taken cards from the deck.
    const int deckBefore = DeckOf(*m, side).deck->Count();
    m->DrawCardWithCP();
    EXPECT_THAT(blue.Notices, ::testing::IsEmpty());
    EXPECT_EQ(HandOf(*m, side).Count(), 5);
    EXPECT_EQ(DeckOf(*m, side).deck->Count(), deckBefore - 2) << "the last draw takes no card";
    EXPECT_EQ(PointsOf(*m, side).Value(), 0) << "the point is spent all the same";
}

// Starts at 2 so that one sin card and the paid one give 4, below the limit. A higher start could
// let the full hand hide a missing or surplus card.
TEST_F(ExtraDrawTest, LuckyHoardAddsItsCardsToTheDrawnOne)
{
    m->SetSins(side, {HeldSin(SinAbility::LuckyHoard, LUCKY_HOARD_LEVEL_ONE)});
    SetHand(*m, side, 2);
    PointsOf(*m, side).SetValue(1);
    m->DrawCardWithCP();
    EXPECT_EQ(HandOf(*m, side).Count(), 4);
}

TEST_F(ExtraDrawTest, FortuneGraspOfRedPaysIntoEnemyGoldAndOfBlueIntoTheRun)
{
    // A story battle's run takes Blue's gold; versus has none, so the battle plays a story one here.
    blue.Data->StoryMode = true;
    m->TestVersusMode = false;
    // A reference to the live counter, so later reads see what the draws pay in.
    auto& runGold = blue.Data->CurrentSession.Gold;
    runGold.SetValue(100);
    // Red draws first, so the run can be seen untouched at 100 before Blue's payment raises it to
    // 115. EnemyGold is 15 after Red and must still be 15 after Blue.
    for (int drawer : {1, 0}) {
        // SpecialDraw takes no side, so the turn index decides who draws and whose sin counts.
        m->SetCurrentPlayerTurnIndex(drawer);
        m->SetSins(drawer, {HeldSin(SinAbility::FortuneGrasp, 1)});
        SetHand(*m, drawer, 3);
        m->SpecialDraw(false);
        EXPECT_EQ(HandOf(*m, drawer).Count(), 4);
        if (drawer == 1) {
            EXPECT_EQ(m->EnemyGold, FORTUNE_GRASP_GOLD);
            EXPECT_EQ(runGold.Value(), 100) << "Red's sin never pays into the run";
        }
    }
    EXPECT_EQ(runGold.Value(), 100 + FORTUNE_GRASP_GOLD);
    EXPECT_EQ(m->EnemyGold, FORTUNE_GRASP_GOLD);
}

// Separates the two layers of a draw: SpecialDraw is the player's request and is turned down on a
// bot's turn, while ApplySpecialDraw carries out a decided draw for the side it is given. A bot
// check placed in the apply would stop the bot's own draws.
TEST_F(ExtraDrawTest, TheBotsTurnTakesNoDrawButTheApplyStillDoes)
{
    m->PlayWithAI = true;
    m->SetCurrentPlayerTurnIndex(1);
    SetHand(*m, 1, 3);
    m->SpecialDraw(false);
    EXPECT_EQ(HandOf(*m, 1).Count(), 3) << "a bot's turn takes no pointer input";
    // The arguments are the paid flag and the zero-based side, so this is a free draw for Red.
    m->ApplySpecialDraw(false, 1);
    EXPECT_EQ(HandOf(*m, 1).Count(), 4);
}

// --- an ability's draw

struct FactionDrawRow
{
    const char* Name;
    // The faction passed to FactionDrawCard and also the holder of the row's sin. The hand that is
    // set and checked is Red's in every row, so a Green row shows that Red is left alone.
    UnitType Faction;
    int Hand;
    bool EmptyDeck;
    // Held at level one; an empty value gives the side no sin from the row.
    std::optional<SinAbility> Sin;
    int HandAfter;
    // The total expected after the call, not an increase.
    int EnemyGold;
};

// FullHand holds FortuneGrasp and still expects 0 gold, so the sin pays only when a card is drawn.
// LuckyHoard starts from 2 and ends at 4: one card for the ability and one for the sin.
const FactionDrawRow FACTION_DRAW_ROWS[] = {
    {"Draws", UnitType::Red, 3, false, {}, 4, 0},
    {"EmptyDeckAndDiscard", UnitType::Red, 3, true, {}, 3, 0},
    {"FullHand", UnitType::Red, 5, false, SinAbility::FortuneGrasp, 5, 0},
    {"LuckyHoard", UnitType::Red, 2, false, SinAbility::LuckyHoard, 4, 0},
    {"FortuneGrasp", UnitType::Red, 3, false, SinAbility::FortuneGrasp, 4, FORTUNE_GRASP_GOLD},
    {"AnotherSideGetsNothing", UnitType::Green, 3, false, SinAbility::FortuneGrasp, 3, 0},
};
// Built during static initialisation from the table above it. The order matters, since objects in
// one source file are initialised from top to bottom.
const CoverageRows FACTION_DRAW_SIN_ROWS(CoverageKind::Sin, FACTION_DRAW_ROWS,
                                         [](const FactionDrawRow& row) { return std::string(row.Name); });

class FactionDrawTableTest : public ExtraDrawTest, public ::testing::WithParamInterface<FactionDrawRow>
{};

TEST_P(FactionDrawTableTest, DrawsSilentlyWithTheSidesSins)
{
    const FactionDrawRow& row = GetParam();
    constexpr int RED = 1;
    SetHand(*m, RED, row.Hand);
    if (row.EmptyDeck) {
        EmptyDeck(*m, RED);
    }
    if (row.Sin) {
        // Turns the faction value into the zero-based side that SetSins expects.
        m->SetSins(static_cast<int>(row.Faction) - 1, {HeldSin(*row.Sin, 1)});
    }
    int handChanges = 0;
    // Subscribed after the set-up, so the hand changes made by SetHand and EmptyDeck are not
    // counted.
    blue.Subscriptions.push_back(m->OnHandChange.Subscribe([&handChanges] { ++handChanges; }));
    m->FactionDrawCard(row.Faction);
    EXPECT_EQ(HandOf(*m, RED).Count(), row.HandAfter);
    EXPECT_EQ(m->EnemyGold, row.EnemyGold);
    EXPECT_THAT(blue.Notices, ::testing::IsEmpty());
    // A draw that gives no card must also raise no event; equal hand counts alone would miss a
    // needless notification.
    if (row.HandAfter == row.Hand) {
        EXPECT_EQ(handChanges, 0) << "nothing happens at all";
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, FactionDrawTableTest, ::testing::ValuesIn(FACTION_DRAW_ROWS),
                         RowName<FactionDrawRow>);

// --- summon to hand

struct SummonIdRow
{
    Condition SummonCondition;
    // The first value from 0 to 99 that the random stream must give after seeding.
    int Roll;
    // The plain unit id, or -1 when the condition names no summon.
    int Id;
    int BlessedId;
};

// Tests both edges of each spirit range: 0 to 32 gives 112, 33 to 65 gives 114 and 66 to 99 gives
// 116. The blessed id is one higher in each case.
const SummonIdRow SUMMON_ID_ROWS[] = {
    {Condition::Summon_Spirit, 0, 112, 113},
    {Condition::Summon_Spirit, 32, 112, 113},
    {Condition::Summon_Spirit, 33, 114, 115},
    {Condition::Summon_Spirit, 65, 114, 115},
    {Condition::Summon_Spirit, 66, 116, 117},
    {Condition::Summon_Spirit, 99, 116, 117},
    {Condition::Summon_Treasure, 0, TREASURE, BLESSED_TREASURE},
    {Condition::None, 0, -1, -1},
    {Condition::PerAlly, 0, -1, -1},
};

class SummonIdTest : public ExtraDrawTest, public ::testing::WithParamInterface<SummonIdRow>
{};

// A seed after which the gameplay stream's first roll of 0 to 99 is the given one.
std::uint32_t SeedRolling(int roll)
{
    // Tries seeds upwards from 1 until one gives the roll, so a roll outside 0 to 99 would never
    // end the search. It leaves the stream one value past the seed, and callers must seed again
    // before using the result.
    for (std::uint32_t seed = 1;; ++seed) {
        engine::Random::InitState(seed);
        if (engine::Random::Range(0, 100) == roll) {
            return seed;
        }
    }
}

TEST_P(SummonIdTest, PicksByTheRollAndTheBlessedFormTheDefinitionNames)
{
    const SummonIdRow& row = GetParam();
    for (bool blessed : {false, true}) {
        // Seeds again for each form, because the search has already used up the wanted roll and
        // the first pass may take it too. Plain and blessed are thus chosen from the same number.
        engine::Random::InitState(SeedRolling(row.Roll));
        EXPECT_EQ(ViraDuravoGameManager::GenerateSummonID(row.SummonCondition, blessed),
                  blessed ? row.BlessedId : row.Id)
            << "roll " << row.Roll << (blessed ? " blessed" : "");
    }
}

INSTANTIATE_TEST_SUITE_P(Rolls, SummonIdTest, ::testing::ValuesIn(SUMMON_ID_ROWS));

TEST_F(ExtraDrawTest, ASummonToHandPutsANewSummonedCardIntoTheHandAndThenCallsBack)
{
    // Fills the hand to the limit on purpose: the summon itself adds a sixth card, so a caller
    // that cares about the limit must check before it asks.
    SetHand(*m, 0, 5);
    int ends = 0;
    m->SummonOnHand(UnitType::Blue, Condition::Summon_Treasure, true, [&ends] { ++ends; });
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(HandOf(*m, 0).Count(), 6) << "the caller checks the hand limit, not the summon";
    // A new card goes to the end of the hand, so the last one is the summon.
    const auto* card = HandOf(*m, 0).Cards().back()->GetComponent<TileUnit>();
    EXPECT_EQ(card->Data().ID, BLESSED_TREASURE);
    EXPECT_TRUE(card->IsSummon);
    EXPECT_EQ(card->UnitFaction(), UnitType::Blue);

    // Nothing is added, yet the callback still runs. A caller that waits for it to continue its
    // turn would otherwise hang on a condition without a summon.
    m->SummonOnHand(UnitType::Blue, Condition::None, false, [&ends] { ++ends; });
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(HandOf(*m, 0).Count(), 6) << "a condition without a summon summons nothing";
}

TEST_F(ExtraDrawTest, ACardThatCannotBeMadeIsLoggedAndNothingElseHappens)
{
    const int before = HandOf(*m, 1).Count();
    // No unit is defined under this id, so the apply has to give up before it touches the hand.
    m->ApplySummonOnHand(UnitType::Red, 9999);
    EXPECT_EQ(HandOf(*m, 1).Count(), before);
    EXPECT_TRUE(
        Logs().Contains(engine::LogLevel::Warning, "[SummonOnHand] Failed to spawn unit 9999 for Red."));
}

// --- ability draws in combat go through the side's sins

class AbilityDrawTest : public BattleFixture, public ::testing::WithParamInterface<EffectType>
{};

TEST_P(AbilityDrawTest, AWarCryOrBloodBathDrawCountsLuckyHoard)
{
    using Vesk::Core::UnitTier;
    // These ids also serve as positions in UnitList further down, so the list must hold exactly
    // five entries before the two definitions are pushed.
    constexpr int DRAWER = 5;
    constexpr int VICTIM = 6;
    constexpr int CENTRE = 18;
    Data->UnitList.push_back(Definition(DRAWER, UnitTier::Follower, 10, 3, 0));
    Data->UnitList.push_back(Definition(VICTIM, UnitTier::Follower, 1, 0, 0));
    // The unit definitions are added before the battle is built, and the sins just before they are
    // given to a side.
    BuildIdleBattle();
    AddDrawSins(*Data);
    // Three cards for two expected draws: one is left over, so a final hand of 2 cannot be the
    // result of an empty deck.
    for (int card = 0; card < 3; ++card) {
        DeckOf(*Manager, 0).deck->Add(&NewUnit(2, UnitType::Blue).GetGameObject(), false);
    }
    Manager->SetSins(0, {HeldSin(SinAbility::LuckyHoard, LUCKY_HOARD_LEVEL_ONE)});

    auto& drawer = *Data->UnitList[DRAWER];
    // The parameter decides when the effect fires; the effect itself makes its player draw.
    drawer.Effect = EffectData{GetParam(), EffectTargetType::Player, EffectResult::Draw, 1, 0, {}};
    drawer.Side = std::vector<SideType>(6, SideType::None);
    // Only side 0 attacks, and the victim stands on the neighbour in direction 0, so the unit hits
    // it without being rotated.
    drawer.Side[0] = SideType::Attack;
    TileUnit& victim = NewUnit(VICTIM, UnitType::Red);
    TerrainTile* victimTile = Board->GetTile(CENTRE)->Neighbour(0);
    // The link between unit and tile is set by hand in both directions, together with the tile's
    // faction. Setting one end alone would leave board and unit disagreeing about who stands
    // where.
    victim.SetCurrentTerrain(victimTile);
    victimTile->SetUnit(&victim);
    victimTile->CurrentFaction = UnitType::Red;
    victim.SetCurrentState(UnitState::Deploy);

    TileUnit& unit = NewUnit(DRAWER, UnitType::Blue);
    TerrainTile* tile = Board->GetTile(CENTRE);
    unit.SetCurrentTerrain(tile);
    tile->SetUnit(&unit);
    tile->CurrentFaction = UnitType::Blue;
    unit.SetCurrentState(UnitState::Deploy);
    Manager->Combating = true;
    tile->Deploy(false);
    // Gives the attack, the death and the draws time to finish on the scaled clock before the
    // results are read.
    StepSeconds(6.0, engine::Clock::Scaled);

    EXPECT_TRUE(victim.IsDeath());
    EXPECT_EQ(HandOf(*Manager, 0).Count(), 2) << "one card for the ability and one for the sin";
}

INSTANTIATE_TEST_SUITE_P(Abilities, AbilityDrawTest,
                         ::testing::Values(EffectType::WarCry, EffectType::BloodBath));

// --- online: two clients in one room

class OnlineDrawTest : public BattleFlowFixture
{
protected:
    void SetUp() override
    {
        BattleFlowFixture::SetUp();
        StartOnlineWithShippedDecks();
        ASSERT_TRUE(WaitForPlaying());
        // Needed only for the check below and closed when SetUp ends; afterwards each action opens
        // its own scope through On.
        engine::Engine::ActiveScope scope(*blue.Engine);
        ASSERT_EQ(blue.Battle->CurrentPlayerTurnIndex(), 0) << "the master has the first turn";
    }

    // Runs on one client with its engine active.
    static void On(Client& client, const std::function<void(ViraDuravoGameManager&)>& action)
    {
        // Ends with the action, so the other client's engine can be made active next.
        engine::Engine::ActiveScope scope(*client.Engine);
        action(*client.Battle);
    }

    // Blue ends its turn, so Red (not the master) may act.
    void GiveRedTheTurn()
    {
        // Combat ends Blue's turn, and the stepping that follows goes on until the turn index is 1
        // and play is ready, so Red's next request is not refused for being out of turn.
        On(blue, [](ViraDuravoGameManager& m) { m.Combat(); });
        // A failed ASSERT leaves only this helper, not the test that called it, so later failures
        // in that test may stem from here.
        ASSERT_TRUE(
            StepUntil([](Client& c) { return ReadyToAct(c) && c.Battle->CurrentPlayerTurnIndex() == 1; }));
    }

    // The same change of a counter on both clients, as the rules would make it.
    void OnBoth(const std::function<void(ViraDuravoGameManager&)>& action)
    {
        // Applied to both boards without any network call, which keeps their states equal before
        // the tested request is sent.
        On(blue, action);
        On(red, action);
    }

    // Starts collecting the reasons of the master's refusals. Those raised before the call are not
    // in the list, so tests call it after their set-up and before the first request.
    void Record()
    {
        blue.Subscriptions.push_back(blue.Battle->OnActionRefused.Subscribe(
            [this](const ActionRefusal& refusal) { masterRefusals.push_back(refusal.Reason); }));
    }

    // The drawer's side has 3 cards and the points on both clients; its paid draw reaches both.
    void PaidDraw(Client& drawer, int points)
    {
        // Read from the drawer's own board; the helper assumes that the drawer has the turn, as
        // the paid draw is refused otherwise.
        const int side = drawer.Battle->CurrentPlayerTurnIndex();
        OnBoth([&](ViraDuravoGameManager& m) {
            SetHand(m, side, 3);
            PointsOf(m, side).SetValue(points);
        });
        On(drawer, [](ViraDuravoGameManager& m) { m.DrawCardWithCP(); });
        // Leaves time for the request to reach the master and for the result to come back to both
        // clients.
        Step(6);
        EXPECT_EQ(StateOf(blue), StateOf(red));
        // Checks both boards against fixed numbers as well, since two equal states could also mean
        // that neither client drew. With 2 points the result is 4 cards and 1 point.
        for (auto* client : {&blue, &red}) {
            On(*client, [&](ViraDuravoGameManager& m) {
                EXPECT_EQ(HandOf(m, side).Count(), 4);
                EXPECT_EQ(PointsOf(m, side).Value(), points - 1);
            });
        }
    }

    // Filters the warnings by prefix and keeps their order, so tests can compare the whole list
    // without unrelated warnings getting in.
    std::vector<std::string> SummonWarnings()
    {
        std::vector<std::string> lines;
        for (const auto& line : Logs().Messages(engine::LogLevel::Warning)) {
            if (line.starts_with("[SummonOnHand]")) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    std::vector<ActionRefusal::Kind> masterRefusals;
};

// Covers both routes: Blue is the master itself, while Red has to go through it. Red starts with 1
// point, so spending the last one is covered too.
TEST_F(OnlineDrawTest, APaidExtraDrawOfEitherPlayerDrawsOnBothClients)
{
    PaidDraw(blue, 2);
    GiveRedTheTurn();
    PaidDraw(red, 1);
    EXPECT_THAT(blue.Notices, ::testing::IsEmpty());
    EXPECT_THAT(red.Notices, ::testing::IsEmpty());
    EXPECT_THAT(red.Refused, ::testing::IsEmpty());
}

TEST_F(OnlineDrawTest, TheRequesterHearsItsRefusalAndTheMasterRefusesAForgedRequest)
{
    GiveRedTheTurn();
    // Three cards leave space in the hand, so the missing point is the only reason to refuse.
    OnBoth([](ViraDuravoGameManager& m) {
        SetHand(m, 1, 3);
        PointsOf(m, 1).SetValue(0);
    });
    Record();
    const ClientState before = StateOf(blue);
    ASSERT_EQ(StateOf(red), before);

    // Red's own check shows the notice; nothing travels.
    On(red, [](ViraDuravoGameManager& m) { m.DrawCardWithCP(); });
    Step(6);
    EXPECT_EQ(red.Notices, std::vector<std::string>{"Notification_NoCP"});
    EXPECT_THAT(masterRefusals, ::testing::IsEmpty());

    // Without the local check the master refuses by the same rule and answers the sender.
    const auto request = [](ViraDuravoGameManager& m) {
        // Calls the remote method by name and so passes by the check and notice in DrawCardWithCP.
        // The argument asks for a paid draw.
        m.GetView().Rpc("RPC_RequestSpecialDraw", engine::net::RpcTarget::MasterClient, true);
    };
    On(red, request);
    Step(6);
    // The master may not draw on the other player's turn either.
    On(blue, [](ViraDuravoGameManager& m) { PointsOf(m, 0).SetValue(1); });
    // Blue gets its point on both boards, which keeps the states comparable. With a point in hand,
    // its refusal can only come from asking out of turn.
    On(red, [](ViraDuravoGameManager& m) { PointsOf(m, 0).SetValue(1); });
    On(blue, request);
    Step(6);
    // Red's request comes first and fails for lack of points, Blue's second fails because of its
    // sender. Red's earlier local attempt adds nothing, as it was never sent.
    EXPECT_EQ(masterRefusals,
              (std::vector<ActionRefusal::Kind>{ActionRefusal::Kind::NoPoints, ActionRefusal::Kind::Sender}));
    // An answer goes to the client that asked: two refusals in total, one heard by each.
    EXPECT_EQ(red.Refused.size(), 1u);
    EXPECT_EQ(blue.Refused.size(), 1u);
    EXPECT_THAT(blue.Notices, ::testing::IsEmpty()) << "the master shows no notice for a request";
    EXPECT_EQ(StateOf(blue), StateOf(red));
    On(blue, [](ViraDuravoGameManager& m) { EXPECT_EQ(HandOf(m, 1).Count(), 3); });
}

TEST_F(OnlineDrawTest, AnApplyThatIsNotFromTheMasterIsIgnored)
{
    OnBoth([](ViraDuravoGameManager& m) { SetHand(m, 0, 3); });
    const ClientState before = StateOf(blue);
    On(red, [](ViraDuravoGameManager& m) {
        // Sent to all clients, the sender included, to draw a free card for side 0. Both boards
        // must drop it because an apply counts only when it comes from the master.
        m.GetView().Rpc("RPC_ApplySpecialDraw", engine::net::RpcTarget::All, false, 0);
    });
    Step(6);
    EXPECT_EQ(StateOf(blue), before);
    EXPECT_EQ(StateOf(red), before);
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Warning,
                                "Ignored a battle apply call that is not from the master client"));
}

TEST_F(OnlineDrawTest, AStartOfTurnSummonPutsOneCardUnderOneViewIntoBothHands)
{
    OnBoth([](ViraDuravoGameManager& m) { SetHand(m, 0, 3); });
    std::size_t unitsBefore = 0;
    // Counted on Blue alone and used below for both clients, which holds as both boards have the
    // same units at this point.
    On(blue,
       [&](ViraDuravoGameManager&) { unitsBefore = blue.Engine->FindObjectsOfType<TileUnit>(true).size(); });
    // Every board runs the same turn work; the summoner's start of turn asks on each.
    int ends = 0;
    OnBoth([&ends](ViraDuravoGameManager& m) {
        m.SummonOnHand(UnitType::Blue, Condition::Summon_Treasure, false, [&ends] { ++ends; });
    });
    // Checked before any network step, so both callbacks must have run while the card was still on
    // its way.
    EXPECT_EQ(ends, 2) << "the turn work never waits for the card";
    Step(10);
    EXPECT_EQ(StateOf(blue), StateOf(red));
    std::vector<int> views;
    for (auto* client : {&blue, &red}) {
        On(*client, [&](ViraDuravoGameManager& m) {
            // Both boards asked, yet each gains one unit. If each client made its own card and
            // sent it on, the count would rise by two.
            EXPECT_EQ(client->Engine->FindObjectsOfType<TileUnit>(true).size(), unitsBefore + 1)
                << "one card for the whole room";
            ASSERT_EQ(HandOf(m, 0).Count(), 4);
            const auto* card = HandOf(m, 0).Cards().back()->GetComponent<TileUnit>();
            EXPECT_EQ(card->Data().ID, TREASURE);
            EXPECT_TRUE(card->IsSummon);
            views.push_back(ViraDuravoGameManager::ViewIdOf(*card));
        });
    }
    // A failed ASSERT inside the lambda leaves just the lambda, so the length is checked here
    // before both entries are indexed.
    ASSERT_EQ(views.size(), 2u);
    // Zero is ruled out first; without that, two cards with no assigned view would pass the
    // equality check below.
    EXPECT_NE(views[0], 0);
    EXPECT_EQ(views[0], views[1]);
    EXPECT_THAT(SummonWarnings(), ::testing::IsEmpty());
}

TEST_F(OnlineDrawTest, TheMasterMakesOnlyTheSummonsToHandItsBoardAskedForAndHasRoomFor)
{
    OnBoth([](ViraDuravoGameManager& m) { SetHand(m, 1, 3); });
    Record();
    const ClientState before = StateOf(blue);
    const auto forged = [](ViraDuravoGameManager& m) {
        // Sends the request directly, without SummonOnHand, so no board has noted that it is
        // waiting for a summon.
        m.GetView().Rpc("RPC_RequestSummonOnHand", engine::net::RpcTarget::MasterClient,
                        static_cast<int>(UnitType::Red), static_cast<int>(Condition::Summon_Treasure), false);
    };
    On(red, forged);  // the other player
    On(blue, forged); // the master, with nothing pending
    Step(10);
    EXPECT_EQ(StateOf(blue), before);
    EXPECT_EQ(StateOf(red), before);
    EXPECT_EQ(SummonWarnings(),
              std::vector<std::string>(
                  2, "[SummonOnHand] Ignored a summon to hand that this board did not ask for"));
    // Both requests are refused by reason of the sender, even the master's own: being the master
    // does not replace a pending summon.
    EXPECT_EQ(masterRefusals, std::vector<ActionRefusal::Kind>(2, ActionRefusal::Kind::Sender));

    // A pending summon for a full hand is dropped too.
    Logs().Clear();
    // This time both boards really ask, so the request passes the pending check and fails on
    // space, with 5 of 5 cards. No callback is given, which SummonOnHand has to accept.
    OnBoth([](ViraDuravoGameManager& m) {
        SetHand(m, 1, 5);
        m.SummonOnHand(UnitType::Red, Condition::Summon_Treasure, false, nullptr);
    });
    Step(10);
    EXPECT_EQ(StateOf(blue), StateOf(red));
    On(red, [](ViraDuravoGameManager& m) { EXPECT_EQ(HandOf(m, 1).Count(), 5); });
    // Exactly one line for two asking boards, since a single request reaches the hand check.
    EXPECT_EQ(SummonWarnings(),
              std::vector<std::string>{"[SummonOnHand] Ignored a summon to the full hand of Red."});
}

} // namespace
} // namespace test
