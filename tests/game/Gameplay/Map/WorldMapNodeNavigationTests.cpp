// Links among the reachable node buttons and the gamepad fallback that puts a lost
// selection back on a reachable node.

#include "tests/game/Common/InputManagerFixture.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskNavigationComp.hpp"
#include "game/Gameplay/Map/WorldMapNodeNavigation.hpp"

namespace test {
namespace {

using engine::Vector2;
using engine::ui::Button;
using engine::ui::Selectable;
using Vesk::Gameplay::WorldMapNodeNavigation;

// Tests the two sides of map navigation: static functions that link reachable buttons or search
// them by direction, and a fallback that is ticked frame by frame. The fixture sets up a gamepad,
// an event system, a canvas for the node buttons and a navigation component standing in for the
// level manager's own. Node() places a button and remembers its object, Frame() describes the map
// for the fallback, and Tick() runs one engine frame before the fallback looks at the selection.
// Fallback is one object per test because it compares the window stack between ticks.
class WorldMapNodeNavigationTest : public InputManagerFixture
{
protected:
    void SetUp() override
    {
        InputManagerFixture::SetUp();
        Backend().AddGamepad("Pad");
        StartManager();
        Events = &Add<engine::ui::EventSystem>("EventSystem");
        engine::GameObject& canvas = Engine().ActiveScene().CreateObject("Map");
        // With scaling off, the positions and sizes given to Node() are not stretched with the
        // screen, so distances in the tests are the ones written down.
        canvas.AddComponent<engine::ui::Canvas>().ScaleWithScreen = false;
        _canvas = &canvas;
        Own = &Add<Vesk::Common::VeskNavigationComp>("LevelManager");
    }

    // A 60x60 node button centred on a canvas point.
    Button& Node(const std::string& name, Vector2 centre)
    {
        engine::GameObject& object = Engine().ActiveScene().CreateObject(name);
        object.SetParent(_canvas);
        auto& rect = engine::ui::RectTransform::Of(object);
        // Both anchors sit on the same corner, so the anchored position is measured from one fixed
        // point and the size is exactly SizeDelta.
        rect.AnchorMin = rect.AnchorMax = {0, 0};
        rect.SizeDelta = {60, 60};
        rect.AnchoredPosition = centre;
        _nodes.push_back(&object);
        return object.AddComponent<Button>();
    }
    WorldMapNodeNavigation::FallbackFrame Frame(std::vector<Selectable*> reachable)
    {
        WorldMapNodeNavigation::FallbackFrame frame;
        frame.Own = Own;
        frame.Reachable = std::move(reachable);
        // The lookup runs when the fallback asks, so it also knows nodes added after the frame was
        // built. It captures the fixture, which must outlive the frame. Buttons made without
        // Node(), such as Buy below, are not node buttons.
        frame.IsNodeButton = [this](const engine::GameObject& object) {
            return std::ranges::find(_nodes, &object) != _nodes.end();
        };
        return frame;
    }
    void Tick(const WorldMapNodeNavigation::FallbackFrame& frame)
    {
        Step();
        Fallback.TickGamepadSelectionFallback(frame);
    }
    void UseGamepad(bool on) { Manager().isCurrentDeviceGamepad = on; }

