// The command UI: the stick's choice of tile, what a board click means, the end-turn
// highlight, the simulated move, suppression and the command ring.

#include "tests/game/Gameplay/BattleFixture.hpp"
#include "tests/game/Gameplay/TutorialSupport.hpp"

#include "engine/ui/Button.hpp"
#include "game/Gameplay/BattleGameplaySelection.hpp"
#include "game/Gameplay/CommandRingManager.hpp"
#include "game/HandDeck/CardsPile.hpp"

#include <algorithm>
#include <functional>

namespace test {
namespace {

using namespace Vesk::Gameplay;

// Base for the tests in this suite, which place units on the board or in a hand, call the manager
// directly and read the resulting state back. The phase is forced to Playing here, so no test has
// to run a battle up to that point.
class CommandUITest : public IdleBattleFixture
{
protected:
    void SetUp() override
    {
        IdleBattleFixture::SetUp();
        Manager->Phase = Phase::Playing;
    }

    // Puts a new unit's object in the hand of its faction. Hands are indexed from zero and faction
    // values from one, hence the minus one. A faction of value zero would wrap the unsigned
    // subtraction to a huge index, so pass only a side that owns a hand.
    TileUnit& HandCard(int id, UnitType faction = UnitType::Blue)
    {
        TileUnit& unit = NewUnit(id, faction);
        Manager->PlayerHand()[static_cast<std::size_t>(faction) - 1]->Add(&unit.GetGameObject(), false);
        return unit;
    }

    // Works by difference: with a DeployCost() of 3 and a wanted cost of 4 it adds 1 to
    // AdditionalCost. It gives the wanted cost only as long as DeployCost() moves one for one with
    // AdditionalCost.
    static void SetCost(TileUnit& unit, int cost) { unit.AdditionalCost += cost - unit.DeployCost(); }

    // A tile whose six range tiles all exist.
    TerrainTile& CentreTile()
    {
        for (const auto& tile : Board->Terrains()) {
            bool inner = true;
            for (int d = 0; d < 6; ++d) {
                inner = inner && tile->RangeNeighbour(d) != nullptr;
            }
            // Occupied tiles are passed over because the callers put their own unit on the result.
            if (inner && tile->Unit() == nullptr) {
                return *tile;
            }
        }
        // The result is a reference, so there is no null to hand back; throwing fails the test at
        // once.
        throw std::runtime_error("the board has no centre");
    }
};

// --- the stick's tile

class StickTileTest : public CommandUITest
{
protected:
    // From a tile at the origin, the three playable tiles stand Straight two ahead on +X,
    // Diagonal 1.5 away at 45 degrees and North two up.
    void SetUp() override
    {
        CommandUITest::SetUp();
        const auto playable = Board->PlayableTile();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tile
        // pointers are not used when the board is too small.
        ASSERT_GE(playable.size(), 3u);
        Straight = playable[0];
        Diagonal = playable[1];
        North = playable[2];
        // There is no break, so the last match wins. Tiles in the playable list are excluded,
        // which keeps From distinct from the three target tiles placed around it.
        for (const auto& tile : Board->Terrains()) {
            if (tile->IsFreePlain() && std::ranges::find(playable, tile.Get()) == playable.end()) {
                From = tile.Get();
            }
        }
        ASSERT_NE(From, nullptr);
        From->GetGameObject().SetPosition({0.0f, 0.0f});
        Straight->GetGameObject().SetPosition({2.0f, 0.0f});
        // 1.06066 is 1.5 divided by the square root of two: 1.06066 squared is about 1.125, twice
        // that is 2.25, and its root is 1.5.
        Diagonal->GetGameObject().SetPosition({1.06066f, 1.06066f});
        North->GetGameObject().SetPosition({0.0f, 2.0f});
    }

