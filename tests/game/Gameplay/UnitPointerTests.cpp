/*
 * Drives units with simulated pointer input and checks what each press, drag and release leaves in
 * the unit, its tile, the hand and the manager. A gesture is built from Press, then DragTo, then a
 * direct OnMouseUpAction call, with stepped time in between where duration matters. The manager's
 * CurrentSelectUnit and CurrentCommandUnit are the shared state that most checks read. Two tables
 * cover how a release ends and which unit each tutorial step lets through; single tests cover
 * turns, sides, touch, highlighting and destruction.
 */
#include "tests/game/Gameplay/PointerBattleFixture.hpp"
#include "tests/game/Gameplay/TutorialSupport.hpp"

#include "engine/core/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace test {
namespace {

using Vesk::Gameplay::UnitState;
using Vesk::Gameplay::UnitType;

// Both helpers move the pointer before calling the unit's action, so the action sees the new
// position. There is no release helper: a test calls OnMouseUpAction itself when it wants the
// gesture to end.
class UnitPointerTest : public PointerBattleFixture
{
protected:
    // An interface panel over a screen point.
    void PanelAt(engine::Vector2 screen)
    {
        auto& root = Engine().ActiveScene().CreateObject("Canvas");
        root.AddComponent<engine::ui::Canvas>();
        engine::ui::RectTransform::Of(root);
        auto& panel = engine::GameObject::Create("Panel", &root);
        auto& rect = engine::ui::RectTransform::Of(panel);
        // With both anchors at zero, the anchored position can be given as a plain screen point.
        // The release case relies on this: it passes the same vector here and to DragTo.
        rect.AnchorMin = rect.AnchorMax = {0, 0};
        rect.AnchoredPosition = screen;
        rect.SizeDelta = {80, 80};
        panel.AddComponent<engine::ui::Image>();
        // A step runs with the panel in place before a test points at it.
        Step();
    }

