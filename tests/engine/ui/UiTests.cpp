#include "tests/engine/ui/UiTestFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/render/null/NullRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIWindow.hpp"

namespace {

using namespace engine;
using namespace engine::ui;
using test::UiTest;

struct AnchorCase
{
    Vector2 AnchorMin, AnchorMax, Pivot, Size, Position;
    Vector2 Screen;
    Rect Expected;
};

class UiLayout : public UiTest, public testing::WithParamInterface<AnchorCase>
{};

TEST_P(UiLayout, AnchorsAndPivotsPlaceTheRectangleOnScreen)
{
    const AnchorCase& c = GetParam();
    _screen->SetScreenSize(c.Screen);
    _canvas->ReferenceResolution = {1920, 1080};
    _canvas->MatchWidthOrHeight = 0.5f;
    RectTransform& rect = RectTransform::Of(GameObject::Create("Panel", &_canvas->GetGameObject()));
    rect.AnchorMin = c.AnchorMin;
    rect.AnchorMax = c.AnchorMax;
    rect.Pivot = c.Pivot;
    rect.SizeDelta = c.Size;
    rect.AnchoredPosition = c.Position;
    const Rect screen = rect.ScreenRect();
    EXPECT_NEAR(screen.x, c.Expected.x, 0.01f);
    EXPECT_NEAR(screen.y, c.Expected.y, 0.01f);
    EXPECT_NEAR(screen.width, c.Expected.width, 0.01f);
    EXPECT_NEAR(screen.height, c.Expected.height, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    TwoScreens, UiLayout,
    testing::Values(
        // Centred, pivot centre, at the reference resolution.
        AnchorCase{
            {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {1920, 1080}, {860, 490, 200, 100}},
        // Top-right corner, pivot top-right, inset by 10.
        AnchorCase{{1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -10}, {1920, 1080}, {1710, 970, 200, 100}},
        // The same at half the resolution: everything halves.
        AnchorCase{{1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -10}, {960, 540}, {855, 485, 100, 50}},
        // Stretched across the bottom with margins, on the small screen.
        AnchorCase{{0, 0}, {1, 0}, {0.5f, 0}, {-40, 60}, {0, 20}, {960, 540}, {10, 10, 940, 30}}));

TEST_F(UiTest, PressDragReleaseSendsMessagesInOrderAndClicksOnlyWithoutForeignDrag)
{
    struct Recorder : Component,
                      PointerDownHandler,
                      PointerUpHandler,
                      PointerClickHandler,
                      BeginDragHandler,
                      DragHandler,
                      EndDragHandler
    {
        std::vector<std::string>* Log = nullptr;
        void OnPointerDown(PointerEventData&) override { Log->push_back("down"); }
        void OnPointerUp(PointerEventData&) override { Log->push_back("up"); }
        void OnPointerClick(PointerEventData&) override { Log->push_back("click"); }
        void OnBeginDrag(PointerEventData&) override { Log->push_back("begin"); }
        void OnDrag(PointerEventData&) override { Log->push_back("drag"); }
        void OnEndDrag(PointerEventData&) override { Log->push_back("end"); }
    };
    std::vector<std::string> log;
    Box("Card", {500, 500}, {200, 200}).AddComponent<Recorder>().Log = &log;
    Step();

    Pointer({500, 500}, true, true, false);
    Pointer({520, 500}, false, true, false);
    Pointer({540, 500}, false, true, false);
    Pointer({540, 500}, false, false, true);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "click", "end"}));

    log.clear();
    Pointer({500, 500}, true, true, false);
    Pointer({900, 900}, false, false, true); // released outside: no click
    EXPECT_EQ(log, (std::vector<std::string>{"down", "begin", "drag", "up", "end"}));
}

TEST_F(UiTest, EveryHandlerOnTheObjectHearsTheEventNotOnlyTheFirst)
{
    // Hover sorting and button animations sit on the button's own object.
    struct Listener : Component,
                      PointerDownHandler,
                      PointerUpHandler,
                      PointerClickHandler,
                      SelectHandler,
                      SubmitHandler,
                      CancelHandler
    {
        std::vector<std::string>* Log = nullptr;
        void OnPointerDown(PointerEventData&) override { Log->push_back("down"); }
        void OnPointerUp(PointerEventData&) override { Log->push_back("up"); }
        void OnPointerClick(PointerEventData&) override { Log->push_back("click"); }
        void OnSelect() override { Log->push_back("select"); }
        void OnDeselect() override { Log->push_back("deselect"); }
        void OnSubmit() override { Log->push_back("submit"); }
        void OnCancel() override { Log->push_back("cancel"); }
    };
    GameObject& object = Box("Ok", {300, 300}, {100, 50});
    Button& button = object.AddComponent<Button>();
    std::vector<std::string> log;
    object.AddComponent<Listener>().Log = &log;
    int clicks = 0;
    auto token = button.Clicked.Subscribe([&] { ++clicks; });
    Step();

    Click({300, 300});
    Keys(true, true);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"select", "down", "up", "click", "submit", "cancel"}));
    _events->SetSelected(nullptr);
    EXPECT_EQ(log.back(), "deselect");
}

