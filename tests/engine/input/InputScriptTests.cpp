/*
 * Checks the text format for scripted input, from parsing to playback. Parameterised tests feed
 * single lines to the parser and compare the fields read or the warning logged; a further test
 * takes lines out by frame number. The play tests hand a whole script to the input system, step
 * the engine, and look at the devices and at the screenshot and state events. Script frames count
 * from 1, so the first step after PlayScript plays the lines of frame 1.
 */
#include "tests/engine/input/InputFixture.hpp"

#include "engine/core/Engine.hpp"
#include "engine/input/InputScript.hpp"

namespace test {
namespace {

using namespace engine::input;

// One script line and the fields it has to parse to. Fields that a kind of line does not use are
// expected at zero or empty, so a value leaking from one kind into another fails the test.
struct GoodLine
{
    std::string_view Text;
    std::int64_t Frame;
    ScriptedInputType Type;
    // Holds a key, mouse button, gamepad button or axis as a plain number, depending on Type;
    // move, text, touch, wheel, screenshot and state lines leave it 0.
    int Code;
    int Pad;
    bool HasPosition;
    engine::Vector2 Position;
    float Value;
    std::string_view Typed;
};

class InputScriptGoodLineTest : public ::testing::TestWithParam<GoodLine>
{};

TEST_P(InputScriptGoodLineTest, ReadsTheLine)
{
    const GoodLine& expected = GetParam();
    const InputScript script = InputScript::Parse(expected.Text);
    // Stops here if the line was rejected, since the code below indexes the first entry.
    ASSERT_EQ(script.Lines().size(), 1u) << expected.Text;
    const ScriptedInput& line = script.Lines()[0];
    EXPECT_EQ(line.Frame, expected.Frame);
    EXPECT_EQ(line.Type, expected.Type);
    EXPECT_EQ(line.Code, expected.Code);
    EXPECT_EQ(line.Pad, expected.Pad);
    EXPECT_EQ(line.HasPosition, expected.HasPosition);
    EXPECT_EQ(line.Position, expected.Position);
    EXPECT_FLOAT_EQ(line.Value, expected.Value);
    EXPECT_EQ(line.Text, expected.Typed);
}

constexpr auto KEY_DOWN = ScriptedInputType::KeyDown;
constexpr auto PAD_DOWN = ScriptedInputType::PadButtonDown;

// Besides the plain forms, the rows cover extra blanks and a tab between words, names in another
// case (Enter, DPADLEFT), and clicks with and without a position. In the text row the two inner
// spaces survive while the trailing one is cut.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptGoodLineTest,
    ::testing::Values(
        GoodLine{"30 key space", 30, KEY_DOWN, static_cast<int>(Key::Space), 0, false, {}, 0.0f, ""},
        GoodLine{"  7\tkey   Enter  ", 7, KEY_DOWN, static_cast<int>(Key::Enter), 0, false, {}, 0.0f, ""},
        GoodLine{"31 keyup a", 31, ScriptedInputType::KeyUp, static_cast<int>(Key::A), 0, false, {}, 0.0f, ""},
        GoodLine{"40 mouse 200 150.5", 40, ScriptedInputType::MouseMove, 0, 0, true, {200, 150.5f}, 0.0f, ""},
        GoodLine{"41 click right", 41, ScriptedInputType::Click, static_cast<int>(MouseButton::Right), 0, false,
                 {}, 0.0f, ""},
        GoodLine{"42 click left 10 20", 42, ScriptedInputType::Click, static_cast<int>(MouseButton::Left), 0, true,
                 {10, 20}, 0.0f, ""},
        GoodLine{"50 pad 1 south", 50, PAD_DOWN, static_cast<int>(GamepadButton::South), 1, false, {}, 0.0f, ""},
        GoodLine{"51 pad 0 DPADLEFT", 51, PAD_DOWN, static_cast<int>(GamepadButton::DpadLeft), 0, false, {}, 0.0f,
                 ""},
        GoodLine{"52 padup 0 start", 52, ScriptedInputType::PadButtonUp, static_cast<int>(GamepadButton::Start), 0,
                 false, {}, 0.0f, ""},
        GoodLine{"55 padaxis 0 leftY -0.5", 55, ScriptedInputType::PadAxis, static_cast<int>(GamepadAxis::LeftY), 0,
                 false, {}, -0.5f, ""},
        GoodLine{"60 text h\xC3\xA9llo  world ", 60, ScriptedInputType::Text, 0, 0, false, {}, 0.0f,
                 "h\xC3\xA9llo  world"},
        GoodLine{"70 touch 300 200", 70, ScriptedInputType::Touch, 0, 0, true, {300, 200}, 0.0f, ""},
        GoodLine{"71 mousedown left 5 6", 71, ScriptedInputType::MouseButtonDown,
                 static_cast<int>(MouseButton::Left), 0, true, {5, 6}, 0.0f, ""},
        GoodLine{"72 mouseup left", 72, ScriptedInputType::MouseButtonUp, static_cast<int>(MouseButton::Left), 0,
                 false, {}, 0.0f, ""},
        GoodLine{"75 wheel -1.5", 75, ScriptedInputType::Wheel, 0, 0, false, {}, -1.5f, ""},
        GoodLine{"80 screenshot deploy.png", 80, ScriptedInputType::Screenshot, 0, 0, false, {}, 0.0f,
                 "deploy.png"},
        GoodLine{"81 state deployed", 81, ScriptedInputType::State, 0, 0, false, {}, 0.0f, "deployed"}));

// A line the parser has to refuse, and the part of the warning that stands between the line number
// and "; skipped".
struct BadLine
{
    std::string_view Text;
    std::string_view Reason;
};

class InputScriptBadLineTest : public ::testing::TestWithParam<BadLine>
{
protected:
    // Built with the fixture, so it already captures when the test body parses its script.
    engine::LogCapture _logs;
};

TEST_P(InputScriptBadLineTest, IsLoggedWithItsNumberAndSkipped)
{
    const BadLine& bad = GetParam();
    // The bad line comes fourth, after a comment, an empty line and a good line, so the number 4
    // shows that comments and empty lines are counted. The key b after it shows that parsing goes
    // on.
    const InputScript script = InputScript::Parse("# a comment\n\n1 key a\n" + std::string(bad.Text) + "\n9 key b");
    ASSERT_EQ(script.Lines().size(), 2u);
    EXPECT_EQ(script.Lines()[1].Code, static_cast<int>(Key::B));
    EXPECT_TRUE(_logs.ContainsFragment(engine::LogLevel::Warning,
                                       "Input script line 4: " + std::string(bad.Reason) + "; skipped"))
        << bad.Text;
}

// Several rows sit past a limit: frame 0 where 1 is the lowest, pad 9 where 7 is the highest, an
// axis value of 2 where 1 is. A value of nan is refused as a coordinate, and a click takes both
// coordinates or none, so a lone 3 fails.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptBadLineTest,
    ::testing::Values(BadLine{"30", "needs a frame and what happens"},
                      BadLine{"x key a", "\"x\" is not a frame number from 1"},
                      BadLine{"0 key a", "\"0\" is not a frame number from 1"},
                      BadLine{"-3 key a", "\"-3\" is not a frame number from 1"},
                      BadLine{"5 key nokey", "unknown key \"nokey\""}, BadLine{"5 key", "key needs a key name"},
                      BadLine{"5 jump", "unknown input \"jump\""}, BadLine{"5 mouse 10", "mouse needs x and y"},
                      BadLine{"5 mouse 10 nan", "mouse needs x and y"},
                      BadLine{"5 click up", "click needs left, right or middle, then an optional x and y"},
                      BadLine{"5 click left 3", "click needs left, right or middle, then an optional x and y"},
                      BadLine{"5 pad 9 south", "pad needs a gamepad index from 0 to 7 and a button"},
                      BadLine{"5 pad 0 jump", "unknown gamepad button \"jump\""},
                      BadLine{"5 padaxis 0 leftX 2", "padaxis needs a value from -1 to 1"},
                      BadLine{"5 padaxis 0 wheel 0.5", "unknown axis \"wheel\""},
                      BadLine{"5 text", "text needs the text to type"},
                      BadLine{"5 touch 1 2 3", "touch needs x and y"},
                      BadLine{"5 mousedown", "mousedown needs left, right or middle, then an optional x and y"},
                      BadLine{"5 wheel", "wheel needs the notches turned, up positive"},
                      BadLine{"5 wheel up", "wheel needs the notches turned, up positive"},
                      BadLine{"5 screenshot", "screenshot needs a file name"},
                      BadLine{"5 screenshot a b", "screenshot needs a file name"},
                      BadLine{"5 state", "state needs a name"}));

