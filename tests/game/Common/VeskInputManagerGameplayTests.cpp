/*
 * Plays battle selection by pad and keyboard against three fakes, which take the place of the
 * battle, the cursor and the item drag. Events go in frame by frame, the manager decides what they
 * mean, and the shared log shows the resulting calls in order across all three fakes. The fakes
 * answer the manager's questions from fields that a test fills in beforehand. A test arranges its
 * scene, calls Settle() to empty the log, and then acts. Where the turn matters, a real game
 * manager is added to hold it.
 */
#include "tests/game/Common/InputManagerFixture.hpp"

#include "game/Common/GameplayItemDrag.hpp"
#include "game/Common/GameplaySelectionBattle.hpp"
#include "game/Common/GameplaySelectionCursor.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

#include <map>
#include <set>

namespace test {
namespace {

using namespace engine::input;
using engine::GameObject;

// Each fake writes what it was asked to do into one shared log.
using CallLog = std::vector<std::string>;

// Answers from the sets and pointers below, none of which it owns. A unit in no set is neither
// commanded nor deployed, but is ready to select. Log must be set before the manager can reach the
// fake, as the logging methods use it unchecked.
class FakeBattle final : public Vesk::Common::GameplaySelectionBattle
{
public:
    CallLog* Log = nullptr;
    GameObject* CommandUnit = nullptr;
    GameObject* FirstPlayableTile = nullptr;
    std::set<const GameObject*> Commanding;
    std::set<const GameObject*> Deployed;
    std::set<const GameObject*> NotReady;
    std::map<const GameObject*, GameObject*> Tiles;
    GameObject* TileInDirection = nullptr;

    GameObject* CurrentCommandUnit() const override { return CommandUnit; }
    bool IsCommanding(const GameObject& unit) const override { return Commanding.contains(&unit); }
    bool IsDeployed(const GameObject& unit) const override { return Deployed.contains(&unit); }
    // The set lists the exceptions, so a new unit is ready without any set-up.
    bool IsReadyToSelect(const GameObject& unit) const override { return !NotReady.contains(&unit); }
    GameObject* TileOf(const GameObject& unit) const override
    {
        const auto found = Tiles.find(&unit);
        return found == Tiles.end() ? nullptr : found->second;
    }
    GameObject* LastDeployedTileOf(const GameObject&) const override { return nullptr; }
    GameObject* FindFirstPlayableTile() const override { return FirstPlayableTile; }
    GameObject* FindFieldTileInDirection(const GameObject& start, engine::Vector2 direction) const override
    {
        // Tells only right from the rest: left, up and down are all logged as "other".
        Log->push_back("look from " + start.GetName() + (direction.x > 0 ? " right" : " other"));
        return TileInDirection;
    }
    bool IsSimulatingMoveToTile() const override { return false; }
    void StartSimulateMoveToTile(GameObject& tile) override { Log->push_back("move to " + tile.GetName()); }
    void RecommandUnitOnTile(GameObject& tile) override { Log->push_back("recommand on " + tile.GetName()); }
    void DropHandUnitOnTile(GameObject& unit, GameObject& tile) override
    {
        Log->push_back("drop " + unit.GetName() + " on " + tile.GetName());
        // The drop changes the answers of the fake as well: from now on the unit is commanded,
        // which a second confirm has to respect.
        Commanding.insert(&unit);
        CommandUnit = &unit;
    }
    void MarkGamepadSkipDeployThisFrame() override { Log->push_back("skip deploy"); }
};

// Moves are logged but change nothing: the position is fixed, and the unit and item under the
// cursor stay what the test put there.
class FakeCursor final : public Vesk::Common::GameplaySelectionCursor
{
public:
    CallLog* Log = nullptr;
    GameObject* Unit = nullptr;
    GameObject* Item = nullptr;

