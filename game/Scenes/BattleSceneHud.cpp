/*
 * Builds the battle's heads-up display under one canvas and connects it to the components that
 * drive it. The builders create frames, labels and buttons, then store references to them in the
 * game manager, the synergy and spell managers or a component added on the spot; much of it starts
 * hidden and waits to be shown. The shared sin info component comes first because both sides'
 * strips take it, and its panel is filled in later. The ability buttons must reach the manager
 * before the closing refresh. Synergy and spell managers are looked up during the build and may be
 * absent.
 */
#include "game/Scenes/BattleSceneHud.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LinearLayoutGroup.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Gameplay/FactionColors.hpp"
#include "game/Gameplay/Spell/SpellManager.hpp"
#include "game/Gameplay/Synergy/SynergyManager.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/Scenes/BattleHudLook.hpp"
#include "game/UI/Battle/BattleResultPanels.hpp"
#include "game/UI/Battle/HoverSinAbilityInfo.hpp"
#include "game/UI/Battle/MagicNote.hpp"
#include "game/UI/Battle/SpellButton.hpp"
#include "game/UI/Battle/SynergyModule.hpp"
#include "game/UI/Battle/TurnBanner.hpp"
#include "game/UI/Battle/VictoryResult.hpp"
#include "game/UI/ButtonClickAction.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

#include <functional>

namespace Vesk {

namespace {

using Gameplay::ViraDuravoGameManager;

// The ability panel stands right of Blue's column at the top, clear of the board's
// hexes, the counters and the log at the initial zoom.
constexpr float PANEL_X = 162.0f;
constexpr float PANEL_WIDTH = 150.0f;
// Measured upwards from the middle of the canvas's left edge, as is BUTTON_TOP. PANEL_TOP is the
// upper edge of the panels, which grow downwards from it.
constexpr float PANEL_TOP = 354.0f;
constexpr float BUTTON_TOP = 186.0f;
constexpr float ROW = 26.0f;
constexpr float SPELL_ROW = 21.0f;
constexpr float HEADER = 24.0f;
// Room reserved in the panel, not a limit on the modules: the height is 24 + 6 * 26 + 4 = 184, and
// the layout group stacks whatever is added.
constexpr int SYNERGY_ROWS = 6;
// Number of card rows built. A row's index, 0 to 6, is also what its click passes to the spell
// manager.
constexpr int SPELL_CARDS = 7;
constexpr int NOTE_SLOTS = 3;
constexpr float TITLE_FONT_SIZE = 26.0f;

const engine::Color BLUE_BORDER = Gameplay::FactionColors::Of(Gameplay::UnitType::Blue);
const engine::Color NEUTRAL_BORDER{0.55f, 0.58f, 0.65f, 1.0f};
const engine::Color MARKER_OFF{0.30f, 0.33f, 0.40f, 1.0f};
const engine::Color MARKER_ON{0.95f, 0.80f, 0.30f, 1.0f};

// Placement centred on the parent, with y as an upward shift: the sin info panel, 170 high at
// -120, covers -205 to -35 and so stays below the turn banner, which covers 8 to 72.
HudPlacement Centre(float width, float height, float y = 0.0f)
{
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {width, height}, {0.0f, y}};
}

// Texts the code fills from the string table take the selected locale's font.
engine::ui::Text& LocaleLabel(engine::GameObject& parent, const std::string& name, const HudPlacement& placement,
                              float fontSize)
{
    engine::ui::Text& label = CreateHudLabel(parent, name, placement, fontSize);
    // The locale is read once, while the label is built. With no locale selected the label keeps
    // its default.
    if (const auto* locale = engine::l10n::Localization::For(engine::Engine::Current()).SelectedLocale()) {
        label.Locale = locale->Code;
    }
    return label;
}

engine::ui::Image& Box(engine::GameObject& parent, const std::string& name, const HudPlacement& placement,
                       const engine::Color& tint)
{
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    PlaceHud(object, placement);
    auto& image = object.AddComponent<engine::ui::Image>();
    image.Tint = tint;
    // Boxes are decoration by default: they do not catch the pointer, so whatever lies behind them
    // still can.
    image.RaycastTarget = false;
    return image;
}

} // namespace