TEST(InputScriptTest, LinesComeInFrameOrderAndEachFrameOnce)
{
    // Frame 2 is written after frame 5 but is handed out first, so the order in the text does not
    // matter.
    InputScript script = InputScript::Parse("5 key b\n2 key a\n5 keyup b\n9 key c");
    EXPECT_TRUE(script.TakeDue(1).empty());
    ASSERT_EQ(script.TakeDue(2).size(), 1u);
    // Frame 5 was never asked for: its lines are passed over, not played late.
    const auto late = script.TakeDue(9);
    ASSERT_EQ(late.size(), 1u);
    EXPECT_EQ(late[0].Code, static_cast<int>(Key::C));
    // Asking for the same frame again gives nothing, because a line is used up when taken.
    EXPECT_TRUE(script.TakeDue(9).empty());
}

class InputScriptPlayTest : public InputFixture
{};

TEST_F(InputScriptPlayTest, ScriptedInputReachesTheDevicesAtItsFrame)
{
    Input().PlayScript(InputScript::Parse("2 key space\n3 keyup space\n3 click left 40 30\n4 pad 1 east\n"
                                          "4 touch 5 6"));
    Step();
    // Nothing is due in frame 1, and no keyboard exists until a line needs one.
    EXPECT_EQ(Input().CurrentKeyboard(), nullptr);
    Step();
    ASSERT_NE(Input().CurrentKeyboard(), nullptr);
    EXPECT_TRUE(Input().CurrentKeyboard()->WasPressedThisFrame(Key::Space));
    Step();
    EXPECT_TRUE(Input().CurrentKeyboard()->WasReleasedThisFrame(Key::Space));
    ASSERT_NE(Input().CurrentMouse(), nullptr);
    EXPECT_EQ(Input().CurrentMouse()->Position(), (engine::Vector2{40, 30}));
    EXPECT_TRUE(Input().CurrentMouse()->Button(MouseButton::Left).WasPressedThisFrame());
    Step();
    // The script names pad 1, but it is the only gamepad connected, so it is listed first.
    ASSERT_EQ(Input().Gamepads().size(), 1u);
    EXPECT_TRUE(Input().Gamepads()[0]->Button(GamepadButton::East).WasPressedThisFrame());
    ASSERT_NE(Input().CurrentTouchscreen(), nullptr);
    EXPECT_EQ(Input().CurrentTouchscreen()->PrimaryTouch().Position, (engine::Vector2{5, 6}));
}

