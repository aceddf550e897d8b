// The canvas keeps what it learnt about each object between frames; whatever changes
// between two frames must show in the very next one, the same as a fresh layout.

#include "tests/engine/ui/UiTestFixture.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/Text.hpp"

#include <functional>
#include <optional>
#include <ostream>

namespace {

using namespace engine;
using namespace engine::ui;

// Outer at {400, 250, 400, 300}, Inner inside it at {475, 325, 50, 50} with a label
// over it, and Other apart at {1400, 700, 200, 200}; one canvas unit is one pixel.
class CanvasDrawTest : public test::UiTest
{
protected:
    // Box takes a centre measured from the parent's lower left corner: Inner at {100, 100} in
    // Outer, whose corner is {400, 250}, is centred at {500, 350}. The closing Step draws one
    // frame, so the canvas already holds remembered state when a test makes its change.
    void SetUp() override
    {
        UiTest::SetUp();
        _outer = &Box("Outer", {600, 400}, {400, 300});
        _inner = &Box("Inner", {100, 100}, {50, 50}, _outer);
        _other = &Box("Other", {1500, 800}, {200, 200});
        GameObject& label = GameObject::Create("Label", _inner);
        RectTransform::Of(label).Stretch();
        _label = &label.AddComponent<Text>();
        _label->SetText("Hi");
        Step();
    }

    // Finds the first command the component issued in the last frame, or null if it drew nothing.
    // The tests ask again after each Step instead of keeping the pointer.
    const render::DrawCommand* Drawn(const Component& source) const
    {
        const auto commands = _render->LastFrame().FromSource(source.GetInstanceID());
        return commands.empty() ? nullptr : commands.front();
    }

    // Every drawn graphic sits where its transform, asked directly, says it is.
    void ExpectDrawnWhereLaidOut() const
    {
        for (GameObject* object : {_outer, _inner, _other}) {
            SCOPED_TRACE(object->GetName());
            const Image& image = *object->GetComponent<Image>();
            const render::DrawCommand* command = Drawn(image);
            // Checked both ways: an active image must have a command, and a disabled one must not
            // leave an old command behind. A failed assert leaves only this helper, not the
            // calling test.
            ASSERT_EQ(command != nullptr, image.IsActiveAndEnabled());
            if (command != nullptr) {
                const Rect screen = RectTransform::Of(*object).ScreenRect();
                EXPECT_EQ(command->Position, screen.Center());
                EXPECT_EQ(command->Size, screen.Size());
            }
        }
        if (const render::DrawCommand* text = Drawn(*_label)) {
            const Rect screen = RectTransform::Of(_label->GetGameObject()).ScreenRect();
            // Text is placed by the top left corner of its rectangle, unlike images, which are
            // placed by their centre.
            EXPECT_EQ(text->Position, (Vector2{screen.x, screen.Max().y}));
        }
    }

