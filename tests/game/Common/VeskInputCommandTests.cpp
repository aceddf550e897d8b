/*
 * Checks how a command id becomes a press on a real control: the database gives the input ids for
 * a device, an input id gives a binding path, and the matcher reads that path on the connected
 * devices. Some tests send events and ask about the frame just stepped, since a press counts in
 * that frame alone. They use either a tiny database with the command "peek" or the shipped one,
 * which is the default when none is set. The matcher keeps static caches, so the fixture resets
 * them and the default database around each test. The last tests walk through the shipped tables
 * and compare them with controls, input actions and sprite files.
 */
#include "tests/game/Common/InputManagerFixture.hpp"

#include "game/Common/VeskInputCommandInputMatcher.hpp"

#include "engine/input/InputActionSet.hpp"

#include <nlohmann/json.hpp>
#include <array>
#include <regex>
#include <set>

namespace test {
namespace {

using namespace engine::input;
using Vesk::Common::VeskInputButtonIconDatabase;
using Vesk::Common::VeskInputCommandInputMatcher;
using Vesk::Common::VeskInputIconDevice;
using Vesk::Common::VeskInputIconSceneCategory;

class VeskInputCommandTest : public InputManagerFixture
{
protected:
    void SetUp() override
    {
        InputManagerFixture::SetUp();
        // Lookups from an earlier test would otherwise answer for this one, and CommandLookups()
        // would not start from zero.
        VeskInputCommandInputMatcher::ResetCaches();
        VeskInputButtonIconDatabase::SetDefault(std::nullopt);
        _keyboard = Backend().AddKeyboard();
        _mouse = Backend().AddMouse();
        _playStation = Backend().AddGamepad("DualSense", GamepadFamily::PlayStation);
        // Added without a family, so that the tests can check what an unknown pad is taken for.
        _other = Backend().AddGamepad("USB Pad");
        StartManager();
    }
    void TearDown() override
    {
        VeskInputCommandInputMatcher::ResetCaches();
        VeskInputButtonIconDatabase::SetDefault(std::nullopt);
        InputManagerFixture::TearDown();
    }

