/*
 * Checks the state a battle is in once it has been set up, in story, tutorial, local versus and
 * online play. The local tests boot a client, write the game data and the run, call Setup or a
 * single step of it such as PrepareEnemy, and then read the manager. That order matters, because
 * the set-up takes its numbers from whatever the data holds at that moment. Several tests replace
 * the shipped catalogue with a few entries of their own, so that the expected sums can be worked
 * out by hand. The online tests let the room drive the set-up and compare both clients.
 */
#include "tests/game/Gameplay/BattleFlowFixture.hpp"
#include "tests/game/Gameplay/TutorialSupport.hpp"

#include "game/Gameplay/SimCounterManager.hpp"
#include "game/Gameplay/SinBattleManager.hpp"
#include "game/Scenes/GameDataSceneValues.hpp"

#include <array>
#include <functional>

namespace test {
namespace {

using namespace Vesk::Gameplay;

// These are positions in the shipped deck table, not unit or deck ids, so reordering that table
// breaks the tests here.
constexpr int STORY_BLUE_DECK = 0;
constexpr int STORY_RED_DECK = 1;
constexpr int VERSUS_DECK_1 = 47;
constexpr int VERSUS_DECK_2 = 48;
constexpr int TUTORIAL_DECK = 52;

enum class Mode
{
    Story,
    Tutorial,
    LocalVersus,
    LocalVersusWithBot
};

class BattleSetupTest : public BattleFlowFixture
{
protected:
    // Prepares the game data and the run for a mode and sets the battle up; prepare
    // runs on the game data just before the set-up.
    void SetupLocal(Mode mode, int threat = 0, const std::function<void(Vesk::Core::GameData&)>& prepare = {})
    {
        Boot(blue, false);
        engine::Engine::ActiveScope scope(*blue.Engine);
        auto& data = *blue.Data;
        // The tutorial is a story battle with debug mode on. Both flags are needed to tell it from
        // an ordinary story battle.
        data.StoryMode = mode == Mode::Story || mode == Mode::Tutorial;
        data.isDebugMode = mode == Mode::Tutorial;
        data.PlayWithBot = mode == Mode::LocalVersusWithBot;
        Session& run = data.CurrentSession;
        // The run and the versus decks are filled in whatever the mode, so a battle that reads the
        // wrong source shows up in the results.
        run.CurrentDeckData = ShippedDeck(blue, STORY_BLUE_DECK);
        run.NextBattleEnemyDeck = ShippedDeck(blue, STORY_RED_DECK);
        run.ThreatLevel.SetValue(threat);
        run.MaxLP = 20;
        // Blessing 4 and Noon differ from what the tutorial and versus expect, so those modes fail
        // the test if they take the run's values.
        run.CurrentBP.SetValue(4);
        run.CurrentGameTime = GameTime::Noon;
        data.P1VersusDeckData = ShippedDeck(blue, VERSUS_DECK_1);
        data.P2VersusDeckData = ShippedDeck(blue, VERSUS_DECK_2);
        if (mode == Mode::Tutorial) {
            // The tutorial must be under way and know its decks before Setup runs.
            StartTutorialAt(*blue.Battle, 0);
            blue.Battle->_playerDeckID = {TUTORIAL_DECK, TUTORIAL_DECK};
        }
        // Runs last, so a test can override anything set above while Setup still sees the change.
        if (prepare) {
            prepare(data);
        }
        blue.Battle->Setup();
    }