// A bordered button with a key caption that runs an action.
engine::GameObject& KeyButton(engine::GameObject& parent, const std::string& name, const std::string& key,
                              const HudPlacement& placement, std::function<void()> action)
{
    engine::GameObject& body = CreateHudPanel(parent, name, placement, NEUTRAL_BORDER);
    engine::GameObject& frame = *body.GetParent();
    CreateHudKeyLabel(body, "Caption", key, 6.0f, (placement.Size.y - 26.0f) * 0.5f, placement.Size.x - 12.0f,
                      BattleHudLook::BODY_FONT_SIZE);
    // An empty action still yields a working button component, just without a click handler, so
    // that another owner can bind one later. The two ability buttons use this.
    if (action) {
        UI::ButtonClickAction::Bind(frame, std::move(action));
    } else {
        frame.AddComponent<engine::ui::Button>();
    }
    ShowSelectionOnBorder(frame);
    return frame;
}

engine::ui::ScrollRect& CreateHudScrollView(engine::GameObject& parent, const std::string& name,
                                            const HudPlacement& placement, float contentHeight)
{
    // Three nested objects: the view with the scroll component, a stretched viewport whose mask
    // clips, and the content that moves inside it. Callers put their rows under the returned
    // component's Content.
    engine::GameObject& view = engine::GameObject::Create(name, &parent);
    PlaceHud(view, placement);
    auto& scroll = view.AddComponent<engine::ui::ScrollRect>();
    engine::GameObject& viewport = engine::GameObject::Create("Viewport", &view);
    engine::ui::RectTransform::Of(viewport).Stretch();
    viewport.AddComponent<engine::ui::Mask>();
    engine::GameObject& content = engine::GameObject::Create("Content", &viewport);
    auto& contentRect = engine::ui::RectTransform::Of(content);
    // Anchored along the viewport's top edge with the pivot there too, so the content is as wide
    // as the viewport and its height extends downwards from the first row. The height is fixed
    // here; a caller adding more rows has to enlarge it.
    contentRect.AnchorMin = {0.0f, 1.0f};
    contentRect.AnchorMax = {1.0f, 1.0f};
    contentRect.Pivot = {0.5f, 1.0f};
    contentRect.SizeDelta = {0.0f, contentHeight};
    scroll.Viewport.Reset(&engine::ui::RectTransform::Of(viewport));
    scroll.Content.Reset(&contentRect);
    return scroll;
}

