/*
 * Builds one player's edge column: a panel of captioned counters and, below it, a strip of sin
 * slots. No number is written into a label here; a counter row stores a function that reads the
 * game manager or the session data, and HudNumberLabel holds it together with its label. The
 * second panel's position is worked out from the first one's height, so the row count is settled
 * before either is placed. The placement and key-label helpers outside the anonymous namespace
 * also serve other scene builders.
 */
#include "game/Scenes/BattleSceneHud.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/FactionColors.hpp"
#include "game/Gameplay/SimCounterManager.hpp"
#include "game/Gameplay/SinBattleManager.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/Scenes/BattleHudLook.hpp"
#include "game/UI/Battle/HoverSinAbilityInfo.hpp"
#include "game/UI/Battle/HudNumberLabel.hpp"
#include "game/UI/Battle/SinCounterView.hpp"
#include "game/UI/ButtonClickAction.hpp"
#include "game/UI/LocalizedLabel.hpp"

#include <functional>
#include <vector>

namespace Vesk {

namespace {

using Gameplay::ViraDuravoGameManager;

constexpr float COLUMN_WIDTH = 150.0f;
constexpr float EDGE_MARGIN = 6.0f;
constexpr float ROW_HEIGHT = 28.0f;
constexpr float HEADER_HEIGHT = 24.0f;
constexpr float CAPTION_WIDTH = 62.0f;
constexpr float SIN_ICON = 30.0f;
// Four icons across end at 6 + 3 * 34 + 30 = 138, inside the column's 150 units; a fifth would not
// fit. Both counts feed the slot loop, and the row count also sets the panel's height.
constexpr int SIN_ICONS_PER_ROW = 4;
constexpr int SIN_ICON_ROWS = 2;
// The counters sit just above the screen's middle, the sins below them.
constexpr float COLUMN_TOP = 150.0f;

// A side past the end of the list or an empty pointer in it gives "-", so a row can be read before
// its value exists. A negative side is covered too: the cast turns -1 into a huge index that fails
// the size test.
std::string ValueOf(const std::vector<ViraDuravoGameManager::SharedInt>& list, int side)
{
    const auto index = static_cast<std::size_t>(side);
    return index < list.size() && list[index] ? std::to_string(list[index]->Value()) : "-";
}

// A caption and its number on their own labels; the number follows its source.
void AddCounterRow(engine::GameObject& body, int row, const std::string& key, std::function<std::string()> source)
{
    // Row 0 starts right under the header at 24, row 5 at 24 + 5 * 28 = 164.
    const float y = HEADER_HEIGHT + static_cast<float>(row) * ROW_HEIGHT;
    // The key also names the object. With wrapping off, a long caption stays on its own row
    // instead of running down into the next one.
    CreateHudKeyLabel(body, key, key, 6.0f, y + 4.0f, CAPTION_WIDTH, BattleHudLook::BODY_FONT_SIZE).Wrap = false;
    // The box runs from 70 to 142, and right alignment lines up the last digits of the rows.
    engine::ui::Text& number =
        CreateHudLabel(body, key + "_Value", HudTopLeft(CAPTION_WIDTH + 8.0f, y, COLUMN_WIDTH - CAPTION_WIDTH - 16.0f, ROW_HEIGHT),
                       BattleHudLook::NUMBER_FONT_SIZE);
    number.Horizontal = engine::text::HorizontalAlignment::Right;
    number.Wrap = false;
    auto& binding = number.GetGameObject().AddComponent<UI::HudNumberLabel>();
    binding.Label.Reset(&number);
    // The function outlives this call, so it must not hold references to locals. The callers
    // capture an engine::Ref and the side by value, or nothing.
    binding.Source = std::move(source);
}

} // namespace

HudPlacement HudTopLeft(float x, float y, float width, float height)
{
    // Anchors and pivot all sit at the top-left corner, where up is positive, so a downward
    // distance is negated: y = 30 becomes -30.
    return {{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {width, height}, {x, -y}};
}

engine::ui::Text& CreateHudKeyLabel(engine::GameObject& parent, const std::string& name, const std::string& key, float x, float y,
                       float width, float fontSize)
{
    engine::ui::Text& label = CreateHudLabel(parent, name, HudTopLeft(x, y, width, fontSize + 6.0f), fontSize);
    auto& localized = label.GetGameObject().AddComponent<UI::LocalizedLabel>();
    localized.Key = key;
    localized.Label.Reset(&label);
    // Key and Label are set after the component was added, so the refresh is run by hand once both
    // are in place.
    localized.OnLocalizationChange();
    return label;
}

Gameplay::SinBattleManager& BuildBattleHudSide(engine::GameObject& canvas, ViraDuravoGameManager& manager, int side,
                                               Gameplay::HoverSinAbilityInfo& sinInfo)
{
    const bool blue = side == 0;
    const engine::Color border = Gameplay::FactionColors::Of(blue ? Gameplay::UnitType::Blue : Gameplay::UnitType::Red);
    const auto* data = Core::GameData::Instance();
    // Decided once, while building: only Blue's column in a story battle with a session gets the
    // seventh row, and a session begun later does not add it.
    const bool threat = blue && data != nullptr && data->StoryMode && data->HaveSession;
    const int rows = threat ? 7 : 6;
    // Used for the anchors and the pivot alike, so the panel's outer edge lies on the screen's
    // edge; the sign of x then moves it inwards by 6 on either side.
    const float anchorX = blue ? 0.0f : 1.0f;
    const float x = blue ? EDGE_MARGIN : -EDGE_MARGIN;
    // Six rows give 24 + 6 * 28 + 6 = 198, seven give 226.
    const float counterHeight = HEADER_HEIGHT + static_cast<float>(rows) * ROW_HEIGHT + 6.0f;

    engine::GameObject& body = CreateHudPanel(
        canvas, blue ? "BlueCounters" : "RedCounters",
        {{anchorX, 0.5f}, {anchorX, 0.5f}, {anchorX, 1.0f}, {COLUMN_WIDTH, counterHeight}, {x, COLUMN_TOP}}, border);
    CreateHudKeyLabel(body, "Side", blue ? "Hud_Side_Blue" : "Hud_Side_Red", 6.0f, 2.0f, COLUMN_WIDTH - 12.0f,
                      BattleHudLook::BODY_FONT_SIZE);
    // The row functions run long after this call, so they hold a Ref and test it on each read,
    // showing "-" when it refers to nothing.
    engine::Ref<ViraDuravoGameManager> ref(&manager);
    AddCounterRow(body, 0, "Hud_LP", [ref, side] {
        return ref ? ValueOf(ref->PlayerLP(), side) + "/" + std::to_string(ref->MaxPlayerLPAt(side)) : "-";
    });
    AddCounterRow(body, 1, "Hud_CP", [ref, side] { return ref ? ValueOf(ref->CurrentPlayerCommandPoint(), side) : "-"; });
    AddCounterRow(body, 2, "Hud_BP", [ref, side] { return ref ? ValueOf(ref->PlayerBlessCount(), side) : "-"; });
    AddCounterRow(body, 3, "Hud_Deck", [ref, side] { return ref ? ValueOf(ref->PlayerDeckCount(), side) : "-"; });
    AddCounterRow(body, 4, "Hud_Discard", [ref, side] { return ref ? ValueOf(ref->PlayerDiscardCount(), side) : "-"; });
    AddCounterRow(body, 5, "Hud_Tiles", [ref, side] { return ref ? ValueOf(ref->CurrentFactionTerrain(), side) : "-"; });
    if (threat) {
        AddCounterRow(body, 6, "Hud_Threat", [] {
            const auto* run = Core::GameData::Instance();
            return run != nullptr ? std::to_string(run->CurrentSession.ThreatLevel.Value()) : "-";
        });
        // The threat row opens its tooltip.
        engine::GameObject& hit = engine::GameObject::Create("ThreatButton", &body);
        // Covers row 6, the index the threat counter was given above; its top is 24 + 6 * 28 =
        // 192. The two must move together if a row is added.
        PlaceHud(hit, HudTopLeft(0.0f, HEADER_HEIGHT + 6.0f * ROW_HEIGHT, COLUMN_WIDTH - 4.0f, ROW_HEIGHT));
        // Zero alpha keeps the row readable through the button's image.
        hit.AddComponent<engine::ui::Image>().Tint = {1.0f, 1.0f, 1.0f, 0.0f};
        UI::ButtonClickAction::Bind(hit, [ref] {
            if (ref) {
                ref->ToggleThreatLevelInfo();
            }
        });
    }

    const float sinHeight = HEADER_HEIGHT + static_cast<float>(SIN_ICON_ROWS) * (SIN_ICON + 4.0f) + 4.0f;
    // The top lies 6 units below the counters: 150 - 198 - 6 = -54 from the screen's middle with
    // six rows, -82 with seven.
    engine::GameObject& sins = CreateHudPanel(
        canvas, blue ? "BlueSins" : "RedSins",
        {{anchorX, 0.5f}, {anchorX, 0.5f}, {anchorX, 1.0f}, {COLUMN_WIDTH, sinHeight}, {x, COLUMN_TOP - counterHeight - 6.0f}},
        border);
    CreateHudKeyLabel(sins, "Caption", "Hud_Sins", 6.0f, 2.0f, COLUMN_WIDTH - 12.0f, BattleHudLook::BODY_FONT_SIZE);
    auto& strip = sins.AddComponent<Gameplay::SinBattleManager>();
    for (int i = 0; i < SIN_ICONS_PER_ROW * SIN_ICON_ROWS; ++i) {
        engine::GameObject& icon = engine::GameObject::Create("Sin_" + std::to_string(i), &sins);
        // Slots fill left to right, then down: slot 5 is column 1, row 1, at x = 40, y = 58.
        PlaceHud(icon, HudTopLeft(6.0f + static_cast<float>(i % SIN_ICONS_PER_ROW) * (SIN_ICON + 4.0f),
                               HEADER_HEIGHT + static_cast<float>(i / SIN_ICONS_PER_ROW) * (SIN_ICON + 4.0f), SIN_ICON,
                               SIN_ICON));
        auto& counter = icon.AddComponent<Gameplay::SimCounterManager>();
        auto& image = icon.AddComponent<engine::ui::Image>();
        // A slot starts without a picture; the view holds the image as its Icon.
        image.SetEnabled(false);
        auto& view = icon.AddComponent<UI::SinCounterView>();
        view.Counter.Reset(&counter);
        view.InfoPanel.Reset(&sinInfo);
        view.Icon.Reset(&image);
        // The strip's list keeps the slot order, so entry i is the icon named Sin_i.
        strip._sinBuff.emplace_back(&counter);
    }
    return strip;
}

} // namespace Vesk