    // Keeps the pile's order, which lets a test tell a shuffled deck from one in its stored order.
    static std::vector<int> PileIds(const CardsPile& pile)
    {
        std::vector<int> ids;
        for (engine::GameObject* card : pile.Cards()) {
            ids.push_back(card->GetComponent<TileUnit>()->Data().ID);
        }
        return ids;
    }
};

// One row of expectations. Bot is whether the manager should play Red itself.
struct ModeCase
{
    const char* Name;
    Mode BattleMode;
    int BlueLP;
    int RedLP;
    int BlueBP;
    GameTime Time;
    bool Bot;
};

TEST_F(BattleSetupTest, EachModeSetsLifeBlessingTimeDecksAndTheFirstPlayer)
{
    const int versusLP = 30;
    const ModeCase cases[] = {
        // story: the run's life and blessing, the enemy's life grows with the threat level (2 x 5)
        {"story", Mode::Story, 20, 3 + 10, 4, GameTime::Noon, false},
        {"tutorial", Mode::Tutorial, 15, 5, 3, GameTime::Morning, false},
        {"local versus", Mode::LocalVersus, versusLP, versusLP, 0, GameTime::Morning, false},
        {"local versus with bot", Mode::LocalVersusWithBot, versusLP, versusLP, 0, GameTime::Morning, true},
    };
    // The fixture is torn down and set up again at the end of a round, so a case starts with a new
    // engine and inherits nothing from the one before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetupLocal(c.BattleMode, 2);
        engine::Engine::ActiveScope scope(*blue.Engine);
        Manager& m = *blue.Battle;
        EXPECT_EQ(m.PlayerLP()[0]->Value(), c.BlueLP);
        EXPECT_EQ(m.PlayerLP()[1]->Value(), c.RedLP);
        EXPECT_EQ(m.MaxPlayerLP(), (std::vector<int>{c.BlueLP, c.RedLP}));
        EXPECT_EQ(m.PlayerBlessCount()[0]->Value(), c.BlueBP);
        EXPECT_EQ(m.CurrentGameTime(), c.Time);
        EXPECT_EQ(m.PlayWithAI, c.Bot);
        EXPECT_EQ(m.Phase, Phase::Start);
        // Outside the tutorial either side may begin, so the checks below are written relative to
        // this index.
        const int first = m.CurrentPlayerTurnIndex();
        const int start = blue.Data->StartCP;
        // Moving first is worth one extra command point of income, and the first player's points
        // are already filled for the opening turn.
        EXPECT_EQ(m.PlayerCommandPoint()[static_cast<std::size_t>(first)]->Value(), start + 1);
        EXPECT_EQ(m.CurrentPlayerCommandPoint()[static_cast<std::size_t>(first)]->Value(), start + 1);
        // The other side has nothing to spend until its own turn comes.
        EXPECT_EQ(m.CurrentPlayerCommandPoint()[static_cast<std::size_t>(1 - first)]->Value(), 0);
        // This value counts from one: index 0, Blue, is reported as 1.
        EXPECT_EQ(m.FirstFactionPlay(), first + 1);
        const int blueCards = m.DeckManager()[0]->deck->Count();
        EXPECT_EQ(m.PlayerDeckCount()[0]->Value(), blueCards);
        EXPECT_EQ(m.PlayerDeckCount()[1]->Value(), m.DeckManager()[1]->deck->Count());
        if (c.BattleMode == Mode::Tutorial) {
            EXPECT_EQ(first, 0) << "Blue always begins the tutorial";
            EXPECT_EQ(PileIds(*m.DeckManager()[0]->deck), ShippedDeck(blue, TUTORIAL_DECK).Units)
                << "the tutorial deck keeps its stored order";
            // Red draws no cards in the tutorial; its opponents stand on the board instead.
            EXPECT_EQ(m.DeckManager()[1]->deck->Count(), 0);
        } else if (c.BattleMode == Mode::Story) {
            EXPECT_EQ(blueCards, static_cast<int>(ShippedDeck(blue, STORY_BLUE_DECK).Units.size()));
            // The enemy's deck may be altered by blessings and extra copies during set-up, so the
            // count is compared with the modified list, not with the shipped deck.
            EXPECT_EQ(m.PlayerDeckCount()[1]->Value(), static_cast<int>(m.ModifiedDeckData().size()));
        } else {
            EXPECT_EQ(blueCards, 10);
            EXPECT_EQ(m.PlayerDeckCount()[1]->Value(), 10);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(BattleSetupTest, StoryBoardTakesTheRunsThreatAndForcedLocationOnce)
{
    SetupLocal(Mode::Story, 3, [this](Vesk::Core::GameData& data) {
        Vesk::GameDataSceneValues::Apply(data, blue.Engine->GetResources());
        // Set after Apply, so nothing that Apply writes can replace the forced type.
        data.CurrentSession.NextBattleTerrainManipulator = TerrainType::Fort;
    });
    engine::Engine::ActiveScope scope(*blue.Engine);
    std::vector<TerrainType> locations;
    for (const auto& tile : blue.Board->Terrains()) {
        if (tile && tile->IsLocation()) {
            locations.push_back(tile->Data().Type);
        }
    }
    const auto& perThreat = blue.Data->NumberOfLocationOnThreatLevel;
    // Stops the test before index 3, the threat level used here, is read from a table that is too
    // short.
    ASSERT_GT(perThreat.size(), 3U);
    // Comparing with a list of equal entries checks two things at once: the number of locations
    // for the threat level, and that each of them took the forced type.
    EXPECT_EQ(locations, std::vector<TerrainType>(static_cast<std::size_t>(perThreat[3]), TerrainType::Fort));
    EXPECT_EQ(blue.Data->CurrentSession.NextBattleTerrainManipulator, TerrainType::None)
        << "the forced type serves one battle";
}

TEST_F(BattleSetupTest, TheTutorialsRedOpponentsStandOnTheirTilesFromTheStart)
{
    // Declared outside the callback because the units it creates are examined after Setup has
    // returned.
    std::array<TileUnit*, 2> opponents{};
    SetupLocal(Mode::Tutorial, 0, [this, &opponents](Vesk::Core::GameData&) {
        auto& battle = *blue.Battle;
        const auto& tiles = blue.Board->Terrains();
        // The opponents take the second and third tile of the board's list, leaving the first one
        // free.
        for (std::size_t i = 0; i < opponents.size(); ++i) {
            auto& unit = blue.Engine->ActiveScene().CreateObject("TutorBot").AddComponent<TileUnit>();
            unit.Setup(battle, *blue.Board);
            TerrainTile* tile = tiles[i + 1].Get();
            unit.SetCurrentTerrain(tile);
            // Unit and tile refer to each other, so both links have to be made by hand when no
            // deployment does it.
            tile->SetUnit(&unit);
            opponents[i] = &unit;
        }
        // The manager has to know its opponents before Setup, which gives them their definition
        // and faction.
        battle.TutorBotUnit.Reset(opponents[0]);
        battle.TutorBotUnit2.Reset(opponents[1]);
    });
    engine::Engine::ActiveScope scope(*blue.Engine);
    // In the same order as the two manager slots, so a swap of the two units would be caught.
    const std::array<int, 2> ids{ViraDuravoGameManager::TUTORIAL_RED_UNIT, ViraDuravoGameManager::TUTORIAL_RED_UNIT_2};
    for (std::size_t i = 0; i < opponents.size(); ++i) {
        EXPECT_EQ(opponents[i]->Data().ID, ids[i]);
        EXPECT_EQ(opponents[i]->UnitFaction(), UnitType::Red);
        EXPECT_EQ(opponents[i]->CurrentTerrain()->IndicatorFaction(), static_cast<int>(UnitType::Red));
    }
}

TEST_F(BattleSetupTest, VersusNeverReadsTheRun)
{
    Boot(blue, false);
    engine::Engine::ActiveScope scope(*blue.Engine);
    auto& data = *blue.Data;
    data.StoryMode = false;
    data.P1VersusDeckData = ShippedDeck(blue, VERSUS_DECK_1);
    data.P2VersusDeckData = ShippedDeck(blue, VERSUS_DECK_2);
    // Threat level 6 and Night are far from what a versus battle starts with, so a value leaking
    // in from the run would be visible.
    data.CurrentSession.ThreatLevel.SetValue(6);
    data.CurrentSession.CurrentGameTime = GameTime::Night;
    blue.Battle->Setup();
    EXPECT_EQ(blue.Battle->PlayerBlessCount()[1]->Value(), 0);
    EXPECT_EQ(blue.Battle->CurrentGameTime(), GameTime::Morning);
    EXPECT_TRUE(blue.Battle->RedSins().empty());
    // Advancing the time in versus must change the battle's own clock without writing back to the
    // run.
    blue.Battle->ProgressTime();
    EXPECT_EQ(data.CurrentSession.CurrentGameTime, GameTime::Night)
        << "the run's calendar stays where it was";
}

TEST_F(BattleSetupTest, ThreatSinsAndTheFirstTurnFollowTheSetupOrder)
{
    Boot(blue, false);
    engine::Engine::ActiveScope scope(*blue.Engine);
    auto& data = *blue.Data;
    // The catalogue holds the numbers, first the parameter for level 1 and then the one for level
    // 2, while the run's sins below hold the level and zeros. The expected bonuses therefore come
    // out right only if the parameters are looked up here.
    data.AvailableSin = {
        Sin{1, SinPath::Pride, "S", "", "", SinAbility::FloatAbove, 0, 2, 3, false},
        Sin{2, SinPath::Pride, "S", "", "", SinAbility::FirstAmongEqual, 0, 1, 1, false},
        Sin{3, SinPath::Greed, "S", "", "", SinAbility::GoldToGlory, 0, 100, 0, false},
        Sin{4, SinPath::Pride, "S", "", "", SinAbility::MajesticCommand, 0, 2, 3, false},
        Sin{5, SinPath::Gluttony, "S", "", "", SinAbility::BoundlessBelly, 0, 1, 2, false},
    };
    Session& run = data.CurrentSession;
    run.CurrentDeckData = ShippedDeck(blue, STORY_BLUE_DECK);
    run.NextBattleEnemyDeck = ShippedDeck(blue, STORY_RED_DECK);
    // Emptied so that the shipped deck's own sins cannot change Red's side of the sums.
    run.NextBattleEnemyDeck.SinBuff.clear();
    run.ThreatLevel.SetValue(4);
    run.MaxLP = 20;
    run.Gold.SetValue(250);
    run.CurrentGameTime = GameTime::Night;
    // Eleven pointers to one and the same item. That is enough, since BoundlessBelly counts
    // entries: 11 / 5 is 2 in whole numbers.
    run.Items.assign(11, std::make_shared<Vesk::Core::Item>());
    run.CurrentSins = {
        Sin{1, SinPath::Pride, "S", "", "", SinAbility::FloatAbove, 2, 0, 0, false},
        Sin{2, SinPath::Pride, "S", "", "", SinAbility::FirstAmongEqual, 2, 0, 0, false},
        Sin{3, SinPath::Greed, "S", "", "", SinAbility::GoldToGlory, 1, 0, 0, false},
        Sin{4, SinPath::Pride, "S", "", "", SinAbility::MajesticCommand, 1, 0, 0, false},
        Sin{5, SinPath::Gluttony, "S", "", "", SinAbility::BoundlessBelly, 2, 0, 0, false},
    };
    data.StoryMode = true;
    blue.Battle->Setup();
    Manager& m = *blue.Battle;
    EXPECT_EQ(m.CurrentPlayerTurnIndex(), 0)
        << "FirstAmongEqual at level 2 gives Blue the first turn at night";
    // FloatAbove: threat 4 x upgraded parameter 3; the life ceiling is taken afterwards.
    EXPECT_EQ(m.PlayerLP()[0]->Value(), 20 + 12);
    EXPECT_EQ(m.MaxPlayerLP()[0], 32);
    // Income: start, GoldToGlory 250 / 100, BoundlessBelly 2 x (11 / 5), and +1 for moving first.
    const int start = data.StartCP;
    EXPECT_EQ(m.PlayerCommandPoint()[0]->Value(), start + 2 + 4 + 1);
    // The first player's points are filled to the full income: 2 from gold, 4 from items and 1 for
    // moving first make start + 7.
    EXPECT_EQ(m.CurrentPlayerCommandPoint()[0]->Value(), start + 7);
    EXPECT_EQ(m.PlayerCommandPoint()[1]->Value(), start + 1) << "threat level 4 adds one to Red's income";
    // MajesticCommand at level 1 adds its first parameter, 2, to the base hand limit of 5.
    EXPECT_EQ(m.MaxHand()[0], 5 + 2);
}

TEST_F(BattleSetupTest, ADivisorOfZeroInTheCatalogueGivesNoBonus)
{
    Boot(blue, false);
    engine::Engine::ActiveScope scope(*blue.Engine);
    auto& data = *blue.Data;
    // The divisor is the level 1 parameter, here zero. The 500 gold below would make a bonus
    // certain if it were anything up to 500.
    data.AvailableSin = {Sin{3, SinPath::Greed, "S", "", "", SinAbility::GoldToGlory, 0, 0, 0, false}};
    Session& run = data.CurrentSession;
    run.CurrentDeckData = ShippedDeck(blue, STORY_BLUE_DECK);
    run.NextBattleEnemyDeck = ShippedDeck(blue, STORY_RED_DECK);
    run.Gold.SetValue(500);
    run.CurrentSins = {Sin{3, SinPath::Greed, "S", "", "", SinAbility::GoldToGlory, 1, 0, 0, false}};
    data.StoryMode = true;
    blue.Battle->Setup();
    const int first = blue.Battle->CurrentPlayerTurnIndex();
    // Blue's income is the start value plus the point for moving first. The first player is not
    // fixed here, so both outcomes are accepted.
    EXPECT_EQ(blue.Battle->PlayerCommandPoint()[0]->Value(), data.StartCP + (first == 0 ? 1 : 0));
}

TEST_F(BattleSetupTest, PridefulAscentPaysOncePerFight)
{
    // Both rounds differ in a single value, the fight that was last paid for, so that value alone
    // decides the result.
    for (const bool retry : {false, true}) {
        SCOPED_TRACE(retry ? "retry of the same fight" : "first entry");
        Boot(blue, false);
        engine::Engine::ActiveScope scope(*blue.Engine);
        auto& data = *blue.Data;
        data.AvailableSin = {Sin{6, SinPath::Pride, "S", "", "", SinAbility::PridefulAscent, 0, 2, 4, false}};
        Session& run = data.CurrentSession;
        run.CurrentDeckData = ShippedDeck(blue, STORY_BLUE_DECK);
        run.NextBattleEnemyDeck = ShippedDeck(blue, STORY_RED_DECK);
        run.CurrentBP.SetValue(5);
        run.FightId = 7;
        // With fight 7 about to start, 6 means the last payment was for an earlier fight, and 7
        // means this fight has already been paid.
        run.PridefulAscentPaidFightId = retry ? 7 : 6;
        run.CurrentSins = {Sin{6, SinPath::Pride, "S", "", "", SinAbility::PridefulAscent, 1, 0, 0, false}};
        data.StoryMode = true;
        blue.Battle->Setup();
        // At level 1 the sin pays its first parameter: 5 + 2 = 7 on the first entry. A retry
        // leaves the 5 alone, so restarting a battle cannot be used to collect blessing points.
        EXPECT_EQ(run.CurrentBP.Value(), retry ? 5 : 7);
        EXPECT_EQ(run.PridefulAscentPaidFightId, 7);
        TearDown();
        SetUp();
    }
}

TEST_F(BattleSetupTest, EnemySinsFromTheThreatLevelAndTheLeftoverBudgets)
{
    Boot(blue, false);
    engine::Engine::ActiveScope scope(*blue.Engine);
    auto& data = *blue.Data;
    data.AvailableSin = {Sin{9, SinPath::Wrath, "S", "", "", SinAbility::KillingSpree, 0, 1, 2, true}};
    // Selects the first entry of the three tables below, which have just that one.
    data.CurrentDifficulty = 0;
    data.MobEnemyArmoryCostMultiplierPerDifficulty = {0.5f};
    data.MobEnemyBlessingCostMultiplierPerDifficulty = {1.0f};
    data.MobEnemyBlessingCostBattleAdditionalPerDifficulty = {2.0f};
    Session& run = data.CurrentSession;
    // The deck's sins are the pool that the threat level buys from. With a single entry the random
    // pick has one possible outcome.
    run.NextBattleEnemyDeck.SinBuff = {SinAbility::KillingSpree};
    run.ThreatLevel.SetValue(3);
    run.NextBattleType = BattleType::Battle;
    // Calls this step directly, without the rest of Setup, so the budgets can be read before
    // anything is spent from them.
    blue.Battle->PrepareEnemy();
    ASSERT_EQ(blue.Battle->RedSins().size(), 1u);
    // Two of the three threat levels go into the sin, which cannot rise above level 2. The
    // remaining one is added to both budgets checked below.
    EXPECT_EQ(blue.Battle->RedSins()[0].Level, 2) << "picked twice, then the pool is empty";
    // floor(0.5 x 3) + 1 left over; 1 x 3 + 1 + the Battle node's 2.
    EXPECT_EQ(blue.Battle->BotArmoryCost(), 2);
    EXPECT_EQ(blue.Battle->BotBlessingCost(), 6);
}

TEST_F(BattleSetupTest, BlessingBudgetBeyondTheDeckAddsPlainCopiesThatFit)
{
    Boot(blue, false);
    engine::Engine::ActiveScope scope(*blue.Engine);
    auto& data = *blue.Data;
    data.MobEnemyArmoryCostMultiplierPerDifficulty = {0.0f};
    // Threat level 2 times 4 makes 8. No sin is bought, so the two unspent levels come on top and
    // the budget is 10, far more than a deck of two units can use.
    data.MobEnemyBlessingCostMultiplierPerDifficulty = {4.0f};
    data.CurrentSession.ThreatLevel.SetValue(2);
    blue.Battle->PrepareEnemy();
    ASSERT_EQ(blue.Battle->BotBlessingCost(), 8 + 2);
    DeckData deck;
    // A main unit and a follower, whose blessed forms in the shipped table are units 1 and 3.
    deck.Units = {0, 2};
    blue.Battle->AssignBlessUnits(deck.GetAllUnit());
    const auto& cards = blue.Battle->ModifiedDeckData();
    // Guards the reads below and also proves that at least one copy was added to the two original
    // cards.
    ASSERT_GE(cards.size(), 3u);
    EXPECT_EQ(cards[0].ID, 1) << "the main unit is blessed first";
    EXPECT_EQ(cards[1].ID, 3);
    for (std::size_t i = 2; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i].ID, 2) << "extra plain copies of the non-main units";
    }
}

TEST_F(BattleSetupTest, EquipmentBudgetPaysPricesCursesAndUpgrades)
{
    Boot(blue, false);
    engine::Engine::ActiveScope scope(*blue.Engine);
    auto& data = *blue.Data;
    auto cursed = std::make_shared<Vesk::Core::Equipment>();
    cursed->Rarity = Vesk::Core::Rarity::Cursed;
    cursed->Curse = Vesk::Core::Curse::Heavy;
    // With one piece in the catalogue, the random choice is settled and the price is known.
    data.AvailableEquipment = {cursed};
    // Zero removes the share that scales with threat, so the budget consists of the unspent threat
    // levels alone.
    data.MobEnemyArmoryCostMultiplierPerDifficulty = {0.0f};
    data.CurrentSession.ThreatLevel.SetValue(3);
    blue.Battle->PrepareEnemy();
    ASSERT_EQ(blue.Battle->BotArmoryCost(), 3) << "no enemy sin: the three threat levels feed the budget";
    // Two units, to see that the spending stops once the first one has used up the budget.
    std::vector<engine::Ref<TileUnit>> units;
    for (int i = 0; i < 2; ++i) {
        auto& unit = blue.Engine->ActiveScene().CreateObject("Bot").AddComponent<TileUnit>();
        units.emplace_back(&unit);
    }
    blue.Battle->AssignEquipmentToBotUnits(units);
    // A cursed piece costs 3 and lifting its curse 1 more: the budget ends at -1, nothing is upgraded.
    EXPECT_EQ(blue.Battle->BotArmoryCost(), -1);
    // Stops here if no piece was handed out, since the next lines read through this pointer.
    ASSERT_NE(units[0]->CurrentEquipment(), nullptr);
    EXPECT_EQ(units[0]->CurrentEquipment()->Curse, Vesk::Core::Curse::None);
    EXPECT_FALSE(units[0]->CurrentEquipment()->Upgraded);
    // At -1 there is nothing left for the second unit. The budget may end below zero because
    // lifting the curse is paid after the piece itself, 3 - 3 - 1.
    EXPECT_EQ(units[1]->CurrentEquipment(), nullptr);
    EXPECT_EQ(cursed->Curse, Vesk::Core::Curse::Heavy) << "the catalogue entry is copied, not changed";
}

TEST_F(BattleSetupTest, SinStripsShowEachSidesSinsWithLevelAndCounter)
{
    Boot(blue, false);
    engine::Engine::ActiveScope scope(*blue.Engine);
    auto& scene = blue.Engine->ActiveScene();
    std::array<SinBattleManager*, 2> strips{};
    // Iterates by reference to the pointer, so the new components are stored in the array itself.
    for (auto*& strip : strips) {
        strip = &scene.CreateObject("Sins").AddComponent<SinBattleManager>();
        // Three icons against two sins on Blue's side leave one icon over, which is checked below.
        for (int i = 0; i < 3; ++i) {
            strip->_sinBuff.emplace_back(&scene.CreateObject("Icon").AddComponent<SimCounterManager>());
        }
    }
    // The strips have to be attached before Setup, which fills them.
    blue.Battle->WireBattle(strips[0], strips[1], blue.RedBot, nullptr, nullptr);
    auto& data = *blue.Data;
    data.StoryMode = true;
    data.AvailableSin = {Sin{9, SinPath::Wrath, "S", "", "", SinAbility::KillingSpree, 0, 1, 2, true}};
    Session& run = data.CurrentSession;
    run.CurrentDeckData = ShippedDeck(blue, STORY_BLUE_DECK);
    run.NextBattleEnemyDeck = ShippedDeck(blue, STORY_RED_DECK);
    run.NextBattleEnemyDeck.SinBuff = {SinAbility::KillingSpree};
    run.ThreatLevel.SetValue(2);
    // SlumberingWill has level 2 and GoldToGlory level 1, so the two icons cover the upgraded and
    // the plain look.
    run.CurrentSins = {
        Sin{1, SinPath::Sloth, "Sin_Slumber", "Lv1", "Lv2", SinAbility::SlumberingWill, 2, 0, 0, false},
        Sin{2, SinPath::Greed, "Sin_Gold", "Gold1", "Gold2", SinAbility::GoldToGlory, 1, 0, 0, false},
    };
    blue.Battle->Setup();
    const auto icon = [&](int side, int i) -> SimCounterManager& { return *strips[side]->_sinBuff[i]; };
    EXPECT_EQ(icon(0, 0).ImagePath, "Gameplay/Icons/SinIcons/Sloth");
    // Level 2 picks the second description, and level 1, as for the next icon, the first.
    EXPECT_EQ(icon(0, 0).SinDescription, "Lv2");
    EXPECT_TRUE(icon(0, 0).UpgradedFrameShown);
    EXPECT_EQ(icon(0, 1).SinDescription, "Gold1");
    EXPECT_FALSE(icon(0, 1).IsUpgrade);
    // The last field of its Sin is false, so the icon shows no counter at all, which is different
    // from a counter standing at 0.
    EXPECT_EQ(icon(0, 1).ShownMarker(), SimCounterManager::NO_MARKER) << "not countable";
    EXPECT_FALSE(icon(0, 2).Shown) << "an icon beyond the sins keeps its state";
    ASSERT_TRUE(icon(1, 0).Shown);
    EXPECT_EQ(icon(1, 0).SinPath, "Wrath");
    // KillingSpree is marked as countable, so its counter is visible from the start although
    // nothing has been killed yet.
    EXPECT_EQ(icon(1, 0).ShownMarker(), 0) << "the kill counter from Red's markers";
    EXPECT_EQ(icon(1, 0).MarkerSide(), UnitType::Red);
}

// --- online versus over the in-process rooms

using OnlineSetupTest = BattleFlowFixture;

TEST_F(OnlineSetupTest, BothClientsBuildTheSameBattleFromTheRoom)
{
    Boot(blue, false);
    const auto p1 = ShippedDeck(blue, VERSUS_DECK_1).Units;
    const auto p2 = ShippedDeck(blue, VERSUS_DECK_2).Units;
    // The deck lists are copies and outlive this client. Blue must be free again, because
    // StartOnline boots it as an online client.
    Shutdown(blue);
    StartOnline(p1, p2);
    for (auto* client : {&blue, &red}) {
        engine::Engine::ActiveScope scope(*client->Engine);
        Manager& m = *client->Battle;
        EXPECT_EQ(m.PlayerLP()[0]->Value(), client->Data->MaxLPVersusMode);
        // Online, Blue on the master client begins, so both clients can expect index 0.
        EXPECT_EQ(m.CurrentPlayerTurnIndex(), 0);
        EXPECT_FALSE(m.PlayWithAI);
        EXPECT_EQ(m.FirstPlayerActualCard().size(), p1.size());
        EXPECT_EQ(m.SecondPlayerActualCard().size(), p2.size());
        EXPECT_EQ(m.DeckManager()[0]->deck->Count(), static_cast<int>(p1.size()));
        EXPECT_EQ(m.PlayerDeckCount()[1]->Value(), static_cast<int>(p2.size()));
    }
    // Red joined second and controls side 1 on its own client, while both clients keep Blue at
    // index 0.
    EXPECT_EQ(red.Battle->GetLocalPlayerTurnIndex(), 1);
    // Compared once right after the set-up and again when the opening hands are dealt, so a
    // mismatch can be traced to one of the two stages.
    EXPECT_EQ(StateOf(blue), StateOf(red));
    ASSERT_TRUE(WaitForPlaying());
    EXPECT_EQ(StateOf(blue), StateOf(red));
    engine::Engine::ActiveScope scope(*blue.Engine);
    EXPECT_EQ(blue.Battle->PlayerHand()[0]->Count(), 4) << "three cards and the first player's extra one";
}

TEST_F(OnlineSetupTest, TheOpponentsDeckIsCheckedBeforeUse)
{
    Boot(blue, false);
    auto p1 = ShippedDeck(blue, VERSUS_DECK_1).Units;
    Shutdown(blue);
    // Ids 0 and 2 exist, -4 and 99999 do not. With the twelve copies of unit 4 that follow,
    // fourteen known ids remain, more than the deck limit.
    std::vector<int> bad = {0, -4, 99999, 2};
    for (int i = 0; i < 12; ++i) {
        bad.push_back(4);
    }
    StartOnline(p1, bad);
    engine::Engine::ActiveScope scope(*blue.Engine);
    // Read on Blue's client: the deck Red sent is cut to the limit by the receiver, without
    // relying on the sender to have checked it.
    EXPECT_EQ(blue.Battle->PlayerDeckData(1).Units.size(),
              static_cast<std::size_t>(Manager::MAX_VERSUS_DECK_SIZE));
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Warning, "Versus deck 1: unknown unit id 99999 ignored"));
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Warning, "Versus deck 1 is full; unit 4 ignored"));
}

