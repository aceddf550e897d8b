// The world map's shortcuts: which window each command opens and when it stays shut,
// the pre-filter built from the commands' own keys, the gamepad modifier and select,
// and the Navigate action switched off while the modifier is held.

#include "tests/game/Common/InputManagerFixture.hpp"

#include "engine/input/InputAction.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskInputButtonIconDatabase.hpp"
#include "game/Common/VeskInputCommandInputMatcher.hpp"
#include "game/Gameplay/Map/WorldMapShortcuts.hpp"
#include "game/UI/Cards/ItemPanel.hpp"
#include "game/UI/Cards/RecruitButton.hpp"
#include "game/UI/Run/Sins/SinPanelManager.hpp"
#include "game/UI/Run/Squad/SquadPanel.hpp"

#include <nlohmann/json.hpp>

namespace test {
namespace {

using namespace engine::input;
using Vesk::Common::VeskInputButtonIconDatabase;
using Vesk::Common::VeskInputCommandInputMatcher;
using Vesk::Gameplay::WorldMapShortcuts;

// The five world-map commands on q, i, e, m, v and on L1, R1, Select, L2, R2; "item" may be
// rebound to another key.
void UseWorldMapDatabase(const std::string& itemKey = "i")
{
    // One list of inputs serves both the Xbox and the generic gamepad library, so a command
    // resolves to the same buttons on either kind of pad.
    const std::string gamepad = R"({"inputId": "L1", "inputBindingPath": "<Gamepad>/leftShoulder"},
        {"inputId": "R1", "inputBindingPath": "<Gamepad>/rightShoulder"},
        {"inputId": "L2", "inputBindingPath": "<Gamepad>/leftTrigger"},
        {"inputId": "R2", "inputBindingPath": "<Gamepad>/rightTrigger"},
        {"inputId": "Select", "inputBindingPath": "<Gamepad>/select"})";
    std::string keyboard;
    // The key k is in the library but bound to no command by default; it is there for the test
    // that rebinds "item". The comma is added before an entry unless it is the first, since JSON
    // allows no trailing comma.
    for (const char* key : {"q", "i", "e", "m", "v", "k"}) {
        keyboard += std::string(keyboard.empty() ? "" : ",") + R"({"inputId": ")" + key +
                    R"(", "inputBindingPath": "<Keyboard>/)" + key + R"("})";
    }
    auto command = [](const std::string& id, const std::string& key, const std::string& pad) {
        return R"({"commandId": ")" + id + R"(", "icons": {"keyboardInputId": ")" + key + R"(", "xboxInputId": ")" +
               pad + R"(", "genericGamepadInputId": ")" + pad + R"("}})";
    };
    const std::string json = R"({"inputLibraries": [{"device": "Keyboard", "inputs": [)" + keyboard +
                             R"(]}, {"device": "Xbox", "inputs": [)" + gamepad +
                             R"(]}, {"device": "GenericGamepad", "inputs": [)" + gamepad +
                             R"(]}], "categories": [{"category": "WorldMap", "commands": [)" +
                             command("squard", "q", "L1") + "," + command("item", itemKey, "R1") + "," +
                             command("sin", "e", "Select") + "," + command("map info", "m", "L2") + "," +
                             command("threatLevel", "v", "R2") + "]}]}";
    // The default database is shared by the whole process, not held by a fixture, so whoever
    // installs one has to take it away again, as TearDown does.
    VeskInputButtonIconDatabase::SetDefault(VeskInputButtonIconDatabase::FromJson(nlohmann::json::parse(json)));
}

// Drives the world map shortcuts from raw input events to the windows they open. SetUp clears the
// matcher's caches, installs a small command database, adds a keyboard and a gamepad and starts
// the input manager. The helpers build windows that start closed, and Frame() feeds events through
// the engine before it ticks the shortcuts. One Shortcuts object lives through a test, because it
// must remember between frames whether it switched the Navigate action off.
class WorldMapShortcutsTest : public InputManagerFixture
{
protected:
    void SetUp() override
    {
        InputManagerFixture::SetUp();
        VeskInputCommandInputMatcher::ResetCaches();
        UseWorldMapDatabase();
        _keyboard = Backend().AddKeyboard();
        _pad = Backend().AddGamepad("Pad");
        StartManager();
    }
    // The matcher's caches and the default database are static and would carry over into the next
    // test, so both are reset before the base fixture is taken down.
    void TearDown() override
    {
        VeskInputCommandInputMatcher::ResetCaches();
        VeskInputButtonIconDatabase::SetDefault(std::nullopt);
        InputManagerFixture::TearDown();
    }

