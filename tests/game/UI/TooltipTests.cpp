// Tooltips: a hover tooltip's text built from the terms of its element's text and
// rebuilt on a locale change, link tooltips answering the link handler's events, and
// the animation hook that starts a typewriter's disappearing effect.

#include "tests/game/support/GameFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/null/NullInputBackend.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/render/null/NullRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Typewriter.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/GameData.hpp"
#include "game/UI/Tooltip/LinkHandlerForTextHover.hpp"
#include "game/UI/Tooltip/TooltipHandlerHover.hpp"
#include "game/UI/Tooltip/TooltipUI.hpp"
#include "game/UI/Tooltip/TypewriterAnimationEvent.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

namespace test {
namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::Text;
using Vesk::UI::LinkHandlerForTextHover;
using Vesk::UI::TooltipData;
using Vesk::UI::TooltipHandlerHover;
using Vesk::UI::TooltipUI;

class TooltipTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        WriteAsset(
            "Localization/Locales.json",
            R"({"locales":[{"code":"en","name":"English"},{"code":"th","name":"ไทย"}],"tables":["UI"]})");
        WriteAsset("Localization/en/UI.json", R"({"Tip_Armour":"Armour blocks","Tip_Bleed":"Bleed hurts"})");
        WriteAsset("Localization/th/UI.json", R"({"Tip_Armour":"เกราะกัน","Tip_Bleed":"เลือดออก"})");
        SeedSave("{}");
        StartEngine();
        Engine().AddService(std::make_unique<engine::render::RenderService>(
            std::make_unique<engine::render::NullRenderer>(Vector2{1280, 720})));
        auto backend = std::make_unique<engine::input::NullInputBackend>();
        _input = backend.get();
        Engine().AddService(std::make_unique<engine::input::InputSystem>(std::move(backend),
                                                                         engine::input::InputActionSet{}));
        _mouse = _input->AddMouse();
        Step();
        Add<Vesk::Common::VeskSaveManager>("VeskSaveManager");
        Add<Vesk::Core::GameData>("GameData");
        Add<Vesk::UI::VeskLocalizeManager>("VeskLocalizeManager");
        GameObject& root = GameObject::Create("Canvas");
        root.AddComponent<engine::ui::Canvas>().ReferenceResolution = {1280, 720};
        RectTransform::Of(root);
        Canvas = &root;
        Events = &GameObject::Create("EventSystem").AddComponent<engine::ui::EventSystem>();
    }

    // A label whose rectangle is centred at a canvas point.
    Text& Label(const std::string& name, Vector2 center, Vector2 size, GameObject* parent = nullptr)
    {
        GameObject& object = GameObject::Create(name, parent ? parent : Canvas);
        RectTransform& rect = RectTransform::Of(object);
        rect.AnchorMin = rect.AnchorMax = {0, 0};
        rect.AnchoredPosition = center;
        rect.SizeDelta = size;
        return object.AddComponent<Text>();
    }

    // An element with a tooltip whose text comes from the element's label.
    TooltipUI& Tooltip(const std::string& source, TooltipData data)
    {
        Text& element = Label("Element", {300, 300}, {400, 60});
        element.SetText(source);
        element.GetGameObject().AddComponent<engine::ui::Image>();
        GameObject& box = GameObject::Create("TooltipBox", Canvas);
        box.SetActive(false);
        Text& text = Label("TooltipText", {0, 0}, {300, 100}, &box);
        text.SetText("old");
        auto& tooltip = element.GetGameObject().AddComponent<TooltipUI>();
        tooltip.tooltipObject = box;
        tooltip.enableDetectAndReplaceText = true;
        tooltip.sourceText = element;
        tooltip.tooltipText = text;
        tooltip.tooltipDataSource = std::make_shared<const TooltipData>(std::move(data));
        return tooltip;
    }

    void Pointer(Vector2 at)
    {
        engine::ui::UiInput input;
        input.PointerPosition = at;
        Events->Feed(input);
        Step();
    }

    void MoveMouse(Vector2 at)
    {
        _input->MoveMouse(_mouse, at);
        Step();
    }

    void SelectLocale(const char* code)
    {
        ASSERT_TRUE(engine::l10n::Localization::For(Engine()).SelectLocale(code));
    }

    GameObject* Canvas = nullptr;
    engine::ui::EventSystem* Events = nullptr;

private:
    engine::input::NullInputBackend* _input = nullptr;
    int _mouse = 0;
};

const TooltipData TERMS{{"Armour", "Bleed"}, {"Tip_Armour", "Tip_Bleed"}};

