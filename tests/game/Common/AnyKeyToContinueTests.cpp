#include "tests/game/Common/InputManagerFixture.hpp"

#include "engine/core/Scene.hpp"
#include "game/Common/AnyKeyToContinue.hpp"

namespace test {
namespace {

using engine::input::InputEvent;

class AnyKeyToContinueTest : public InputManagerFixture
{
protected:
    void SetUp() override
    {
        InputManagerFixture::SetUp();
        // One device of each kind: any of them may press first.
        _keyboard = Backend().AddKeyboard();
        _pad = Backend().AddGamepad("Controller (XBOX 360 For Windows)", engine::input::GamepadFamily::Xbox);
        _touch = Backend().AddTouchscreen();
        _mouse = Backend().AddMouse();
        Engine().RegisterScene("Start", 0, [](engine::Scene&) {});
        Engine().RegisterScene("Title", Vesk::Common::AnyKeyToContinue::TITLE_BUILD_INDEX,
                               [this](engine::Scene&) { ++_titleLoads; });
        StartManager();
    }

    int _keyboard = 0;
    int _mouse = 0;
    int _touch = 0;
    int _pad = 0;
    int _titleLoads = 0;
};

TEST_F(AnyKeyToContinueTest, TheFirstPressOfAnyKindOpensTheTitleOnce)
{
    using engine::input::Key;
    using engine::input::TouchPhase;
    using engine::input::GamepadButton;
    using engine::input::MouseButton;
    const struct
    {
        const char* Name;
        InputEvent Press;
        InputEvent Release;
    } cases[] = {
        {"key", InputEvent::KeyChanged(_keyboard, Key::Space, true), InputEvent::KeyChanged(_keyboard, Key::Space, false)},
        {"mouse", InputEvent::MouseButtonChanged(_mouse, MouseButton::Left, true),
         InputEvent::MouseButtonChanged(_mouse, MouseButton::Left, false)},
        {"touch", InputEvent::TouchChanged(_touch, 1, TouchPhase::Began, {40, 40}),
         InputEvent::TouchChanged(_touch, 1, TouchPhase::Ended, {40, 40})},
        {"gamepad", InputEvent::GamepadButtonChanged(_pad, GamepadButton::South, true),
         InputEvent::GamepadButtonChanged(_pad, GamepadButton::South, false)},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        _titleLoads = 0;
        ASSERT_TRUE(Engine().LoadScene("Start"));
        Step();
        Add<Vesk::Common::AnyKeyToContinue>("StartScreen");
        Step(3);
        EXPECT_EQ(_titleLoads, 0) << "nothing pressed yet";
        Backend().Queue(test.Press);
        // The press and a second one while the title loads: the handler runs once.
        Step();
        Backend().Queue(InputEvent::KeyChanged(_keyboard, Key::Enter, true));
        Step(2);
        EXPECT_EQ(_titleLoads, 1);
        EXPECT_EQ(Engine().ActiveScene().GetName(), "Title");
        Backend().Queue(test.Release);
        Backend().Queue(InputEvent::KeyChanged(_keyboard, Key::Enter, false));
        Step();
    }
}

} // namespace
} // namespace test