    engine::ui::UIWindow& AddWindow(const std::string& name)
    {
        auto& window = Add<engine::ui::UIWindow>(name);
        // With no transition a window opens and closes without an animation, and hiding it at once
        // gives the tests a closed window to start from.
        window.TransitionSeconds = 0.0f;
        window.HideInstant();
        return window;
    }
    // The inventory window, its UI window on a child that starts hidden.
    Vesk::UI::ItemPanel& AddInventory()
    {
        auto& panel = Add<Vesk::UI::ItemPanel>("ItemPanel");
        engine::GameObject& child = Engine().ActiveScene().CreateObject("ItemWindow");
        child.SetParent(&panel.GetGameObject());
        auto& window = child.AddComponent<engine::ui::UIWindow>();
        window.TransitionSeconds = 0.0f;
        window.HideInstant();
        // The panel's window reference is set by hand here, as no loaded scene does it. The
        // panel's own object stays active while its window is hidden.
        panel._window.Reset(&window);
        return panel;
    }
    // A Regular squad window with one card slot.
    Vesk::UI::SquadPanel& AddSquad()
    {
        auto& panel = Add<Vesk::UI::SquadPanel>("SquadPanel");
        panel._window.Reset(&AddWindow("SquadWindow"));
        panel._unitRecruitButtons.emplace_back(&Add<Vesk::UI::RecruitButton>("SquadCard"));
        return panel;
    }
    // A frame with the events queued, then the shortcuts' tick.
    void Frame(std::initializer_list<InputEvent> events)
    {
        StepWith(events);
        // The held modifier is evaluated first, then the commands, both on the input of the frame
        // just stepped. The false means that the marker is not walking.
        Shortcuts.UpdateWorldMapShortcutNavigationSuppression();
        Shortcuts.TickWorldMapCommandShortcuts(false);
    }
    // Press and release take a frame each, so the next Tap of the same key is a new press. The
    // toggling threat window depends on this.
    void Tap(Key key)
    {
        Frame({InputEvent::KeyChanged(_keyboard, key, true)});
        Frame({InputEvent::KeyChanged(_keyboard, key, false)});
    }
    void PadButton(GamepadButton button, bool down) { Frame({InputEvent::GamepadButtonChanged(_pad, button, down)}); }
    void PadTap(GamepadButton button)
    {
        PadButton(button, true);
        PadButton(button, false);
    }

    WorldMapShortcuts Shortcuts;
    int _keyboard = 0;
    int _pad = 0;
};

TEST_F(WorldMapShortcutsTest, RegularWindowsOpenOnlyWhenNoneIsOpen)
{
    Vesk::UI::ItemPanel& inventory = AddInventory();
    Vesk::UI::SquadPanel& squad = AddSquad();
    Tap(Key::I);
    ASSERT_TRUE(inventory.IsOpen());
    Tap(Key::Q);
    EXPECT_FALSE(squad.IsOpen()) << "the inventory is open";
    inventory._window->Hide();
    // Step runs engine frames without ticking the shortcuts, so no command can fire while the
    // window closes.
    Step(30);
    Tap(Key::Q);
    EXPECT_TRUE(squad.IsOpen()) << "the squad shortcut opens the squad window once the inventory is closed";
    // The block works in both directions: the inventory kept the squad window shut before, and now
    // the squad window keeps the inventory shut.
    Tap(Key::I);
    EXPECT_FALSE(inventory.IsOpen()) << "the squad window is open";
    squad.CloseSquadPanel();
    Step(30);
    Tap(Key::I);
    ASSERT_TRUE(inventory.IsOpen());
    // The sin panel joins the scene only now, after the inventory and squad checks, and then goes
    // through the same two-way check against the inventory.
    auto& sins = Engine().ActiveScene().CreateObject("SinPanel").AddComponent<Vesk::UI::SinPanelManager>();
    sins._window.Reset(&AddWindow("SinWindow"));
    sins._window->HideInstant();
    Tap(Key::E);
    EXPECT_FALSE(sins.IsOpen()) << "the inventory is open";
    inventory._window->Hide();
    Step(30);
    Tap(Key::E);
    EXPECT_TRUE(sins.IsOpen()) << "the sin shortcut opens the run's sin window";
    Tap(Key::I);
    EXPECT_FALSE(inventory.IsOpen()) << "the sin window is open";
    sins.CloseSinPanel();
    Step(30);
    Tap(Key::I);
    EXPECT_TRUE(inventory.IsOpen()) << "opens again once closed";
}