// A drag: the button is held from its press, through a move, to its release; a
// screenshot line goes to whoever writes pictures, not to a device.
TEST_F(InputScriptPlayTest, APressAndAReleaseApartHoldTheButtonBetweenThem)
{
    Input().PlayScript(InputScript::Parse("1 mousedown left 10 10\n2 mouse 50 40\n2 screenshot held.png\n"
                                          "2 state held\n3 mouseup left"));
    std::vector<std::string> shots;
    std::vector<std::string> states;
    // The token has to stay in a variable: dropping it would end the subscription before the
    // script runs.
    const auto subscription =
        Input().ScreenshotRequested.Subscribe([&shots](const std::string& file) { shots.push_back(file); });
    const auto stateSubscription =
        Input().StateRequested.Subscribe([&states](const std::string& name) { states.push_back(name); });
    Step();
    ASSERT_NE(Input().CurrentMouse(), nullptr);
    // This reference is read again after later steps, so the control must stay in place while the
    // script plays.
    const auto& left = Input().CurrentMouse()->Button(MouseButton::Left);
    EXPECT_TRUE(left.WasPressedThisFrame());
    EXPECT_FALSE(left.WasReleasedThisFrame());
    Step();
    EXPECT_TRUE(left.IsPressed());
    EXPECT_EQ(Input().CurrentMouse()->Position(), (engine::Vector2{50, 40}));
    EXPECT_EQ(shots, std::vector<std::string>{"held.png"});
    EXPECT_EQ(states, std::vector<std::string>{"held"}) << "a state line reaches no device either";
    Step();
    EXPECT_TRUE(left.WasReleasedThisFrame());
    EXPECT_FALSE(left.IsPressed());
}

TEST_F(InputScriptPlayTest, AWheelLineTurnsTheMouseWheelForOneFrame)
{
    Input().PlayScript(InputScript::Parse("1 mouse 10 10\n2 wheel 2\n"));
    // Steps past the move of frame 1 into frame 2, where the wheel line gives a vertical scroll of
    // 2 for that frame.
    Step(2);
    ASSERT_NE(Input().CurrentMouse(), nullptr);
    EXPECT_EQ(Input().CurrentMouse()->Scroll(), (engine::Vector2{0, 2}));
    Step();
    EXPECT_EQ(Input().CurrentMouse()->Scroll(), (engine::Vector2{}));
}

} // namespace
} // namespace test