    void MoveLeft() override { Log->push_back("left"); }
    void MoveRight() override { Log->push_back("right"); }
    void MoveUp() override { Log->push_back("up"); }
    void MoveDown() override { Log->push_back("down"); }
    engine::Vector2 ScreenPosition() const override { return {300, 200}; }
    GameObject* UnitUnderCursor() const override { return Unit; }
    GameObject* InventoryItemUnderCursor() const override { return Item; }
    void Recompute() override { Log->push_back("recompute"); }
    void RecomputeInventoryIndex() override { Log->push_back("inventory index"); }
    void SetStartForPlayer(int playerIndex) override
    {
        Log->push_back("start " + std::to_string(playerIndex));
    }
    bool TryPlaceOnTile(GameObject& tile) override
    {
        Log->push_back("cursor on " + tile.GetName());
        return true;
    }
    // The inventory window switches selection mode as it opens and closes.
    void OpenInventory() override
    {
        Log->push_back("open inventory");
        // Calls back into the manager, possibly while it is still inside its own call to this
        // method. The log entry comes first, so "open inventory" stands before whatever the mode
        // change causes.
        Vesk::Common::VeskInputManager::Instance()->SetInventorySelectionMode(true);
    }
    void CloseInventory() override
    {
        Log->push_back("close inventory");
        // The mode is already off when this returns, so the manager goes on with the window
        // closed, as it does when a drag begins.
        Vesk::Common::VeskInputManager::Instance()->SetInventorySelectionMode(false);
    }
};

class FakeItemDrag final : public Vesk::Common::GameplayItemDrag
{
public:
    CallLog* Log = nullptr;
    void BeginDrag(GameObject& item) override { Log->push_back("begin " + item.GetName()); }
    void ContinueDrag(GameObject& item) override { Log->push_back("drag " + item.GetName()); }
    void EndDrag(GameObject& item) override { Log->push_back("end " + item.GetName()); }
    void CancelDrag(GameObject& item) override { Log->push_back("cancel " + item.GetName()); }
};

class GameplaySelectionTest : public InputManagerFixture
{
protected:
    void SetUp() override
    {
        InputManagerFixture::SetUp();
        _keyboard = Backend().AddKeyboard();
        _mouse = Backend().AddMouse();
        _pad = Backend().AddGamepad("Controller (XBOX 360 For Windows)", GamepadFamily::Xbox);
        StartManager();
        _battle = &Add<FakeBattle>("Battle");
        _cursor = &Add<FakeCursor>("Cursor");
        _drag = &Add<FakeItemDrag>("Drag");
        // Has to come before the fakes are handed over and selection is armed: arming already
        // makes the cursor write "start 0".
        _battle->Log = _cursor->Log = _drag->Log = &_log;
        Manager().selectionBattle.Reset(_battle);
        Manager().battleCursor.Reset(_cursor);
        Manager().itemDrag.Reset(_drag);
        Manager().SetIsGameplayScene(true);
        Manager().SetGamepadGameplayReadyToSelect(true);
    }

    GameObject& Object(const std::string& name) { return Engine().ActiveScene().CreateObject(name); }
    // A hand card under the cursor and, when asked, a playable "Tile".
    GameObject& CardUnderCursor(bool withPlayableTile)
    {
        GameObject& card = Object("Card");
        _cursor->Unit = &card;
        if (withPlayableTile) {
            _battle->FirstPlayableTile = &Object("Tile");
        }
        return card;
    }
    // Makes the pad the device in use directly, without an event or a frame, so no button press is
    // left behind.
    void UseGamepad() { Manager().RegisterDeviceInput(&Device(_pad), ""); }
    void Pad(GamepadButton button, bool down)
    {
        StepWith({InputEvent::GamepadButtonChanged(_pad, button, down)});
    }
    void PressPad(GamepadButton button)
    {
        Pad(button, true);
        Pad(button, false);
    }
    // Both axes go into one frame. Sent apart, a diagonal would first be seen as a purely
    // horizontal move.
    void Stick(float x, float y)
    {
        StepWith({InputEvent::GamepadAxisChanged(_pad, GamepadAxis::LeftX, x),
                  InputEvent::GamepadAxisChanged(_pad, GamepadAxis::LeftY, y)});
    }
    // Queues all the keys before a single step, so they go down or up in the same frame.
    void Keys(std::initializer_list<Key> keys, bool down)
    {
        for (Key key : keys) {
            Backend().Queue(InputEvent::KeyChanged(_keyboard, key, down));
        }
        Step();
    }
    // Leaves only what the test itself causes in the log.
    void Settle()
    {
        // The step comes before the clearing, so that calls caused by the arrangement land in the
        // log while it is still to be emptied.
        Step();
        _log.clear();
    }

