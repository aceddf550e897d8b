#include "tests/game/Gameplay/BattleFlowFixture.hpp"
#include "tests/game/Gameplay/TutorialSupport.hpp"

namespace test {
namespace {

using namespace Vesk::Gameplay;

constexpr int TURNS_TO_PLAY = 6;

class BattleActionsTest : public BattleFlowFixture
{
protected:
    // Everything one turn did, for the checks of the caller.
    struct TurnRecord
    {
        int Side = -1;
        // The deployed unit reads as gone once its combat has killed it.
        engine::Ref<TileUnit> Deployed;
        bool HadCard = false;
        int TileId = -1;
        int PointsBefore = 0;
        int PointsAfterDeploy = 0;
        int Cost = 0;
        int RotationBefore = 0;
        int ViewId = 0;
        bool DiedInItsCombat = false;
    };

    // The acting client of the turn: the one whose local side has the turn.
    Client& Acting()
    {
        if (!red.Engine) {
            return blue;
        }
        engine::Engine::ActiveScope scope(*blue.Engine);
        return blue.Battle->CurrentPlayerTurnIndex() == 0 ? blue : red;
    }

    // Plays one turn through the manager's actions: a card onto a tile, one turn clockwise,
    // deploy, wait for its combat, end the turn; settle runs after each action.
    TurnRecord PlayTurn(const std::function<void()>& settle,
                        const std::function<void(const TurnRecord&)>& afterCombat = {})
    {
        Client& client = Acting();
        TurnRecord record;
        TileUnit* card = nullptr;
        TerrainTile* tile = nullptr;
        {
            engine::Engine::ActiveScope scope(*client.Engine);
            Manager& m = *client.Battle;
            record.Side = m.CurrentPlayerTurnIndex();
            card = AffordableCard(client);
            tile = FightingTile(client);
            if (card != nullptr && tile != nullptr) {
                record.HadCard = true;
                record.PointsBefore =
                    m.CurrentPlayerCommandPoint()[static_cast<std::size_t>(record.Side)]->Value();
                record.Cost = card->DeployCost();
                record.TileId = tile->TileID;
                record.RotationBefore = card->RotateTime();
                record.ViewId = Manager::ViewIdOf(*card);
                record.Deployed.Reset(card);
                m.CommandUnit(*card, *tile);
            }
        }
        settle();
        if (record.HadCard) {
            {
                engine::Engine::ActiveScope scope(*client.Engine);
                EXPECT_EQ(client.Battle->CurrentCommandUnit.Get(), card);
                client.Battle->RotateRight();
            }
            settle();
            {
                engine::Engine::ActiveScope scope(*client.Engine);
                client.Battle->Deploy();
                record.PointsAfterDeploy =
                    client.Battle->CurrentPlayerCommandPoint()[static_cast<std::size_t>(record.Side)]
                        ->Value();
            }
            settle();
            // The deployment's combat (and any summons after it) must finish before the turn can end.
            EXPECT_TRUE(WaitForPlaying()) << "the deployment's combat finishes";
            settle();
            {
                engine::Engine::ActiveScope scope(*client.Engine);
                const TileUnit* unit = record.Deployed.Get();
                record.DiedInItsCombat =
                    unit == nullptr || unit->IsDeath() || unit->CurrentTerrain() == nullptr;
            }
            if (afterCombat) {
                afterCombat(record);
            }
        }
        int turn = 0;
        {
            engine::Engine::ActiveScope scope(*client.Engine);
            turn = client.Battle->TurnCount();
            client.Battle->Combat();
        }
        settle();
        EXPECT_TRUE(StepUntil([turn](Client& c) {
            return c.Battle->TurnCount() > turn || c.Battle->IsEndGame;
        })) << "the turn ends";
        return record;
    }