namespace {

// A hidden window in the screen's middle with a title and a close button; content goes on the returned body.
engine::GameObject& InfoWindow(engine::GameObject& canvas, const std::string& name, const std::string& titleKey,
                               const HudPlacement& placement)
{
    engine::GameObject& body = CreateHudPanel(canvas, name, placement, NEUTRAL_BORDER);
    engine::GameObject& frame = *body.GetParent();
    // The window component goes on the frame, so hiding it takes the border and close button along
    // with the body.
    auto& window = frame.AddComponent<engine::ui::UIWindow>();
    window.StartHidden = true;
    window.TransitionSeconds = 0.15f;
    CreateHudKeyLabel(body, "Title", titleKey, 12.0f, 8.0f, placement.Size.x - 80.0f, BattleHudLook::NUMBER_FONT_SIZE);
    // The click handler keeps this reference instead of a plain pointer and tests it, so a click
    // after the window is destroyed does nothing.
    engine::Ref<engine::ui::UIWindow> ref(&window);
    // The button ends 10 short of the window's right edge. The title stops at width - 68, which
    // leaves 24 before the button begins at width - 44.
    engine::GameObject& close = CreateHudPanel(body, "Close", HudTopLeft(placement.Size.x - 44.0f, 6.0f, 34.0f, 30.0f),
                                               NEUTRAL_BORDER);
    engine::ui::Text& cross = CreateHudLabel(close, "X", HudTopLeft(0.0f, 2.0f, 30.0f, 26.0f), BattleHudLook::NUMBER_FONT_SIZE);
    cross.Horizontal = engine::text::HorizontalAlignment::Center;
    cross.SetText("X");
    // CreateHudPanel returned the inner body, so the click is bound to its parent, the bordered
    // frame.
    UI::ButtonClickAction::Bind(*close.GetParent(), [ref] {
        if (ref) {
            ref->Hide();
        }
    });
    return body;
}

// One synergy module: icon, count and a marker per level the tag has and has reached.
void BuildSynergyModule(engine::GameObject& root)
{
    // Serves as the builder of the SynergyModule prefab, so it sets up whatever root it is given
    // and keeps no state of its own. The row is 142 by 26, the same width as the list that holds
    // it.
    PlaceHud(root, HudTopLeft(0.0f, 0.0f, PANEL_WIDTH - 8.0f, ROW));
    auto& module = root.AddComponent<UI::SynergyModule>();
    // The generated icons say nothing yet: the tag's name stands first.
    // The longest tag name fills the row up to the count; the level markers run under it.
    engine::ui::Text& name = LocaleLabel(root, "Name", HudTopLeft(2.0f, 1.0f, 110.0f, 20.0f), BattleHudLook::BODY_FONT_SIZE);
    // Wrapping would push a long name onto a second line, over the level markers that start at y =
    // 21.
    name.Wrap = false;
    module._tooltipName.Reset(&name);
    engine::ui::Text& count = CreateHudLabel(root, "Count", HudTopLeft(114.0f, 0.0f, 26.0f, ROW), BattleHudLook::NUMBER_FONT_SIZE);
    count.Horizontal = engine::text::HorizontalAlignment::Right;
    module._displayCount.Reset(&count);
    // Four levels, matching the four thresholds of a synergy config. Entry i of both lists stands
    // for level i + 1, at x = 2, 14, 26 and 38. The bright marker is created after the dim one in
    // the same place, so it covers the dim one when shown.
    for (int level = 0; level < 4; ++level) {
        const HudPlacement at = HudTopLeft(2.0f + static_cast<float>(level) * 12.0f, 21.0f, 10.0f, 4.0f);
        module._maxLevel.emplace_back(&Box(root, "Level", at, MARKER_OFF).GetGameObject());
        module._currentLevel.emplace_back(&Box(root, "Reached", at, MARKER_ON).GetGameObject());
    }
}

engine::GameObject& AbilityPanel(engine::GameObject& canvas, const std::string& name, const std::string& titleKey,
                                 float height, ViraDuravoGameManager& manager)
{
    // The pivot is the top-left corner, so the synergy and spell panels start at the same point
    // and differ just in how far down they reach: 184 and 203.
    engine::GameObject& body = CreateHudPanel(
        canvas, name, {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 1.0f}, {PANEL_WIDTH, height}, {PANEL_X, PANEL_TOP}}, BLUE_BORDER);
    // The title is 80 wide from x = 6 and ends at 86, just before the info button at 88. It must
    // stay on one line to fit the header.
    CreateHudKeyLabel(body, "Title", titleKey, 6.0f, 1.0f, PANEL_WIDTH - 70.0f, BattleHudLook::BODY_FONT_SIZE).Wrap = false;
    // Both panels' info buttons call the same manager method, through a reference that is tested
    // first.
    engine::Ref<ViraDuravoGameManager> ref(&manager);
    KeyButton(body, "InfoButton", "Hud_Info", HudTopLeft(PANEL_WIDTH - 62.0f, 1.0f, 56.0f, 22.0f), [ref] {
        if (ref) {
            ref->OpenMainCharacterAbilityInfoWindow();
        }
    });
    // Pop-ups, the command panel and the windows that open over it are drawn above it.
    body.GetParent()->SetAsFirstSibling();
    // Returns the frame, so that callers switch the border off with the rest. They reach the body
    // again as the frame's child 0.
    return *body.GetParent();
}

