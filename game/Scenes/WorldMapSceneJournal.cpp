/*
 * Builds two windows and the button that toggles the first. The journal manager and the growth
 * picker hold references to each other, so the journal is made first, the picker is built with it,
 * and the link back is stored afterwards. Ability cards in the list are not built here: the
 * journal gets a factory function that makes one card per call and places it by the number of
 * displays the journal already holds. Both the list and the picker use the same card builder, and
 * the picker turns its cards into buttons.
 */
#include "game/Scenes/WorldMapSceneJournal.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskNavigationComp.hpp"
#include "game/Gameplay/FactionColors.hpp"
#include "game/Scenes/BattleHudLook.hpp"
#include "game/Scenes/BattleSceneHud.hpp"
#include "game/Scenes/RunCards.hpp"
#include "game/UI/ButtonClickAction.hpp"
#include "game/UI/Cards/RecruitButton.hpp"
#include "game/UI/HideWhenNotVuror.hpp"
#include "game/UI/Run/Journal/GrowthAbiPicker.hpp"
#include "game/UI/Run/Journal/VurorDisplay.hpp"
#include "game/UI/Run/Journal/VurorGrowth.hpp"
#include "game/UI/Run/Journal/VurorJournalManager.hpp"
#include "game/UI/ShowWhenLevelUpReady.hpp"

#include <algorithm>
#include <string>