    // Right after its combat, the client's copy of the deployed unit stands on the tile turned
    // one step further, or the combat killed it and it left the tile.
    void CheckDeployed(Client& client, const TurnRecord& record)
    {
        engine::Engine::ActiveScope scope(*client.Engine);
        ASSERT_TRUE(record.HadCard) << "side " << record.Side << " had a card it could pay for";
        TerrainTile* tile = client.Board->GetTile(record.TileId);
        ASSERT_NE(tile, nullptr);
        TileUnit* unit = tile->Unit();
        if (record.DiedInItsCombat) {
            EXPECT_TRUE(unit == nullptr || Manager::ViewIdOf(*unit) != record.ViewId || record.ViewId == 0)
                << "a unit killed in its combat leaves its tile";
            return;
        }
        ASSERT_NE(unit, nullptr);
        if (record.ViewId != 0) {
            EXPECT_EQ(Manager::ViewIdOf(*unit), record.ViewId);
        }
        EXPECT_EQ(unit->CurrentState(), UnitState::Deploy);
        EXPECT_EQ(unit->RotateTime(), (record.RotationBefore + 1) % 6);
        EXPECT_EQ(tile->CurrentFaction, unit->UnitFaction());
    }

    // Each side's dominated-tile counter is the number of board tiles it holds.
    static void ExpectCountersFollowTheBoard(Client& client)
    {
        std::array<int, 3> held{};
        for (const auto& tile : client.Board->Terrains()) {
            const int index = static_cast<int>(tile->CurrentFaction) - 1;
            if (index >= 0 && index < 3) {
                ++held[static_cast<std::size_t>(index)];
            }
        }
        for (std::size_t i = 0; i < held.size(); ++i) {
            EXPECT_EQ(client.Battle->CurrentFactionTerrain()[i]->Value(), held[i]) << "faction " << i + 1;
        }
    }