void BuildSynergyPanel(engine::GameObject& canvas, ViraDuravoGameManager& manager)
{
    // May be null. The panel and the info window are built all the same, and just the hand-over of
    // the prefab and its parent is skipped.
    auto* synergies = manager.GetSynergyManager();
    engine::GameObject& panel =
        AbilityPanel(canvas, "SynergyPanel", "Hud_Synergy", HEADER + SYNERGY_ROWS * ROW + 4.0f, manager);
    // Child 0 of the frame is the body, so nothing may be inserted before it in AbilityPanel.
    engine::GameObject& list = engine::GameObject::Create("Modules", panel.GetChild(0));
    PlaceHud(list, HudTopLeft(4.0f, HEADER + 2.0f, PANEL_WIDTH - 8.0f, SYNERGY_ROWS * ROW));
    auto& layout = list.AddComponent<engine::ui::VerticalLayoutGroup>();
    layout.Spacing = 0.0f;
    manager.SynergyPanel.Reset(&panel);
    // The turn's start shows the panel when the battle has it.
    panel.SetActive(false);
    if (synergies != nullptr) {
        synergies->SynergyModulePrefab = engine::Prefab("SynergyModule", BuildSynergyModule);
        synergies->SynergyModuleParent.Reset(&list);
    }

    engine::GameObject& info = InfoWindow(canvas, ViraDuravoGameManager::SynergyInfoWindowName, "SynergyInfo_Title",
                                          Centre(720.0f, 440.0f));
    const auto configs = Gameplay::SynergyManager::LoadConfigs(engine::Engine::Current().GetResources());
    for (std::size_t i = 0; i < configs.size(); ++i) {
        const auto& config = configs[i];
        // Rows start below the title and are 32 apart: 44, 76, 108. The columns are the tag at 12,
        // the thresholds at 166 and the description at 300, ending at 704 in a window 720 wide.
        const float y = 44.0f + static_cast<float>(i) * 32.0f;
        const auto tag = static_cast<std::size_t>(config.Tag);
        // Guards the name table against a tag value outside it. A negative value becomes a huge
        // unsigned number and fails the same test; the key is then the bare "Tag_".
        const std::string tagName = tag < Core::UNIT_TAG_NAMES.size() ? std::string(Core::UNIT_TAG_NAMES[tag]) : "";
        CreateHudKeyLabel(info, "Tag", "Tag_" + tagName, 12.0f, y + 4.0f, 150.0f, BattleHudLook::BODY_FONT_SIZE);
        // Joins the thresholds that are set and skips zeros, so a tag with 2, 4, 0 and 0 reads "2
        // / 4". A tag with none shows a dash.
        std::string levels;
        for (int threshold : {config.Level1Threshold, config.Level2Threshold, config.Level3Threshold,
                              config.Level4Threshold}) {
            if (threshold > 0) {
                levels += (levels.empty() ? "" : " / ") + std::to_string(threshold);
            }
        }
        CreateHudLabel(info, "Levels", HudTopLeft(166.0f, y, 130.0f, 30.0f), BattleHudLook::NUMBER_FONT_SIZE)
            .SetText(levels.empty() ? "-" : levels);
        CreateHudKeyLabel(info, "Desc", config.AbilityDesc, 300.0f, y + 4.0f, 404.0f, BattleHudLook::BODY_FONT_SIZE);
    }
}