TEST_F(WorldMapShortcutsTest, MapInfoStaysOpenAndThreatToggles)
{
    engine::ui::UIWindow& mapInfo = AddWindow(std::string(WorldMapShortcuts::MapInfoWindowName));
    engine::ui::UIWindow& threat = AddWindow("ThreatWindow");
    // The threat window carries no special name. It is found from the tooltip object, two levels
    // below it: the window, then Body, then the tooltip.
    engine::GameObject& tooltip = Engine().ActiveScene().CreateObject("Body");
    tooltip.SetParent(&threat.GetGameObject());
    Engine().ActiveScene().CreateObject(std::string(WorldMapShortcuts::ThreatLevelTooltipName)).SetParent(&tooltip);

    Tap(Key::M);
    EXPECT_TRUE(mapInfo.IsOpen());
    // The map-info key only opens, unlike the threat key below, whose second press closes the
    // window.
    Tap(Key::M);
    EXPECT_TRUE(mapInfo.IsOpen()) << "a second press leaves it open";
    Tap(Key::V);
    EXPECT_TRUE(threat.IsOpen()) << "found by its grandchild";
    Tap(Key::V);
    EXPECT_FALSE(threat.IsOpen());
}

TEST_F(WorldMapShortcutsTest, WithoutTheirWindowsTheButtonsAreClickedIfUsable)
{
    struct Case
    {
        Key key;
        std::string_view button;
    };
    // No map-info or threat window exists in this scene, so the shortcut has to fall back to the
    // named button.
    for (const Case c : {Case{Key::M, WorldMapShortcuts::MapInfoButtonName},
                         Case{Key::V, WorldMapShortcuts::ThreatLevelButtonName}}) {
        engine::GameObject& holder = Engine().ActiveScene().CreateObject(std::string(c.button));
        // The button component sits on a child and not on the named object, so the search has to
        // look below the name it finds.
        engine::GameObject& child = Engine().ActiveScene().CreateObject("Face");
        child.SetParent(&holder);
        auto& button = child.AddComponent<engine::ui::Button>();
        int clicks = 0;
        // The handler holds a reference to the counter. The token is declared after it and so is
        // destroyed first, which keeps the counter alive as long as the subscription's handle.
        auto token = button.Clicked.Subscribe([&clicks] { ++clicks; });
        button.SetInteractable(false);
        Tap(c.key);
        EXPECT_EQ(clicks, 0) << c.button << ": not interactable";
        button.SetInteractable(true);
        Tap(c.key);
        EXPECT_EQ(clicks, 1) << c.button;
        // The button itself stays interactable; its inactive parent alone must stop the click, so
        // the count remains 1.
        holder.SetActive(false);
        Tap(c.key);
        EXPECT_EQ(clicks, 1) << c.button << ": inactive";
    }
}

