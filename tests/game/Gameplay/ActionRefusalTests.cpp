#include "tests/game/Gameplay/BattleFlowFixture.hpp"
#include "tests/game/Gameplay/TutorialSupport.hpp"

#include <ostream>
#include <tuple>

namespace Vesk::Gameplay {

void PrintTo(const ActionRefusal& refusal, std::ostream* out)
{
    *out << "refusal " << static_cast<int>(refusal.Reason) << " notice \"" << refusal.Notice << "\"";
}

} // namespace Vesk::Gameplay

namespace test {
namespace {

using namespace Vesk::Gameplay;
using Kind = ActionRefusal::Kind;

enum class Action
{
    CommandUnit,
    Deploy,
    Rotate,
    EndTurn,
    Pass
};

// What the action names: the card and the tile (commanding), the commanded unit (deploy, rotate).
struct Target
{
    TileUnit* Unit = nullptr;
    TerrainTile* Tile = nullptr;
};

using Arrange = std::function<void(ViraDuravoGameManager&, TerrainManager&, Target&)>;

struct RefusalRow
{
    const char* Name;
    Arrange SetUp;
    ActionRefusal Expected;
};

// Where the action is tried: on the acting client itself, or as a request from the other
// client that the master answers.
enum class Mode
{
    Offline,
    Request
};

const Arrange NOTHING = [](ViraDuravoGameManager&, TerrainManager&, Target&) {};

engine::ObservableInt& PointsOf(ViraDuravoGameManager& m)
{
    return *m.CurrentPlayerCommandPointAt(m.CurrentPlayerTurnIndex());
}

TileUnit* HandCard(ViraDuravoGameManager& m, int side)
{
    return m.PlayerHand()[static_cast<std::size_t>(side)]->Cards().at(0)->GetComponent<TileUnit>();
}

ActionRefusal Refusal(Kind kind, std::string notice = {})
{
    return {kind, std::move(notice)};
}

const ActionRefusal NO_POINTS = Refusal(Kind::NoPoints, "Notification_NoCP");
const ActionRefusal FOLLOW_INSTRUCTION = Refusal(Kind::FollowInstruction, "Notification_FollowInstruction");

const RefusalRow COMMAND_ROWS[] = {
    {"Allowed", NOTHING, {}},
    {"OtherSidesCard",
     [](ViraDuravoGameManager& m, TerrainManager&, Target& t) {
         t.Unit = HandCard(m, ViraDuravoGameManager::GetOtherPlayerIndex(m.CurrentPlayerTurnIndex()));
     },
     Refusal(Kind::WrongSide)},
    {"OwnCardStillInTheDeck",
     [](ViraDuravoGameManager& m, TerrainManager&, Target& t) {
         const auto side = static_cast<std::size_t>(m.CurrentPlayerTurnIndex());
         t.Unit = m.DeckManager()[side]->deck->Cards().at(0)->GetComponent<TileUnit>();
     },
     Refusal(Kind::NotInHand)},
    {"OccupiedTile",
     [](ViraDuravoGameManager&, TerrainManager& board, Target& t) { t.Tile = board.PlayerHQTerrain.Get(); },
     Refusal(Kind::TileTaken)},
    {"FreeTileThatIsNotPlayable",
     [](ViraDuravoGameManager&, TerrainManager& board, Target& t) {
         const auto playable = board.PlayableTile();
         t.Tile = nullptr;
         for (const auto& tile : board.Terrains()) {
             if (tile->IsFreePlain() &&
                 std::find(playable.begin(), playable.end(), tile.Get()) == playable.end()) {
                 t.Tile = tile.Get();
                 break;
             }
         }
     },
     Refusal(Kind::TileNotPlayable)},
    {"AUnitIsAlreadyCommanded",
     [](ViraDuravoGameManager& m, TerrainManager&, Target&) { m.CurrentCommandUnit = m.PlayerHQ; },
     Refusal(Kind::Commanding)},
    {"OutsideThePlayingPhase",
     [](ViraDuravoGameManager& m, TerrainManager&, Target&) { m.Phase = Phase::Transition; },
     Refusal(Kind::Closed)},
    {"WhileASummonIsOnItsWay",
     [](ViraDuravoGameManager& m, TerrainManager&, Target&) { m.IsSummoning = true; }, Refusal(Kind::Closed)},
};

const RefusalRow DEPLOY_ROWS[] = {
    {"PointsEqualToTheCost",
     [](ViraDuravoGameManager& m, TerrainManager&, Target& t) { PointsOf(m).SetValue(t.Unit->DeployCost()); },
     {}},
    {"OnePointShort",
     [](ViraDuravoGameManager& m, TerrainManager&, Target& t) {
         PointsOf(m).SetValue(t.Unit->DeployCost() - 1);
     },
     NO_POINTS},
    {"ShortWhileCombatRunsHearsAboutThePoints",
     [](ViraDuravoGameManager& m, TerrainManager&, Target& t) {
         PointsOf(m).SetValue(t.Unit->DeployCost() - 1);
         m.Combating = true;
     },
     NO_POINTS},
    {"CombatRunning",
     [](ViraDuravoGameManager& m, TerrainManager&, Target& t) {
         PointsOf(m).SetValue(t.Unit->DeployCost());
         m.Combating = true;
     },
     Refusal(Kind::Closed)},
    {"BattleOver",
     [](ViraDuravoGameManager& m, TerrainManager&, Target& t) {
         PointsOf(m).SetValue(t.Unit->DeployCost());
         m.IsEndGame = true;
     },
     Refusal(Kind::Closed)},
    {"TutorialStepTwoWithoutTheInstructedUnit",
     [](ViraDuravoGameManager& m, TerrainManager&, Target& t) {
         PointsOf(m).SetValue(t.Unit->DeployCost());
         StartTutorialAt(m, 2);
     },
     FOLLOW_INSTRUCTION},
    {"UnitNoLongerWaitingOnItsTile",
     [](ViraDuravoGameManager& m, TerrainManager&, Target& t) {
         PointsOf(m).SetValue(t.Unit->DeployCost());
         t.Unit->SetCurrentState(UnitState::None);
     },
     Refusal(Kind::NotCommanded)},
};

const RefusalRow ROTATE_ROWS[] = {
    {"Allowed", NOTHING, {}},
    {"CombatRunning", [](ViraDuravoGameManager& m, TerrainManager&, Target&) { m.Combating = true; },
     Refusal(Kind::Closed)},
    {"OutsideThePlayingPhase",
     [](ViraDuravoGameManager& m, TerrainManager&, Target&) { m.Phase = Phase::Transition; },
     Refusal(Kind::Closed)},
    {"UnitNoLongerWaitingOnItsTile",
     [](ViraDuravoGameManager&, TerrainManager&, Target& t) { t.Unit->SetCurrentState(UnitState::None); },
     Refusal(Kind::NotCommanded)},
};

// Ending the turn and passing share these rules.
const RefusalRow UNIT_COMMANDED_ROW = {
    "AUnitIsCommanded",
    [](ViraDuravoGameManager& m, TerrainManager&, Target&) { m.CurrentCommandUnit = m.PlayerHQ; },
    Refusal(Kind::Commanding)};
const RefusalRow DRAGGING_ROW = {
    "DraggingAnItem", [](ViraDuravoGameManager& m, TerrainManager&, Target&) { m.IsDraggingItem = true; },
    Refusal(Kind::DraggingItem)};

const RefusalRow END_TURN_ROWS[] = {
    {"Allowed", NOTHING, {}},
    {"TurnBannerShowing",
     [](ViraDuravoGameManager& m, TerrainManager&, Target&) { m.PhaseBannerShown = true; },
     Refusal(Kind::BannerShown)},
    UNIT_COMMANDED_ROW,
    DRAGGING_ROW,
    {"CombatRunning", [](ViraDuravoGameManager& m, TerrainManager&, Target&) { m.Combating = true; },
     Refusal(Kind::Closed)},
    {"TutorialBeforeTheCombatStep",
     [](ViraDuravoGameManager& m, TerrainManager&, Target&) {
         StartTutorialAt(m, 3);
     },
     FOLLOW_INSTRUCTION},
};

const RefusalRow PASS_ROWS[] = {
    {"Allowed", NOTHING, {}},
    UNIT_COMMANDED_ROW,
    DRAGGING_ROW,
    {"BattleOver", [](ViraDuravoGameManager& m, TerrainManager&, Target&) { m.IsEndGame = true; },
     Refusal(Kind::Closed)},
};

class ActionRefusalTest : public BattleFlowFixture
{
protected:
    // Every refusal the client's battle announces from now on.
    void Record(Client& client)
    {
        client.Subscriptions.push_back(client.Battle->OnActionRefused.Subscribe(
            [this](const ActionRefusal& refusal) { _refusals.push_back(refusal); }));
    }