    TerrainTile* From = nullptr;
    TerrainTile* Straight = nullptr;
    TerrainTile* Diagonal = nullptr;
    TerrainTile* North = nullptr;
};

TEST_F(StickTileTest, AStraightTileTwoAwayBeatsADiagonalOneAndAHalfAway)
{
    // Straight lies 2 away at 0 degrees from the stick and Diagonal 1.5 away at 45 degrees, so
    // choosing by distance alone would give the wrong tile here.
    EXPECT_EQ(Manager->FindFieldTileInDirection(From, 1.0f, 0.0f), Straight);
    EXPECT_EQ(Manager->FindFieldTileInDirection(From, 0.5f, 0.0f), Straight)
        << "the stick's length does not count";
    EXPECT_EQ(Manager->FindFieldTileInDirection(From, 0.0f, 1.0f), North)
        << "the stick's up is the board's north";
    // A centred stick has no direction, so no tile can be picked.
    EXPECT_EQ(Manager->FindFieldTileInDirection(From, 0.0f, 0.0f), nullptr);
    // Measured from a stick pushed left, North is 90 degrees off, Diagonal 135 and Straight 180.
    EXPECT_EQ(Manager->FindFieldTileInDirection(From, -1.0f, 0.0f), nullptr) << "nothing within 53 degrees";
    EXPECT_EQ(Manager->FindFieldTileInDirection(nullptr, 1.0f, 0.0f), nullptr);
}

TEST_F(StickTileTest, LocationsAndOccupiedTilesAreNeverChosen)
{
    Straight->UpdateTerrainImage(Board->AvailableTerrainData()[1]);
    // With Straight ruled out, Diagonal is next: its 45 degrees are still inside the 53 degree
    // limit.
    EXPECT_EQ(Manager->FindFieldTileInDirection(From, 1.0f, 0.0f), Diagonal) << "a location";
    // The location is removed first, so that the next expectation depends on the occupying unit
    // alone.
    Straight->ClearTerrainLocation();
    Put(3, UnitType::Red, Straight->TileID);
    EXPECT_EQ(Manager->FindFieldTileInDirection(From, 1.0f, 0.0f), Diagonal) << "an occupied tile";
    Put(3, UnitType::Red, Diagonal->TileID);
    // North is still free, but it stands 90 degrees away from this stick direction.
    EXPECT_EQ(Manager->FindFieldTileInDirection(From, 1.0f, 0.0f), nullptr) << "nothing else within reach";
}

TEST_F(StickTileTest, TheCommandedUnitsLastDeployedTileMayHoldAUnit)
{
    // An occupied tile is normally skipped. The exception belongs to the unit being commanded, so
    // that unit needs both to be in command and to have Straight as its LastDeployedTile.
    TileUnit& commanded = HandCard(2);
    commanded.ApplyCommandingUnit(*From, true);
    TileUnit& blocker = Put(3, UnitType::Blue, Straight->TileID);
    commanded.LastDeployedTile.Reset(Straight);
    // Confirms that the blocker really holds the tile; on an empty tile the expectation below
    // would pass without testing the exception.
    ASSERT_EQ(Straight->Unit(), &blocker);
    EXPECT_EQ(Manager->FindFieldTileInDirection(From, 1.0f, 0.0f), Straight);
}

// --- what a click on the board means

struct AttackClick
{
    // Becomes the suffix of the generated test's name, so it has to be unique in the table and
    // made of letters, digits or underscores.
    const char* Name;
    SideType Side;
    // The enemy stands next to the unit (false: two tiles out in the same direction).
    bool Adjacent;
    bool Attackable;
};

class AttackClickTest : public CommandUITest, public ::testing::WithParamInterface<AttackClick>
{};

TEST_P(AttackClickTest, OnlyAnEnemyASideReachesCounts)
{
    const AttackClick& row = GetParam();
    TerrainTile& centre = CentreTile();
    const int direction = 2;
    // Only the side facing the target gets a type and the other five stay None, so a positive
    // answer can come from that side alone.
    std::vector<SideType> sides(6, SideType::None);
    sides[direction] = row.Side;
    TileUnit& unit = Put(0, UnitType::Blue, centre.TileID, sides);
    // State and current unit are set by hand, which leaves the unit on the centre tile without
    // going through a commanding call.
    unit.SetCurrentState(UnitState::Commanding);
    Manager->CurrentCommandUnit.Reset(&unit);
    // Both lookups use the same direction: Neighbour gives the tile next to the unit,
    // RangeNeighbour the one two out. CentreTile has checked only the latter, but the assertion
    // below covers either.
    TerrainTile* target = row.Adjacent ? centre.Neighbour(direction) : centre.RangeNeighbour(direction);
    ASSERT_NE(target, nullptr);
    Put(1, UnitType::Red, target->TileID);

    EXPECT_EQ(Manager->IsClickOnAttackableTile(&target->GetGameObject()), row.Attackable);
    // The commanding unit's own tile does not count as a target, whatever its sides are.
    EXPECT_FALSE(Manager->IsClickOnAttackableTile(&centre.GetGameObject()));
}

// Range and PierceRange hit two tiles out, and the Range row next to the unit shows that the
// nearer tile is not included. Attack is the reverse: it hits the adjacent tile and misses two
// out. Defend does not make even an adjacent enemy attackable.
INSTANTIATE_TEST_SUITE_P(Sides, AttackClickTest,
                         ::testing::Values(AttackClick{"RangeTwoAway", SideType::Range, false, true},
                                           AttackClick{"PierceRangeTwoAway", SideType::PierceRange, false,
                                                       true},
                                           AttackClick{"RangeNextTo", SideType::Range, true, false},
                                           AttackClick{"AttackNextTo", SideType::Attack, true, true},
                                           AttackClick{"DefendNextTo", SideType::Defend, true, false},
                                           AttackClick{"AttackTwoAway", SideType::Attack, false, false}),
                         [](const ::testing::TestParamInfo<AttackClick>& param) { return param.param.Name; });

// All six sides are Attack and the target is adjacent, so the shared faction is the only thing
// that can turn the click down.
TEST_F(CommandUITest, AnAllyInReachIsNotAttackable)
{
    TerrainTile& centre = CentreTile();
    TileUnit& unit = Put(0, UnitType::Blue, centre.TileID, std::vector<SideType>(6, SideType::Attack));
    Manager->CurrentCommandUnit.Reset(&unit);
    TerrainTile* next = centre.Neighbour(0);
    Put(1, UnitType::Blue, next->TileID);
    EXPECT_FALSE(Manager->IsClickOnAttackableTile(&next->GetGameObject()));
}

// --- the end-turn highlight

class EndTurnHighlightTest : public CommandUITest
{
protected:
    void SetUp() override
    {
        CommandUITest::SetUp();
        Normal = &Engine().ActiveScene().CreateObject("EndTurn").AddComponent<engine::ui::Button>();
        Highlighted =
            &Engine().ActiveScene().CreateObject("EndTurnHighlight").AddComponent<engine::ui::Button>();
        Manager->EndTurnButton.Reset(Normal);
        Manager->EndTurnButtonWithHighlight.Reset(Highlighted);
        // Three points against two cards of cost 4 leave nothing playable from the hand, so each
        // test starts with the highlight due unless it adds an affordable action.
        Manager->CurrentPlayerCommandPointAt(0)->SetValue(3);
        for (int i = 0; i < 2; ++i) {
            SetCost(HandCard(2), 4);
        }
    }

