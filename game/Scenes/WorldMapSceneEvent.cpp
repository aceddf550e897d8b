/*
 * Lays out the event window from fixed offsets, puts a UIWindow, a navigation component and a
 * GameEventPanel on its frame, and stores the widgets in the panel's references as they are made.
 * No event content is set here: the name, story, images, rewards and price start without values.
 * Re-roll and close call back into the panel through a checked reference, while the choice and
 * resolve buttons are handed over with no action. The first choice becomes the starting selection,
 * so the choices have to exist before that last step.
 */
#include "game/Scenes/WorldMapSceneEvent.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskNavigationComp.hpp"
#include "game/Gameplay/FactionColors.hpp"
#include "game/Scenes/BattleHudLook.hpp"
#include "game/Scenes/BattleSceneHud.hpp"
#include "game/UI/Run/GameEventPanel.hpp"

#include <string>

namespace Vesk {
namespace {

constexpr engine::Vector2 WINDOW_SIZE{920.0f, 580.0f};
// Clear of the map's top bar and calendar.
constexpr float WINDOW_DROP = 45.0f;
constexpr float MARGIN = 16.0f;
constexpr float TITLE_HEIGHT = 34.0f;
constexpr engine::Vector2 PORTRAIT_SIZE{220.0f, 300.0f};
// The story and the choices share this left edge: 16 + 220 + 16 = 252, which leaves a width of 920
// - 252 - 16 = 652 for both.
constexpr float STORY_LEFT = MARGIN + PORTRAIT_SIZE.x + MARGIN;
constexpr float STORY_TOP = MARGIN + TITLE_HEIGHT + 8.0f;
constexpr float STORY_WIDTH = WINDOW_SIZE.x - STORY_LEFT - MARGIN;
constexpr float STORY_HEIGHT = 160.0f;
// 58 + 160 + 12 = 230. Three choices of 84 with gaps of 8 end at 498, above the bottom button row
// at 520; a fourth would end at 590, past the 580 window.
constexpr float CHOICE_TOP = STORY_TOP + STORY_HEIGHT + 12.0f;
// Three rows of reward numbers, each a full line of its own.
constexpr float CHOICE_HEIGHT = 84.0f;
constexpr float CHOICE_GAP = 8.0f;
constexpr float REWARD_WIDTH = 150.0f;
constexpr engine::Vector2 BUTTON_SIZE{190.0f, 44.0f};
constexpr int CHOICE_COUNT = 3;
constexpr int REWARD_LABEL_COUNT = 3;
const engine::Color BACKGROUND_TINT{1.0f, 1.0f, 1.0f, 0.25f};
const engine::Color CROWN_COLOR{0.95f, 0.80f, 0.30f, 1.0f};

// Asked for on each use instead of being kept in a namespace constant, so it does not depend on
// the faction colours being initialised before this file's constants.
engine::Color Border()
{
    return Gameplay::FactionColors::Of(Gameplay::UnitType::Blue);
}

// A bordered button; its frame carries the button, the body is its child 0.
engine::GameObject& ButtonFrame(engine::GameObject& body, const std::string& name,
                                const HudPlacement& placement)
{
    return *CreateHudPanel(body, name, placement, Border()).GetParent();
}

HudPlacement ButtonAt(float x, float y)
{
    return HudTopLeft(x, y, BUTTON_SIZE.x, BUTTON_SIZE.y);
}

// A choice button: child 1 is its caption, the children of child 2 its reward labels.
engine::ui::Button& ChoiceButton(engine::GameObject& body, int index)
{
    const float width = STORY_WIDTH;
    const float y = CHOICE_TOP + static_cast<float>(index) * (CHOICE_HEIGHT + CHOICE_GAP);
    // The order of creation fixes the child indices: the frame comes with its body as child 0,
    // then the caption and the rewards follow. Another child added between them would shift the
    // indices that readers of the button count on.
    engine::GameObject& frame =
        ButtonFrame(body, "Choice" + std::to_string(index), HudTopLeft(STORY_LEFT, y, width, CHOICE_HEIGHT));
    // The caption runs from 10 to 488 and the rewards start at 494, so a long caption wraps before
    // it reaches the numbers.
    engine::ui::Text& caption = CreateHudLabel(
        frame, "Caption", HudTopLeft(10.0f, 6.0f, width - REWARD_WIDTH - 24.0f, CHOICE_HEIGHT - 12.0f),
        BattleHudLook::BODY_FONT_SIZE);
    caption.Wrap = true;
    engine::GameObject& rewards = engine::GameObject::Create("Rewards", &frame);
    PlaceHud(rewards, HudTopLeft(width - REWARD_WIDTH - 8.0f, 4.0f, REWARD_WIDTH, CHOICE_HEIGHT - 8.0f));
    // The 76 units inside the margins split into three rows of about 25.3, and label n starts n
    // rows down. The rows follow REWARD_LABEL_COUNT, so a higher count makes each one shorter.
    const float rowHeight = (CHOICE_HEIGHT - 8.0f) / static_cast<float>(REWARD_LABEL_COUNT);
    for (int label = 0; label < REWARD_LABEL_COUNT; ++label) {
        CreateHudLabel(rewards, "Reward" + std::to_string(label),
                       HudTopLeft(0.0f, static_cast<float>(label) * rowHeight, REWARD_WIDTH, rowHeight),
                       BattleHudLook::NUMBER_FONT_SIZE)
            .Horizontal = engine::text::HorizontalAlignment::Right;
    }
    // The button sits on the frame, not the body, so the caption and rewards are its direct
    // children. No click action is bound here.
    return frame.AddComponent<engine::ui::Button>();
}

} // namespace

UI::GameEventPanel& BuildEventPanel(engine::GameObject& canvas)
{
    // Anchored and pivoted at the canvas centre, then moved down by the drop: the top edge lies
    // 290 - 45 = 245 units above the centre.
    engine::GameObject& body = CreateHudPanel(
        canvas, "GameEventPanel",
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, WINDOW_SIZE, {0.0f, -WINDOW_DROP}}, Border());
    engine::GameObject& frame = *body.GetParent();
    auto& window = frame.AddComponent<engine::ui::UIWindow>();
    window.StartHidden = true;
    window.TransitionSeconds = 0.2f;
    // Leaving goes through the close button, which marks the node.
    window.EscapeAction = engine::ui::EscapeKeyAction::DoNothing;
    auto& navigation = frame.AddComponent<Common::VeskNavigationComp>();
    auto& panel = frame.AddComponent<UI::GameEventPanel>();
    panel._window.Reset(&window);