TEST_F(UiTest, UiRaycastBlocksTheWorldUnlessAGroupLetsItThrough)
{
    GameObject& panel = Box("Panel", {500, 500}, {200, 200});
    Step();
    Pointer({500, 500}, false, false, false);
    EXPECT_TRUE(_events->IsPointerOverUI());
    Pointer({100, 100}, false, false, false);
    EXPECT_FALSE(_events->IsPointerOverUI());

    panel.AddComponent<CanvasGroup>().BlocksRaycasts = false;
    Pointer({500, 500}, false, false, false);
    EXPECT_FALSE(_events->IsPointerOverUI());

    GameObject& top = Box("Top", {500, 500}, {50, 50});
    ASSERT_EQ(EventSystem::RaycastAll({500, 500}).size(), 1u);
    EXPECT_EQ(&EventSystem::RaycastAll({500, 500}).front()->GetGameObject(), &top);
}

TEST_F(UiTest, ButtonClicksByPointerAndSubmitButNotWhenDisabled)
{
    Button& button = Box("Ok", {300, 300}, {100, 50}).AddComponent<Button>();
    int clicks = 0;
    auto token = button.Clicked.Subscribe([&] { ++clicks; });
    Step();
    Pointer({300, 300}, true, true, false);
    Pointer({300, 300}, false, false, true);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(_events->CurrentSelected(), &button.GetGameObject());
    UiInput submit;
    submit.HasPointer = false;
    submit.Submit = true;
    _events->Feed(submit);
    Step();
    EXPECT_EQ(clicks, 2);
    // A label on the button catches the pointer but the click is the button's.
    GameObject& label = GameObject::Create("Label", &button.GetGameObject());
    RectTransform::Of(label).Stretch();
    label.AddComponent<Text>().SetText("Ok");
    Pointer({300, 300}, true, true, false);
    Pointer({300, 300}, false, false, true);
    EXPECT_EQ(clicks, 3);
    button.SetInteractable(false);
    Pointer({300, 300}, true, true, false);
    Pointer({300, 300}, false, false, true);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(button.GetGameObject().GetComponent<Image>()->StateTint, button.Colors.Disabled);
}

class NavigationTest : public UiTest
{
protected:
    Button& At(const std::string& name, Vector2 where)
    {
        return Box(name, where, {80, 40}).AddComponent<Button>();
    }
};

TEST_F(NavigationTest, AutomaticPicksTheNearestInTheDirectionAndSkipsDisabled)
{
    Button& middle = At("Middle", {500, 500});
    Button& nearRight = At("NearRight", {650, 520});
    Button& farRight = At("FarRight", {900, 500});
    At("Above", {500, 800});
    Step();
    _events->SetSelected(&middle.GetGameObject());
    EXPECT_EQ(middle.FindSelectable({1, 0}), &nearRight);
    nearRight.SetInteractable(false);
    Navigate({1, 0});
    EXPECT_EQ(_events->CurrentSelected(), &farRight.GetGameObject());
    Navigate({1, 0}); // nothing further right: the selection stays
    EXPECT_EQ(_events->CurrentSelected(), &farRight.GetGameObject());
}

TEST_F(NavigationTest, ExplicitLinksWinAndDisabledLinksAreFollowedThrough)
{
    Button& a = At("A", {500, 500});
    Button& b = At("B", {600, 500});
    Button& c = At("C", {100, 100});
    Button& d = At("D", {100, 900});
    a.Navigation = NavigationMode::Explicit;
    a.SelectOnRight = Ref<Selectable>(&c);
    c.Navigation = NavigationMode::Explicit;
    c.SelectOnRight = Ref<Selectable>(&d);
    Step();
    EXPECT_EQ(a.FindSelectable({1, 0}), &c);
    EXPECT_EQ(a.FindSelectable({-1, 0}), nullptr);
    c.SetInteractable(false);
    EXPECT_EQ(a.FindSelectable({1, 0}), &d);
    (void)b;
}