TEST_F(WorldMapShortcutsTest, GamepadCommandsPassOnlyWithTheModifierOrSelect)
{
    engine::ui::UIWindow& mapInfo = AddWindow(std::string(WorldMapShortcuts::MapInfoWindowName));
    Vesk::UI::SquadPanel& squad = AddSquad();
    PadTap(GamepadButton::LeftShoulder);
    EXPECT_FALSE(squad.IsOpen()) << "the squad shoulder alone does not pass the pre-filter";
    Frame({InputEvent::GamepadAxisChanged(_pad, GamepadAxis::LeftTrigger, 1.0f)});
    // Triggers are axes, not buttons. Returning to 0 releases this one, so the 1.0 sent later with
    // the modifier held is a new press.
    Frame({InputEvent::GamepadAxisChanged(_pad, GamepadAxis::LeftTrigger, 0.0f)});
    EXPECT_FALSE(mapInfo.IsOpen()) << "the map-info trigger alone does not pass the pre-filter";

    // The right shoulder is the modifier, although the database also binds it to "item". No
    // inventory is in this scene, so that command has nothing to open.
    PadButton(GamepadButton::RightShoulder, true);
    Frame({InputEvent::GamepadAxisChanged(_pad, GamepadAxis::LeftTrigger, 1.0f)});
    EXPECT_TRUE(mapInfo.IsOpen()) << "with the modifier held";
    // The map info is open at this point and does not block the squad window, unlike the regular
    // windows, which shut each other out.
    PadTap(GamepadButton::LeftShoulder);
    EXPECT_TRUE(squad.IsOpen());
    PadButton(GamepadButton::RightShoulder, false);

    // Closed again first, since otherwise the check below would pass on the window left open by
    // the trigger. The modifier has been released, so select has to pass without it.
    mapInfo.HideInstant();
    PadTap(GamepadButton::Select);
    EXPECT_TRUE(mapInfo.IsOpen()) << "select opens the map info";
}

TEST_F(WorldMapShortcutsTest, ReboundCommandKeyPassesThePreFilter)
{
    // SetUp has already installed the database with i for "item". The caches are cleared before
    // the new one goes in, so keys gathered from the old one cannot linger.
    VeskInputCommandInputMatcher::ResetCaches();
    UseWorldMapDatabase("k");
    Vesk::UI::ItemPanel& inventory = AddInventory();
    Tap(Key::I);
    EXPECT_FALSE(inventory.IsOpen()) << "the old key";
    Tap(Key::K);
    EXPECT_TRUE(inventory.IsOpen());
}

TEST_F(WorldMapShortcutsTest, NothingWhileTheMarkerWalks)
{
    engine::ui::UIWindow& mapInfo = AddWindow(std::string(WorldMapShortcuts::MapInfoWindowName));
    // StepWith is used instead of Frame, because Frame would tick the shortcuts with the marker
    // standing still and M would open the window.
    StepWith({InputEvent::KeyChanged(_keyboard, Key::M, true)});
    Shortcuts.TickWorldMapCommandShortcuts(true);
    EXPECT_FALSE(mapInfo.IsOpen());
}

TEST_F(WorldMapShortcutsTest, HeldModifierTurnsNavigateOffAndOnlyItsOwnOffBackOn)
{
    // While the modifier is held the Navigate action is disabled, and releasing it enables the
    // action again.
    InputAction& navigate = Action(WorldMapShortcuts::NavigateActionName);
    PadButton(GamepadButton::RightShoulder, true);
    EXPECT_TRUE(Shortcuts.IsNavigationSuppressed());
    EXPECT_FALSE(navigate.IsEnabled());
    PadButton(GamepadButton::RightShoulder, false);
    EXPECT_TRUE(navigate.IsEnabled());

    // The action is already off when the modifier goes down, so the shortcuts do not count it as
    // theirs. Without that memory the release would switch on something that other code had turned
    // off.
    navigate.SetEnabled(false);
    PadButton(GamepadButton::RightShoulder, true);
    PadButton(GamepadButton::RightShoulder, false);
    EXPECT_FALSE(navigate.IsEnabled()) << "switched off elsewhere, it stays off";

    navigate.SetEnabled(true);
    PadButton(GamepadButton::RightShoulder, true);
    // The modifier is still held here. Ending the suppression must restore the action without
    // waiting for a release that might never be ticked.
    Shortcuts.EndNavigationSuppression();
    EXPECT_TRUE(navigate.IsEnabled()) << "the manager going away gives it back";
}

} // namespace
} // namespace test