TEST_F(TooltipTest, ExplanationsFollowTheOptionsForOrderAndDuplicates)
{
    struct Case
    {
        bool AllowDuplicates;
        bool PreserveOrder;
        const char* Expected;
    };
    const std::vector<Case> cases = {
        {false, true, "Bleed hurts|Armour blocks"},
        {false, false, "Bleed hurts|Armour blocks"},
        {true, true, "Bleed hurts|Armour blocks|Armour blocks"},
        {true, false, "Armour blocks|Armour blocks|Bleed hurts"},
    };
    // Bleed comes first in the text, Armour twice after it, but Armour is listed first.
    TooltipUI& tooltip = Tooltip("Bleed, then Armour, and Armour again", TERMS);
    // Assigned as one character: gcc 12's optimiser warns falsely on a one-letter literal here.
    tooltip.joinSeparator.assign(1, '|');
    for (const Case& c : cases) {
        tooltip.allowDuplicates = c.AllowDuplicates;
        tooltip.preserveOrderInSource = c.PreserveOrder;
        tooltip.ShowTooltip();
        EXPECT_EQ(tooltip.tooltipText->GetText(), c.Expected) << c.AllowDuplicates << c.PreserveOrder;
    }
}

TEST_F(TooltipTest, UnevenListsFallBackToTheWholeTextFromItsFirstTag)
{
    struct Case
    {
        const char* Source;
        const char* Expected;
    };
    const std::vector<Case> cases = {
        {"Bleed", "Bleed hurts"},
        {"see <b>Armour</b>", "Armour blocks"}, // letters before the first tag are cut
        {"<b>Armour</b> now", "old"},           // a text starting with a tag is looked up whole
        {"third", "old"},                       // the term has no key at its index
    };
    for (const Case& c : cases) {
        TooltipUI& tooltip =
            Tooltip(c.Source, {{"Bleed", "<b>Armour</b>", "third"}, {"Tip_Bleed", "Tip_Armour"}});
        tooltip.ShowTooltip();
        EXPECT_EQ(tooltip.tooltipText->GetText(), c.Expected) << c.Source;
        EXPECT_TRUE(tooltip.tooltipObject->ActiveSelf()) << c.Source;
    }
}

TEST_F(TooltipTest, ALocaleChangeRebuildsTheTextWhileEnabled)
{
    TooltipUI& tooltip = Tooltip("Armour and Bleed", TERMS);
    tooltip.ShowTooltip();
    EXPECT_EQ(tooltip.tooltipText->GetText(), "Armour blocks Bleed hurts");
    SelectLocale("th");
    EXPECT_EQ(tooltip.tooltipText->GetText(), "เกราะกัน เลือดออก");
    tooltip.SetEnabled(false);
    SelectLocale("en");
    EXPECT_EQ(tooltip.tooltipText->GetText(), "เกราะกัน เลือดออก") << "a disabled tooltip does not listen";
}

TEST_F(TooltipTest, PointerEnterShowsAndExitOrDisablingHides)
{
    TooltipUI& tooltip = Tooltip("Armour", TERMS);
    GameObject& box = *tooltip.tooltipObject;
    Pointer({300, 300});
    EXPECT_TRUE(box.ActiveSelf());
    EXPECT_EQ(tooltip.tooltipText->GetText(), "Armour blocks");
    Pointer({900, 600});
    EXPECT_FALSE(box.ActiveSelf());

    Pointer({300, 300});
    tooltip.SetEnabled(false);
    EXPECT_FALSE(box.ActiveSelf());

    // A text without a known term shows nothing; without detect-and-replace the box shows as it is.
    tooltip.SetEnabled(true);
    tooltip.sourceText->SetText("Nothing known");
    tooltip.ShowTooltip();
    EXPECT_FALSE(box.ActiveSelf());
    tooltip.enableDetectAndReplaceText = false;
    tooltip.ShowTooltip();
    EXPECT_TRUE(box.ActiveSelf());
    EXPECT_EQ(tooltip.tooltipText->GetText(), "Armour blocks");
}

class LinkTooltipTest : public TooltipTest
{
protected:
    void SetUp() override
    {
        TooltipTest::SetUp();
        // Letters are 12 units wide at size 24: "Burn" spans x 148..196, "Chill" 256..316, at y 350 down.
        Text& label = Label("Rules", {400, 300}, {600, 100});
        label.SetText("see <link=\"burn\">Burn</link> and <link=\"chill\">Chill</link>");
        label.GetGameObject().AddComponent<LinkHandlerForTextHover>();
        GameObject& area = GameObject::Create("TooltipArea", Canvas);
        RectTransform::Of(area).Stretch();
        Burn = &Handler(area, "burn", "Burning: 2 damage a turn");
        Chill = &Handler(area, "chill", "Chilled: moves 1 less");
        _hover = LinkHandlerForTextHover::OnHoverOnLinkEvent().Subscribe(
            [this](const std::string& id, Vector2) { Raised.push_back(id); });
        _close = LinkHandlerForTextHover::OnCloseTooltipEvent().Subscribe(
            [this] { Raised.emplace_back("close"); });
    }

    TooltipHandlerHover& Handler(GameObject& area, const std::string& keyword, const std::string& description)
    {
        GameObject& box = GameObject::Create("Box_" + keyword, &area);
        RectTransform& rect = RectTransform::Of(box);
        rect.Pivot = {0, 0};
        rect.SizeDelta = {200, 80};
        Label("Description", {0, 0}, {200, 80}, &box);
        box.SetActive(false);
        GameObject& owner = GameObject::Create("Handler_" + keyword);
        owner.SetActive(false);
        auto& handler = owner.AddComponent<TooltipHandlerHover>();
        handler.tooltipContentList = {{keyword, description, ""}};
        handler.tooltipContainer = box;
        owner.SetActive(true);
        return handler;
    }