    std::vector<ActionRefusal> _refusals;
};

class ActionRefusalTableTest : public ActionRefusalTest,
                               public ::testing::WithParamInterface<std::tuple<Action, RefusalRow, Mode>>
{
protected:
    static bool NamesCommandedUnit(Action action)
    {
        return action == Action::Deploy || action == Action::Rotate;
    }

    // The card and tile the action names by default: a hand card onto a playable tile, or the
    // commanded unit on its tile.
    static Target DefaultTarget(Action action, Client& client)
    {
        Manager& m = *client.Battle;
        if (NamesCommandedUnit(action)) {
            TileUnit* unit = m.CurrentCommandUnit.Get();
            return {unit, unit == nullptr ? nullptr : unit->CurrentTerrain()};
        }
        if (action == Action::CommandUnit) {
            return {HandCard(m, m.CurrentPlayerTurnIndex()), client.Board->PlayableTile().front()};
        }
        return {};
    }

    // The acting side puts its first card on a playable tile, so that there is a unit to deploy or turn.
    void CommandACard(Client& actor)
    {
        engine::Engine::ActiveScope scope(*actor.Engine);
        Manager& m = *actor.Battle;
        m.CommandUnit(*HandCard(m, m.CurrentPlayerTurnIndex()), *actor.Board->PlayableTile().front());
    }

    static void TryLocally(Action action, Manager& m, const Target& target)
    {
        switch (action) {
        case Action::CommandUnit:
            m.CommandUnit(*target.Unit, *target.Tile);
            break;
        case Action::Deploy:
            m.Deploy();
            break;
        case Action::Rotate:
            m.Rotate(true);
            break;
        case Action::EndTurn:
            m.Combat();
            break;
        case Action::Pass:
            m.Pass();
            break;
        }
    }

    // The other client sends the request itself, so that only the master's answer decides.
    static void Request(Action action, Client& requester, const Target& target)
    {
        engine::Engine::ActiveScope scope(*requester.Engine);
        auto& view = requester.Battle->GetView();
        const auto master = engine::net::RpcTarget::MasterClient;
        const int unit = target.Unit == nullptr ? 0 : Manager::ViewIdOf(*target.Unit);
        switch (action) {
        case Action::CommandUnit:
            // The commanding pair is on the unit's own view.
            requester.Room->FindView(unit)->Rpc("RPC_RequestCommandingUnit", master, unit,
                                                target.Tile == nullptr ? -1 : target.Tile->TileID, true);
            break;
        case Action::Deploy:
            view.Rpc("RPC_RequestDeploy", master, unit);
            break;
        case Action::Rotate:
            view.Rpc("RPC_RequestRotate", master, unit, true);
            break;
        case Action::EndTurn:
            view.Rpc("RPC_RequestCombat", master);
            break;
        case Action::Pass:
            view.Rpc("RPC_RequestPass", master);
            break;
        }
    }

    void RunOffline(Action action, const RefusalRow& row)
    {
        SetupLocalVersus(blue);
        ASSERT_TRUE(WaitForPlaying());
        if (NamesCommandedUnit(action)) {
            CommandACard(blue);
        }
        engine::Engine::ActiveScope scope(*blue.Engine);
        ASSERT_EQ(static_cast<bool>(blue.Battle->CurrentCommandUnit), NamesCommandedUnit(action));
        Target target = DefaultTarget(action, blue);
        row.SetUp(*blue.Battle, *blue.Board, target);
        Record(blue);
        TryLocally(action, *blue.Battle, target);
        EXPECT_EQ(blue.Notices, row.Expected.Notice.empty() ? std::vector<std::string>{}
                                                            : std::vector<std::string>{row.Expected.Notice});
    }

    // Red asks on its own turn; the master (Blue) checks it.
    void RunAsRequest(Action action, const RefusalRow& row)
    {
        StartOnlineWithShippedDecks();
        ASSERT_TRUE(WaitForPlaying());
        {
            engine::Engine::ActiveScope scope(*blue.Engine);
            ASSERT_EQ(blue.Battle->CurrentPlayerTurnIndex(), 0) << "the master has the first turn";
            blue.Battle->Combat();
        }
        ASSERT_TRUE(
            StepUntil([](Client& c) { return ReadyToAct(c) && c.Battle->CurrentPlayerTurnIndex() == 1; }));
        if (NamesCommandedUnit(action)) {
            CommandACard(red);
            Step(6);
        }
        Target target;
        {
            engine::Engine::ActiveScope scope(*blue.Engine);
            ASSERT_EQ(static_cast<bool>(blue.Battle->CurrentCommandUnit), NamesCommandedUnit(action));
            target = DefaultTarget(action, blue);
            row.SetUp(*blue.Battle, *blue.Board, target);
            Record(blue);
        }
        Request(action, red, target);
        Step(6);
        EXPECT_EQ(red.Refused.size(), row.Expected.Refused() ? 1u : 0u) << "the requester hears a refusal";
        EXPECT_TRUE(blue.Notices.empty()) << "the master shows no notice for another player's request";
    }
};

TEST_P(ActionRefusalTableTest, RefusesWithTheSameRuleOfflineAndAsARequest)
{
    const auto& [action, row, mode] = GetParam();
    if (mode == Mode::Offline) {
        RunOffline(action, row);
    } else {
        RunAsRequest(action, row);
    }
    if (row.Expected.Refused()) {
        EXPECT_EQ(_refusals, std::vector<ActionRefusal>{row.Expected});
    } else {
        EXPECT_THAT(_refusals, ::testing::IsEmpty());
    }
}

std::string RowName(const ::testing::TestParamInfo<std::tuple<Action, RefusalRow, Mode>>& info)
{
    return std::string(std::get<1>(info.param).Name) +
           (std::get<2>(info.param) == Mode::Offline ? "_Offline" : "_Request");
}

// One action's rows, each run offline and as a request.
template <std::size_t N>
auto Table(Action action, const RefusalRow (&rows)[N])
{
    return ::testing::Combine(::testing::Values(action), ::testing::ValuesIn(rows),
                              ::testing::Values(Mode::Offline, Mode::Request));
}

INSTANTIATE_TEST_SUITE_P(CommandUnit, ActionRefusalTableTest, Table(Action::CommandUnit, COMMAND_ROWS),
                         RowName);
INSTANTIATE_TEST_SUITE_P(Deploy, ActionRefusalTableTest, Table(Action::Deploy, DEPLOY_ROWS), RowName);
INSTANTIATE_TEST_SUITE_P(Rotate, ActionRefusalTableTest, Table(Action::Rotate, ROTATE_ROWS), RowName);
INSTANTIATE_TEST_SUITE_P(EndTurn, ActionRefusalTableTest, Table(Action::EndTurn, END_TURN_ROWS), RowName);
INSTANTIATE_TEST_SUITE_P(Pass, ActionRefusalTableTest, Table(Action::Pass, PASS_ROWS), RowName);

TEST_F(ActionRefusalTest, ASecondCommandingRequestWaitsForTheFirstApply)
{
    StartOnlineWithShippedDecks();
    ASSERT_TRUE(WaitForPlaying());
    int firstCard = 0;
    int secondCard = 0;
    {
        engine::Engine::ActiveScope scope(*blue.Engine);
        Manager& m = *blue.Battle;
        ASSERT_EQ(m.CurrentPlayerTurnIndex(), 0);
        const auto cards = m.PlayerHand()[0]->Cards();
        const auto tiles = blue.Board->PlayableTile();
        ASSERT_GE(cards.size(), 2u);
        ASSERT_GE(tiles.size(), 2u);
        firstCard = Manager::ViewIdOf(*cards[0]->GetComponent<TileUnit>());
        secondCard = Manager::ViewIdOf(*cards[1]->GetComponent<TileUnit>());
        Record(blue);
        // Both leave before the first apply comes back, so both pass the board's checks.
        const auto master = engine::net::RpcTarget::MasterClient;
        blue.Room->FindView(firstCard)->Rpc("RPC_RequestCommandingUnit", master, firstCard,
                                            tiles.front()->TileID, true);
        blue.Room->FindView(secondCard)
            ->Rpc("RPC_RequestCommandingUnit", master, secondCard, tiles.back()->TileID, true);
    }
    Step(6);
    EXPECT_EQ(_refusals, std::vector<ActionRefusal>{Refusal(Kind::ApplyInFlight)});
    EXPECT_EQ(blue.Refused, std::vector<int>{secondCard});
    for (auto* client : {&blue, &red}) {
        engine::Engine::ActiveScope scope(*client->Engine);
        ASSERT_TRUE(client->Battle->CurrentCommandUnit);
        EXPECT_EQ(Manager::ViewIdOf(*client->Battle->CurrentCommandUnit), firstCard);
    }
    EXPECT_EQ(StateOf(blue), StateOf(red));
}

TEST_F(ActionRefusalTest, ASummonNeedsItsTileAndOnlyTheMastersBoardMayAsk)
{
    SetupLocalVersus(blue);
    ASSERT_TRUE(WaitForPlaying());
    {
        engine::Engine::ActiveScope scope(*blue.Engine);
        Record(blue);
        const std::size_t units = blue.Engine->FindObjectsOfType<TileUnit>(true).size();
        blue.Battle->Summon({.Faction = UnitType::Blue, .Code = Manager::ROCK_UNIT_ID}, nullptr);
        blue.Battle->QueueSummonAfterCombat({.Faction = UnitType::Blue, .Code = Manager::ROCK_UNIT_ID},
                                            nullptr, false);
        blue.Battle->UseItem(nullptr);
        Step(6);
        EXPECT_EQ(blue.Engine->FindObjectsOfType<TileUnit>(true).size(), units);
        EXPECT_EQ(blue.Battle->PostCombatSummonCount(), 0u);
    }
    EXPECT_EQ(_refusals, (std::vector<ActionRefusal>{Refusal(Kind::NoTile), Refusal(Kind::NoTile),
                                                     Refusal(Kind::NoItem)}));
    Shutdown(blue);
    _refusals.clear();

    StartOnlineWithShippedDecks();
    ASSERT_TRUE(WaitForPlaying());
    int tileId = -1;
    {
        engine::Engine::ActiveScope scope(*blue.Engine);
        Record(blue);
        tileId = FightingTile(blue)->TileID;
    }
    {
        engine::Engine::ActiveScope scope(*red.Engine);
        red.Battle->GetView().Rpc("RPC_RequestSummon", engine::net::RpcTarget::MasterClient,
                                  static_cast<int>(UnitType::Red), Manager::ROCK_UNIT_ID, tileId, false);
    }
    Step(6);
    EXPECT_EQ(_refusals, std::vector<ActionRefusal>{Refusal(Kind::Sender)});
}

} // namespace
} // namespace test