namespace Vesk {
namespace {

constexpr float MARGIN = 16.0f;
constexpr float PAD = 8.0f;
constexpr engine::Vector2 JOURNAL_SIZE{880.0f, 560.0f};
constexpr engine::Vector2 PICKER_SIZE{850.0f, 400.0f};
constexpr engine::Vector2 PROFILE_SIZE{240.0f, 360.0f};
constexpr engine::Vector2 OFFER_SIZE{250.0f, 280.0f};
constexpr engine::Vector2 BUTTON_SIZE{200.0f, 40.0f};
constexpr float OFFER_GAP = 16.0f;
constexpr float ROW_HEIGHT = 64.0f;
constexpr float ROW_GAP = 8.0f;
// 16 + 240 + 24 = 280: everything to the right of the profile card lines up on this edge.
constexpr float RIGHT_X = MARGIN + PROFILE_SIZE.x + 24.0f;
constexpr engine::Vector2 BOTTOM_LEFT{0.0f, 0.0f};
const engine::Color GROWTH_BORDER{0.85f, 0.55f, 0.25f, 1.0f};
const engine::Color BAR_BACK{0.10f, 0.12f, 0.16f, 1.0f};
const engine::Color BAR_FILL{0.55f, 0.85f, 0.45f, 1.0f};
const engine::Color MARKER_COLOR{1.0f, 0.88f, 0.35f, 1.0f};

engine::ui::Text& Wrapped(engine::GameObject& parent, const std::string& name, const HudPlacement& placement,
                          float size)
{
    engine::ui::Text& text = CreateHudLabel(parent, name, placement, size);
    text.Wrap = true;
    return text;
}

// One ability card: its name over its description, on an object carrying the display.
UI::VurorDisplay& BuildAbilityCard(engine::GameObject& parent, const std::string& name,
                                   const HudPlacement& placement, float nameHeight)
{
    // The canvas group and the display go on the frame, so fading the group takes the border along
    // with the text.
    engine::GameObject& body = CreateHudPanel(parent, name, placement, GROWTH_BORDER);
    engine::GameObject& root = *body.GetParent();
    auto& content = root.AddComponent<engine::ui::CanvasGroup>();
    auto& display = root.AddComponent<UI::VurorDisplay>();
    display._contentCanvasGroup.Reset(&content);
    // The text area is worked out from placement.Size, so the placement has to carry a real size,
    // as HudTopLeft gives; a stretched placement, whose size is only an offset, would give wrong
    // or negative widths. The description takes what the name leaves: a 64 high row has 48 less
    // two borders inside, of which the name uses 26.
    const float width = placement.Size.x - 2.0f * BattleHudLook::BORDER_WIDTH - 2.0f * PAD;
    const float height = placement.Size.y - 2.0f * BattleHudLook::BORDER_WIDTH - 2.0f * PAD;
    display._name.Reset(
        &Wrapped(body, "Name", HudTopLeft(PAD, PAD, width, nameHeight), BattleHudLook::NUMBER_FONT_SIZE));
    display._Desc.Reset(&Wrapped(body, "Description",
                                 HudTopLeft(PAD, PAD + nameHeight, width, height - nameHeight),
                                 BattleHudLook::BODY_FONT_SIZE));
    return display;
}

// The experience bar: a dark track with a fill that the slider sizes; the player cannot drag it.
engine::ui::Slider& ExperienceBar(engine::GameObject& body, const HudPlacement& placement)
{
    engine::GameObject& track = engine::GameObject::Create("ExpSlider", &body);
    PlaceHud(track, placement);
    track.AddComponent<engine::ui::Image>().Tint = BAR_BACK;
    // The fill is given no placement of its own because its rectangle belongs to the slider
    // through FillRect.
    engine::GameObject& fill = engine::GameObject::Create("Fill", &track);
    auto& fillImage = fill.AddComponent<engine::ui::Image>();
    fillImage.Tint = BAR_FILL;
    // The fill lets pointer events through, as it is only drawn and takes no input.
    fillImage.RaycastTarget = false;
    auto& slider = track.AddComponent<engine::ui::Slider>();
    slider.FillRect.Reset(&engine::ui::RectTransform::Of(fill));
    // Input is shut off in two ways: not interactable stops the pointer from moving the value, and
    // no navigation keeps keyboard and gamepad selection from stopping on the bar.
    slider.SetInteractable(false);
    slider.Navigation = engine::ui::NavigationMode::None;
    return slider;
}

// The taken abilities in a scrolled column that grows a card at a time, so every one is in reach.
void BuildAbilityList(engine::GameObject& body, UI::VurorJournalManager& journal,
                      const HudPlacement& placement)
{
    // The content starts as tall as the view; the factory below makes it taller as cards come in.
    engine::GameObject& content =
        CreateHudScrollView(body, "Abilities", placement, placement.Size.y).Content->GetGameObject();

    const engine::Ref<UI::VurorJournalManager> journalRef(&journal);
    const engine::Ref<engine::GameObject> contentRef(&content);
    // The sizes are copied because the placement is a reference to the caller's temporary, which
    // is gone by the time the factory runs.
    const float width = placement.Size.x;
    const float viewHeight = placement.Size.y;
    // Cards are made on demand, when the journal calls this. The result is null when the journal
    // or the list content no longer exists, so the caller has to test it.
    journal.MakeDisplay = [journalRef, contentRef, width, viewHeight]() -> UI::VurorDisplay* {
        if (!journalRef || !contentRef) {
            return nullptr;
        }
        // The row comes from the size of VurorDisplays, which this function does not change. The
        // caller has to add each returned card to that list before asking for the next, or the
        // next card gets the same name and lands on top of it.
        const auto index = static_cast<float>(journalRef->VurorDisplays.size());
        const float y = index * (ROW_HEIGHT + ROW_GAP);
        UI::VurorDisplay& display = BuildAbilityCard(
            *contentRef, std::string("Ability") + std::to_string(journalRef->VurorDisplays.size()),
            HudTopLeft(0.0f, y, width, ROW_HEIGHT), 26.0f);
        // The height follows the newest card but never drops under the view. In the 280 high view
        // the fourth card starts at 216 and ends exactly at 280; the fifth starts at 288 and
        // stretches the content to 352, which is when scrolling begins.
        engine::ui::RectTransform::Of(*contentRef).SizeDelta.y = std::max(y + ROW_HEIGHT, viewHeight);
        return &display;
    };
}

// Uses the general unit card, so parts that make no sense in the journal have to be switched off
// after it is built.
void BuildProfile(engine::GameObject& body, UI::VurorJournalManager& journal)
{
    UI::RecruitButton& card =
        BuildRunUnitCard(body, "VurorProfile", HudTopLeft(MARGIN, 52.0f, PROFILE_SIZE.x, PROFILE_SIZE.y));
    // The journal shows her; there is nothing to buy.
    if (card.BuyButton) {
        card.BuyButton->GetGameObject().SetActive(false);
    }
    journal.vurorProfile.Reset(&card);
}

// Needs a journal that already exists, since the picker keeps a reference to it. The caller stores
// the returned picker in the journal to complete the pair.
UI::GrowthAbiPicker& BuildGrowthPicker(engine::GameObject& canvas, UI::VurorJournalManager& journal)
{
    engine::GameObject& body =
        CreateHudPanel(canvas, "GrowthAbiPicker", HudCentred(PICKER_SIZE), GROWTH_BORDER);
    engine::GameObject& frame = *body.GetParent();
    // The canvas group is there for the picker's own fades, so it covers the whole frame with all
    // the cards.
    auto& group = frame.AddComponent<engine::ui::CanvasGroup>();
    auto& window = frame.AddComponent<engine::ui::UIWindow>();
    window.StartHidden = true;
    // The picker's own fades run instead of the window's.
    window.TransitionSeconds = 0.0f;
    frame.AddComponent<Common::VeskNavigationComp>();
    auto& picker = frame.AddComponent<UI::GrowthAbiPicker>();
    picker._canvasGroup.Reset(&group);
    picker._window.Reset(&window);
    picker.VurorJournalManager.Reset(&journal);

    CreateHudKeyLabel(body, "Title", "GrowthPicker_Title", MARGIN, MARGIN, PICKER_SIZE.x - 2.0f * MARGIN,
                      BattleHudLook::NUMBER_FONT_SIZE);
    // Cards and gaps are measured together so that the row can be centred. With three offers it
    // would be 3 * 250 + 2 * 16 = 782 wide and start at (850 - 782) / 2 = 34. The window does not
    // grow with OFFER_COUNT, so a higher count needs a wider PICKER_SIZE.
    constexpr float cardsWidth =
        UI::VurorGrowth::OFFER_COUNT * OFFER_SIZE.x + (UI::VurorGrowth::OFFER_COUNT - 1) * OFFER_GAP;
    for (int index = 0; index < UI::VurorGrowth::OFFER_COUNT; ++index) {
        const float x =
            (PICKER_SIZE.x - cardsWidth) / 2.0f + static_cast<float>(index) * (OFFER_SIZE.x + OFFER_GAP);
        UI::VurorDisplay& display = BuildAbilityCard(body, std::string("Offer") + std::to_string(index),
                                                     HudTopLeft(x, 64.0f, OFFER_SIZE.x, OFFER_SIZE.y), 56.0f);
        // The button goes on the object that carries the display, so a card and its button can be
        // found from each other. Buttons are stored in offer order, left to right.
        picker.Buttons.emplace_back(&display.GetGameObject().AddComponent<engine::ui::Button>());
    }
    CreateHudKeyLabel(body, "Hint", "GrowthPicker_Hint", MARGIN, PICKER_SIZE.y - MARGIN - 26.0f,
                      PICKER_SIZE.x - 2.0f * MARGIN, BattleHudLook::BODY_FONT_SIZE);
    return picker;
}

void BuildJournalButton(engine::GameObject& canvas, const engine::Ref<engine::ui::UIWindow>& window)
{
    // Anchored to the bottom-left corner, so the offsets of 356 and 16 count right and up from
    // there and hold at any canvas size.
    engine::GameObject& body = CreateHudPanel(
        canvas, "Journal_Button", {BOTTOM_LEFT, BOTTOM_LEFT, BOTTOM_LEFT, {160.0f, 40.0f}, {356.0f, 16.0f}},
        Gameplay::FactionColors::Of(Gameplay::UnitType::None));
    engine::GameObject& button = *body.GetParent();
    CreateHudKeyLabel(body, "Caption", "Journal_Button", 8.0f, 8.0f, 128.0f, BattleHudLook::BODY_FONT_SIZE);
    // The marker fits after the caption, which ends at 136, and stays inside the 160 wide button.
    engine::ui::Image& marker =
        CreateHudImage(body, "LevelUpMarker", HudTopLeft(140.0f, 12.0f, 12.0f, 12.0f));
    marker.Tint = MARKER_COLOR;
    // The two conditions sit on different objects: this one governs the marker alone, while
    // HideWhenNotVuror below governs the whole button.
    marker.GetGameObject().AddComponent<UI::ShowWhenLevelUpReady>();
    button.AddComponent<UI::HideWhenNotVuror>();
    // The same button opens and closes the journal, because the click toggles the window and does
    // nothing when the reference is empty.
    UI::ButtonClickAction::Bind(button, [window] {
        if (window) {
            window->Toggle();
        }
    });    ShowSelectionOnBorder(button);
}

} // namespace

UI::VurorJournalManager& BuildVurorJournal(engine::GameObject& canvas)
{
    engine::GameObject& body =
        CreateHudPanel(canvas, "VurorJournal", HudCentred(JOURNAL_SIZE), GROWTH_BORDER);
    engine::GameObject& frame = *body.GetParent();
    auto& window = frame.AddComponent<engine::ui::UIWindow>();
    window.StartHidden = true;
    frame.AddComponent<Common::VeskNavigationComp>();
    auto& journal = frame.AddComponent<UI::VurorJournalManager>();
    journal._window.Reset(&window);
    // The handlers made below outlive this function, so they hold checked references and not the
    // local C++ references.
    const engine::Ref<UI::VurorJournalManager> journalRef(&journal);
    const engine::Ref<engine::ui::UIWindow> windowRef(&window);

    CreateHudKeyLabel(body, "Title", "Journal_Title", MARGIN, 12.0f, 400.0f, BattleHudLook::NUMBER_FONT_SIZE);
    BuildProfile(body, journal);
    journal.levelText.Reset(&CreateHudLabel(body, "LevelText", HudTopLeft(RIGHT_X, 52.0f, 160.0f, 30.0f),
                                            BattleHudLook::NUMBER_FONT_SIZE));
    constexpr float barWidth = 420.0f;
    journal.expSlider.Reset(&ExperienceBar(body, HudTopLeft(RIGHT_X, 96.0f, barWidth, 20.0f)));
    journal.expText.Reset(&CreateHudLabel(body, "ExpText",
                                          HudTopLeft(RIGHT_X + barWidth + 16.0f, 90.0f, 160.0f, 30.0f),
                                          BattleHudLook::NUMBER_FONT_SIZE));
    // The picker is not linked yet when this button is made. That is fine because the handler goes
    // through the journal at the moment of the click.
    engine::GameObject& levelUp =
        KeyButton(body, "LevelUpButton", "Journal_LevelUp",
                  HudTopLeft(RIGHT_X, 132.0f, BUTTON_SIZE.x, BUTTON_SIZE.y), [journalRef] {
                      if (journalRef) {
                          journalRef->OpenAbilityPicker();
                      }
                  });
    journal.lvUpButton.Reset(&levelUp);
    CreateHudKeyLabel(body, "AbilitiesTitle", "Journal_Abilities", RIGHT_X, 188.0f, 400.0f,
                      BattleHudLook::BODY_FONT_SIZE);
    const float listTop = 216.0f;
    // The list stops 8 above the close button: 560 - 16 - 40 - 8 = 496, so with its top at 216 the
    // view is 280 high.
    const float listBottom = JOURNAL_SIZE.y - MARGIN - BUTTON_SIZE.y - PAD;
    BuildAbilityList(body, journal,
                     HudTopLeft(RIGHT_X, listTop, JOURNAL_SIZE.x - RIGHT_X - MARGIN, listBottom - listTop));
    // Closing talks to the window directly, not to the journal manager.
    engine::GameObject& close =
        KeyButton(body, "CloseButton", "Journal_Close",
                  HudTopLeft(JOURNAL_SIZE.x - MARGIN - 160.0f, JOURNAL_SIZE.y - MARGIN - BUTTON_SIZE.y,
                             160.0f, BUTTON_SIZE.y),
                  [windowRef] {
                      if (windowRef) {
                          windowRef->Hide();
                      }
                  });
    journal.closeButton.Reset(close.GetComponent<engine::ui::Button>());

    // Closes the circle between the two: the picker got the journal while being built, and the
    // journal gets the picker here.
    journal.GrowthAbiPicker.Reset(&BuildGrowthPicker(canvas, journal));
    BuildJournalButton(canvas, windowRef);
    return journal;
}

} // namespace Vesk