void BuildSpellPanel(engine::GameObject& canvas, ViraDuravoGameManager& manager)
{
    // 24 for the header, 26 for the note row, 7 * 21 for the cards and 6 to spare make 203.
    engine::GameObject& panel =
        AbilityPanel(canvas, "SpellPanel", "Hud_Spell", HEADER + ROW + SPELL_CARDS * SPELL_ROW + 6.0f, manager);
    engine::GameObject& body = *panel.GetChild(0);
    manager.SpellPanel.Reset(&panel);
    panel.SetActive(false);
    std::vector<engine::Ref<UI::MagicNote>> notes;
    for (int i = 0; i < NOTE_SLOTS; ++i) {
        // The notes stand at x = 8, 38 and 68, and NoteID is their position counted from 0.
        auto& image = Box(body, "Note_" + std::to_string(i), HudTopLeft(8.0f + static_cast<float>(i) * 30.0f, HEADER, 24.0f, 24.0f),
                          {1.0f, 1.0f, 1.0f, 1.0f});
        auto& note = image.GetGameObject().AddComponent<UI::MagicNote>();
        note.NoteID = i;
        note._image.Reset(&image);
        note._button.Reset(&image.GetGameObject().AddComponent<engine::ui::Button>());
        notes.emplace_back(&note);
    }
    std::vector<engine::Ref<UI::SpellButton>> cards;
    // One reference serves both the hand-over below and the click handlers, and it is tested in
    // each place because the scene may have no spell manager.
    engine::Ref<Gameplay::SpellManager> spells(Gameplay::SpellManager::FindInScene());
    for (int i = 0; i < SPELL_CARDS; ++i) {
        // The first card is at 24 + 26 + 2 = 52 and the last at 178. Each is one unit shorter than
        // its row, which leaves a thin line between cards.
        const float y = HEADER + ROW + 2.0f + static_cast<float>(i) * SPELL_ROW;
        engine::GameObject& row = engine::GameObject::Create("Spell_" + std::to_string(i), &body);
        PlaceHud(row, HudTopLeft(4.0f, y, PANEL_WIDTH - 12.0f, SPELL_ROW - 1.0f));
        // This image is the card's click surface, so it is added directly; Box would turn pointer
        // hits off.
        row.AddComponent<engine::ui::Image>().Tint = {0.16f, 0.19f, 0.26f, 1.0f};
        auto& card = row.AddComponent<UI::SpellButton>();
        // Slots at x = 3, 16 and 29 end at 40, and the name starts at 44. They are added from left
        // to right, so the list order is the order on screen.
        for (int slot = 0; slot < NOTE_SLOTS; ++slot) {
            auto& image = Box(row, "Slot", HudTopLeft(3.0f + static_cast<float>(slot) * 13.0f, 4.0f, 11.0f, 11.0f),
                              {1.0f, 1.0f, 1.0f, 1.0f});
            card.notesSprite.emplace_back(&image);
        }
        engine::ui::Text& name = LocaleLabel(row, "Name", HudTopLeft(44.0f, 0.0f, PANEL_WIDTH - 56.0f, SPELL_ROW - 2.0f),
                                             BattleHudLook::BODY_FONT_SIZE);
        name.Wrap = false;
        card.nameText.Reset(&name);
        auto& button = row.AddComponent<engine::ui::Button>();
        card.button.Reset(&button);
        // The index is captured by value because the loop variable is gone by the time of a click.
        // It is the card's position, so the order of the cards must match what the spell manager
        // counts.
        UI::ButtonClickAction::Bind(row, [spells, i] {
            if (spells) {
                spells->UseAvailableSpell(i);
            }
        });
        row.SetActive(false);
        cards.emplace_back(&card);
    }
    if (spells) {
        // Both lists are moved away, so nothing after this may use them. Without a spell manager
        // they are dropped and the widgets stay unconnected.
        spells->WireWidgets(std::move(notes), std::move(cards));
    }

    engine::GameObject& info =
        InfoWindow(canvas, ViraDuravoGameManager::SpellInfoWindowName, "SpellInfo_Title", Centre(900.0f, 560.0f));
    const auto& songs = Gameplay::SpellManager::SongTable();
    // Indexed by the numeric value of NoteType. The test further down sends values of 4 and above
    // to entry 0 instead of reading past the end.
    static constexpr const char* NOTE_KEYS[] = {"", "Note_Red", "Note_Blue", "Note_Green"};
    for (std::size_t i = 0; i < songs.size(); ++i) {
        const float y = 44.0f + static_cast<float>(i) * 26.0f;
        CreateHudKeyLabel(info, "Song", songs[i].nameKey, 12.0f, y, 170.0f, BattleHudLook::BODY_FONT_SIZE);
        // Built from translated words, so a song with notes 1 and 2 shows the texts of Note_Red
        // and Note_Blue with " + " between them. The string is put together once, while the window
        // is built.
        std::string noteText;
        for (Gameplay::NoteType note : songs[i].notes) {
            const auto index = static_cast<std::size_t>(note);
            noteText += (noteText.empty() ? "" : " + ") +
                        UI::VeskLocalizeManager::Localize(index < 4 ? NOTE_KEYS[index] : NOTE_KEYS[0]);
        }
        LocaleLabel(info, "Notes", HudTopLeft(186.0f, y, 250.0f, 24.0f), BattleHudLook::BODY_FONT_SIZE).SetText(noteText);
        // The description has no field of its own: its key is the song's name key with "_Ability"
        // added, so the string table needs both.
        CreateHudKeyLabel(info, "Desc", songs[i].nameKey + "_Ability", 440.0f, y, 450.0f, BattleHudLook::BODY_FONT_SIZE);
    }
}

