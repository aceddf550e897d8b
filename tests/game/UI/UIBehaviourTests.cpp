#include "tests/game/Common/InputManagerFixture.hpp"

#include "game/UI/AutoLayoutRefresher.hpp"
#include "game/UI/BindTextWithMaxValue.hpp"
#include "game/UI/ButtonAnimationController.hpp"
#include "game/UI/ImageDissolve.hpp"
#include "game/UI/UIMouseOverSorting.hpp"
#include "game/UI/UIShaderController.hpp"

#include "engine/anim/AnimatorController.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/render/null/NullRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/LayoutGroup.hpp"

namespace test {
namespace {

using namespace engine::input;
using Vesk::UI::ButtonAnimationController;
using Vesk::UI::UIMouseOverSorting;

std::shared_ptr<engine::anim::AnimatorController> ButtonController()
{
    auto controller = std::make_shared<engine::anim::AnimatorController>();
    controller->Parameters = {{"Highlighted", engine::anim::ParameterType::Bool},
                              {"Pressed", engine::anim::ParameterType::Trigger}};
    controller->States = {{"Normal", 1.0f}, {"Pushed", 1.0f}};
    controller->Transitions = {{"Normal", "Pushed", {{"Pressed", engine::anim::ConditionMode::If}}}};
    return controller;
}

class UIBehaviourTest : public InputManagerFixture
{
protected:
    void SetUp() override
    {
        InputManagerFixture::SetUp();
        Engine().AddService(std::make_unique<engine::render::RenderService>(
            std::make_unique<engine::render::NullRenderer>(engine::Vector2{1920, 1080})));
        engine::GameObject::Create("EventSystem").AddComponent<engine::ui::EventSystem>();
        Backend().AddMouse();
        _pad = Backend().AddGamepad("Xbox Controller", GamepadFamily::Xbox);
        StartManager();
    }

    struct Card
    {
        engine::ui::Canvas* Canvas;
        engine::ui::Button* Button;
        engine::anim::Animator* Animator;
        UIMouseOverSorting* Sorting;
    };

    // A card on a canvas of its own, at the given sorting order.
    Card MakeCard(const std::string& name, int order)
    {
        engine::GameObject& object = engine::GameObject::Create(name);
        auto& canvas = object.AddComponent<engine::ui::Canvas>();
        canvas.SortingOrder = order;
        engine::ui::RectTransform::Of(object);
        auto& button = object.AddComponent<engine::ui::Button>();
        auto& animator = object.AddComponent<engine::anim::Animator>(ButtonController());
        auto& animation = object.AddComponent<ButtonAnimationController>();
        animation.buttonAnimator.Reset(&animator);
        return {&canvas, &button, &animator, &object.AddComponent<UIMouseOverSorting>()};
    }

    void UseGamepad()
    {
        StepWith({InputEvent::GamepadButtonChanged(_pad, GamepadButton::North, true)});
        StepWith({InputEvent::GamepadButtonChanged(_pad, GamepadButton::North, false)});
    }