    // Picks the unit up where it lies.
    void Press(TileUnit& unit)
    {
        PointAt(unit.GetGameObject().Position());
        unit.OnMouseDownAction();
    }
    // Drags it to a screen point.
    void DragTo(TileUnit& unit, engine::Vector2 screen)
    {
        PointAtScreen(screen);
        unit.OnMouseDragAction();
    }
    // Looks in player 0's hand alone, so it answers for Blue cards; a Red card would give false
    // even while held.
    bool InHand(const TileUnit& unit) const { return Manager->PlayerHand()[0]->Contains(unit.GetGameObject()); }
};

// --- what a release does

enum class From
{
    Hand,
    // A unit deployed this turn, taken up again from its tile.
    Board,
};
enum class Target
{
    Same,
    // A few pixels away, below the click distance.
    Near,
    // Ten pixels away, past the click distance, but not aimed at a tile.
    Far,
    Panel,
    Location,
    Occupied,
    Unplayable,
    // A playable tile, with the player's command points set to zero between press and release.
    TooFewPoints,
    Playable,
};
enum class Outcome
{
    // The release counted as a click: the unit is the manager's selection, yet its own state is
    // None and it is still in the hand.
    StaysSelected,
    BackToHand,
    CommandedOnTarget,
    // Needs a start from Board, because a unit from the hand has no last tile to return to.
    BackOnLastTile,
};

struct ReleaseCase
{
    const char* Name;
    From Start;
    Target At;
    // Unscaled seconds between press and release, and the time scale meanwhile.
    double HeldSeconds;
    float TimeScale;
    Outcome Expected;
    // The complete list of expected notices in order; an empty list demands that none was raised.
    std::vector<std::string> Notices;
};

class UnitRelease : public UnitPointerTest, public testing::WithParamInterface<ReleaseCase>
{};

TEST_P(UnitRelease, EndsAsTheDropPointAndTheClickWindowSay)
{
    const ReleaseCase& c = GetParam();
    TileUnit* unit = nullptr;
    TerrainTile* lastTile = nullptr;
    if (c.Start == From::Hand) {
        unit = &HandCard(2, UnitType::Blue);
    } else {
        lastTile = &PlayableTile(1);
        unit = &Put(2, UnitType::Blue, lastTile->TileID);
    }
    TerrainTile* target = nullptr;
    const engine::Vector2 pressScreen = ScreenOf(unit->GetGameObject().Position());
    engine::Vector2 releaseScreen = pressScreen;
    // Used by the Panel case for both the panel and the release, so the pointer is sure to end
    // over the interface.
    const engine::Vector2 corner{20, 20};
    switch (c.At) {
    case Target::Same:
        break;
    case Target::Near:
        releaseScreen = pressScreen + engine::Vector2{6, 0};
        break;
    case Target::Far:
        releaseScreen = pressScreen + engine::Vector2{10, 0};
        break;
    case Target::Panel:
        PanelAt(corner);
        releaseScreen = corner;
        break;
    case Target::Location:
        target = &PlayableTile();
        // Swapping in the second terrain entry turns an otherwise playable tile into a location,
        // so the terrain is what sends the card back.
        target->UpdateTerrainImage(Board->AvailableTerrainData()[1]);
        break;
    case Target::Occupied:
        target = &PlayableTile();
        Put(3, UnitType::Red, target->TileID);
        break;
    case Target::Unplayable:
        target = &UnplayableTile();
        break;
    case Target::TooFewPoints:
    case Target::Playable:
        target = &PlayableTile();
        break;
    }
    // Tile targets replace the release point with the tile's own position. Same, Near, Far and
    // Panel leave target null and keep the point set above, so CommandedOnTarget, which
    // dereferences target, can be expected only with a tile.
    if (target != nullptr) {
        releaseScreen = ScreenOf(target->GetGameObject().Position());
    }

    Press(*unit);
    // A deployed unit needs two presses. The first press and release, with no time or movement
    // between them, bring it into command; the second press starts the gesture that is timed and
    // dragged below.
    if (c.Start == From::Board) {
        unit->OnMouseUpAction(); // a click on a deployed unit takes it back into command
        ASSERT_EQ(unit->CurrentState(), UnitState::Commanding);
        unit->OnMouseDownAction();
    }
    // The points go after the press, so it is the release that meets the shortage and raises the
    // notice.
    if (c.At == Target::TooFewPoints) {
        Manager->CurrentPlayerCommandPointAt(0)->SetValue(0);
    }
    // The scale must be set before time is stepped. Holding 0.6 real seconds at scale 2 passes 1.2
    // scaled seconds, yet the row still expects a click, while 1.1 real seconds at scale 1 is too
    // long.
    engine::Time::SetTimeScale(c.TimeScale);
    StepSeconds(c.HeldSeconds);
    // Every row sends a drag, even when the release point equals the press point, so a click has
    // to survive a drag event that moves nowhere.
    DragTo(*unit, releaseScreen);
    unit->OnMouseUpAction();

    switch (c.Expected) {
    case Outcome::StaysSelected:
        EXPECT_EQ(Manager->CurrentSelectUnit.Get(), unit);
        EXPECT_EQ(unit->CurrentState(), UnitState::None);
        EXPECT_TRUE(InHand(*unit));
        EXPECT_TRUE(Manager->EndTurnButtonInteractable);
        break;
    case Outcome::BackToHand:
        EXPECT_EQ(Manager->CurrentSelectUnit.Get(), nullptr);
        EXPECT_EQ(unit->CurrentState(), UnitState::Dropping);
        EXPECT_TRUE(InHand(*unit));
        EXPECT_EQ(unit->CurrentTerrain(), nullptr);
        EXPECT_TRUE(Manager->EndTurnButtonInteractable);
        break;
    case Outcome::CommandedOnTarget:
        EXPECT_EQ(unit->CurrentState(), UnitState::Commanding);
        EXPECT_EQ(unit->CurrentTerrain(), target);
        EXPECT_EQ(target->Unit(), unit);
        EXPECT_EQ(Manager->CurrentCommandUnit.Get(), unit);
        EXPECT_FALSE(InHand(*unit));
        break;
    case Outcome::BackOnLastTile:
        EXPECT_EQ(unit->CurrentState(), UnitState::Commanding);
        EXPECT_EQ(unit->CurrentTerrain(), lastTile);
        EXPECT_TRUE(lastTile->Commanding);
        EXPECT_EQ(Manager->CurrentCommandUnit.Get(), unit);
        EXPECT_FALSE(InHand(*unit));
        break;
    }
    // Compared for every outcome, so a row also fails on a notice it did not expect.
    EXPECT_EQ(Notices, c.Notices);
}

INSTANTIATE_TEST_SUITE_P(
    Releases, UnitRelease,
    testing::Values(
        ReleaseCase{"Click", From::Hand, Target::Same, 0.0, 1.0f, Outcome::StaysSelected, {}},
        ReleaseCase{"ClickWithinEightPixels", From::Hand, Target::Near, 0.0, 1.0f, Outcome::StaysSelected, {}},
        ReleaseCase{"MovedTenPixels", From::Hand, Target::Far, 0.0, 1.0f, Outcome::BackToHand, {}},
        ReleaseCase{"HeldTooLong", From::Hand, Target::Same, 1.1, 1.0f, Outcome::BackToHand, {}},
        // The click window is real time: the speed-up does not halve it.
        ReleaseCase{"ClickDuringSpeedUp", From::Hand, Target::Same, 0.6, 2.0f, Outcome::StaysSelected, {}},
        ReleaseCase{"OverTheInterface", From::Hand, Target::Panel, 0.0, 1.0f, Outcome::BackToHand, {}},
        ReleaseCase{"OnALocation", From::Hand, Target::Location, 0.0, 1.0f, Outcome::BackToHand, {}},
        ReleaseCase{"OnAnOccupiedTile", From::Hand, Target::Occupied, 0.0, 1.0f, Outcome::BackToHand, {}},
        ReleaseCase{"OnAnUnplayableTile", From::Hand, Target::Unplayable, 0.0, 1.0f, Outcome::BackToHand, {}},
        ReleaseCase{"WithTooFewPoints", From::Hand, Target::TooFewPoints, 0.0, 1.0f, Outcome::BackToHand,
                    {"Notification_NoCP"}},
        ReleaseCase{"OnAPlayableTile", From::Hand, Target::Playable, 0.0, 1.0f, Outcome::CommandedOnTarget, {}},
        ReleaseCase{"ReCommandedDroppedOutside", From::Board, Target::Panel, 0.0, 1.0f, Outcome::BackOnLastTile,
                    {}}),
    [](const testing::TestParamInfo<ReleaseCase>& param) { return std::string(param.param.Name); });

TEST_F(UnitPointerTest, ACardDroppedOutsideCannotBeTakenAgainForTheDropDelay)
{
    TileUnit& unit = HandCard(2, UnitType::Blue);
    Press(unit);
    DragTo(unit, ScreenOf(UnplayableTile().GetGameObject().Position()));
    unit.OnMouseUpAction();
    ASSERT_EQ(unit.CurrentState(), UnitState::Dropping);

    // The two steps bracket the delay: at 0.12 scaled seconds the card is still dropping and a
    // press selects nothing, and at 0.17 in total it is back to None and can be taken.
    StepSeconds(0.12, engine::Clock::Scaled);
    EXPECT_FALSE(unit.isReadyToSelect());
    unit.OnMouseDownAction();
    EXPECT_EQ(Manager->CurrentSelectUnit.Get(), nullptr);
    StepSeconds(0.05, engine::Clock::Scaled);
    EXPECT_EQ(unit.CurrentState(), UnitState::None);
    EXPECT_TRUE(unit.isReadyToSelect());
}

// --- who may pick a unit up

struct TutorialGateCase
{
    // Steps 1 to 4 restrict picking: none at 1, unit six at 2, unit zero at 3 and 4. Steps 0 and 5
    // let both through.
    int Step;
    bool UnitZero;
    bool UnitSix;
};

class UnitTutorialGate : public UnitPointerTest, public testing::WithParamInterface<TutorialGateCase>
{};

TEST_P(UnitTutorialGate, LetsOnlyTheStepsUnitBePicked)
{
    const TutorialGateCase& c = GetParam();
    StartTutorialAt(*Manager, c.Step);
    TileUnit& zero = HandCard(0, UnitType::Blue);
    TileUnit& six = HandCard(6, UnitType::Blue);
    // Each refused isReadyToSelect call adds a notice, so it is asked exactly once per unit; a
    // second call would upset the count below.
    EXPECT_EQ(zero.isReadyToSelect(), c.UnitZero);
    EXPECT_EQ(six.isReadyToSelect(), c.UnitSix);
    // One notice per refused unit: step 1 refuses both and expects two, step 2 refuses unit zero
    // and expects one, step 0 expects an empty list.
    const auto refusals = static_cast<std::size_t>(!c.UnitZero) + static_cast<std::size_t>(!c.UnitSix);
    EXPECT_EQ(Notices, std::vector<std::string>(refusals, "Notification_FollowInstruction"));
}

INSTANTIATE_TEST_SUITE_P(Steps, UnitTutorialGate,
                         testing::Values(TutorialGateCase{0, true, true}, TutorialGateCase{1, false, false},
                                         TutorialGateCase{2, false, true}, TutorialGateCase{3, true, false},
                                         TutorialGateCase{4, true, false}, TutorialGateCase{5, true, true}));

TEST_F(UnitPointerTest, AgainstTheBotRedCannotBePickedDraggedOrHighlighted)
{
    Manager->PlayWithAI = true;
    // It is Red's own turn, so the refusal comes from playing against the bot and not from the
    // turn order.
    StartTurn(1);
    TileUnit& red = HandCard(2, UnitType::Red);
    Press(red);
    EXPECT_EQ(Manager->CurrentSelectUnit.Get(), nullptr);
    Manager->CurrentSelectUnit.Reset(&red); // even when something else selected it
    DragTo(red, ScreenOf(PlayableTile().GetGameObject().Position()));
    EXPECT_NE(red.CurrentState(), UnitState::Dragging);
    // The forced selection is cleared first, so the hover check is not affected by it.
    Manager->CurrentSelectUnit.Reset();
    red.OnMouseOverAction();
    EXPECT_FALSE(red.AnimatorController().GetBool("Select"));

    // The same hover and press on Blue's turn succeed, which shows that the bot game blocks Red
    // alone.
    StartTurn(0);
    TileUnit& blue = HandCard(2, UnitType::Blue);
    blue.OnMouseOverAction();
    EXPECT_TRUE(blue.AnimatorController().GetBool("Select"));
    Press(blue);
    EXPECT_EQ(Manager->CurrentSelectUnit.Get(), &blue);
}

TEST_F(UnitPointerTest, AnotherCommandedUnitBlocksPickingAndReCommanding)
{
    TileUnit& waiting = HandCard(2, UnitType::Blue);
    Press(waiting);
    DragTo(waiting, ScreenOf(PlayableTile().GetGameObject().Position()));
    waiting.OnMouseUpAction();
    ASSERT_EQ(Manager->CurrentCommandUnit.Get(), &waiting);

    TileUnit& card = HandCard(3, UnitType::Blue);
    EXPECT_FALSE(card.isReadyToSelect());
    // Releasing a deployed unit would take it back into command, but one unit waits already.
    TileUnit& deployed = Put(3, UnitType::Blue, PlayableTile().TileID);
    // The unit is already deployed, so press and release make the click that would otherwise
    // return it to Commanding, as in the Board rows above.
    Press(deployed);
    deployed.OnMouseUpAction();
    EXPECT_EQ(deployed.CurrentState(), UnitState::Deploy);
    EXPECT_EQ(Manager->CurrentCommandUnit.Get(), &waiting);
}

TEST_F(UnitPointerTest, OnlineAPressTakesOnlyTheLocalSidesCardAndWantsItsPoints)
{
    Manager->TestVersusMode = true; // outside a room this client is the master, Blue
    TileUnit& red = HandCard(2, UnitType::Red);
    // Red is on turn here, so the press fails because of the side. It raises no notice: the list
    // checked later holds only the one for missing points.
    StartTurn(1);
    Press(red);
    EXPECT_EQ(Manager->CurrentSelectUnit.Get(), nullptr);

    StartTurn(0);
    TileUnit& blue = HandCard(2, UnitType::Blue);
    Manager->CurrentPlayerCommandPointAt(0)->SetValue(0);
    Press(blue);
    EXPECT_EQ(Manager->CurrentSelectUnit.Get(), nullptr);
    EXPECT_EQ(Notices, std::vector<std::string>{"Notification_NoCP"});
    Manager->CurrentPlayerCommandPointAt(0)->SetValue(10);
    Press(blue);
    EXPECT_EQ(Manager->CurrentSelectUnit.Get(), &blue);
}

// --- touch

TEST_F(UnitPointerTest, ATouchHeldForThreeTenthsOfASecondShowsTheInfoOnce)
{
    Engine().SetMobile(true);
    TileUnit& unit = HandCard(2, UnitType::Blue);
    Press(unit);
    EXPECT_TRUE(unit.IsTouchHolding());
    // The steps sit on either side of 0.3 seconds: 0.28 is too short, and 0.03 more makes 0.31.
    StepSeconds(0.28, engine::Clock::Scaled);
    EXPECT_FALSE(unit.InfoShownOnHold());
    StepSeconds(0.03, engine::Clock::Scaled);
    EXPECT_TRUE(unit.InfoShownOnHold());
}

TEST_F(UnitPointerTest, StartingADragCancelsTheTouchHold)
{
    Engine().SetMobile(true);
    TileUnit& unit = HandCard(2, UnitType::Blue);
    Press(unit);
    DragTo(unit, ScreenOf(PlayableTile().GetGameObject().Position()));
    ASSERT_EQ(unit.CurrentState(), UnitState::Dragging);
    // Half a second is well past the 0.3 second hold, so a hold still running after the drag began
    // would have shown the info.
    StepSeconds(0.5, engine::Clock::Scaled);
    EXPECT_FALSE(unit.IsTouchHolding());
    EXPECT_FALSE(unit.InfoShownOnHold());
}

TEST_F(UnitPointerTest, TheTouchHoldIsOffOnTheDesktop)
{
    TileUnit& unit = HandCard(2, UnitType::Blue);
    Press(unit);
    EXPECT_FALSE(unit.IsTouchHolding());
}

// --- dragging

TEST_F(UnitPointerTest, DraggingHighlightsOnlyAFreePlainTileUnderTheCard)
{
    TileUnit& unit = HandCard(2, UnitType::Blue);
    TerrainTile& first = PlayableTile();
    TerrainTile& occupied = PlayableTile(1);
    Put(3, UnitType::Red, occupied.TileID);
    Press(unit);
    DragTo(unit, ScreenOf(first.GetGameObject().Position()));
    EXPECT_EQ(unit.DragHoveredTile(), &first);
    EXPECT_TRUE(first.Indicator().GetBool("IsSelect"));
    EXPECT_TRUE(Manager->IsDraggingItem);
    EXPECT_NEAR((unit.GetGameObject().Position() - first.GetGameObject().Position()).Length(), 0.0f, 0.01f);

    // Moving on to the occupied tile must do two things: refuse the new tile and switch off the
    // indicator of the one left behind.
    DragTo(unit, ScreenOf(occupied.GetGameObject().Position()));
    EXPECT_EQ(unit.DragHoveredTile(), nullptr);
    EXPECT_FALSE(first.Indicator().GetBool("IsSelect"));
}

// --- destroy

TEST_F(UnitPointerTest, ADestroyedUnitLeavesNoSelectionCommandOrDragBehind)
{
    TileUnit& unit = HandCard(2, UnitType::Blue);
    TerrainTile& tile = PlayableTile();
    Press(unit);
    DragTo(unit, ScreenOf(tile.GetGameObject().Position()));
    // Set by hand because the drag has not been released, so the unit is selected, dragged and in
    // command all at once when it is destroyed.
    Manager->CurrentCommandUnit.Reset(&unit);
    ASSERT_TRUE(tile.Indicator().GetBool("IsSelect"));
    Manager->PlayerHand()[0]->Remove(&unit.GetGameObject());

    engine::Destroy(unit.GetGameObject());
    // The checks wait for one step after Destroy, and each covers a different trace: both manager
    // references, the drag flag and the tile's highlight.
    Step();
    EXPECT_EQ(Manager->CurrentSelectUnit.Unchecked(), nullptr);
    EXPECT_EQ(Manager->CurrentCommandUnit.Unchecked(), nullptr);
    EXPECT_FALSE(Manager->IsDraggingItem);
    EXPECT_FALSE(tile.Indicator().GetBool("IsSelect"));
    Manager->OnItemUse.Raise(); // no handler of the gone unit answers
}

} // namespace
} // namespace test