    // A database with one battle command "peek": Left Shift + A on the keyboard, the wheel down on the mouse.
    static void UsePeekDatabase()
    {
        // Tests call this before their first query, because the caches are reset only in SetUp()
        // and TearDown() and not on a change of database.
        VeskInputButtonIconDatabase::SetDefault(VeskInputButtonIconDatabase::FromJson(nlohmann::json::parse(R"({
            "inputLibraries": [
                {"device": "Keyboard", "inputs": [
                    {"inputId": "Shift", "inputBindingPath": "<Keyboard>/shift"},
                    {"inputId": "A", "inputBindingPath": "<Keyboard>/a"}]},
                {"device": "Mouse", "inputs": [{"inputId": "Down", "inputBindingPath": "<Mouse>/scroll:down"}]}],
            "categories": [{"category": "Battle", "commands": [{"commandId": "peek", "icons": {
                "keyboardUseDoubleInput": true, "keyboardInputId": "Shift", "keyboardSecondInputId": "A",
                "mouseInputId": "Down"}}]}]})")));
    }

    bool PeekPressed() { return VeskInputCommandInputMatcher::WasBattleCommandPressedThisFrame("peek"); }
    // Each call is a whole frame, so two keys sent by two calls go down one after the other and
    // never together.
    void Key(Key key, bool down) { StepWith({InputEvent::KeyChanged(_keyboard, key, down)}); }

    int _keyboard = 0;
    int _mouse = 0;
    int _playStation = 0;
    int _other = 0;
};

TEST_F(VeskInputCommandTest, AChordCountsWhicheverInputGoesDownLast)
{
    UsePeekDatabase();
    Key(Key::A, true);
    EXPECT_FALSE(PeekPressed()) << "A alone";
    // The binding says "shift" without a side, so the right key must do as well as the left one.
    Key(Key::RightShift, true);
    EXPECT_TRUE(PeekPressed()) << "either shift, pressed while A is held";
    Step();
    EXPECT_FALSE(PeekPressed()) << "held, not pressed again";
    // Shift stays down through both calls, so this time A is the input that completes the chord.
    Key(Key::A, false);
    Key(Key::A, true);
    EXPECT_TRUE(PeekPressed()) << "A pressed while shift is held";
}

TEST_F(VeskInputCommandTest, AWheelBindingDownCountsOnlyWhileTheWheelTurnsDown)
{
    UsePeekDatabase();
    // A positive y is a turn up, which must not match a binding with the suffix ":down".
    StepWith({InputEvent::Scrolled(_mouse, {0, 1})});
    EXPECT_FALSE(PeekPressed());
    StepWith({InputEvent::Scrolled(_mouse, {0, -1})});
    EXPECT_TRUE(PeekPressed());
    // The wheel has no held state: a frame without a scroll event reads as not pressed.
    Step();
    EXPECT_FALSE(PeekPressed());
}

TEST_F(VeskInputCommandTest, AnUnknownCommandIsNeverPressedAndLookedUpOnce)
{
    UsePeekDatabase();
    Key(Key::A, true);
    EXPECT_FALSE(VeskInputCommandInputMatcher::WasBattleCommandPressedThisFrame("nothing"));
    EXPECT_FALSE(VeskInputCommandInputMatcher::WasBattleCommandPressedThisFrame("nothing"));
    EXPECT_FALSE(VeskInputCommandInputMatcher::WasWorldMapCommandPressedThisFrame("peek")) << "another category";
    // Three queries make two lookups. The miss for "nothing" is remembered, so its second query
    // costs none, while "peek" is looked up for the world map apart from the battle category.
    EXPECT_EQ(VeskInputCommandInputMatcher::CommandLookups(), 2);
}

TEST_F(VeskInputCommandTest, AFilterHidesTheDevicesItRefuses)
{
    const int refused = _playStation;
    // The filter returns true for a device that may be read, so this one lets through all but the
    // PlayStation pad.
    const auto notRefused = [&](const InputDevice& device) { return device.Id() != refused; };
    StepWith({InputEvent::GamepadButtonChanged(_playStation, GamepadButton::South, true)});
    EXPECT_TRUE(VeskInputCommandInputMatcher::WasBattleCommandPressedThisFrame("deploy"));
    // The first press is already spent. Going up and down again makes a new one, which would count
    // in its frame if the filter did not hide the pad.
    StepWith({InputEvent::GamepadButtonChanged(_playStation, GamepadButton::South, false)});
    StepWith({InputEvent::GamepadButtonChanged(_playStation, GamepadButton::South, true)});
    EXPECT_FALSE(VeskInputCommandInputMatcher::WasBattleCommandPressedThisFrame("deploy", notRefused));
    // The refused pad still holds South here; the answer comes from the other pad's own press.
    StepWith({InputEvent::GamepadButtonChanged(_other, GamepadButton::South, true)});
    EXPECT_TRUE(VeskInputCommandInputMatcher::WasBattleCommandPressedThisFrame("deploy", notRefused));
}

TEST_F(VeskInputCommandTest, GamepadsUseTheirFamilysInputsOrTheNeutralOnesInBattle)
{
    auto& playStation = static_cast<Gamepad&>(Device(_playStation));
    auto& other = static_cast<Gamepad&>(Device(_other));
    EXPECT_EQ(VeskInputCommandInputMatcher::ResolveGamepadIconDevice(playStation), VeskInputIconDevice::PlayStation);
    // A pad without a known family reads the Xbox inputs.
    EXPECT_EQ(VeskInputCommandInputMatcher::ResolveGamepadIconDevice(other), VeskInputIconDevice::Xbox);
    // Makes a pad the device in use. With both gameplay switches on, even the PlayStation pad then
    // resolves to the neutral inputs and no longer to its own family.
    StepWith({InputEvent::GamepadButtonChanged(_other, GamepadButton::South, true)});
    Manager().SetIsGameplayScene(true);
    Manager().SetUseGenericGamepadIconsInGameplay(true);
    EXPECT_EQ(VeskInputCommandInputMatcher::ResolveGamepadIconDevice(playStation),
              VeskInputIconDevice::GenericGamepad);
}

TEST(VeskInputControlPathTest, IsThePartAfterTheDeviceCutBeforeTheSuffix)
{
    // "<Mouse>/scroll:up" loses the device in front and the direction behind, leaving "scroll".
    // Only the device part is cut at a slash, so "dpad/up" stays whole. A path without a device is
    // kept, and a blank one gives an empty result.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"<Keyboard>/space", "space"}, {"<Mouse>/scroll:up", "scroll"}, {"<Gamepad>/dpad/up", "dpad/up"},
        {"leftButton", "leftButton"},  {"", ""},                        {"   ", ""}};
    for (const auto& [path, control] : cases) {
        EXPECT_EQ(VeskInputCommandInputMatcher::GetControlPath(path), control) << path;
    }
}

// The shipped database: every command that is asked for reads a real control of every family, with no two
// commands of a category on one input of a family, and the wheel never toggles.
TEST_F(VeskInputCommandTest, EveryShippedCommandResolvesForEveryFamily)
{
    const VeskInputButtonIconDatabase* database = VeskInputButtonIconDatabase::Default();
    ASSERT_NE(database, nullptr);
    // The ids have to match the database letter for letter, the space in "map info" included, or
    // the lookup below ends the test.
    const std::map<VeskInputIconSceneCategory, std::vector<std::string>> asked = {
        {VeskInputIconSceneCategory::WorldMap, {"reroll", "squard", "item", "sin", "map info", "threatLevel"}},
        {VeskInputIconSceneCategory::Battle,
         {"extraDraw", "endTurn", "rotateRight", "rotateLeft", "deploy", "cancel", "retreat", "close", "inventory",
          "threatLevel", "blueDeckPile", "blueDiscardPile", "blueSin", "redDeckPile", "redDiscardPile", "redSin",
          "resetView", "speed", "mainCharacterAbility", "mainCharacterAbiInfo"}}};
    // These commands switch something on and off. One turn of a wheel can report in several frames
    // and would flip them back and forth.
    const std::set<std::string> toggles = {"inventory", "threatLevel", "speed", "mainCharacterAbility"};
    // The pad without a family stands for three families at once: they differ in the input ids the
    // database gives them, while the controls are read from the same kind of gamepad.
    const std::map<VeskInputIconDevice, InputDevice*> devices = {
        {VeskInputIconDevice::Mouse, Input().CurrentMouse()},
        {VeskInputIconDevice::Keyboard, Input().CurrentKeyboard()},
        {VeskInputIconDevice::Xbox, &Device(_other)},
        {VeskInputIconDevice::PlayStation, &Device(_playStation)},
        {VeskInputIconDevice::NintendoSwitch, &Device(_other)},
        {VeskInputIconDevice::GenericGamepad, &Device(_other)}};
    for (const auto& [category, commands] : asked) {
        // Starts empty for each category, so a world map command and a battle command may share an
        // input, and so may two families.
        std::map<VeskInputIconDevice, std::set<std::tuple<bool, std::string, std::string>>> used;
        for (const std::string& id : commands) {
            const auto command = VeskInputCommandInputMatcher::ResolveCommand(*database, category, id);
            ASSERT_TRUE(command) << id;
            for (const auto& [family, device] : devices) {
                const auto ids = VeskInputCommandInputMatcher::GetInputIds(command->icons, family);
                const auto& [chord, first, second] = ids;
                // The mouse is the one device that may lack an input; for the others an empty id
                // goes on to the checks below.
                if (family == VeskInputIconDevice::Mouse && first.empty()) {
                    continue; // a mouse input only where one fits
                }
                // The whole triple is compared, so a chord and a single press of one of its keys
                // count as different inputs.
                EXPECT_TRUE(used[family].insert(ids).second) << id << " shares its input";
                for (const std::string& input : chord ? std::vector{first, second} : std::vector{first}) {
                    const auto path = VeskInputCommandInputMatcher::TryGetBindingPath(*database, family, input);
                    ASSERT_TRUE(path) << id << " " << input;
                    // Asks whether the path is a wheel at all, not whether it turns: no scroll
                    // event is sent in this test.
                    const bool wheel = VeskInputCommandInputMatcher::TryReadScroll(*device, *path).has_value();
                    EXPECT_TRUE(wheel || VeskInputCommandInputMatcher::TryGetButtonControl(*device, *path))
                        << id << " " << *path;
                    EXPECT_FALSE(wheel && toggles.contains(id)) << id;
                }
            }
        }
    }
}

TEST_F(VeskInputCommandTest, ShippedKeysAreTheKeysOfTheMatchingInputActions)
{
    // The two tables use their own names, so the pairs are written out: "endTurn", for one,
    // belongs to the action "Combat".
    const std::pair<std::string_view, std::string_view> commandAction[] = {
        {"extraDraw", "ExtraDraw"}, {"endTurn", "Combat"},      {"rotateRight", "RotateRight"},
        {"rotateLeft", "RotateLeft"}, {"deploy", "Deploy"},     {"cancel", "CancelUnit"},
        {"retreat", "RetreatUnit"},   {"inventory", "OpenInventoryInGameplay"}};
    const VeskInputButtonIconDatabase* database = VeskInputButtonIconDatabase::Default();
    ASSERT_NE(database, nullptr);
    for (const auto& [commandId, actionName] : commandAction) {
        const auto command =
            VeskInputCommandInputMatcher::ResolveCommand(*database, VeskInputIconSceneCategory::Battle, commandId);
        ASSERT_TRUE(command) << commandId;
        const auto path = VeskInputCommandInputMatcher::TryGetBindingPath(*database, VeskInputIconDevice::Keyboard,
                                                                          command->icons.keyboardInputId);
        ASSERT_TRUE(path) << commandId;
        const InputAction* action = Input().FindAction(actionName);
        ASSERT_NE(action, nullptr) << actionName;
        const auto& bindings = action->Bindings();
        // One matching binding of the action is enough. Composites are passed over, since the
        // first of their parts alone would not be the key for the action.
        EXPECT_TRUE(std::ranges::any_of(bindings, [&](const auto& binding) { return !binding.IsComposite && binding.Parts[0].ToString() == *path; }))
            << commandId << " " << *path;
    }
}

TEST_F(VeskInputCommandTest, EveryShippedGlyphHasItsSprite)
{
    const VeskInputButtonIconDatabase* database = VeskInputButtonIconDatabase::Default();
    ASSERT_NE(database, nullptr);
    // The delimiter "re" is needed because the pattern itself contains a closing parenthesis
    // followed by a quote, which would end a plain raw string early.
    const std::regex sprite(R"re(<sprite name="([^"]+)">)re");
    constexpr std::array<std::string_view, 1> png = {".png"};
    int sprites = 0;
    for (const auto& library : database->InputLibraries()) {
        for (const auto& option : library.inputs) {
            // One glyph text can hold several sprite tags, and each is looked up. A text without a
            // tag adds nothing to the count.
            for (auto match = std::sregex_iterator(option.iconString.begin(), option.iconString.end(), sprite);
                 match != std::sregex_iterator(); ++match, ++sprites) {
                EXPECT_TRUE(Engine().GetResources().Resolve("TextSprites/" + (*match)[1].str(), png))
                    << (*match)[1].str();
            }
        }
    }
    // Without this the test would pass on a database in which no glyph has a sprite tag.
    EXPECT_GT(sprites, 0);
}

} // namespace
} // namespace test