    engine::ui::PointerEventData _pointer;
    int _pad = 0;
};

TEST_F(UIBehaviourTest, HoveringAnotherCardPutsTheFirstBackBeforeRaisingTheSecond)
{
    Card a = MakeCard("A", 5);
    Card b = MakeCard("B", 2);
    a.Sorting->OnPointerEnter(_pointer);
    EXPECT_EQ(a.Canvas->SortingOrder, 6);
    EXPECT_TRUE(a.Animator->GetBool("Highlighted"));

    b.Sorting->OnPointerEnter(_pointer);
    EXPECT_EQ(a.Canvas->SortingOrder, 5);
    EXPECT_FALSE(a.Animator->GetBool("Highlighted"));
    EXPECT_EQ(b.Canvas->SortingOrder, 3);
    EXPECT_TRUE(b.Animator->GetBool("Highlighted"));

    b.Sorting->OnPointerExit(_pointer);
    EXPECT_EQ(b.Canvas->SortingOrder, 2);
    EXPECT_FALSE(b.Animator->GetBool("Highlighted"));
}

TEST_F(UIBehaviourTest, WithAGamepadThePointerRaisesNothingAndSelectionRaisesWithoutHighlight)
{
    UseGamepad();
    Card card = MakeCard("Card", 5);
    card.Sorting->OnPointerEnter(_pointer);
    EXPECT_EQ(card.Canvas->SortingOrder, 5);
    EXPECT_FALSE(card.Animator->GetBool("Highlighted"));

    card.Sorting->OnSelect();
    EXPECT_EQ(card.Canvas->SortingOrder, 6);
    EXPECT_FALSE(card.Animator->GetBool("Highlighted"));
    UIMouseOverSorting::ClearAllMouseHoverVisuals();
    EXPECT_EQ(card.Canvas->SortingOrder, 5);
}

TEST_F(UIBehaviourTest, AnUninteractableButtonKeepsItsAnimatorStill)
{
    Card card = MakeCard("Card", 0);
    auto* animation = card.Button->GetGameObject().GetComponent<ButtonAnimationController>();
    card.Button->SetInteractable(false);
    animation->OnPointerEnter(_pointer);
    animation->OnPointerDown(_pointer);
    Step();
    EXPECT_FALSE(card.Animator->GetBool("Highlighted"));
    EXPECT_EQ(card.Animator->CurrentStateName(), "Normal");

    card.Button->SetInteractable(true);
    animation->OnPointerDown(_pointer);
    Step();
    EXPECT_EQ(card.Animator->CurrentStateName(), "Pushed");
}

TEST_F(UIBehaviourTest, TheValueAndMaxShowAndFollowEitherVariable)
{
    auto value = std::make_shared<engine::Observable<int>>(3);
    auto max = std::make_shared<engine::Observable<int>>(10);
    engine::GameObject& object = engine::GameObject::Create("Counter");
    object.SetActive(false);
    auto& text = object.AddComponent<engine::ui::Text>();
    auto& bind = object.AddComponent<Vesk::UI::BindTextWithMaxValue>();
    bind._intVariable = value;
    bind._intVariableMax = max;
    object.SetActive(true);
    EXPECT_EQ(text.GetText(), "3/10");
    value->SetValue(4);
    EXPECT_EQ(text.GetText(), "4/10");
    max->SetValue(12);
    EXPECT_EQ(text.GetText(), "4/12");
}

TEST_F(UIBehaviourTest, TheDissolveEdgeIsTheBlueOfTheImageColour)
{
    auto& image = engine::GameObject::Create("Picture").AddComponent<engine::ui::Image>();
    image.Tint = engine::Color(0.2f, 0.3f, 0.4f, 0.5f);
    auto& dissolve = image.GetGameObject().AddComponent<Vesk::UI::ImageDissolve>();
    dissolve.Image.Reset(&image);
    dissolve.SetEdgeSize(12.0f);
    EXPECT_EQ(image.Tint, engine::Color(0.2f, 0.3f, 12.0f, 0.5f));
}

// Two images with controllers each get their own copy of the shipped UI material, so
// tinting one leaves the other alone; a disabled controller gives the image back.
TEST_F(UIBehaviourTest, EachShaderControllerTintsOnlyItsOwnImage)
{
    const auto makeImage = [](const char* name) -> engine::ui::Image& {
        auto& image = engine::GameObject::Create(name).AddComponent<engine::ui::Image>();
        image.GetGameObject().AddComponent<Vesk::UI::UIShaderController>();
        return image;
    };
    auto& first = makeImage("First");
    auto& second = makeImage("Second");
    auto& firstShader = *first.GetGameObject().GetComponent<Vesk::UI::UIShaderController>();
    ASSERT_NE(first.Material, nullptr);
    EXPECT_EQ(first.Material.get(), firstShader.MaterialInstance());
    EXPECT_NE(first.Material, second.Material);
    EXPECT_EQ(first.Material->Shader, "UI/Universal");

    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    firstShader.SetTintColor(red);
    EXPECT_EQ(first.Material->Properties.GetColor("_TintColor"), red);
    EXPECT_EQ(second.Material->Properties.GetColor("_TintColor"), engine::Color::White());
    firstShader.Brightness = 0.5f;
    Step(); // the values reach the copy every frame
    EXPECT_EQ(first.Material->Properties.GetFloat("_ColBrightness"), 0.5f);

    firstShader.SetEnabled(false);
    EXPECT_EQ(first.Material, nullptr);
    firstShader.SetEnabled(true);
    EXPECT_EQ(first.Material.get(), firstShader.MaterialInstance());
}

// A label keeps its own look but is drawn through a UI material copy.
TEST_F(UIBehaviourTest, AShaderControllerOnALabelCopiesItsMaterial)
{
    auto& label = engine::GameObject::Create("Label").AddComponent<engine::ui::Text>();
    auto& shader = label.GetGameObject().AddComponent<Vesk::UI::UIShaderController>();
    ASSERT_NE(label.Material, nullptr);
    EXPECT_EQ(label.Material->Shader, "UI/Universal");
    shader.SetTintColor({0.0f, 1.0f, 0.0f, 1.0f});
    EXPECT_EQ(label.Material->Properties.GetColor("_TintColor"), (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
}

// Counts the rebuilds the refresher asks for.
class CountingLayout final : public engine::ui::LayoutGroup
{
public:
    int Arranged = 0;
    void Arrange() override { ++Arranged; }
    engine::Vector2 PreferredSize() override { return {}; }
};

TEST_F(UIBehaviourTest, ALayoutIsRebuiltOnceTheFrameAfterItsChildrenOrSizeChange)
{
    engine::GameObject& list = engine::GameObject::Create("List");
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Of(list);
    auto& layout = list.AddComponent<CountingLayout>();
    auto& refresher = list.AddComponent<Vesk::UI::AutoLayoutRefresher>();
    Step(3);
    EXPECT_EQ(layout.Arranged, 1) << "once when enabled";

    for (const char* name : {"A", "B", "C"}) {
        engine::GameObject::Create(name, &list);
    }
    Step();
    EXPECT_EQ(layout.Arranged, 1) << "not in the frame of the change";
    Step(3);
    EXPECT_EQ(layout.Arranged, 2);

    rect.SizeDelta = {400, 300};
    Step(3);
    EXPECT_EQ(layout.Arranged, 3);

    // Unwatched children, at once when not deferred.
    refresher.watchChildren = false;
    refresher.rebuildNextFrame = false;
    engine::GameObject::Create("D", &list);
    Step(3);
    EXPECT_EQ(layout.Arranged, 3);
    rect.SizeDelta = {200, 300};
    Step();
    EXPECT_EQ(layout.Arranged, 4);
}

} // namespace
} // namespace test