    // Anchors at opposite corners with a zero size stretch the image over the whole body, whatever
    // its size.
    auto& background = CreateHudImage(body, "Background", {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {}});
    background.Tint = BACKGROUND_TINT;
    panel.BGImage.Reset(&background);
    panel.EventName.Reset(&CreateHudLabel(body, "EventName",
                                          HudTopLeft(MARGIN, MARGIN, STORY_WIDTH, TITLE_HEIGHT),
                                          BattleHudLook::NUMBER_FONT_SIZE + 4.0f));
    panel.NPCImage.Reset(
        &CreateHudImage(body, "Character", HudTopLeft(MARGIN, STORY_TOP, PORTRAIT_SIZE.x, PORTRAIT_SIZE.y)));
    engine::GameObject& storyBox =
        CreateHudPanel(body, "Story", HudTopLeft(STORY_LEFT, STORY_TOP, STORY_WIDTH, STORY_HEIGHT), Border());
    engine::ui::Text& story =
        CreateHudLabel(storyBox, "Text", HudTopLeft(10.0f, 8.0f, STORY_WIDTH - 24.0f, STORY_HEIGHT - 20.0f),
                       BattleHudLook::BODY_FONT_SIZE);
    story.Wrap = true;
    panel.EventContext.Reset(&story);
    for (int index = 0; index < CHOICE_COUNT; ++index) {
        panel.ChoiceButtons.emplace_back(&ChoiceButton(body, index));
    }

    // The click handlers keep this reference by value and test it before each call, so a click
    // does nothing once the reference is empty.
    const engine::Ref<UI::GameEventPanel> ref(&panel);
    const float bottom = WINDOW_SIZE.y - MARGIN - BUTTON_SIZE.y;
    engine::GameObject& reroll = KeyButton(body, "ReRoll", "Event_ReRoll", ButtonAt(MARGIN, bottom), [ref] {
        if (ref) {
            ref->ReRollEventChoice();
        }
    });
    // Right-aligned in a box from 216 to 256, so the number ends just before the currency name at
    // 262 however many digits it has.
    engine::ui::Text& price = CreateHudLabel(
        body, "ReRollPrice", HudTopLeft(MARGIN + BUTTON_SIZE.x + 10.0f, bottom + 8.0f, 40.0f, 30.0f),
        BattleHudLook::NUMBER_FONT_SIZE);
    price.Tint = CROWN_COLOR;
    price.Horizontal = engine::text::HorizontalAlignment::Right;
    CreateHudKeyLabel(body, "ReRollCurrency", "Result_Crown", MARGIN + BUTTON_SIZE.x + 56.0f, bottom + 11.0f,
                      90.0f, BattleHudLook::BODY_FONT_SIZE);
    panel.ReRollChoice.Reset(&reroll);
    panel._rerollCost.Reset(&price);

    // The bottom row is placed from the right: close at 920 - 16 - 190 = 714, and resolve one
    // button and a gap of 12 to its left, at 512.
    const float right = WINDOW_SIZE.x - MARGIN - BUTTON_SIZE.x;
    engine::GameObject& resolve =
        KeyButton(body, "Resolve", "Event_Resolve", ButtonAt(right - BUTTON_SIZE.x - 12.0f, bottom), nullptr);
    panel.ResolveButton.Reset(resolve.GetComponent<engine::ui::Button>());
    panel.CloseButton.Reset(&KeyButton(body, "Close", "Event_Close", ButtonAt(right, bottom), [ref] {
        if (ref) {
            ref->ClosePanel();
        }
    }));
    engine::GameObject& tutorial = engine::GameObject::Create("Tutorial", &body);
    tutorial.SetActive(false);
    panel.Tutorial.Reset(&tutorial);

    // Takes the first entry of ChoiceButtons, so it has to come after the loop that fills the
    // list.
    navigation.firstSelectButton.Reset(panel.ChoiceButtons.front().Get());
    return panel;
}

} // namespace Vesk
