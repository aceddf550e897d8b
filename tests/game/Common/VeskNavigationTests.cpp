#include "tests/game/Common/InputManagerFixture.hpp"

#include "game/Common/AutoRemoveButtonThenRebindNavigation.hpp"
#include "game/Common/AutoScrollFromSelectionForDropdown.hpp"
#include "game/Common/VeskNavigationComp.hpp"

#include "engine/render/RenderService.hpp"
#include "engine/render/null/NullRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"

#include <cmath>

namespace test {
namespace {

using namespace engine::input;
using Vesk::Common::VeskNavigationComp;

class VeskNavigationTest : public InputManagerFixture
{
protected:
    void SetUp() override
    {
        InputManagerFixture::SetUp();
        Engine().AddService(std::make_unique<engine::render::RenderService>(
            std::make_unique<engine::render::NullRenderer>(engine::Vector2{1920, 1080})));
        _canvas = &engine::GameObject::Create("Canvas");
        _canvas->AddComponent<engine::ui::Canvas>();
        engine::ui::RectTransform::Of(*_canvas);
        _events = &engine::GameObject::Create("EventSystem").AddComponent<engine::ui::EventSystem>();
        Backend().AddMouse();
        _keyboard = Backend().AddKeyboard();
        _pad = Backend().AddGamepad("Xbox Controller", GamepadFamily::Xbox);
        StartManager();
    }

    void UseGamepad()
    {
        StepWith({InputEvent::GamepadButtonChanged(_pad, GamepadButton::North, true)});
        StepWith({InputEvent::GamepadButtonChanged(_pad, GamepadButton::North, false)});
        ASSERT_TRUE(Manager().IsCurrentDeviceGamepad());
    }

    void UseKeyboardNavigation()
    {
        StepWith({InputEvent::KeyChanged(_keyboard, Key::DownArrow, true)});
        StepWith({InputEvent::KeyChanged(_keyboard, Key::DownArrow, false)});
        ASSERT_TRUE(Manager().IsKeyboardNavigationMode());
    }

    engine::ui::Button& Button(const std::string& name, engine::GameObject& parent, engine::Vector2 at = {100, 100})
    {
        engine::GameObject& object = engine::GameObject::Create(name, &parent);
        auto& rect = engine::ui::RectTransform::Of(object);
        rect.AnchorMin = rect.AnchorMax = {0, 0};
        rect.AnchoredPosition = at;
        rect.SizeDelta = {80, 40};
        object.AddComponent<engine::ui::Image>();
        return object.AddComponent<engine::ui::Button>();
    }

    // A panel with a navigation group (added while the panel is inactive) and its first button.
    VeskNavigationComp& Group(const std::string& name, engine::ui::Button*& first)
    {
        engine::GameObject& panel = engine::GameObject::Create(name, _canvas);
        engine::ui::RectTransform::Of(panel).Stretch();
        panel.SetActive(false);
        first = &Button(name + " first", panel);
        auto& group = panel.AddComponent<VeskNavigationComp>();
        group.firstSelectButton.Reset(first);
        return group;
    }

    engine::GameObject* Selected() const { return _events->CurrentSelected(); }