// The two main-character buttons share a place above Blue's counters; the battle shows at most one.
void BuildAbilityButtons(engine::GameObject& canvas, ViraDuravoGameManager& manager)
{
    // The pivot is the bottom-left corner, so the button covers y = 186 to 216 and x = 6 to 156,
    // stopping 6 short of the ability panel at 162.
    const HudPlacement at{{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {150.0f, 30.0f}, {6.0f, BUTTON_TOP}};
    // The manager binds their clicks when it starts.
    manager.SynergyButton.Reset(&KeyButton(canvas, "SynergyButton", "Hud_Synergy", at, {}));
    manager.SpellButton.Reset(&KeyButton(canvas, "SpellButton", "Hud_Spell", at, {}));
}

void BuildSinInfoPanel(engine::GameObject& canvas, Gameplay::HoverSinAbilityInfo& info)
{
    engine::GameObject& body = CreateHudPanel(canvas, "SinInfoPanel", Centre(420.0f, 170.0f, -120.0f), NEUTRAL_BORDER);
    engine::GameObject& frame = *body.GetParent();
    // The component refers to the frame while sitting on the root above it, so hiding the panel
    // leaves the component itself active.
    info._sinInfoDisplayPanel.Reset(&frame);
    auto& picture = Box(body, "Picture", HudTopLeft(10.0f, 10.0f, 64.0f, 64.0f), {1.0f, 1.0f, 1.0f, 1.0f});
    info._sinImage.Reset(&picture);
    // A thin bar below the picture, a little wider than it: the picture covers x = 10 to 74 and
    // the bar 6 to 78.
    info._upgradedFrame.Reset(&Box(body, "Upgraded", HudTopLeft(6.0f, 80.0f, 72.0f, 4.0f), MARKER_ON).GetGameObject());
    info._sinName.Reset(&LocaleLabel(body, "Name", HudTopLeft(86.0f, 8.0f, 320.0f, 26.0f), BattleHudLook::NUMBER_FONT_SIZE));
    info._sinPath.Reset(&LocaleLabel(body, "Path", HudTopLeft(86.0f, 36.0f, 320.0f, 22.0f), BattleHudLook::BODY_FONT_SIZE));
    info._sinDescription.Reset(
        &LocaleLabel(body, "Description", HudTopLeft(86.0f, 62.0f, 320.0f, 96.0f), BattleHudLook::BODY_FONT_SIZE));
    frame.SetActive(false);
}

void BuildThreatWindow(engine::GameObject& canvas)
{
    // No reference is handed out here. The window and its label carry names taken from the
    // manager's constants, and those names are the link to it, so they must not be replaced by
    // literals.
    engine::GameObject& body = CreateHudPanel(
        canvas, ViraDuravoGameManager::ThreatLevelWindowName,
        {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 1.0f}, {300.0f, 70.0f}, {162.0f, -40.0f}}, NEUTRAL_BORDER);
    auto& window = body.GetParent()->AddComponent<engine::ui::UIWindow>();
    window.StartHidden = true;
    window.TransitionSeconds = 0.15f;
    CreateHudKeyLabel(body, ViraDuravoGameManager::ThreatLevelTooltipName, "Tooltip_threat", 10.0f, 8.0f, 280.0f,
                      BattleHudLook::BODY_FONT_SIZE);
}