    static GameObject& Box(TooltipHandlerHover& handler) { return *handler.tooltipContainer; }
    static Vector2 Corner(TooltipHandlerHover& handler)
    {
        return RectTransform::Of(Box(handler)).ScreenRect().Min();
    }
    static std::string Description(TooltipHandlerHover& handler)
    {
        return Box(handler).GetComponentInChildren<Text>()->GetText();
    }

    TooltipHandlerHover* Burn = nullptr;
    TooltipHandlerHover* Chill = nullptr;
    std::vector<std::string> Raised;

private:
    engine::Subscription _hover;
    engine::Subscription _close;
};

TEST_F(LinkTooltipTest, HoveringALinkOpensItsBoxAboveThePointerOnce)
{
    MoveMouse({160, 340});
    EXPECT_EQ(Raised, (std::vector<std::string>{"burn"}));
    EXPECT_TRUE(Box(*Burn).ActiveSelf());
    EXPECT_FALSE(Box(*Chill).ActiveSelf());
    EXPECT_EQ(Corner(*Burn), (Vector2{160, 390}));
    EXPECT_EQ(Description(*Burn), "Burning: 2 damage a turn");
    EXPECT_THAT(Messages(LogLevel::Info), testing::Contains("Keyword: burn not found"))
        << "the chill handler";

    Step(3);
    EXPECT_EQ(Raised.size(), 1u) << "a still pointer raises nothing";
    MoveMouse({180, 340});
    EXPECT_EQ(Raised, (std::vector<std::string>{"burn", "burn"}));
    EXPECT_EQ(Corner(*Burn), (Vector2{160, 390})) << "an open box stays where it opened";

    MoveMouse({290, 345});
    EXPECT_EQ(Raised, (std::vector<std::string>{"burn", "burn", "close", "chill"}));
    EXPECT_FALSE(Box(*Burn).ActiveSelf());
    EXPECT_TRUE(Box(*Chill).ActiveSelf());
    EXPECT_EQ(Corner(*Chill), (Vector2{290, 395}));
}

TEST_F(LinkTooltipTest, LeavingALinkClosesTheBoxAndAReturnOpensItWhereThePointerIs)
{
    MoveMouse({160, 340});
    MoveMouse({230, 340}); // between the links, still over the label
    EXPECT_EQ(Raised, (std::vector<std::string>{"burn", "close"}));
    EXPECT_FALSE(Box(*Burn).ActiveSelf());
    MoveMouse({190, 330});
    EXPECT_TRUE(Box(*Burn).ActiveSelf());
    EXPECT_EQ(Corner(*Burn), (Vector2{190, 380}));

    // Straight off the label from the link: the box must not stay open.
    MoveMouse({190, 500});
    EXPECT_EQ(Raised.back(), "close");
    EXPECT_FALSE(Box(*Burn).ActiveSelf());
    const std::size_t count = Raised.size();
    MoveMouse({190, 520});
    EXPECT_EQ(Raised.size(), count) << "outside the label nothing more is raised";
}

TEST_F(LinkTooltipTest, ADisabledHandlerNoLongerAnswers)
{
    Burn->SetEnabled(false);
    MoveMouse({160, 340});
    EXPECT_EQ(Raised, (std::vector<std::string>{"burn"}));
    EXPECT_FALSE(Box(*Burn).ActiveSelf());
    Burn->SetEnabled(true);
    MoveMouse({170, 340});
    EXPECT_TRUE(Box(*Burn).ActiveSelf());
}

TEST_F(TooltipTest, TheAnimationHookStartsOnlyTheTypewriterItNames)
{
    auto& hook = Add<Vesk::UI::TypewriterAnimationEvent>("Intro");
    std::vector<engine::ui::Typewriter*> writers;
    for (const char* name : {"Line0", "Line1"}) {
        Text& text = Label(name, {100, 100}, {200, 40});
        text.SetText("Once upon a time");
        writers.push_back(&text.GetGameObject().AddComponent<engine::ui::Typewriter>());
        hook.typewriters.emplace_back(writers.back());
    }
    hook.typewriters.emplace_back(nullptr);

    hook.StartDisappearing(1);
    EXPECT_FALSE(writers[0]->IsDisappearing());
    EXPECT_TRUE(writers[1]->IsDisappearing());
    for (const int index : {-1, 3, 2}) {
        hook.StartDisappearing(index);
    }
    EXPECT_EQ(Messages(LogLevel::Warning),
              (std::vector<std::string>{"Invalid Typewriter index: -1", "Invalid Typewriter index: 3",
                                        "Typewriter at index 2 is missing"}));
    EXPECT_FALSE(writers[0]->IsDisappearing());
}

} // namespace
} // namespace test