    // A card of the side whose turn it is waits on the first playable tile.
    TileUnit* CommandFirstCard(Client& client)
    {
        Manager& m = *client.Battle;
        auto* card = m.PlayerHand()[static_cast<std::size_t>(m.CurrentPlayerTurnIndex())]
                         ->Cards()
                         .front()
                         ->GetComponent<TileUnit>();
        m.CommandUnit(*card, *client.Board->PlayableTile().front());
        return m.CurrentCommandUnit.Get();
    }
};

// --- local play

TEST_F(BattleActionsTest, LocalVersusBothSidesDeployRotateAndEndTurnsForSeveralTurns)
{
    SetupLocalVersus(blue);
    std::vector<engine::Ref<TileUnit>> announced;
    blue.Subscriptions.push_back(blue.Battle->OnDeployWithUnit.Subscribe(
        [&announced](TileUnit& unit) { announced.emplace_back(&unit); }));
    int lastTurn = -1;
    int deployed = 0;
    for (int turn = 0; turn < TURNS_TO_PLAY; ++turn) {
        ASSERT_TRUE(WaitForPlaying()) << "turn " << turn;
        {
            engine::Engine::ActiveScope scope(*blue.Engine);
            EXPECT_GT(blue.Battle->TurnCount(), lastTurn);
            lastTurn = blue.Battle->TurnCount();
            ExpectCountersFollowTheBoard(blue);
        }
        const auto record = PlayTurn([this] { Step(2); },
                                     [this, &announced](const TurnRecord& r) {
                                         CheckDeployed(blue, r);
                                         engine::Engine::ActiveScope scope(*blue.Engine);
                                         EXPECT_EQ(r.PointsAfterDeploy, r.PointsBefore - r.Cost);
                                         ASSERT_FALSE(announced.empty());
                                         if (!r.DiedInItsCombat) {
                                             EXPECT_EQ(announced.front().Get(), r.Deployed.Get())
                                                 << "the deploy event carries the deployed unit";
                                             EXPECT_EQ(r.Deployed->BurdenCost, 1)
                                                 << "a paid deployment away from an altar adds its burden";
                                         }
                                     });
        deployed += record.HadCard ? 1 : 0;
        EXPECT_TRUE(record.HadCard) << "turn " << turn;
        announced.clear();
    }
    engine::Engine::ActiveScope scope(*blue.Engine);
    const auto onBoard =
        blue.Board->GetAllAlly(UnitType::Blue).size() + blue.Board->GetAllAlly(UnitType::Red).size();
    EXPECT_GT(onBoard, 0u);
    EXPECT_LE(onBoard, static_cast<std::size_t>(deployed)) << "deaths only take units off the board";
    ExpectCountersFollowTheBoard(blue);
}

TEST_F(BattleActionsTest, StoryBattleFromShippedDecksRunsSeveralTurns)
{
    Boot(blue, false);
    {
        engine::Engine::ActiveScope scope(*blue.Engine);
        auto& data = *blue.Data;
        data.StoryMode = true;
        Session& run = data.CurrentSession;
        run.CurrentDeckData = ShippedDeck(blue, 0);
        run.NextBattleEnemyDeck = ShippedDeck(blue, 1);
        run.ThreatLevel.SetValue(1);
        run.MaxLP = 15;
        blue.Battle->Setup();
    }
    for (int turn = 0; turn < TURNS_TO_PLAY; ++turn) {
        ASSERT_TRUE(WaitForPlaying()) << "turn " << turn;
        PlayTurn([this] { Step(2); }, [this](const TurnRecord& r) { CheckDeployed(blue, r); });
        engine::Engine::ActiveScope scope(*blue.Engine);
        if (blue.Battle->IsEndGame) {
            break;
        }
    }
    engine::Engine::ActiveScope scope(*blue.Engine);
    EXPECT_TRUE(blue.Battle->TurnCount() >= TURNS_TO_PLAY || blue.Battle->IsEndGame);
    EXPECT_THAT(Logs().Messages(engine::LogLevel::Error), ::testing::IsEmpty());
}

TEST_F(BattleActionsTest, TheBotSideGetsItsTurnAfterThreeSecondsAndEndsIt)
{
    // The bot plays its whole turn, a few seconds per action, before it ends it.
    constexpr float BOT_TURN_SECONDS = 90.0f;
    SetupLocalVersus(blue, true);
    int last = -1;
    for (int turn = 0; turn < 4; ++turn) {
        ASSERT_TRUE(StepUntil([last](Client& c) {
            return ReadyToAct(c) && c.Battle->CurrentPlayerTurnIndex() == 0 && c.Battle->TurnCount() > last;
        }, BOT_TURN_SECONDS)) << "turn "
            << turn;
        engine::Engine::ActiveScope scope(*blue.Engine);
        last = blue.Battle->TurnCount();
        blue.Battle->Combat();
    }
    EXPECT_GE(blue.RedBot->TurnsStarted(), 3);
    engine::Engine::ActiveScope scope(*blue.Engine);
    blue.Battle->BotCombat();
    EXPECT_EQ(blue.Battle->Phase, Phase::Playing) << "the bot's end-turn entry does nothing on Blue's turn";
}

struct RefusalCase
{
    const char* Name;
    std::function<void(ViraDuravoGameManager&, TileUnit&)> Arrange;
    bool Deploys;
    std::vector<std::string> Notices;
};

TEST_F(BattleActionsTest, DeploymentRefusalsAndTheirNotices)
{
    const auto pointsOf = [](ViraDuravoGameManager& m) -> engine::ObservableInt& {
        return *m.CurrentPlayerCommandPoint()[static_cast<std::size_t>(m.CurrentPlayerTurnIndex())];
    };
    const RefusalCase cases[] = {
        {"points equal to the cost",
         [&](ViraDuravoGameManager& m, TileUnit& u) { pointsOf(m).SetValue(u.DeployCost()); },
         true,
         {}},
        {"one point short",
         [&](ViraDuravoGameManager& m, TileUnit& u) { pointsOf(m).SetValue(u.DeployCost() - 1); },
         false,
         {"Notification_NoCP"}},
        {"short while combat runs: the points are checked first",
         [&](ViraDuravoGameManager& m, TileUnit& u) {
             pointsOf(m).SetValue(u.DeployCost() - 1);
             m.Combating = true;
         },
         false,
         {"Notification_NoCP"}},
        {"combat running",
         [&](ViraDuravoGameManager& m, TileUnit& u) {
             pointsOf(m).SetValue(u.DeployCost());
             m.Combating = true;
         },
         false,
         {}},
        {"wrong phase",
         [&](ViraDuravoGameManager& m, TileUnit& u) {
             pointsOf(m).SetValue(u.DeployCost());
             m.Phase = Phase::Transition;
         },
         false,
         {}},
        {"tutorial step 3 lets any unit through",
         [&](ViraDuravoGameManager& m, TileUnit& u) {
             pointsOf(m).SetValue(u.DeployCost());
             StartTutorialAt(m, 3);
         },
         true,
         {}},
        {"tutorial step 2 without the instructed unit",
         [&](ViraDuravoGameManager& m, TileUnit& u) {
             pointsOf(m).SetValue(u.DeployCost());
             StartTutorialAt(m, 2);
         },
         false,
         {"Notification_FollowInstruction"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetupLocalVersus(blue);
        ASSERT_TRUE(WaitForPlaying());
        engine::Engine::ActiveScope scope(*blue.Engine);
        Manager& m = *blue.Battle;
        TileUnit* unit = CommandFirstCard(blue);
        ASSERT_NE(unit, nullptr);
        c.Arrange(m, *unit);
        m.Deploy();
        EXPECT_EQ(unit->CurrentState(), c.Deploys ? UnitState::Deploy : UnitState::Commanding);
        EXPECT_EQ(blue.Notices, c.Notices);
        Shutdown(blue);
    }
}

TEST_F(BattleActionsTest, CommandingRefusesTheWrongTurnAnOccupiedTileAndASecondCard)
{
    SetupLocalVersus(blue);
    ASSERT_TRUE(WaitForPlaying());
    engine::Engine::ActiveScope scope(*blue.Engine);
    Manager& m = *blue.Battle;
    const auto side = static_cast<std::size_t>(m.CurrentPlayerTurnIndex());
    auto cardOf = [&m](std::size_t s, std::size_t i) {
        return m.PlayerHand()[s]->Cards().at(i)->GetComponent<TileUnit>();
    };
    TerrainTile* tile = blue.Board->PlayableTile().front();
    m.CommandUnit(*cardOf(1 - side, 0), *tile);
    EXPECT_FALSE(m.CurrentCommandUnit) << "the other side's card";
    m.Phase = Phase::Transition;
    m.CommandUnit(*cardOf(side, 0), *tile);
    EXPECT_FALSE(m.CurrentCommandUnit) << "outside the Playing phase";
    m.Phase = Phase::Playing;
    TerrainTile* hqTile = blue.Board->PlayerHQTerrain.Get();
    m.CommandUnit(*cardOf(side, 0), *hqTile);
    EXPECT_FALSE(m.CurrentCommandUnit) << "an occupied tile";
    TileUnit* first = cardOf(side, 0);
    const int handBefore = m.PlayerHand()[side]->Count();
    m.CommandUnit(*first, *tile);
    ASSERT_EQ(m.CurrentCommandUnit.Get(), first);
    EXPECT_EQ(m.PlayerHand()[side]->Count(), handBefore - 1) << "the card left the hand for the tile";
    m.CommandUnit(*cardOf(side, 0), *blue.Board->PlayableTile().back());
    EXPECT_EQ(m.CurrentCommandUnit.Get(), first) << "one commanded unit at a time";
    EXPECT_TRUE(blue.Notices.empty()) << "these refusals are silent";
}

TEST_F(BattleActionsTest, EndTurnAndPassWaitForTheBannerAndACommandedUnit)
{
    SetupLocalVersus(blue);
    ASSERT_TRUE(StepUntil([](Client& c) { return c.Battle->Phase == Phase::Playing; }));
    engine::Engine::ActiveScope scope(*blue.Engine);
    Manager& m = *blue.Battle;
    ASSERT_TRUE(m.PhaseBannerShown);
    const int turn = m.TurnCount();
    m.Combat();
    Step(10);
    EXPECT_EQ(m.TurnCount(), turn) << "not while the turn banner shows";
    ASSERT_TRUE(WaitForPlaying());
    CommandFirstCard(blue);
    m.Combat();
    m.Pass();
    Step(10);
    EXPECT_EQ(m.TurnCount(), turn) << "not while a unit is commanded";
    EXPECT_FALSE(m.PlayerPass()[0] || m.PlayerPass()[1]);
    StartTutorialAt(m, 3);
    m.ExecuteCombat();
    EXPECT_EQ(blue.Notices, (std::vector<std::string>{"Notification_FollowInstruction"}));
}

TEST_F(BattleActionsTest, AFullHandSkipsTheDraw)
{
    SetupLocalVersus(blue);
    engine::Engine::ActiveScope scope(*blue.Engine);
    Manager& m = *blue.Battle;
    for (int i = 0; i < 5; ++i) {
        m.DrawCard(1);
    }
    ASSERT_EQ(m.PlayerHand()[0]->Count(), 5);
    int changes = 0;
    auto subscription = m.OnHandChange.Subscribe([&changes] { ++changes; });
    m.DrawCard(1);
    EXPECT_EQ(m.PlayerHand()[0]->Count(), 5);
    EXPECT_EQ(m.PlayerDeckCount()[0]->Value(), 5);
    EXPECT_EQ(changes, 0);
    m.DrawCard(7);
    EXPECT_EQ(changes, 0) << "an unknown side draws nothing";
}

TEST_F(BattleActionsTest, UsedItemsAreBookedForTheEndAndLeaveTheRun)
{
    Boot(blue, false);
    engine::Engine::ActiveScope scope(*blue.Engine);
    auto& data = *blue.Data;
    data.StoryMode = true;
    data.AvailableSin = {
        Sin{46, SinPath::Gluttony, "S", "", "", SinAbility::CycleOfConsumption, 0, 100, 100, false}};
    Session& run = data.CurrentSession;
    run.CurrentDeckData = ShippedDeck(blue, 0);
    run.NextBattleEnemyDeck = ShippedDeck(blue, 1);
    auto potion = std::make_shared<Vesk::Core::Consumable>();
    auto sword = std::make_shared<Vesk::Core::Equipment>();
    auto herb = std::make_shared<Vesk::Core::Consumable>();
    run.Items = {potion, sword, herb};
    blue.Battle->Setup();
    Manager& m = *blue.Battle;
    m.UseItem(potion);
    EXPECT_EQ(m.RetryRestoreConsumable().size(), 1u);
    EXPECT_TRUE(m.UsedConsumable().empty()) << "without CycleOfConsumption only the retry list keeps it";
    m.UseItem(sword);
    EXPECT_EQ(m.UsedEquipment().size(), 1u);
    m.SetSins(0, {Sin{46, SinPath::Gluttony, "S", "", "", SinAbility::CycleOfConsumption, 1, 0, 0, false}});
    m.UseItem(herb);
    EXPECT_EQ(m.UsedConsumable().size(), 1u) << "a roll below 100 always succeeds";
    EXPECT_TRUE(run.Items.empty());
    int uses = 0;
    auto subscription = m.OnItemUse.Subscribe([&uses] { ++uses; });
    m.ItemUse();
    EXPECT_EQ(uses, 1);
}

TEST_F(BattleActionsTest, TheHandTurnsWithACommanderOnlyInATalonTroopRun)
{
    for (const int faction : {2, 1}) {
        SCOPED_TRACE(faction == 1 ? "TalonTroop" : "another main character");
        Boot(blue, false);
        engine::Engine::ActiveScope scope(*blue.Engine);
        auto& data = *blue.Data;
        data.StoryMode = true;
        data.CurrentSession.Faction = faction;
        data.CurrentSession.CurrentDeckData = ShippedDeck(blue, 0);
        data.CurrentSession.NextBattleEnemyDeck = ShippedDeck(blue, 1);
        blue.Battle->Setup();
        Manager& m = *blue.Battle;
        m.SetCurrentPlayerTurnIndex(0);
        for (int i = 0; i < 3; ++i) {
            m.DrawCard(1);
        }
        auto cards = m.PlayerHand()[0]->Cards();
        auto* commander = cards[0]->GetComponent<TileUnit>();
        auto* other = cards[1]->GetComponent<TileUnit>();
        const int before = other->RotateTime();
        m.TroopRotate(true, *commander, true);
        EXPECT_EQ(other->RotateTime(), faction == 1 ? (before + 1) % 6 : before);
        EXPECT_EQ(commander->RotateTime(), 0);
        Shutdown(blue);
    }
}

// --- online versus

class OnlineActionsTest : public BattleActionsTest
{
protected:
    void SetUp() override
    {
        BattleActionsTest::SetUp();
        Boot(blue, false);
        p1 = ShippedDeck(blue, 47).Units;
        p2 = ShippedDeck(blue, 48).Units;
        Shutdown(blue);
        StartOnline(p1, p2);
    }

    void Agree()
    {
        Step(6);
        EXPECT_EQ(StateOf(blue), StateOf(red));
    }

    std::vector<int> p1;
    std::vector<int> p2;
};

TEST_F(OnlineActionsTest, BothClientsAgreeOnEveryUnitTileAndCounterAfterEachAction)
{
    // Deployments next to enemies fight, so the clients must agree on every roll and death too.
    constexpr int ONLINE_TURNS = 3 * TURNS_TO_PLAY;
    int played = 0;
    for (; played < ONLINE_TURNS; ++played) {
        if (!StepUntil([](Client& c) { return ReadyToAct(c) || c.Battle->IsEndGame; })) {
            FAIL() << "turn " << played << " never opens";
        }
        ASSERT_EQ(StateOf(blue), StateOf(red)) << "turn " << played;
        engine::Engine::ActiveScope scope(*blue.Engine);
        if (blue.Battle->IsEndGame) {
            break;
        }
        PlayTurn([this] { Agree(); },
                 [this](const TurnRecord& record) {
                     CheckDeployed(blue, record);
                     CheckDeployed(red, record);
                 });
    }
    Step(6);
    EXPECT_EQ(StateOf(blue), StateOf(red));
    EXPECT_GE(played, TURNS_TO_PLAY);
    EXPECT_THAT(Logs().Messages(engine::LogLevel::Error), ::testing::IsEmpty());
}

TEST_F(OnlineActionsTest, TheMasterRefusesAndAnswersRequestsOfTheWrongPlayer)
{
    ASSERT_TRUE(WaitForPlaying());
    // Blue (the master) has the first turn; Red asks for Blue's card and for the end of Blue's turn.
    int blueCard = 0;
    int tileId = 0;
    {
        engine::Engine::ActiveScope scope(*blue.Engine);
        blueCard = Manager::ViewIdOf(*AffordableCard(blue));
        tileId = blue.Board->PlayableTile().front()->TileID;
    }
    const ClientState before = StateOf(blue);
    {
        engine::Engine::ActiveScope scope(*red.Engine);
        red.Room->FindView(blueCard)->Rpc("RPC_RequestCommandingUnit", engine::net::RpcTarget::MasterClient,
                                          blueCard, tileId, true);
        red.Battle->GetView().Rpc("RPC_RequestCombat", engine::net::RpcTarget::MasterClient);
        red.Battle->GetView().Rpc("RPC_RequestPass", engine::net::RpcTarget::MasterClient);
        red.Battle->Combat();
    }
    Step(10);
    EXPECT_EQ(StateOf(blue), before);
    EXPECT_EQ(StateOf(red), before);
    EXPECT_EQ(red.Refused, (std::vector<int>{blueCard, 0, 0}));
    EXPECT_TRUE(blue.Refused.empty()) << "only the requester hears the refusal";
    {
        engine::Engine::ActiveScope scope(*red.Engine);
        red.Battle->GetView().Rpc("RPC_ApplyPass", engine::net::RpcTarget::All);
    }
    Step(6);
    EXPECT_EQ(StateOf(blue), before) << "an apply call from a client that is not the master is ignored";
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Warning,
                                "Ignored a battle apply call that is not from the master client"));
}

TEST_F(OnlineActionsTest, ARepeatedEndTurnRequestChangesTheTurnOnce)
{
    ASSERT_TRUE(WaitForPlaying());
    int turn = 0;
    {
        engine::Engine::ActiveScope scope(*blue.Engine);
        turn = blue.Battle->TurnCount();
        blue.Battle->GetView().Rpc("RPC_RequestCombat", engine::net::RpcTarget::MasterClient);
        blue.Battle->GetView().Rpc("RPC_RequestCombat", engine::net::RpcTarget::MasterClient);
    }
    ASSERT_TRUE(StepUntil([turn](Client& c) { return ReadyToAct(c) && c.Battle->TurnCount() > turn; }));
    StepSeconds(3.0f);
    engine::Engine::ActiveScope scope(*blue.Engine);
    EXPECT_EQ(blue.Battle->TurnCount(), turn + 1);
    EXPECT_EQ(blue.Battle->CurrentPlayerTurnIndex(), 1);
    EXPECT_EQ(StateOf(blue), StateOf(red));
}

TEST_F(OnlineActionsTest, PassGoesThroughTheMasterToEveryClient)
{
    ASSERT_TRUE(WaitForPlaying());
    {
        engine::Engine::ActiveScope scope(*blue.Engine);
        blue.Battle->Pass();
        blue.Battle->Pass();
    }
    Step(6);
    ASSERT_TRUE(WaitForPlaying());
    for (auto* client : {&blue, &red}) {
        engine::Engine::ActiveScope scope(*client->Engine);
        EXPECT_TRUE(client->Battle->PlayerPass()[0]);
        EXPECT_EQ(client->Battle->CurrentPlayerTurnIndex(), 1);
    }
    EXPECT_EQ(StateOf(blue), StateOf(red));
}

// --- online summons and surrender

TEST_F(OnlineActionsTest, ABoardSummonMakesOneUnitThatEveryClientRegistersAndDeploys)
{
    ASSERT_TRUE(WaitForPlaying());
    std::size_t unitsBefore = 0;
    int tileId = -1;
    {
        engine::Engine::ActiveScope scope(*blue.Engine);
        unitsBefore = blue.Engine->FindObjectsOfType<TileUnit>(true).size();
        tileId = FightingTile(blue)->TileID;
    }
    // A rock spell and a follower summon reach every client at the same point of play.
    for (auto* client : {&blue, &red}) {
        engine::Engine::ActiveScope scope(*client->Engine);
        TerrainTile* tile = client->Board->GetTile(tileId);
        client->Battle->Summon({.Faction = UnitType::Blue, .Code = -3, .Tile = tile}, nullptr);
        client->Battle->StartDelaySummon(1, nullptr);
        EXPECT_TRUE(client->Battle->IsSummonSequenceActive())
            << "no action slips in while the unit is on its way";
    }
    ASSERT_TRUE(StepUntil([](Client& c) { return ReadyToAct(c) && !c.Battle->IsSummonSequenceActive(); }));
    Step(6);
    EXPECT_EQ(StateOf(blue), StateOf(red));
    for (auto* client : {&blue, &red}) {
        engine::Engine::ActiveScope scope(*client->Engine);
        EXPECT_EQ(client->Engine->FindObjectsOfType<TileUnit>(true).size(), unitsBefore + 1)
            << "only the master creates the summoned unit";
        const TileUnit* rock = client->Board->GetTile(tileId)->Unit();
        ASSERT_NE(rock, nullptr);
        EXPECT_EQ(rock->Data().ID, Manager::ROCK_UNIT_ID);
        EXPECT_TRUE(rock->IsSummon);
        EXPECT_EQ(rock->CurrentState(), UnitState::Deploy);
        EXPECT_NE(Manager::ViewIdOf(*rock), 0);
    }
    EXPECT_THAT(Logs().Messages(engine::LogLevel::Error), ::testing::IsEmpty());
}

TEST_F(OnlineActionsTest, OnlyTheMastersOwnBoardCanAskForASummon)
{
    ASSERT_TRUE(WaitForPlaying());
    const ClientState before = StateOf(blue);
    int tileId = -1;
    {
        engine::Engine::ActiveScope scope(*blue.Engine);
        tileId = FightingTile(blue)->TileID;
    }
    {
        engine::Engine::ActiveScope scope(*red.Engine);
        red.Battle->GetView().Rpc("RPC_RequestSummon", engine::net::RpcTarget::MasterClient,
                                  static_cast<int>(UnitType::Red), Manager::ROCK_UNIT_ID, tileId, false);
    }
    Step(10);
    EXPECT_EQ(StateOf(blue), before);
    EXPECT_EQ(StateOf(red), before);
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Warning,
                                "[Summon] Ignored a summon request that this board did not ask for"));
}