void BuildTurnBanner(engine::GameObject& canvas, ViraDuravoGameManager& manager)
{
    engine::GameObject& root = engine::GameObject::Create("TurnBanner", &canvas);
    // The component sits on the root, which stays active while the frame with the visible banner
    // is switched off below.
    auto& banner = root.AddComponent<UI::TurnBanner>();
    banner.Manager.Reset(&manager);
    engine::GameObject& body = CreateHudPanel(root, "Banner", Centre(420.0f, 64.0f, 40.0f), NEUTRAL_BORDER);
    engine::GameObject& frame = *body.GetParent();
    banner.Banner.Reset(&frame);
    // The stripe is the frame's own image, so colouring it changes the banner's border.
    banner.Stripe.Reset(frame.GetComponent<engine::ui::Image>());
    engine::ui::Text& label = LocaleLabel(body, "Label", HudTopLeft(0.0f, 14.0f, 416.0f, 40.0f), TITLE_FONT_SIZE);
    label.Horizontal = engine::text::HorizontalAlignment::Center;
    banner.Label.Reset(&label);
    frame.SetActive(false);
}

// A result panel with a title line; controls go on the returned body.
engine::GameObject& ResultPanel(engine::GameObject& canvas, const std::string& name, float height)
{
    engine::GameObject& body = CreateHudPanel(canvas, name, Centre(460.0f, height), NEUTRAL_BORDER);
    // Hides the frame, not the returned body. Callers therefore store the body's parent as the
    // panel to show.
    body.GetParent()->SetActive(false);
    return body;
}

engine::ui::Text& ResultLine(engine::GameObject& body, const std::string& captionKey, float y)
{
    // The caption is moved 4 down to line up with the larger value text. It ends at 180 and the
    // value starts at 190.
    CreateHudKeyLabel(body, "Caption", captionKey, 20.0f, y + 4.0f, 160.0f, BattleHudLook::BODY_FONT_SIZE);
    return LocaleLabel(body, "Value", HudTopLeft(190.0f, y, 250.0f, 30.0f), 24.0f);
}