TEST_F(OnlineSetupTest, SetupCallsRunOnceAndOnlyFromTheMaster)
{
    Boot(blue, false);
    const auto p1 = ShippedDeck(blue, VERSUS_DECK_1).Units;
    Shutdown(blue);
    StartOnline(p1, p1);
    // Taken when the regular set-up is done, so any later change must come from the calls below.
    const ClientState before = StateOf(red);
    {
        engine::Engine::ActiveScope scope(*red.Engine);
        // Red is not the master client, so its calls are refused because of their sender, although
        // they are addressed to both clients.
        red.Battle->GetView().Rpc("FinalizeSetup", engine::net::RpcTarget::All);
        red.Battle->GetView().Rpc("RPC_SetupP1DeckWithSeed", engine::net::RpcTarget::All, 5);
    }
    {
        engine::Engine::ActiveScope scope(*blue.Engine);
        // Blue is the master client, but the terrain has been set up already, so this call is
        // refused as a repetition. If it were accepted, seed 5 could lay out a different board.
        blue.Battle->GetView().Rpc("RPC_SetupTerrainWithSeed", engine::net::RpcTarget::All, 5);
    }
    Step(3);
    // Red is among the receivers of all three calls, so its state would show if one of them had
    // been carried out.
    EXPECT_EQ(StateOf(red), before);
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Warning,
                                "Ignored a set-up call that is repeated or not from the master client"));
}

} // namespace
} // namespace test
