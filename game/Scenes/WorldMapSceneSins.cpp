/*
 * Builds the sin picker and the sin panels, which share one card layout made by BuildSinCard. The
 * picker gets its fixed set of choice cards at once, while a panel gets a MakeCard function and
 * creates cards in its scrolling grid on demand. The panel type decides the border, the title, the
 * row of path levels and whether cards have a confess button. Button actions capture references to
 * the picker or panel and test them before the call. The PATHS table gives headers and level
 * labels their order, so code that indexes them depends on it.
 */
#include "game/Scenes/WorldMapSceneSins.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Gameplay/SinEnums.hpp"
#include "game/Scenes/BattleHudLook.hpp"
#include "game/Scenes/BattleSceneHud.hpp"
#include "game/UI/ButtonClickAction.hpp"
#include "game/UI/ImageDissolve.hpp"
#include "game/UI/Run/Sins/SinDisplay.hpp"
#include "game/UI/Run/Sins/SinLevelManager.hpp"
#include "game/UI/Run/Sins/SinPanelManager.hpp"
#include "game/UI/Run/Sins/SinPicker.hpp"

#include <algorithm>
#include <functional>
#include <string>

namespace Vesk {
namespace {

constexpr float PAD = 8.0f;
constexpr float MARGIN = 16.0f;
constexpr float ICON_SIZE = 40.0f;
constexpr engine::Vector2 CARD_SIZE{250.0f, 280.0f};
constexpr float CARD_GAP = 16.0f;
constexpr float BUTTON_HEIGHT = 40.0f;
constexpr int PANEL_COLUMNS = 3;
constexpr engine::Vector2 PICKER_SIZE{850.0f, 460.0f};
constexpr engine::Vector2 PANEL_SIZE{850.0f, 600.0f};
constexpr float LEVEL_ROW_HEIGHT = 56.0f;
const engine::Color BORDER{0.55f, 0.58f, 0.65f, 1.0f};
const engine::Color UPGRADED_COLOR{0.95f, 0.80f, 0.30f, 1.0f};
const engine::Color SIN_BORDER{0.80f, 0.22f, 0.25f, 1.0f};
const engine::Color MARKER_COLOR{0.55f, 0.85f, 1.0f, 1.0f};

// BuildSinPicker pairs this table by index with its list of headers, and BuildLevelDisplay appends
// the level labels in this order. Reordering it alone would put captions on the wrong headers.
constexpr Gameplay::SinPath PATHS[] = {
    Gameplay::SinPath::Wrath,    Gameplay::SinPath::Greed, Gameplay::SinPath::Lust, Gameplay::SinPath::Envy,
    Gameplay::SinPath::Gluttony, Gameplay::SinPath::Pride, Gameplay::SinPath::Sloth};

// The text key is built from the path's name, so renaming a path in SinPathName also changes the
// key that is looked up.
std::string PathKey(Gameplay::SinPath path)
{
    return std::string("Sin_Path_") + std::string(Gameplay::SinPathName(path));
}

engine::ui::Text& WrappedLabel(engine::GameObject& parent, const std::string& name,
                               const HudPlacement& placement, float size)
{
    engine::ui::Text& text = CreateHudLabel(parent, name, placement, size);
    text.Wrap = true;
    return text;
}

// A bordered button with a caption key; the action runs on a click.
engine::ui::Button& CaptionButton(engine::GameObject& parent, const std::string& name, const std::string& key,
                                  const HudPlacement& placement, std::function<void()> action)
{
    // The caption is 26 high and centred by halves: in a button 40 high it starts at (40 - 26) / 2
    // = 7.
    engine::GameObject& body = CreateHudPanel(parent, name, placement, BORDER);
    CreateHudKeyLabel(body, "Caption", key, 4.0f, (placement.Size.y - 26.0f) / 2.0f, placement.Size.x - 12.0f,
                      BattleHudLook::BODY_FONT_SIZE)
        .Horizontal = engine::text::HorizontalAlignment::Center;
    engine::GameObject& frame = *body.GetParent();
    // Without an action the frame still gets a button, for a caller that wires the click later, as
    // the confess button does. With one, the return below relies on the frame carrying a button
    // after Bind.
    if (action) {
        UI::ButtonClickAction::Bind(frame, std::move(action));
    } else if (frame.GetComponent<engine::ui::Button>() == nullptr) {
        frame.AddComponent<engine::ui::Button>();
    }
    return *frame.GetComponent<engine::ui::Button>();
}

// One sin card: the card's object carries the button (the picker's choice) and the SinDisplay.
UI::SinDisplay& BuildSinCard(engine::GameObject& parent, const std::string& name,
                             const HudPlacement& placement, bool withConfess)
{
    engine::GameObject& body = CreateHudPanel(parent, name, placement, SIN_BORDER);
    engine::GameObject& root = *body.GetParent();
    root.AddComponent<engine::ui::Button>();
    auto& content = root.AddComponent<engine::ui::CanvasGroup>();
    auto& card = root.AddComponent<UI::SinDisplay>();
    card._contentCanvasGroup.Reset(&content);
    // The usable width inside the border and padding: 250 - 16 = 234, less the border on both
    // sides. The body lies inside the border, so its children must not use the full card size.
    const float width = placement.Size.x - 2.0f * BattleHudLook::BORDER_WIDTH - 2.0f * PAD;

    engine::GameObject& icon = engine::GameObject::Create("Icon", &body);
    PlaceHud(icon, HudTopLeft(PAD, PAD, ICON_SIZE, ICON_SIZE));
    auto& image = icon.AddComponent<engine::ui::Image>();
    // The icon lets pointer hits through, so it does not stand between the pointer and the card's
    // button.
    image.RaycastTarget = false;
    // The dissolve effect and the card refer to the same image, so both act on the one icon.
    icon.AddComponent<UI::ImageDissolve>().Image.Reset(&image);
    card._sinImage.Reset(&image);
    // The path sits beside the icon; the name gets the full width and two lines below it.
    const float textX = PAD + ICON_SIZE + PAD;
    card._sinPath.Reset(&WrappedLabel(body, "Path", HudTopLeft(textX, PAD + 10.0f, width - textX, 22.0f),
                                      BattleHudLook::BODY_FONT_SIZE));
    const float nameY = PAD + ICON_SIZE + 4.0f;
    card._sinName.Reset(
        &WrappedLabel(body, "Name", HudTopLeft(PAD, nameY, width, 52.0f), BattleHudLook::NUMBER_FONT_SIZE));
    const float buttonY = placement.Size.y - 2.0f * BattleHudLook::BORDER_WIDTH - PAD - BUTTON_HEIGHT;
    // The upgraded and not-obtained markers share a row under the description, above the confess button.
    const float markerY = (withConfess ? buttonY : buttonY + BUTTON_HEIGHT + PAD) - PAD - 22.0f;
    // Space kept free below the description, which makes its height markerY - descY. With descY at
    // 52 + 56 = 108 and ignoring the border, a plain card has its markers at 250 and 142 for text;
    // a confess card has them at 202 and 94 for text.
    const float bottom = placement.Size.y - markerY;
    const float descY = nameY + 56.0f;
    card._sinDesc.Reset(&WrappedLabel(body, "Description",
                                      HudTopLeft(PAD, descY, width, placement.Size.y - descY - bottom),
                                      BattleHudLook::BODY_FONT_SIZE));

    // The upgraded marker ends at width - 62 and the other starts at width - 60, so the two can
    // show side by side.
    engine::ui::Text& upgraded = CreateHudKeyLabel(body, "UpgradedFrame", "SinCard_Upgraded", PAD, markerY,
                                                   width - 70.0f, BattleHudLook::BODY_FONT_SIZE);
    upgraded.Tint = UPGRADED_COLOR;
    // The card holds the marker's object and not its text, so the marker can be switched as a
    // whole.
    card._upgradeFramed.Reset(&upgraded.GetGameObject());
    engine::ui::Text& unowned = CreateHudKeyLabel(body, "UnOwned", "SinCard_New", width - 60.0f, markerY,
                                                  60.0f, BattleHudLook::BODY_FONT_SIZE);
    unowned.Tint = MARKER_COLOR;
    card.UnOwnedStatus.Reset(&unowned.GetGameObject());

    // Cards built without the confess option leave ConfessButton and _sinValue unset, so code that
    // uses them has to allow for that.
    if (withConfess) {
        engine::ui::Button& confess = CaptionButton(body, "ConfessButton", "SinPanel_Confess",
                                                    HudTopLeft(PAD, buttonY, 120.0f, BUTTON_HEIGHT), nullptr);
        card.ConfessButton.Reset(&confess);
        card._sinValue.Reset(&CreateHudLabel(body, "Value",
                                             HudTopLeft(PAD + 130.0f, buttonY + 8.0f, width - 130.0f, 26.0f),
                                             BattleHudLook::NUMBER_FONT_SIZE));
        // Starts switched off; the value label beside it stays on.
        confess.GetGameObject().SetActive(false);
    }
    return card;
}

void BuildLevelDisplay(engine::GameObject& body, UI::SinLevelManager& levels, float y)
{
    // Seven equal columns share the width inside the margins: (850 - 32) / 7 is about 116.9.
    const float width = (PANEL_SIZE.x - 2.0f * MARGIN) / static_cast<float>(std::size(PATHS));
    for (std::size_t index = 0; index < std::size(PATHS); ++index) {
        const float x = MARGIN + width * static_cast<float>(index);
        CreateHudKeyLabel(body, "LevelCaption" + std::to_string(index), PathKey(PATHS[index]), x, y, width,
                          BattleHudLook::BODY_FONT_SIZE)
            .Horizontal = engine::text::HorizontalAlignment::Center;
        // The value ends 22 + 28 = 50 below the row's top, which fits the 56 that LEVEL_ROW_HEIGHT
        // reserves.
        engine::ui::Text& value =
            CreateHudLabel(body, "Level" + std::to_string(index), HudTopLeft(x, y + 22.0f, width, 28.0f),
                           BattleHudLook::NUMBER_FONT_SIZE);
        value.Horizontal = engine::text::HorizontalAlignment::Center;
        // A label's index here is its path's index in PATHS.
        levels._sinLevel.emplace_back(&value);
    }
}

} // namespace

UI::SinPicker& BuildSinPicker(engine::GameObject& canvas)
{
    engine::GameObject& body = CreateHudPanel(canvas, "SinPicker", HudCentred(PICKER_SIZE), SIN_BORDER);
    engine::GameObject& frame = *body.GetParent();
    auto& group = frame.AddComponent<engine::ui::CanvasGroup>();
    auto& picker = frame.AddComponent<UI::SinPicker>();
    picker._canvasGroup.Reset(&group);

    const float width = PICKER_SIZE.x - 2.0f * MARGIN;
    CreateHudKeyLabel(body, "Title", "SinPicker_Title", MARGIN, MARGIN, 300.0f,
                      BattleHudLook::NUMBER_FONT_SIZE);
    // Must list the headers in the order of PATHS, as the loop below matches them by index alone.
    engine::Ref<engine::GameObject>* headers[] = {
        &picker._headerWrath,    &picker._headerGreed, &picker._headerLust, &picker._headerEnvy,
        &picker._headerGluttony, &picker._headerPride, &picker._headerSloth};
    for (std::size_t index = 0; index < std::size(PATHS); ++index) {
        // The seven headers share one spot at x 336, beside the title, so no more than one can be
        // readable at a time.
        engine::ui::Text& header = CreateHudKeyLabel(
            body, "Header" + std::string(Gameplay::SinPathName(PATHS[index])), PathKey(PATHS[index]),
            MARGIN + 320.0f, MARGIN, 200.0f, BattleHudLook::NUMBER_FONT_SIZE);
        header.Tint = SIN_BORDER;
        headers[index]->Reset(&header.GetGameObject());
    }
    // Sized for three cards: 750 + 32 = 782. The row is centred, so the cards start at x 34, 300
    // and 566; a different CHOICE_COUNT would need this width changed too.
    const float cardsWidth = 3.0f * CARD_SIZE.x + 2.0f * CARD_GAP;
    const float cardY = MARGIN + 44.0f;
    for (int index = 0; index < UI::SinPicker::CHOICE_COUNT; ++index) {
        const float x =
            (PICKER_SIZE.x - cardsWidth) / 2.0f + static_cast<float>(index) * (CARD_SIZE.x + CARD_GAP);
        UI::SinDisplay& card = BuildSinCard(body, "Choice" + std::to_string(index),
                                            HudTopLeft(x, cardY, CARD_SIZE.x, CARD_SIZE.y), false);
        // The picker keeps the button of a choice. Its SinDisplay is on the same object and can be
        // reached from there; no click action is bound here.
        picker.Buttons.emplace_back(card.GetGameObject().GetComponent<engine::ui::Button>());
    }
    const engine::Ref<UI::SinPicker> ref(&picker);
    // The row starts at 460 - 16 - 40 = 404, while the cards end at 60 + 280 = 340. Its three
    // buttons, 200 wide, start at x 16, 325 and 634.
    const float buttonY = PICKER_SIZE.y - MARGIN - BUTTON_HEIGHT;
    const float buttonWidth = 200.0f;
    picker.ReRollButton.Reset(&CaptionButton(body, "ReRollButton", "SinPicker_ReRoll",
                                             HudTopLeft(MARGIN, buttonY, buttonWidth, BUTTON_HEIGHT), [ref] {
                                                 if (ref) {
                                                     ref->ReRoll();
                                                 }
                                             }));
    picker.SlothButton.Reset(&CaptionButton(
        body, "SlothButton", "SinPicker_Sloth",
        HudTopLeft((PICKER_SIZE.x - buttonWidth) / 2.0f, buttonY, buttonWidth, BUTTON_HEIGHT), [ref] {
            if (ref) {
                ref->SlothPick();
            }
        }));
    picker.CloseButton.Reset(
        &CaptionButton(body, "CloseButton", "SinPicker_Close",
                       HudTopLeft(MARGIN + width - buttonWidth, buttonY, buttonWidth, BUTTON_HEIGHT), [ref] {
                           if (ref) {
                               ref->ClosePanel();
                           }
                       }));
    // Left active: the picker fills the run's hook when it wakes and hides itself on its first frame.
    return picker;
}

UI::SinPanelManager& BuildSinPanel(engine::GameObject& canvas, UI::SinPanelType type)
{
    const bool opponent = type == UI::SinPanelType::OpponentRegular;
    // The type's number goes into the object names, so panels of different types can be told apart
    // under one canvas.
    const std::string suffix = std::to_string(static_cast<int>(type));
    auto& panel =
        engine::GameObject::Create("SinPanelManager_" + suffix, &canvas).AddComponent<UI::SinPanelManager>();
    panel.SinPanelType = type;
    PlaceHud(panel.GetGameObject(), {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {}});

    // The window is a child of the panel's own object, so the window can hide while the object
    // with the manager stays active.
    engine::GameObject& body = CreateHudPanel(panel.GetGameObject(), "SinWindow_" + suffix,
                                              HudCentred(PANEL_SIZE), opponent ? SIN_BORDER : BORDER);
    engine::GameObject& frame = *body.GetParent();
    auto& window = frame.AddComponent<engine::ui::UIWindow>();
    window.StartHidden = true;
    panel._window.Reset(&window);
    CreateHudKeyLabel(body, "Title", opponent ? "SinPanel_Opponent_Title" : "SinPanel_Title", MARGIN, MARGIN,
                      400.0f, BattleHudLook::NUMBER_FONT_SIZE);

    // The grid starts at 52, or at 108 when the level row is put in above it.
    float top = MARGIN + 36.0f;
    // The opponent's panel gets no SinLevelManager at all, so nothing may expect one on its frame.
    if (!opponent) {
        auto& levels = frame.AddComponent<UI::SinLevelManager>();
        BuildLevelDisplay(body, levels, top);
        top += LEVEL_ROW_HEIGHT;
    }

    // The grid stops at 600 - 16 - 40 - 8 = 536, one pad above the close button. Its view is 484
    // high for the opponent and 428 for the other types.
    const float bottom = PANEL_SIZE.y - MARGIN - BUTTON_HEIGHT - PAD;
    engine::ui::ScrollRect& scroll = CreateHudScrollView(
        body, "Grid", HudTopLeft(MARGIN, top, PANEL_SIZE.x - 2.0f * MARGIN, bottom - top), 0.0f);
    engine::GameObject& content = scroll.Content->GetGameObject();

    const bool confess = type == UI::SinPanelType::Confession;
    const engine::Ref<UI::SinPanelManager> panelRef(&panel);
    const float gridWidth = PANEL_SIZE.x - 2.0f * MARGIN;
    // Centres three columns in the 818 wide grid: (818 - 750 - 32) / 2 = 18, which puts them at x
    // 18, 284 and 550.
    const float left = (gridWidth - PANEL_COLUMNS * CARD_SIZE.x - (PANEL_COLUMNS - 1) * CARD_GAP) / 2.0f;
    const engine::Ref<engine::GameObject> contentRef(&content);
    const float viewHeight = bottom - top;
    // The panel runs this after the builder has returned, so the layout numbers are captured by
    // value and the two objects by reference handles. If either is gone, the caller gets null and
    // no card is made.
    panel.MakeCard = [panelRef, contentRef, left, confess, viewHeight]() -> UI::SinDisplay* {
        if (!panelRef || !contentRef) {
            return nullptr;
        }
        // The next free cell comes from the number of cards the panel holds, so the caller must
        // add each returned card to _sinDisplays before asking for another; otherwise the next one
        // lands on the same cell. Index 4 gives column 1 and row 1, at x 284 and y 296, and raises
        // the content height to 576.
        const int index = static_cast<int>(panelRef->_sinDisplays.size());
        const float x = left + static_cast<float>(index % PANEL_COLUMNS) * (CARD_SIZE.x + CARD_GAP);
        const float y = static_cast<float>(index / PANEL_COLUMNS) * (CARD_SIZE.y + CARD_GAP);
        UI::SinDisplay& card = BuildSinCard(*contentRef, "SinCard" + std::to_string(index),
                                            HudTopLeft(x, y, CARD_SIZE.x, CARD_SIZE.y), confess);
        // The content grows a row at a time, so the scroll reaches every card; it fills the view at
        // least, so a short list starts at the top.
        engine::ui::RectTransform::Of(*contentRef).SizeDelta.y = std::max(y + CARD_SIZE.y, viewHeight);
        return &card;
    };
    CaptionButton(body, "CloseButton", "SinPanel_Close",
                  HudTopLeft(PANEL_SIZE.x - MARGIN - 160.0f, PANEL_SIZE.y - MARGIN - BUTTON_HEIGHT, 160.0f,
                             BUTTON_HEIGHT),
                  [panelRef] {
                      if (panelRef) {
                          panelRef->CloseSinPanel();
                      }
                  });
    // Has to be the column count that MakeCard lays out by, so that the panel's idea of a row
    // matches what is on screen.
    panel._gridColumns = PANEL_COLUMNS;
    return panel;
}

} // namespace Vesk