    int _keyboard = 0;
    int _mouse = 0;
    int _pad = 0;
    CallLog _log;
    FakeBattle* _battle = nullptr;
    FakeCursor* _cursor = nullptr;
    FakeItemDrag* _drag = nullptr;
};

TEST_F(GameplaySelectionTest, ArmingAndEachReleasePutTheCursorAtThePlayersStart)
{
    // This entry comes from the arming at the end of SetUp().
    EXPECT_EQ(_log, (CallLog{"start 0"}));
    Manager().currentPlayerIndex = 1;
    Manager().isUnitCommandInGameplayActive = true;
    Manager().ReleaseCommandInputBlock(true);
    EXPECT_EQ(_log, (CallLog{"start 0", "start 1"}));
    EXPECT_FALSE(Manager().isUnitCommandInGameplayActive);
    // Leaving the battle disarms selection.
    Manager().SetIsGameplayScene(false);
    // Disarmed, so this release moves no cursor and the log keeps its two entries.
    Manager().ReleaseCommandInputBlock(true);
    EXPECT_FALSE(Manager().IsGamepadGameplayReadyToSelect());
    EXPECT_EQ(_log.size(), 2U);
}

// Whose hand the cursor starts on while Red holds the turn: Red's in local versus, but
// Blue's against the bot, where selection is armed and released on the bot's turns too.
struct RedTurnStartCase
{
    bool PlayWithAI;
    const char* Start;
};

// GoogleTest finds this overload through the namespace of the argument and prints the words in its
// messages in place of raw bytes.
void PrintTo(const RedTurnStartCase& battle, std::ostream* out)
{
    *out << (battle.PlayWithAI ? "against the bot" : "versus");
}

class GameplaySelectionRedTurnTest : public GameplaySelectionTest,
                                     public ::testing::WithParamInterface<RedTurnStartCase>
{};

TEST_P(GameplaySelectionRedTurnTest, ArmingAndReleasesPutTheCursorOnTheHumansHand)
{
    auto& battle = Add<Vesk::Gameplay::ViraDuravoGameManager>("BattleManager");
    battle.PlayWithAI = GetParam().PlayWithAI;
    battle.SetCurrentPlayerTurnIndex(1);
    // SetUp() has armed selection under the first player. Disarming and settling leave a log in
    // which both later entries come from the calls below.
    Manager().SetGamepadGameplayReadyToSelect(false);
    Settle();

    Manager().SetGamepadGameplayReadyToSelect(true);
    Manager().ReleaseCommandInputBlock(true);
    // One entry from arming and one from the release; both must name the same hand.
    EXPECT_EQ(_log, (CallLog{GetParam().Start, GetParam().Start}));
}

// The lambda supplies the last part of each test's name, where GoogleTest accepts only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Battles, GameplaySelectionRedTurnTest,
                         ::testing::Values(RedTurnStartCase{false, "start 1"},
                                           RedTurnStartCase{true, "start 0"}),
                         [](const auto& test) { return test.param.PlayWithAI ? "AgainstTheBot" : "Versus"; });

TEST_F(GameplaySelectionTest, ATutorialWithoutACursorOfItsOwnPlaysWithTheBattleCursor)
{
    Manager().isTutorial = true;
    CardUnderCursor(true);
    Settle();
    // Selection is armed already, yet arming it again still places the cursor, hence the leading
    // "start 0" in the log.
    Manager().SetGamepadGameplayReadyToSelect(true);
    Keys({Key::Space}, true);
    EXPECT_EQ(_log, (CallLog{"start 0", "drop Card on Tile", "cursor on Tile", "skip deploy"}));
}

TEST_F(GameplaySelectionTest, ConfirmPutsACardOnTheFirstPlayableTileAndSkipsTheDeployKeyThatFrame)
{
    GameObject& card = CardUnderCursor(true);
    UseGamepad();
    Settle();

    // Checked before the button is let go: the pick happens on the press, all three calls within
    // one frame.
    Pad(GamepadButton::South, true);
    EXPECT_EQ(_log, (CallLog{"drop Card on Tile", "cursor on Tile", "skip deploy"}));
    EXPECT_EQ(Manager().tmpUnit.Get(), &card);
    EXPECT_TRUE(Manager().isPointMoveByGamepadBuffer) << "the pointer follows the cursor";
    // The unit now waits in the Commanding state: another confirm picks nothing new.
    Pad(GamepadButton::South, false);
    Pad(GamepadButton::South, true);
    EXPECT_EQ(_log.size(), 3U);
}

TEST_F(GameplaySelectionTest, ConfirmWithoutAPlayableTileLeavesTheCardInTheHand)
{
    // With no playable tile the fake returns null, and the manager must then leave the card alone,
    // without a drop or a remembered unit.
    CardUnderCursor(false);
    UseGamepad();
    Settle();
    PressPad(GamepadButton::South);
    EXPECT_TRUE(_log.empty());
    EXPECT_EQ(Manager().tmpUnit.Get(), nullptr);
}

TEST_F(GameplaySelectionTest, TheKeyboardDeployKeyPicksToo)
{
    CardUnderCursor(true);
    Settle();
    // No pad is registered first, so this goes through the keyboard alone.
    Keys({Key::Space}, true);
    EXPECT_EQ(_log, (CallLog{"drop Card on Tile", "cursor on Tile", "skip deploy"}));
}

TEST_F(GameplaySelectionTest, ADiagonalMovesHorizontallyAndAHeldDirectionOneStep)
{
    UseGamepad();
    Settle();
    // Left and up at equal strength give "left" only, and the three frames that follow with the
    // stick held add no repeat.
    Stick(-0.9f, 0.9f);
    Step(3);
    EXPECT_EQ(_log, (CallLog{"left"}));
    // Back to the centre, so the pad no longer holds a direction when the keys take over.
    Stick(0.0f, 0.0f);
    // The keyboard as well, in one-player mode once it is the device in use.
    Keys({Key::D, Key::S}, true);
    Step(3);
    // Both keys are let go before W goes down, otherwise the held pair would still decide the
    // direction.
    Keys({Key::D, Key::S}, false);
    Keys({Key::W}, true);
    EXPECT_EQ(_log, (CallLog{"left", "right", "up"}));
}

TEST_F(GameplaySelectionTest, HoldingTheRightShoulderMovesNeitherTheCursorNorACommandedUnit)
{
    GameObject& unit = Object("Unit");
    GameObject& from = Object("From");
    GameObject& to = Object("To");
    UseGamepad();
    // Held through both halves of the test, first with no commanded unit and then with one.
    Pad(GamepadButton::RightShoulder, true);
    Settle();
    Stick(0.9f, 0.0f);
    Stick(0.0f, 0.0f);
    // The manager now has everything for a unit move: a commanded unit, the tile it stands on and
    // a neighbour to go to. Only the held shoulder stands in the way.
    _battle->CommandUnit = &unit;
    _battle->Commanding.insert(&unit);
    _battle->Tiles[&unit] = &from;
    _battle->TileInDirection = &to;
    Stick(0.9f, 0.0f);
    EXPECT_TRUE(_log.empty());

    // Let go, and the stick moves the commanded unit, not the cursor.
    Stick(0.0f, 0.0f);
    Pad(GamepadButton::RightShoulder, false);
    Stick(0.9f, 0.0f);
    // The search starts at the tile of the unit, "From". The cursor is put on the tile found
    // before the unit is sent there.
    EXPECT_EQ(_log, (CallLog{"look from From right", "cursor on To", "move to To"}));
}

TEST_F(GameplaySelectionTest, InventoryItemsAreDraggedCancelledAndUsed)
{
    GameObject& potion = Object("Potion");
    _cursor->Item = &potion;
    UseGamepad();
    Settle();
    Manager().SetInventorySelectionMode(true);
    EXPECT_EQ(_log, (CallLog{"inventory index"}));

    // One press closes the window, begins the drag, recomputes the cursor and already drags once,
    // all in the same frame. The window fake turns inventory mode off as it closes.
    Pad(GamepadButton::South, true);
    EXPECT_EQ(_log,
              (CallLog{"inventory index", "close inventory", "begin Potion", "recompute", "drag Potion"}));
    EXPECT_FALSE(Manager().IsInventorySelectionMode());
    EXPECT_EQ(Manager().tmpItem.Get(), &potion);
    Pad(GamepadButton::South, false);
    // The frame that released the button dragged the item once more, so that entry is thrown away
    // with the rest.
    _log.clear();
    // The item is still dragged in the frame that cancels it. The release frame adds nothing, as
    // no item is held any more.
    PressPad(GamepadButton::East);
    EXPECT_EQ(_log, (CallLog{"drag Potion", "cancel Potion"}));
    EXPECT_EQ(Manager().tmpItem.Get(), nullptr);
    EXPECT_FALSE(Manager().IsInventorySelectionMode()) << "a cancelled drag leaves the window closed";

    Manager().SetInventorySelectionMode(true);
    // The cursor fake still offers the potion, so this picks it up a second time; the next confirm
    // then uses it.
    PressPad(GamepadButton::South);
    _log.clear();
    PressPad(GamepadButton::South);
    EXPECT_EQ(_log, (CallLog{"drag Potion", "end Potion"}));
    EXPECT_EQ(Manager().tmpItem.Get(), nullptr);
}

TEST_F(GameplaySelectionTest, NothingHappensOnTheBotsTurn)
{
    UseGamepad();
    auto& battle = Add<Vesk::Gameplay::ViraDuravoGameManager>("BattleManager");
    battle.PlayWithAI = true;
    battle.SetCurrentPlayerTurnIndex(1);
    // Shows that the turn really passed to index 1, so the silence checked below is not that of a
    // battle on the player's turn.
    EXPECT_TRUE(Logs().ContainsFragment(engine::LogLevel::Info, "SetCurrentPlayerIndex : 1"));
    // A card and a playable tile are on offer, so a confirm would normally log a drop; only the
    // bot's turn can explain an empty log.
    CardUnderCursor(true);
    Settle();

    PressPad(GamepadButton::South);
    Stick(0.9f, 0.0f);
    // A pick key and a move key together, to cover both keyboard paths in one frame.
    Keys({Key::Space, Key::D}, true);
    EXPECT_TRUE(_log.empty());
    EXPECT_TRUE(Manager().IsCurrentDeviceGamepad()) << "the keyboard does not switch the device either";
    EXPECT_EQ(Manager().tmpUnit.Get(), nullptr);
}

} // namespace
} // namespace test