    engine::GameObject* _canvas = nullptr;
    engine::ui::EventSystem* _events = nullptr;
    int _pad = 0;
    int _keyboard = 0;
};

TEST_F(VeskNavigationTest, ClosingTheTopGroupRestoresTheSelectionFromBeforeItOpened)
{
    UseGamepad();
    engine::ui::Button* menuFirst = nullptr;
    VeskNavigationComp& menu = Group("Menu", menuFirst);
    engine::ui::Button& menuSecond = Button("Menu second", menu.GetGameObject(), {300, 100});
    menu.GetGameObject().SetActive(true);
    Step(2);
    ASSERT_EQ(Selected(), &menuFirst->GetGameObject());
    menuSecond.Select();

    engine::ui::Button* popupFirst = nullptr;
    VeskNavigationComp& popup = Group("Popup", popupFirst);
    popup.GetGameObject().SetActive(true);
    Step(2);
    EXPECT_TRUE(Manager().IsLastestNavigation(&popup));
    EXPECT_EQ(Selected(), &popupFirst->GetGameObject());
    EXPECT_FALSE(Backend().Warps().empty()) << "the cursor follows the gamepad selection";

    popup.GetGameObject().SetActive(false);
    EXPECT_EQ(Selected(), &menuSecond.GetGameObject());

    // When the remembered selection can no longer be selected, the next group's first button is.
    popup.GetGameObject().SetActive(true);
    Step(2);
    menuSecond.SetInteractable(false);
    popup.GetGameObject().SetActive(false);
    EXPECT_EQ(Selected(), &menuFirst->GetGameObject());
}

TEST_F(VeskNavigationTest, ClosingAGroupBelowTheTopRestoresNothingAndReopeningMovesItUp)
{
    UseGamepad();
    engine::ui::Button* lowerFirst = nullptr;
    engine::ui::Button* upperFirst = nullptr;
    VeskNavigationComp& lower = Group("Lower", lowerFirst);
    VeskNavigationComp& upper = Group("Upper", upperFirst);
    lower.GetGameObject().SetActive(true);
    upper.GetGameObject().SetActive(true);
    Step(2);
    ASSERT_EQ(Selected(), &upperFirst->GetGameObject());
    lower.GetGameObject().SetActive(false);
    EXPECT_EQ(Selected(), &upperFirst->GetGameObject());
    EXPECT_EQ(Manager().navigationList.size(), 1u);

    Manager().AddNavigation(&upper);
    EXPECT_EQ(Manager().navigationList.size(), 1u);
}

TEST_F(VeskNavigationTest, InPointerModeOpeningAGroupSelectsNothing)
{
    engine::ui::Button* first = nullptr;
    Group("Menu", first).GetGameObject().SetActive(true);
    Step(3);
    EXPECT_EQ(Selected(), nullptr);
}

struct LateButtonCase
{
    int InteractableAfterFrames;
    bool Selected;
};

class FirstButtonLateTest : public VeskNavigationTest, public ::testing::WithParamInterface<LateButtonCase>
{};

TEST_P(FirstButtonLateTest, TheFirstButtonIsTriedOnFourFrames)
{
    // With the keyboard, only the opening group's own tries select (a gamepad's cursor sync would too).
    UseKeyboardNavigation();
    engine::ui::Button* first = nullptr;
    VeskNavigationComp& group = Group("Menu", first);
    first->SetInteractable(false);
    group.GetGameObject().SetActive(true);
    Step(GetParam().InteractableAfterFrames - 1);
    first->SetInteractable(true);
    Step(4);
    EXPECT_EQ(Selected() == &first->GetGameObject(), GetParam().Selected)
        << "interactable on frame " << GetParam().InteractableAfterFrames;
}

INSTANTIATE_TEST_SUITE_P(Frames, FirstButtonLateTest,
                         ::testing::Values(LateButtonCase{3, true}, LateButtonCase{5, false}));

TEST_F(VeskNavigationTest, AGroupScrollsItsListToTheSelectionWithinThePadding)
{
    UseGamepad();
    engine::ui::Button* first = nullptr;
    VeskNavigationComp& group = Group("List", first);
    engine::GameObject& view = engine::GameObject::Create("View", &group.GetGameObject());
    auto& viewRect = engine::ui::RectTransform::Of(view);
    viewRect.AnchorMin = viewRect.AnchorMax = {0, 0};
    viewRect.Pivot = {0, 0};
    viewRect.SizeDelta = {200, 100};
    engine::GameObject& content = engine::GameObject::Create("Content", &view);
    auto& contentRect = engine::ui::RectTransform::Of(content);
    contentRect.AnchorMin = contentRect.AnchorMax = {0, 0};
    contentRect.Pivot = {0, 0};
    contentRect.SizeDelta = {200, 300};
    auto& scroll = view.AddComponent<engine::ui::ScrollRect>();
    scroll.Content.Reset(&contentRect);
    scroll.Viewport.Reset(&viewRect);
    group.scrollRect.Reset(&scroll);
    group.scrollToSelectionPadding = -10.0f;
    engine::ui::Button& inside = Button("Inside", content, {100, 50});
    scroll.SetNormalizedPosition({0, 0});
    const engine::Vector2 before = scroll.NormalizedPosition();
    EXPECT_TRUE(group.ScrollToSelectable(&inside));
    EXPECT_EQ(scroll.NormalizedPosition(), before) << "shown already, with no padding below 0";
    EXPECT_FALSE(group.ScrollToSelectable(first)) << "not in the list";

    scroll.SetNormalizedPosition({0, 1}); // the entry is now below the view
    group.scrollToSelectionPadding = 15.0f;
    EXPECT_TRUE(group.ScrollToSelectable(&inside));
    const auto* entry = inside.GetGameObject().GetComponent<engine::ui::RectTransform>();
    EXPECT_NEAR(entry->CanvasRect().y, viewRect.CanvasRect().y + 15.0f, 0.01f);
}

TEST_F(VeskNavigationTest, TheDropdownScrollDoesNothingWhenTheListFitsItsView)
{
    engine::GameObject& view = engine::GameObject::Create("View", _canvas);
    auto& viewRect = engine::ui::RectTransform::Of(view);
    viewRect.SizeDelta = {200, 100};
    engine::GameObject& content = engine::GameObject::Create("Content", &view);
    auto& contentRect = engine::ui::RectTransform::Of(content);
    contentRect.SizeDelta = {200, 100};
    auto& scroll = view.AddComponent<engine::ui::ScrollRect>();
    scroll.Content.Reset(&contentRect);
    scroll.Viewport.Reset(&viewRect);
    auto& follow = view.AddComponent<Vesk::Common::AutoScrollFromSelectionForDropdown>();
    follow.scrollRect.Reset(&scroll);
    follow.viewportRectTransform.Reset(&viewRect);
    follow.contentRectTransform.Reset(&contentRect);
    engine::ui::Button& entry = Button("Entry", content, {0, 300});
    int moves = 0;
    auto token = scroll.ValueChanged.Subscribe([&](engine::Vector2) { ++moves; });
    entry.Select();
    Step();
    EXPECT_EQ(moves, 0);
    EXPECT_TRUE(std::isfinite(contentRect.AnchoredPosition.y));
}

TEST_F(VeskNavigationTest, ARemovedButtonJoinsItsNeighboursAcrossTheGap)
{
    engine::ui::Button& north = Button("North", *_canvas, {100, 300});
    engine::ui::Button& south = Button("South", *_canvas, {100, 100});
    for (engine::ui::Button* button : {&north, &south}) {
        button->Navigation = engine::ui::NavigationMode::Explicit;
    }
    engine::GameObject& gap = engine::GameObject::Create("Gap", _canvas);
    gap.SetActive(false);
    auto& remover = gap.AddComponent<Vesk::Common::AutoRemoveButtonThenRebindNavigation>();
    remover._buttonToPadNorth.Reset(&north);
    remover._buttonToPadSouth.Reset(&south);
    gap.SetActive(true);
    EXPECT_FALSE(gap.ActiveSelf());
    EXPECT_EQ(north.FindSelectable({0, -1}), &south);
    EXPECT_EQ(south.FindSelectable({0, 1}), &north);
}

} // namespace
} // namespace test