TEST_F(OnlineActionsTest, ASurrenderEndsTheBattleOnBothClientsAndLeavesForTheLobby)
{
    ASSERT_TRUE(WaitForPlaying());
    std::vector<std::string> scenes;
    for (auto* client : {&blue, &red}) {
        client->Subscriptions.push_back(client->Battle->OnSceneRequested.Subscribe(
            [&scenes](const std::string& s) { scenes.push_back(s); }));
    }
    {
        // Red gives up on Blue's turn: the sender loses, whoever has the turn.
        engine::Engine::ActiveScope scope(*red.Engine);
        red.Battle->Surrender();
    }
    Step(6);
    for (auto* client : {&blue, &red}) {
        engine::Engine::ActiveScope scope(*client->Engine);
        EXPECT_TRUE(client->Battle->IsEndGame);
        EXPECT_EQ(client->Battle->LastBattleResult(), 0) << "Blue wins";
        EXPECT_EQ(client->Battle->ShownResultPanel, "versus");
        EXPECT_TRUE(client->Battle->EnemyHQ.Get() == nullptr || client->Battle->EnemyHQ->IsDeath());
        EXPECT_TRUE(client->Battle->PlayerHQ.Get() != nullptr && !client->Battle->PlayerHQ->IsDeath());
    }
    StepSeconds(Manager::LEAVE_ROOM_DELAY + 0.5f);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Lobby", "Lobby"}));
}

TEST_F(OnlineActionsTest, APlayerWhoLeavesTheRoomLosesAndTheOtherWins)
{
    ASSERT_TRUE(WaitForPlaying());
    {
        engine::Engine::ActiveScope scope(*blue.Engine);
        blue.Room->LeaveRoom();
    }
    Step(6);
    engine::Engine::ActiveScope scope(*red.Engine);
    EXPECT_TRUE(red.Battle->IsEndGame);
    EXPECT_EQ(red.Battle->LastBattleResult(), 2) << "Blue, who left, loses";
}

} // namespace
} // namespace test