    engine::ui::EventSystem* Events = nullptr;
    Vesk::Common::VeskNavigationComp* Own = nullptr;
    WorldMapNodeNavigation Fallback;

private:
    engine::GameObject* _canvas = nullptr;
    std::vector<const engine::GameObject*> _nodes;
};

TEST_F(WorldMapNodeNavigationTest, RowOfThreeChainsLeftAndRightOnly)
{
    Button& a = Node("A", {100, 300});
    Button& b = Node("B", {300, 310});
    Button& c = Node("C", {500, 290});
    // Switched off beforehand to show that configuring the links makes a reachable node usable
    // again.
    b.SetInteractable(false);
    // The list is out of order and has gaps. Links follow the x positions 100, 300, 500, but the
    // return value follows the list: B is its last entry that is not null, although C lies
    // furthest right.
    const std::vector<Selectable*> reachable{&c, nullptr, &a, &b, nullptr};
    EXPECT_EQ(WorldMapNodeNavigation::ConfigureReachableNodeNavigation(reachable), &b) << "the last that exists";
    EXPECT_TRUE(b.Interactable());
    for (const Button* button : {&a, &b, &c}) {
        EXPECT_EQ(button->Navigation, engine::ui::NavigationMode::Explicit);
        // The nodes differ slightly in height, yet no vertical links are made.
        EXPECT_EQ(button->SelectOnUp.Get(), nullptr);
        EXPECT_EQ(button->SelectOnDown.Get(), nullptr);
    }
    EXPECT_EQ(a.SelectOnLeft.Get(), nullptr);
    EXPECT_EQ(a.SelectOnRight.Get(), &b);
    EXPECT_EQ(b.SelectOnLeft.Get(), &a);
    EXPECT_EQ(b.SelectOnRight.Get(), &c);
    EXPECT_EQ(c.SelectOnLeft.Get(), &b);
    EXPECT_EQ(c.SelectOnRight.Get(), nullptr) << "no wrap-around";
}

TEST_F(WorldMapNodeNavigationTest, BestButtonPrefersNearAndAlignedAndSkipsUnusable)
{
    Button& centre = Node("Centre", {400, 400});
    Button& right = Node("Right", {550, 400});
    Button& farRight = Node("FarRight", {800, 400});
    Button& upRight = Node("UpRight", {560, 700});
    Button& down = Node("Down", {400, 150});
    Button& off = Node("Off", {300, 400});
    Button& none = Node("None", {400, 600});
    // Off is the one button to the left and None the one straight above, so the left search must
    // find nothing and the upward search must settle for UpRight, 160 across and 300 up.
    off.SetInteractable(false);
    none.Navigation = engine::ui::NavigationMode::None;
    const std::vector<Selectable*> reachable{&centre, &right, &farRight, &upRight, &down, &off, &none};
    struct Case
    {
        Vector2 direction;
        Selectable* expected;
    };
    // Right, 150 away, beats FarRight, 400 away on the same line. A direction of 20 gives the same
    // answer as 1, so its length does not matter, and a zero direction finds nothing.
    const Case cases[] = {
        {{1, 0}, &right}, {{0, 1}, &upRight}, {{0, -1}, &down}, {{-1, 0}, nullptr}, {{0.0f, 0.0f}, nullptr},
        {{20, 0}, &right},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WorldMapNodeNavigation::FindSelectableReachableNodeFromDir(centre, c.direction, reachable), c.expected)
            << c.direction.x << "," << c.direction.y;
    }
    EXPECT_EQ(WorldMapNodeNavigation::FindSelectableReachableNodeFromDir(farRight, {-1, 0}, reachable), &right);
}

TEST_F(WorldMapNodeNavigationTest, FallbackSelectsAReachableNodeOnlyWhenTheSelectionIsLost)
{
    Button& first = Node("First", {100, 100});
    Button& second = Node("Second", {300, 100});
    // The leading null must be stepped over; First is then the first usable entry.
    const auto frame = Frame({nullptr, &first, &second});
    UseGamepad(true);

    Tick(frame);
    EXPECT_EQ(Events->CurrentSelected(), &first.GetGameObject()) << "nothing was selected";
    EXPECT_EQ(Own->firstSelectButton.Get(), &first);

    // Second is chosen because the fallback would pick First by itself: a selection it wrongly
    // replaced would show.
    Events->SetSelected(&second.GetGameObject());
    Tick(frame);
    EXPECT_EQ(Events->CurrentSelected(), &second.GetGameObject()) << "a node button keeps the selection";

    // Second is still in the list and still a node button; being inactive is what makes the
    // selection count as lost.
    second.GetGameObject().SetActive(false);
    Tick(frame);
    EXPECT_EQ(Events->CurrentSelected(), &first.GetGameObject()) << "an inactive selection is replaced";
}

TEST_F(WorldMapNodeNavigationTest, FallbackWaitsForAWindowAndReturnsWhenItCloses)
{
    Button& node = Node("Node", {100, 100});
    const auto frame = Frame({&node});
    UseGamepad(true);
    // A page without a UI window counts as open while its object is active.
    auto& page = Add<Vesk::Common::VeskNavigationComp>("Shop");
    engine::GameObject& buy = Engine().ActiveScene().CreateObject("Buy");
    buy.SetParent(&page.GetGameObject());
    buy.AddComponent<Button>();
    Manager().AddNavigation(&page);
    Tick(frame);
    Events->SetSelected(&buy);
    // The page is still on the navigation stack during this tick. That is the height the tick
    // after the removal is compared with.
    Tick(frame);
    EXPECT_EQ(Events->CurrentSelected(), &buy) << "the open window keeps it";

    Manager().RemoveNavigation(&page);
    // Buy is still active and interactable, so the selection itself is not lost. Only the shorter
    // stack sends it back to the map.
    Events->SetSelected(&buy);
    Tick(frame);
    EXPECT_EQ(Events->CurrentSelected(), &node.GetGameObject()) << "the stack shrank: back to the map";

    // The same selection again, but the stack has not changed since the last tick, so the button
    // is left alone.
    Events->SetSelected(&buy);
    Tick(frame);
    EXPECT_EQ(Events->CurrentSelected(), &buy) << "an interactable selection with a steady stack stays";
}

TEST_F(WorldMapNodeNavigationTest, FallbackSleepsForTheMouseTheModifierAndTheWalk)
{
    Button& node = Node("Node", {100, 100});
    struct Case
    {
        const char* name;
        bool gamepad;
        bool suppressed;
        bool walking;
    };
    // Each case has one reason to sleep. The last two keep the gamepad in use, so the held
    // modifier or the walking marker alone must stop the fallback.
    for (const Case c : {Case{"mouse", false, false, false}, Case{"modifier held", true, true, false},
                         Case{"marker walking", true, false, true}}) {
        auto frame = Frame({&node});
        frame.IsNavigateSuppressed = c.suppressed;
        frame.IsMarkerWalking = c.walking;
        UseGamepad(c.gamepad);
        // An empty selection is what makes the fallback act in the earlier test, so if it stays
        // empty the fallback really slept.
        Events->SetSelected(nullptr);
        Tick(frame);
        EXPECT_EQ(Events->CurrentSelected(), nullptr) << c.name;
    }
}

} // namespace
} // namespace test