    bool NormalShown() const { return Normal->GetGameObject().ActiveSelf(); }
    bool HighlightShown() const { return Highlighted->GetGameObject().ActiveSelf(); }

    engine::ui::Button* Normal = nullptr;
    engine::ui::Button* Highlighted = nullptr;
};

// The button is highlighted only when no affordable action is left. A retreat costing 2 fits in
// the 3 points, so it holds the highlight back although neither hand card can be paid for.
// Stunning the unit removes that option and the highlight appears.
TEST_F(EndTurnHighlightTest, AnAffordableRetreatKeepsTheNormalButton)
{
    TileUnit& onBoard = Put(3, UnitType::Blue, Board->PlayableTile().front()->TileID);
    SetCost(onBoard, 2);
    Manager->RefreshEndTurnHighlightForCurrentPlayer();
    EXPECT_TRUE(NormalShown());
    EXPECT_FALSE(HighlightShown());

    onBoard.IsStun = true; // no longer retreatable
    Manager->RefreshEndTurnHighlightForCurrentPlayer();
    EXPECT_FALSE(NormalShown());
    EXPECT_TRUE(HighlightShown());
}

TEST_F(EndTurnHighlightTest, NothingAffordableHighlightsAndRedsTurnNever)
{
    Manager->RefreshEndTurnHighlightForCurrentPlayer();
    EXPECT_TRUE(HighlightShown());
    EXPECT_FALSE(NormalShown());

    // Points and hand are unchanged; only the turn moves to Red, and that alone brings the normal
    // button back.
    Manager->SetCurrentPlayerTurnIndex(1);
    Manager->RefreshEndTurnHighlightForCurrentPlayer();
    EXPECT_FALSE(HighlightShown());
    EXPECT_TRUE(NormalShown());
}

// In steps 0 to 3 the argument makes no difference and both buttons stay hidden. From step 4 on
// exactly one shows: the highlighted button for true, the normal one for false.
TEST_F(EndTurnHighlightTest, TutorialStepsZeroToThreeHideBothButtons)
{
    for (int step = 0; step <= 5; ++step) {
        StartTutorialAt(*Manager, step);
        Manager->HighlightEndTurnButton(true);
        EXPECT_EQ(HighlightShown(), step >= 4) << "step " << step;
        EXPECT_FALSE(NormalShown()) << "step " << step;
        Manager->HighlightEndTurnButton(false);
        EXPECT_EQ(NormalShown(), step >= 4) << "step " << step;
        EXPECT_FALSE(HighlightShown()) << "step " << step;
    }
}

// --- the simulated move

TEST_F(CommandUITest, TheSimulatedMoveDropsTheUnitOnTheTileAfterAQuarterSecond)
{
    TerrainTile& from = *Board->PlayableTile()[0];
    TerrainTile& to = *Board->PlayableTile()[1];
    TerrainTile& elsewhere = *Board->PlayableTile()[2];
    TileUnit& unit = HandCard(2);
    unit.ApplyCommandingUnit(from, true);

    Manager->StartSimulateMoveToTile(to.GetGameObject());
    // Issued while the first move is still running, so it must neither redirect the unit nor queue
    // a second move.
    Manager->StartSimulateMoveToTile(elsewhere.GetGameObject());
    EXPECT_TRUE(Manager->IsSimulateMovingToTile());
    EXPECT_EQ(unit.CurrentState(), UnitState::Dragging);
    // The tile being left gives up its commanding mark when the move starts, not when the unit
    // lands.
    EXPECT_FALSE(from.Commanding);
    // 0.2 seconds is short of the quarter second, so the target must still be empty. The next 0.1
    // brings the total to 0.3, which is past it.
    StepSeconds(0.2, engine::Clock::Scaled);
    EXPECT_TRUE(Manager->IsSimulateMovingToTile());
    EXPECT_EQ(to.Unit(), nullptr);

    StepSeconds(0.1, engine::Clock::Scaled);
    EXPECT_FALSE(Manager->IsSimulateMovingToTile());
    EXPECT_EQ(unit.CurrentTerrain(), &to);
    // Landing takes the unit from Dragging back to Commanding, and it remains the manager's
    // current unit.
    EXPECT_EQ(unit.CurrentState(), UnitState::Commanding);
    EXPECT_EQ(Manager->CurrentCommandUnit.Get(), &unit);
    EXPECT_EQ(elsewhere.Unit(), nullptr) << "a second move is refused while one runs";
    EXPECT_EQ(from.Unit(), nullptr);
}

// --- suppression and the ring

class CommandRingTest : public CommandUITest
{
protected:
    void SetUp() override
    {
        CommandUITest::SetUp();
        RotateUI = &Engine().ActiveScene().CreateObject("RotateUI");
        auto& ringObject = engine::GameObject::Create("CommandRing", RotateUI);
        auto& cancel = engine::GameObject::Create("Cancel", &ringObject).AddComponent<engine::ui::Button>();
        auto& retreat = engine::GameObject::Create("Retreat", &ringObject).AddComponent<engine::ui::Button>();
        Ring = &ringObject.AddComponent<CommandRingManager>();
        // Wire takes its buttons by position. Only the third slot, cancel, and the fifth, retreat,
        // are filled; the others stay null because these tests don't read them.
        Ring->Wire({nullptr, nullptr, &cancel, nullptr, &retreat});
        Cancel = &cancel;
        Retreat = &retreat;
        Manager->WireCommandUI(RotateUI, Ring);
        // Hidden last, so a visible RotateUI in a test shows that commanding a unit switched it
        // on.
        RotateUI->SetActive(false);
    }

