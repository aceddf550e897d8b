/*
 * Builds the battle's messages: a scrolling log at the bottom left, a column of ability pop-ups at
 * the top left and a single notice at the top centre. Panels are made once and then reused;
 * pop-ups and the notice start hidden and carry a timed deactivation, while log rows come from a
 * template. The results are handed to the manager and to its ability queue, which must exist
 * beforehand for the pop-ups to be built.
 */
#include "game/Scenes/BattleSceneNotices.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LinearLayoutGroup.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "game/Gameplay/FactionColors.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/Scenes/BattleHudLook.hpp"
#include "game/UI/AbilityActivationQueue.hpp"
#include "game/UI/Battle/BattleLogPanel.hpp"
#include "game/UI/Battle/BattleLogRow.hpp"
#include "game/UI/Battle/NotiAbilityActivation.hpp"
#include "game/UI/Battle/NotificationManager.hpp"
#include "game/VFX/AutoDeactivate.hpp"

#include <string>

namespace Vesk {
namespace {

// Four pop-ups of 64 with gaps of 8 reach 8 + 4 * 64 + 3 * 8 = 288 units down while none has
// grown.
constexpr int POPUP_COUNT = 4;
constexpr float POPUP_SECONDS = 3.0f;
constexpr float NOTICE_SECONDS = 2.0f;
constexpr float MARGIN = 8.0f;
// The corner left of the board's top rows at the initial zoom.
constexpr engine::Vector2 POPUP_SIZE{240.0f, 64.0f};
constexpr float PORTRAIT_SIZE = 56.0f;
constexpr engine::Vector2 NOTICE_SIZE{460.0f, 44.0f};
constexpr engine::Vector2 LOG_SIZE{300.0f, 170.0f};
constexpr float LOG_ROW_HEIGHT = 22.0f;
constexpr float LOG_ROW_SPACING = 3.0f;
constexpr engine::Vector2 TOP_LEFT{0.0f, 1.0f};
constexpr engine::Vector2 BOTTOM_LEFT{0.0f, 0.0f};

// The selected locale picks the font that has the localised text's letters.
void FollowLocale(engine::ui::Text& text)
{
    // With no selected locale the text keeps the one it already has. The code is read once, when
    // the label is built.
    if (const auto* locale = engine::l10n::Localization::For(engine::Engine::Current()).SelectedLocale()) {
        text.Locale = locale->Code;
    }
}

// Sets how long the object may stay up and leaves it hidden, so building the scene flashes no
// empty panel.
void HideAfter(engine::GameObject& object, float seconds)
{
    object.AddComponent<VFX::AutoDeactivate>().deactivationTime = seconds;
    object.SetActive(false);
}

UI::NotiAbilityActivation& BuildPopup(engine::GameObject& parent, int index)
{
    // The step is 64 + 8 = 72, so pop-up 2 starts at -8 - 144 = -152. These are the places of
    // pop-ups at their plain height; the parent's layout group uses the same gap.
    const HudPlacement placement{TOP_LEFT, TOP_LEFT, TOP_LEFT, POPUP_SIZE,
                                 {MARGIN, -MARGIN - static_cast<float>(index) * (POPUP_SIZE.y + MARGIN)}};
    engine::GameObject& body = CreateHudPanel(parent, "NotiAbilityActivation" + std::to_string(index), placement,
                                              Gameplay::FactionColors::Of(Gameplay::UnitType::None));
    engine::GameObject& frame = *body.GetParent();
    auto& popup = frame.AddComponent<UI::NotiAbilityActivation>();
    // The border's colour is that of the frame's own image, so the component is given that image
    // to recolour.
    popup.FrameColor.Reset(frame.GetComponent<engine::ui::Image>());

    engine::GameObject& portrait = engine::GameObject::Create("Portrait", &body);
    // Height left over round the portrait is (64 - 56) / 2 = 4 on each side. The border's width
    // comes off because the portrait is placed inside the body, which the border already
    // surrounds.
    const float inset = (POPUP_SIZE.y - PORTRAIT_SIZE) / 2.0f - BattleHudLook::BORDER_WIDTH;
    PlaceHud(portrait, {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {PORTRAIT_SIZE, PORTRAIT_SIZE}, {inset, 0.0f}});
    auto& image = portrait.AddComponent<engine::ui::Image>();
    image.RaycastTarget = false;
    popup.PortraitImage.Reset(&image);

    // The text begins after the portrait with one inset on either side of it. Below, the size is
    // relative to the stretched anchors: the width loses textLeft on the left and one inset on the
    // right.
    const float textLeft = PORTRAIT_SIZE + 2.0f * inset;
    engine::ui::Text& description =
        CreateHudLabel(body, "Description",
                       {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {-textLeft - inset, -2.0f * inset}, {textLeft, 0.0f}},
                       BattleHudLook::BODY_FONT_SIZE);
    description.Vertical = engine::text::VerticalAlignment::Middle;
    FollowLocale(description);
    popup.Description.Reset(&description);
    // Applied to the frame, so border, portrait and text vanish together.
    HideAfter(frame, POPUP_SECONDS);
    return popup;
}

void BuildNotice(engine::GameObject& canvas, Gameplay::ViraDuravoGameManager& manager)
{
    // The component sits on an object of its own, not on the panel, so it stays active while the
    // panel is hidden and can show it again.
    auto& notice = engine::GameObject::Create("NotificationManager", &canvas).AddComponent<UI::NotificationManager>();
    const engine::Vector2 topCentre{0.5f, 1.0f};
    engine::GameObject& body = CreateHudPanel(canvas, "NotificationPanel",
                                              {topCentre, topCentre, topCentre, NOTICE_SIZE, {0.0f, -MARGIN}},
                                              Gameplay::FactionColors::Of(Gameplay::UnitType::None));
    // Stretched over the body and 8 units narrower, which leaves 4 free at either end of a centred
    // line.
    engine::ui::Text& text = CreateHudLabel(body, "Text", {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-8.0f, 0.0f}, {}},
                                            BattleHudLook::BODY_FONT_SIZE);
    text.Horizontal = engine::text::HorizontalAlignment::Center;
    text.Vertical = engine::text::VerticalAlignment::Middle;
    FollowLocale(text);
    notice._text.Reset(&text);
    notice._panel.Reset(body.GetParent());
    HideAfter(*body.GetParent(), NOTICE_SECONDS);
    manager.NotificationManager.Reset(&notice);
}

// A long line wraps at the list's width and its row grows to hold every line.
void BuildLogRow(engine::GameObject& root)
{
    // The width is 300 - 16 = 284; the height of 22 is a starting value that the size fitter
    // replaces as the text wraps.
    engine::ui::RectTransform::Of(root).SizeDelta = {LOG_SIZE.x - 2.0f * MARGIN, LOG_ROW_HEIGHT};
    auto& text = root.AddComponent<engine::ui::Text>();
    text.FontSize = BattleHudLook::BODY_FONT_SIZE;
    text.Tint = BattleHudLook::TEXT_COLOR;
    // The text doesn't catch the pointer, so a drag or wheel over a line is left to the scroll
    // view behind it.
    text.RaycastTarget = false;
    root.AddComponent<engine::ui::ContentSizeFitter>();
    root.AddComponent<UI::BattleLogRow>().logText.Reset(&text);
}

void BuildLog(engine::GameObject& canvas, Gameplay::ViraDuravoGameManager& manager)
{
    engine::GameObject& body =
        CreateHudPanel(canvas, "BattleLogPanel", {BOTTOM_LEFT, BOTTOM_LEFT, BOTTOM_LEFT, LOG_SIZE, {MARGIN, MARGIN}},
                       Gameplay::FactionColors::Of(Gameplay::UnitType::None));
    auto& scroll = body.AddComponent<engine::ui::ScrollRect>();
    engine::GameObject& viewport = engine::GameObject::Create("Viewport", &body);
    auto& view = engine::ui::RectTransform::Of(viewport);
    view.Stretch();
    // With stretched anchors a negative size is a margin: -16 in all leaves 8 on each side.
    view.SizeDelta = {-2.0f * MARGIN, -2.0f * MARGIN};
    // Clips rows that have scrolled out of the viewport, which would otherwise draw over the
    // border and the board.
    viewport.AddComponent<engine::ui::Mask>();
    engine::GameObject& contentObject = engine::GameObject::Create("Content", &viewport);
    auto& content = engine::ui::RectTransform::Of(contentObject);
    // Anchored along the viewport's top edge with its pivot there too, the content takes the
    // viewport's width and grows downwards as rows arrive.
    content.AnchorMin = {0.0f, 1.0f};
    content.AnchorMax = {1.0f, 1.0f};
    content.Pivot = {0.5f, 1.0f};
    // The zero width means no difference from the viewport; the zero height is only a start, since
    // the layout group and the fitter set it from the rows.
    content.SizeDelta = {0.0f, 0.0f};
    auto& rows = contentObject.AddComponent<engine::ui::VerticalLayoutGroup>();
    rows.ExpandAcross = true;
    rows.Spacing = LOG_ROW_SPACING;
    contentObject.AddComponent<engine::ui::ContentSizeFitter>();
    scroll.Viewport.Reset(&view);
    scroll.Content.Reset(&content);

    auto& log = body.GetParent()->AddComponent<UI::BattleLogPanel>();
    log.scrollRect.Reset(&scroll);
    // The template is given the build function, so no row is made here and the log starts empty.
    log.logRowTemplate = engine::Prefab("BattleLogRow", BuildLogRow);
    manager.BattleLogPanel.Reset(&log);
}

} // namespace

// The order is also the drawing order on the canvas: the notice is built last and lies above the
// log and the pop-ups where they overlap.
void BuildBattleNotices(engine::GameObject& canvas, Gameplay::ViraDuravoGameManager& manager)
{
    BuildLog(canvas, manager);
    // Without a queue the pop-ups are skipped, as nothing would hold them; the log and the notice
    // are still built.
    if (auto* queue = manager.AbilityActivationQueue()) {
        engine::GameObject& popups = engine::GameObject::Create("AbilityPopups", &canvas);
        // Stretched so that the pop-ups' top-left corner is the canvas's.
        engine::ui::RectTransform::Of(popups).Stretch();
        // A pop-up grown by a long text pushes the ones below it down.
        auto& stack = popups.AddComponent<engine::ui::VerticalLayoutGroup>();
        stack.Pad = {MARGIN, 0.0f, MARGIN, 0.0f};
        stack.Spacing = MARGIN;
        for (int index = 0; index < POPUP_COUNT; ++index) {
            // Entries go in from the top down, so the queue's list matches the order on screen.
            queue->NotiAbilityActivations.emplace_back(&BuildPopup(popups, index));
        }
    }
    BuildNotice(canvas, manager);
}

} // namespace Vesk