void BuildResultPanels(engine::GameObject& canvas, ViraDuravoGameManager& manager)
{
    // Placed on the canvas itself, which stays active while the four result panels are hidden.
    auto& panels = canvas.AddComponent<UI::BattleResultPanels>();
    panels.Manager.Reset(&manager);
    engine::Ref<ViraDuravoGameManager> ref(&manager);
    // Turns a manager method into a click action. The inner lambda copies both the reference and
    // the method pointer, since it outlives this function, and does nothing once the manager is
    // gone.
    auto call = [ref](void (ViraDuravoGameManager::*action)()) {
        return [ref, action] {
            if (ref) {
                (ref.Get()->*action)();
            }
        };
    };
    // Adds the result component and its title text together and returns the component, so that a
    // caller can store it for later or set a fixed text at once.
    auto header = [](engine::GameObject& body) -> UI::VictoryResult& {
        auto& result = body.AddComponent<UI::VictoryResult>();
        engine::ui::Text& text = LocaleLabel(body, "Header", HudTopLeft(0.0f, 18.0f, 456.0f, 40.0f), 30.0f);
        text.Horizontal = engine::text::HorizontalAlignment::Center;
        result._header.Reset(&text);
        return result;
    };
    // Two places side by side, 20 to 220 and 236 to 436. A panel with a single button uses the
    // first.
    const HudPlacement firstButton = HudTopLeft(20.0f, 150.0f, 200.0f, 40.0f);
    const HudPlacement secondButton = HudTopLeft(236.0f, 150.0f, 200.0f, 40.0f);

    engine::GameObject& victory = ResultPanel(canvas, "VictoryPanel", 210.0f);
    panels._victoryPanel.Reset(victory.GetParent());
    panels._victoryHeader.Reset(&header(victory));
    panels._goldRewardText.Reset(&ResultLine(victory, "Result_Gold", 80.0f));
    KeyButton(victory, "Continue", "Result_Continue", firstButton, call(&ViraDuravoGameManager::GoToWorldMap));

    engine::GameObject& retry = ResultPanel(canvas, "RetryPanel", 210.0f);
    panels._retryPanel.Reset(retry.GetParent());
    // Defeat has one fixed title, set here. The victory and versus titles stay without text and
    // are handed to the panels component instead.
    header(retry)._header->SetText(UI::VeskLocalizeManager::Localize("Result_Defeat"));
    KeyButton(retry, "Retry", "Result_Retry", firstButton, call(&ViraDuravoGameManager::Retry));
    KeyButton(retry, "Title", "Result_Title", secondButton, call(&ViraDuravoGameManager::GoToTitle));

    engine::GameObject& defeated = ResultPanel(canvas, "DefeatedPanel", 210.0f);
    panels._defeatedPanel.Reset(defeated.GetParent());
    header(defeated)._header->SetText(UI::VeskLocalizeManager::Localize("Result_Surrendered"));
    panels.CrownGained.Reset(&ResultLine(defeated, "Result_Crown", 80.0f));
    KeyButton(defeated, "Title", "Result_Title", firstButton, call(&ViraDuravoGameManager::GoToTitle));

    engine::GameObject& versus = ResultPanel(canvas, "VersusPanel", 210.0f);
    panels._victoryPanelVersus.Reset(versus.GetParent());
    panels._versusHeader.Reset(&header(versus));
    panels._victoryPanelVersusWinnerText.Reset(&ResultLine(versus, "Result_Winner", 80.0f));
    KeyButton(versus, "Retry", "Result_Retry", firstButton, call(&ViraDuravoGameManager::Retry));
    KeyButton(versus, "Title", "Result_Title", secondButton, call(&ViraDuravoGameManager::GoToTitle));
}

} // namespace

void BuildBattleHud(engine::GameObject& canvas, ViraDuravoGameManager& manager)
{
    // Created before the sides because both take a reference to it. Its panel fields are still
    // empty then and are filled by BuildSinInfoPanel further down.
    engine::GameObject& sinInfoRoot = engine::GameObject::Create("SinInfo", &canvas);
    auto& sinInfo = sinInfoRoot.AddComponent<Gameplay::HoverSinAbilityInfo>();
    Gameplay::SinBattleManager& blue = BuildBattleHudSide(canvas, manager, 0, sinInfo);
    Gameplay::SinBattleManager& red = BuildBattleHudSide(canvas, manager, 1, sinInfo);
    // Blue goes first, then red, matching side numbers 0 and 1 above.
    manager.WireSinStrips(&blue, &red);
    BuildAbilityButtons(canvas, manager);
    BuildSynergyPanel(canvas, manager);
    BuildSpellPanel(canvas, manager);
    BuildThreatWindow(canvas);
    BuildSinInfoPanel(sinInfoRoot, sinInfo);
    BuildTurnBanner(canvas, manager);
    BuildResultPanels(canvas, manager);
    // The scene starts with the buttons the run calls for; the set-up refreshes them again.
    manager.RefreshBattleInfoButtons();
}

} // namespace Vesk