TEST_F(UiTest, WindowOpenFlagAndEventsAcrossATransition)
{
    GameObject& object = Box("Window", {500, 500}, {400, 300});
    UIWindow& window = object.AddComponent<UIWindow>();
    window.HideInstant();
    std::vector<std::string> events;
    auto begin = window.TransitionBegin.Subscribe(
        [&](bool open) { events.push_back(open ? "begin show" : "begin hide"); });
    auto done =
        window.TransitionComplete.Subscribe([&](bool open) { events.push_back(open ? "shown" : "hidden"); });
    Step();
    EXPECT_FALSE(window.IsOpen());
    EXPECT_FALSE(object.ActiveSelf());
    events.clear();

    window.Show();
    EXPECT_TRUE(window.IsOpen());
    EXPECT_TRUE(window.IsTransitioning());
    StepSeconds(0.1);
    EXPECT_GT(object.GetComponent<CanvasGroup>()->Alpha, 0.0f);
    EXPECT_LT(object.GetComponent<CanvasGroup>()->Alpha, 1.0f);
    StepSeconds(0.3);
    EXPECT_FALSE(window.IsTransitioning());
    EXPECT_EQ(object.GetComponent<CanvasGroup>()->Alpha, 1.0f);

    UiInput escape;
    escape.Cancel = true;
    _events->Feed(escape);
    Step();
    EXPECT_FALSE(window.IsOpen());
    EXPECT_TRUE(object.ActiveSelf());
    StepSeconds(0.4);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"begin show", "shown", "begin hide", "hidden"}));

    window.EscapeAction = EscapeKeyAction::DoNothing;
    window.ShowInstant();
    EXPECT_FALSE(UIWindow::EscapePressed());
    EXPECT_TRUE(window.IsOpen());
}

TEST_F(UiTest, NullRendererRecordsUiTextImagesAndGroupFade)
{
    GameObject& panel = Box("Panel", {960, 540}, {400, 200});
    panel.GetComponent<Image>()->Sprite = "UI/Panel";
    panel.AddComponent<CanvasGroup>().Alpha = 0.5f;
    GameObject& label = GameObject::Create("Label", &panel);
    RectTransform::Of(label).Stretch();
    Text& text = label.AddComponent<Text>();
    text.SetText("Hello <color=#00FF00>world</color> <link=\"tip\">tip</link>");
    text.Tint = Color::Red();
    std::vector<std::string> hovered;
    auto token = text.LinkHovered.Subscribe([&](const std::string& id) { hovered.push_back(id); });
    Step();

    const render::DrawList& frame = _render->LastFrame();
    const render::DrawCommand* image = frame.FindSprite("UI/Panel");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Space, render::DrawSpace::Screen);
    EXPECT_FLOAT_EQ(image->Tint.a, 0.5f);
    const render::DrawCommand* hello = frame.FindText("Hello");
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->Tint, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(hello->Position, (Vector2{760, 640}));
    EXPECT_EQ(frame.FindText("world")->Tint, (Color{0, 0, 0, 0.5f}));

    // "Hello world " is 12 letters of 12 units at size 24 with the null measurer.
    Pointer({760 + 12 * 12 + 5, 630}, false, false, false);
    EXPECT_EQ(hovered, (std::vector<std::string>{"tip"}));
}

TEST_F(UiTest, LinkUnderAPointTellsLinksWithOneIdApart)
{
    GameObject& panel = Box("Panel", {500, 500}, {400, 100});
    GameObject& label = GameObject::Create("Label", &panel);
    RectTransform::Of(label).Stretch();
    Text& text = label.AddComponent<Text>();
    text.SetText("ab <link=\"k\">cd</link> <link=\"k\">ef</link>");
    // Letters are 12 units wide at size 24; the text starts at the panel's top-left (300, 550).
    struct Case
    {
        float X;
        int Index;
        const char* Id;
    };
    for (const Case& c : {Case{300 + 48, 0, "k"}, Case{300 + 84, 1, "k"}, Case{300 + 66, -1, ""}}) {
        const LinkHit hit = text.LinkUnder({c.X, 540});
        EXPECT_EQ(hit.Index, c.Index) << c.X;
        EXPECT_EQ(hit.Id, c.Id) << c.X;
    }
}

TEST_F(UiTest, ScreenPointsMapToAParentsPivotAndBack)
{
    _screen->SetScreenSize({960, 540}); // half the reference: a screen pixel is two canvas units
    GameObject& area = Box("Area", {600, 400}, {400, 200});
    GameObject& tip = Box("Tip", {0, 0}, {50, 20}, &area);
    RectTransform& tipRect = RectTransform::Of(tip);
    tipRect.AnchorMin = tipRect.AnchorMax = {1, 1};
    tipRect.Pivot = {0, 0};

    const RectTransform& areaRect = *area.GetComponent<RectTransform>();
    EXPECT_EQ(areaRect.ScreenToLocal({300, 200}), (Vector2{0, 0}));
    const Vector2 local = areaRect.ScreenToLocal({310, 195});
    EXPECT_EQ(local, (Vector2{20, -10}));
    tipRect.PlacePivotAt(local);
    EXPECT_EQ(tipRect.ScreenRect().Min(), (Vector2{310, 195})) << "the pivot sits under the point";

    area.SetLocalScale({2, 2});
    EXPECT_EQ(areaRect.ScreenToLocal({310, 195}), (Vector2{10, -5})) << "in the area's own units";
}

} // namespace
