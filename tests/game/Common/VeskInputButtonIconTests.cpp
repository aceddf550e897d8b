/*
 * Follows an icon glyph from the database, through the mapper that chooses by the device in use,
 * to the text a component shows. The first test needs no engine: it only checks how brand sprite
 * names turn into neutral ones. The others install a small JSON database as the default, connect a
 * keyboard and three pads, and press a button to change the device in use. That default is reached
 * through static calls, so the fixture takes it away again after each test.
 */
#include "tests/game/Common/InputManagerFixture.hpp"

#include "game/Common/VeskInputButtonIcon.hpp"
#include "game/Common/VeskInputButtonIconMesh.hpp"
#include "game/Common/VeskInputButtonIconDatabase.hpp"
#include "game/Common/VeskInputButtonIconMapper.hpp"

#include <array>
#include <nlohmann/json.hpp>

namespace test {
namespace {

using namespace engine::input;
using namespace Vesk::Common;

TEST(VeskInputButtonIconMapperTest, EveryBrandSpriteHasItsNeutralName)
{
    // Each neutral glyph with the PlayStation and the Xbox glyphs it stands for.
    const std::array<std::array<std::string_view, 3>, 8> names = {{
        {"Down", "ps_buttonCross", "xb_buttonA"},
        {"Right", "ps_buttonCircle", "xb_buttonB"},
        {"Left", "ps_buttonSquare", "xb_buttonX"},
        {"Top", "ps_buttonTriangle", "xb_buttonY"},
        {"L1", "ps_buttonL1", "xb_buttonLB"},
        {"L2", "ps_buttonL2", "xb_buttonLT"},
        {"R1", "ps_buttonR1", "xb_buttonRB"},
        {"R2", "ps_buttonR2", "xb_buttonRT"},
    }};
    for (const auto& [neutral, playStation, xbox] : names) {
        const std::string expected = "<sprite name=\"ns_genericButton" + std::string(neutral) + "\">";
        for (const std::string_view brand : {playStation, xbox}) {
            EXPECT_EQ(VeskInputButtonIconMapper::GetGenericGamepadIconText(
                          "<sprite name=\"" + std::string(brand) + "\">", ""),
                      expected)
                << brand;
        }
    }
    // Bare names are replaced just as those inside a sprite tag, and both in one text: the two
    // brands give the same neutral name and the plus sign between them stays.
    EXPECT_EQ(VeskInputButtonIconMapper::GetGenericGamepadIconText("xb_buttonA+ps_buttonCross", ""),
              "ns_genericButtonDown+ns_genericButtonDown");
    // The second text counts when the first is empty; with both empty the result is empty too, not
    // a default glyph.
    EXPECT_EQ(VeskInputButtonIconMapper::GetGenericGamepadIconText("", "ps_buttonL1"), "ns_genericButtonL1");
    EXPECT_EQ(VeskInputButtonIconMapper::GetGenericGamepadIconText("", ""), "");
}

class VeskInputButtonIconTest : public InputManagerFixture
{
protected:
    void SetUp() override
    {
        InputManagerFixture::SetUp();
        // "South" has a different glyph on each pad, so a result tells which library was read.
        // "Blank" exists but has an empty glyph, and "psOnly" names a PlayStation input and no
        // other; both serve the fallback checks.
        VeskInputButtonIconDatabase::SetDefault(VeskInputButtonIconDatabase::FromJson(nlohmann::json::parse(R"({
            "inputLibraries": [
                {"device": "Keyboard", "inputs": [{"inputId": "Shift", "iconString": "[shift]"},
                                                  {"inputId": "A", "iconString": "[a]"},
                                                  {"inputId": "Blank", "iconString": ""}]},
                {"device": "Xbox", "inputs": [{"inputId": "South", "iconString": "xb_buttonA"}]},
                {"device": "PlayStation", "inputs": [{"inputId": "South", "iconString": "ps_buttonCross"}]},
                {"device": "NintendoSwitch", "inputs": [{"inputId": "South", "iconString": "[switch b]"}]}],
            "categories": [{"category": "Battle", "commands": [
                {"commandId": "deploy", "icons": {"keyboardInputId": "A", "xboxInputId": "South",
                 "playStationInputId": "South", "nintendoSwitchInputId": "South"}},
                {"commandId": "psOnly", "icons": {"playStationInputId": "South"}}]}]})")));
        _keyboard = Backend().AddKeyboard();
        _xbox = Backend().AddGamepad("Xbox Controller", GamepadFamily::Xbox);
        _playStation = Backend().AddGamepad("DualSense", GamepadFamily::PlayStation);
        _switch = Backend().AddGamepad("Nintendo Switch Pro Controller", GamepadFamily::Switch);
        StartManager();
    }
    void TearDown() override
    {
        // Clears the small database before the base fixture goes down, so a later test does not
        // find it as its default.
        VeskInputButtonIconDatabase::SetDefault(std::nullopt);
        InputManagerFixture::TearDown();
    }

    // North belongs to no command in this database, so the press does nothing but make the pad the
    // device in use. The release leaves the button ready for another press.
    void Press(int pad)
    {
        StepWith({InputEvent::GamepadButtonChanged(pad, GamepadButton::North, true)});
        StepWith({InputEvent::GamepadButtonChanged(pad, GamepadButton::North, false)});
    }
    // Dereferences the default without a check, which holds only while the database from SetUp()
    // is installed.
    static const VeskInputButtonIconDatabase& Database() { return *VeskInputButtonIconDatabase::Default(); }
    // The four fallback texts all differ from the glyphs in the database, so a fallback cannot be
    // mistaken for a real answer.
    static std::string Glyph(std::string_view command)
    {
        return VeskInputButtonIconMapper::GetGamepadIconText(VeskInputIconSceneCategory::Battle, command,
                                                             {"[mk]", "[ps]", "[ns]", "[xb]"});
    }

    int _keyboard = 0;
    int _xbox = 0;
    int _playStation = 0;
    int _switch = 0;
};

TEST_F(VeskInputButtonIconTest, AChordShowsBothGlyphsWithNothingBetween)
{
    const auto keyboard = VeskInputIconDevice::Keyboard;
    EXPECT_EQ(Database().GetIconString(keyboard, "Shift", "A", true, "?"), "[shift][a]");
    // The fallback replaces only the half that is missing: "Missing" becomes "?" and "A" still
    // gives "[a]".
    EXPECT_EQ(Database().GetIconString(keyboard, "Missing", "A", true, "?"), "?[a]");
    // An empty second id adds nothing, unlike an unknown id, which would add the fallback.
    EXPECT_EQ(Database().GetIconString(keyboard, "Shift", "", true, "?"), "[shift]");
    // Without the chord flag the second id is ignored, even though "A" has a glyph.
    EXPECT_EQ(Database().GetIconString(keyboard, "Shift", "A", false, "?"), "[shift]");
    EXPECT_EQ(Database().GetIconString(keyboard, "Blank", "?"), "") << "an empty glyph is not replaced";
}

TEST_F(VeskInputButtonIconTest, TheGlyphFollowsTheKindInUse)
{
    EXPECT_EQ(Glyph("deploy"), "[a]");
    Press(_playStation);
    EXPECT_EQ(Glyph("deploy"), "ps_buttonCross");
    Press(_switch);
    EXPECT_EQ(Glyph("deploy"), "[switch b]");
    Press(_xbox);
    EXPECT_EQ(Glyph("deploy"), "xb_buttonA");
    Manager().SetIsGameplayScene(true);
    Manager().SetUseGenericGamepadIconsInGameplay(true);
    EXPECT_EQ(Glyph("deploy"), "ns_genericButtonDown") << "the Xbox glyph made neutral";
    // "psOnly" has no Xbox input, so "ps_buttonCross" is taken and renamed, which ends in the same
    // neutral name as "xb_buttonA".
    EXPECT_EQ(Glyph("psOnly"), "ns_genericButtonDown") << "the PlayStation one when the Xbox one is empty";
    EXPECT_EQ(Glyph("unknown"), "[xb]") << "a command the database lacks falls back";
}

// Builds either icon variant with the text element it writes to, already enabled when it is
// returned.
template <class Icon, class TextElement>
Icon& AddIcon(engine::GameObject& object)
{
    // An icon writes its glyph on being enabled. Were the object active here, that would happen
    // inside AddComponent(), before the text, category and command below are set.
    object.SetActive(false);
    auto& icon = object.AddComponent<Icon>();
    icon.iconText.Reset(&object.AddComponent<TextElement>());
    icon.inputIconCategory = VeskInputIconSceneCategory::Battle;
    icon.inputCommandId = "deploy";
    object.SetActive(true);
    return icon;
}

TEST_F(VeskInputButtonIconTest, AnIconWritesItsGlyphWhenEnabledAndOnEachKindChange)
{
    auto& mesh = AddIcon<VeskInputButtonIconMesh, engine::render::TextRenderer>(Engine().ActiveScene().CreateObject("Scene glyph"));
    EXPECT_FALSE(VeskInputButtonIconMesh::ShouldDestroyOnThisPlatform());
    EXPECT_EQ(mesh.iconText->Text(), "[a]");
    // The UI variant listens only once the game data runs (and not in debug mode).
    auto& ui = AddIcon<VeskInputButtonIcon, engine::ui::Text>(Engine().ActiveScene().CreateObject("UI glyph"));
    EXPECT_EQ(ui.iconText->GetText(), "[a]");
    // Both icons are alive for this change of device, but only the scene one listens: the UI icon
    // keeps the "[a]" from its enabling.
    Press(_playStation);
    EXPECT_EQ(mesh.iconText->Text(), "ps_buttonCross");
    EXPECT_EQ(ui.iconText->GetText(), "[a]");
}

} // namespace
} // namespace test