    GameObject* _outer = nullptr;
    GameObject* _inner = nullptr;
    GameObject* _other = nullptr;
    Text* _label = nullptr;
};

// What a change may touch.
struct Bed
{
    // The change functions are lambdas outside the fixture and cannot reach its protected members,
    // so the test hands them these references.
    GameObject& Outer;
    GameObject& Inner;
    GameObject& Other;
    render::NullRenderer& Screen;
};

// One change and what Inner must look like a frame later. Cases that leave InnerAlpha out expect
// full opacity.
struct ChangeCase
{
    const char* Name;
    std::function<void(Bed&)> Change;
    // Where Inner's image is drawn after the change; none when it is not drawn.
    std::optional<Rect> Inner;
    float InnerAlpha = 1.0f;
};

// GoogleTest finds this by argument lookup and prints the case name in failures instead of raw
// bytes.
void PrintTo(const ChangeCase& c, std::ostream* out)
{
    *out << c.Name;
}

// CanvasDrawTest is already a test fixture, so only the parameter interface is added.
// TestWithParam would bring in a second testing::Test base.
class CanvasChange : public CanvasDrawTest, public testing::WithParamInterface<ChangeCase>
{};

TEST_P(CanvasChange, TheNextFrameDrawsTheChange)
{
    const ChangeCase& c = GetParam();
    // Inner must be drawn beforehand, or the cases that expect it to vanish would pass without
    // proving anything.
    ASSERT_NE(Drawn(*_inner->GetComponent<Image>()), nullptr);
    Bed bed{*_outer, *_inner, *_other, *_screen};
    c.Change(bed);
    Step();

    ExpectDrawnWhereLaidOut();
    const render::DrawCommand* inner = Drawn(*_inner->GetComponent<Image>());
    ASSERT_EQ(inner != nullptr, c.Inner.has_value());
    if (inner != nullptr) {
        EXPECT_EQ(inner->Position, c.Inner->Center());
        EXPECT_EQ(inner->Size, c.Inner->Size());
        EXPECT_FLOAT_EQ(inner->Tint.a, c.InnerAlpha);
        // The label is Inner's child, so it must appear and fade together with it.
        ASSERT_NE(Drawn(*_label), nullptr);
        EXPECT_FLOAT_EQ(Drawn(*_label)->Tint.a, c.InnerAlpha);
    }
}

// Each rectangle is worked out by hand, so an error shared by the canvas and RectTransform still
// shows. In the reparented case Inner keeps its local place: Other's corner {1400, 700} plus {100,
// 100} is the new centre, which puts Inner's corner at {1475, 775}.
INSTANTIATE_TEST_SUITE_P(
    Changes, CanvasChange,
    testing::Values(
        ChangeCase{"Unchanged", [](Bed&) {}, Rect{475, 325, 50, 50}},
        ChangeCase{"ParentMoved",
                   [](Bed& b) {
                       RectTransform::Of(b.Outer).AnchoredPosition = {700, 400};
                   },
                   Rect{575, 325, 50, 50}},
        ChangeCase{"ParentScaled",
                   [](Bed& b) {
                       // Outer grows about its centre {600, 400}. Inner's centre lies {-100, -50}
                       // from it, which doubles to {-200, -100} and gives {400, 300}; with the
                       // size doubled to 100 the corner is {350, 250}.
                       b.Outer.SetLocalScale({2, 2});
                   },
                   Rect{350, 250, 100, 100}},
        ChangeCase{"OwnSizeChanged",
                   [](Bed& b) {
                       // The centre stays at {500, 350}, so the corner moves to {500 - 40, 350 -
                       // 10}.
                       RectTransform::Of(b.Inner).SizeDelta = {80, 20};
                   },
                   Rect{460, 340, 80, 20}},
        ChangeCase{"Reparented", [](Bed& b) { b.Inner.SetParent(&b.Other, false); }, Rect{1475, 775, 50, 50}},
        ChangeCase{"ScreenHalved",
                   [](Bed& b) {
                       // The canvas scales with the screen, so at half the size each coordinate
                       // halves: 475 becomes 237.5.
                       b.Screen.SetScreenSize({960, 540});
                   },
                   Rect{237.5f, 162.5f, 25, 25}},
        ChangeCase{"ImageDisabled", [](Bed& b) { b.Inner.GetComponent<Image>()->SetEnabled(false); },
                   std::nullopt},
        ChangeCase{"ParentDeactivated", [](Bed& b) { b.Outer.SetActive(false); }, std::nullopt},
        ChangeCase{"NestedCanvas", [](Bed& b) { b.Outer.AddComponent<Canvas>(); }, Rect{475, 325, 50, 50}},
        ChangeCase{"GroupAdded", [](Bed& b) { b.Outer.AddComponent<CanvasGroup>().Alpha = 0.25f; },
                   Rect{475, 325, 50, 50}, 0.25f}),
    [](const testing::TestParamInfo<ChangeCase>& param) { return std::string(param.param.Name); });

TEST_F(CanvasDrawTest, RemovedAndAddedComponentsShowOnceTheFrameHasThem)
{
    CanvasGroup& group = _outer->AddComponent<CanvasGroup>();
    group.Alpha = 0.5f;
    Step();
    EXPECT_FLOAT_EQ(Drawn(*_inner->GetComponent<Image>())->Tint.a, 0.5f);

    // A destroyed group still counts until the end of its frame, as it always has.
    Engine().Destroy(group);
    Step();
    EXPECT_FLOAT_EQ(Drawn(*_inner->GetComponent<Image>())->Tint.a, 0.5f);
    Step();
    EXPECT_FLOAT_EQ(Drawn(*_inner->GetComponent<Image>())->Tint.a, 1.0f);

    _outer->AddComponent<Mask>();
    Step();
    const render::DrawCommand* inner = Drawn(*_inner->GetComponent<Image>());
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(inner->ClipEnabled);
    // The clip is Outer's own rectangle. Inner lies wholly inside it, so its position and size are
    // unaffected.
    EXPECT_EQ(inner->Clip, (Rect{400, 250, 400, 300}));
    ExpectDrawnWhereLaidOut();
}

} // namespace