    engine::GameObject* RotateUI = nullptr;
    CommandRingManager* Ring = nullptr;
    engine::ui::Button* Cancel = nullptr;
    engine::ui::Button* Retreat = nullptr;
};

// Each button is barred for its own reason: cancel because the unit comes from the hand, retreat
// because of the charm. The charm is set before commanding so that it already counts when the ring
// appears.
TEST_F(CommandRingTest, AHandCardCannotCancelAndACharmedUnitCannotRetreat)
{
    TileUnit& card = HandCard(2);
    card.SetCharmCount(1);
    card.ApplyCommandingUnit(*Board->PlayableTile()[0], true);
    EXPECT_TRUE(RotateUI->ActiveSelf());
    EXPECT_FALSE(Cancel->Interactable());
    EXPECT_FALSE(Retreat->Interactable());
    // The ring sits 1.5 above the unit: for a card at (2, 1) it would be at (2, 2.5).
    EXPECT_EQ(RotateUI->Position(), (card.GetGameObject().Position() + engine::Vector2{0.0f, 1.5f}));
}

TEST_F(CommandRingTest, AReCommandedUnitCanCancelAndRetreat)
{
    TerrainTile& tile = *Board->PlayableTile()[0];
    TileUnit& unit = Put(2, UnitType::Blue, tile.TileID);
    // The unit was already on the board, unlike the hand card above, so there is a deployment to
    // go back to and cancel is open.
    tile.ApplyReCommandInternal(unit);
    EXPECT_TRUE(RotateUI->ActiveSelf());
    EXPECT_TRUE(Cancel->Interactable());
    EXPECT_TRUE(Retreat->Interactable());

    Manager->CancelRedeployUnit();
    EXPECT_FALSE(RotateUI->ActiveSelf());
}

TEST_F(CommandRingTest, SuppressionKeepsTheCommandUIHiddenEveryFrameUntilLifted)
{
    Manager->SetSuppressCommandUI(true);
    TileUnit& card = HandCard(2);
    card.ApplyCommandingUnit(*Board->PlayableTile()[0], true);
    EXPECT_FALSE(RotateUI->ActiveSelf()) << "commanding shows no ring";

    // Switching RotateUI on directly goes around the manager. The ring reacts at once, without a
    // frame step, while RotateUI itself is hidden by the step further down.
    RotateUI->SetActive(true);
    EXPECT_FALSE(Ring->GetGameObject().ActiveInHierarchy()) << "the ring switches itself off";
    RotateUI->SetActive(true);
    Step();
    EXPECT_FALSE(RotateUI->ActiveSelf()) << "hidden again the next frame";

    Manager->SetSuppressCommandUI(false);
    RotateUI->SetActive(true);
    // The ring has an active flag of its own, so after lifting suppression both objects are turned
    // on by hand. Three frames then show that nothing hides them again.
    Ring->GetGameObject().SetActive(true);
    Step(3);
    EXPECT_TRUE(RotateUI->ActiveSelf());
    EXPECT_TRUE(Ring->GetGameObject().ActiveInHierarchy());
}

// --- the battle's gamepad selection

TEST_F(CommandUITest, GamepadSelectionReachesTheBattlesOperations)
{
    // Fetched from the manager's own object rather than created here, so the test also covers the
    // scene's setup.
    auto* selection = Manager->GetGameObject().GetComponent<BattleGameplaySelection>();
    ASSERT_NE(selection, nullptr) << "the battle scene adds it to the manager";
    TileUnit& card = HandCard(2);
    EXPECT_TRUE(selection->IsReadyToSelect(card.GetGameObject()));
    engine::GameObject* first = selection->FindFirstPlayableTile();
    ASSERT_NE(first, nullptr);

    // Dropping a card commands it on the tile but does not deploy it, which is why IsCommanding is
    // true and IsDeployed false afterwards.
    selection->DropHandUnitOnTile(card.GetGameObject(), *first);
    EXPECT_EQ(selection->CurrentCommandUnit(), &card.GetGameObject());
    EXPECT_TRUE(selection->IsCommanding(card.GetGameObject()));
    EXPECT_EQ(selection->TileOf(card.GetGameObject()), first);
    EXPECT_FALSE(selection->IsDeployed(card.GetGameObject()));

    Manager->SetCurrentPlayerTurnIndex(1);
    EXPECT_FALSE(selection->IsReadyToSelect(card.GetGameObject())) << "not on the other side's turn";
}

} // namespace
} // namespace test
