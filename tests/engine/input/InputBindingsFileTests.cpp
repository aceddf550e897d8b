/*
 * Checks how an action set is read from a bindings file: the game's own file, files that cannot be
 * read as a whole, and a file with single bad rows. Broken input is written to a temporary
 * resource root and loaded through the same Load call as the real file, and the captured log is
 * compared with the exact messages. A last test parses binding paths directly, without an engine.
 */
#include "tests/support/EngineFixture.hpp"

#include "engine/input/InputActionSet.hpp"
#include "engine/resources/Resources.hpp"

#include <filesystem>
#include <fstream>

namespace test {
namespace {

using namespace engine::input;

class InputBindingsFileTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The test's name is part of the path, so tests of this suite do not overwrite each
        // other's file.
        _root = std::filesystem::temp_directory_path() /
                ("kaldrun-input-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_root / "Input");
    }
    void TearDown() override
    {
        std::filesystem::remove_all(_root);
        EngineFixture::TearDown();
    }
    InputActionSet LoadWritten(const std::string& text)
    {
        // The unnamed stream closes at the end of this statement, so the text is written out
        // before Load reads it. Opening it truncates the file, which lets one test write several
        // texts in turn.
        std::ofstream(_root / "Input" / "InputActions.json") << text;
        return InputActionSet::Load(engine::Resources(_root));
    }

private:
    std::filesystem::path _root;
};

TEST_F(InputBindingsFileTest, GameFileHasEveryActionTheGameLooksUp)
{
    const InputActionSet set = InputActionSet::Load(Engine().GetResources());
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error) + Logs().Count(engine::LogLevel::Warning), 0);
    const char* names[] = {"Point",
                           "Click",
                           "ClickSimulate",
                           "Navigate",
                           "Submit",
                           "Cancel",
                           "ConfirmInput",
                           "ScrollWheel",
                           "Pause",
                           "Deploy",
                           "CancelOnSelectUnit",
                           "CancelUnit",
                           "RetreatUnit",
                           "RotateLeft",
                           "RotateRight",
                           "ScrollToRotate",
                           "ExtraDraw",
                           "EndTurnUnit",
                           "Combat",
                           "OpenInventoryInGameplay",
                           "SpellCasting1",
                           "SpellCasting7",
                           "Alpha1",
                           "Alpha7"};
    for (const char* name : names) {
        const InputAction* action = set.Find(name);
        // Has to be an assert, as the next line dereferences the pointer.
        ASSERT_NE(action, nullptr) << name;
        EXPECT_FALSE(action->Bindings().empty()) << name;
    }
    EXPECT_EQ(set.Find("Navigate")->Type(), ActionType::Vector2);
    EXPECT_EQ(set.Find("ScrollToRotate")->Type(), ActionType::Float);
    EXPECT_EQ(set.Find("Point")->Type(), ActionType::PassThrough);
}

TEST_F(InputBindingsFileTest, BrokenFileGivesOneErrorAndTheBuiltInSet)
{
    // Three ways to fail as a whole: JSON cut short, a root that is not an object, and actions
    // that are not a list.
    for (const char* text : {"{ \"actions\": [", "[1, 2]", "{ \"actions\": 3 }"}) {
        SCOPED_TRACE(text);
        // Clears the previous text's error, which would otherwise satisfy the check below.
        Logs().Clear();
        const InputActionSet set = LoadWritten(text);
        EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error,
                                    "Input bindings \"Input/InputActions\" could not be "
                                    "read; using the built-in bindings"));
        EXPECT_NE(set.Find("Click"), nullptr);
        EXPECT_NE(set.Find("Navigate"), nullptr);
    }
}

TEST_F(InputBindingsFileTest, BadRowsAreSkippedWithAWarningAndTheRestLoads)
{
    // Rows are numbered from 1 in the warnings. The first Fire row has no type and still loads;
    // three of its four bindings are dropped, and the second Fire row does not add its own binding
    // to the first.
    const InputActionSet set = LoadWritten(R"({ "actions": [
        { "type": "Button" },
        { "name": "Jump", "type": "Hop" },
        { "name": "Fire", "bindings": [ "<Keyboard>/f", "Keyboard/g", "<Toaster>/x", { "composite": "2DVector" } ] },
        { "name": "Fire", "bindings": [ "<Keyboard>/h" ] } ] })");
    EXPECT_THAT(Logs().Messages(engine::LogLevel::Warning),
                ::testing::ElementsAre(
                    "Input action #1 has no name; skipped",
                    "Input action \"Jump\" has the unknown type \"Hop\"; skipped",
                    "Input action \"Fire\": binding \"Keyboard/g\" is not a control path; skipped",
                    "Input action \"Fire\": binding \"<Toaster>/x\" is not a control path; skipped",
                    "Input action \"Fire\": binding {\"composite\":\"2DVector\"} is not a "
                    "control path; skipped",
                    "Input action \"Fire\" is listed twice; the first one is kept"));
    ASSERT_EQ(set.Actions().size(), 1u);
    ASSERT_EQ(set.Find("Fire")->Bindings().size(), 1u);
    EXPECT_EQ(set.Find("Fire")->Bindings()[0].Parts[0].ToString(), "<Keyboard>/f");
}

TEST(BindingPathTest, ParsesDeviceControlAndSuffix)
{
    const auto path = BindingPath::Parse("<Mouse>/scroll:up");
    ASSERT_TRUE(path);
    EXPECT_EQ(path->Layout, "Mouse");
    EXPECT_EQ(path->Control, "scroll");
    EXPECT_EQ(path->Suffix, "up");
    // Strips both the layout and the suffix; a bare control name comes back unchanged.
    EXPECT_EQ(BindingPath::ControlPathOf("<Keyboard>/space"), "space");
    EXPECT_EQ(BindingPath::ControlPathOf("<Mouse>/scroll:down"), "scroll");
    EXPECT_EQ(BindingPath::ControlPathOf("leftShift"), "leftShift");
    // A layout with no control after the slash is no path.
    EXPECT_FALSE(BindingPath::Parse("<Keyboard>/"));
}

} // namespace
} // namespace test
