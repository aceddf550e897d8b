/*
 * Builds the run's status bar as a row of equal-width groups after the portrait, each a caption
 * over a number. The first four numbers get a function that reads the current session from
 * GameData, so nothing here keeps a pointer to a run. The bag and squad numbers get components of
 * their own instead, and the free-pass marker fills the slot after the last group.
 */
#include "game/Scenes/WorldMapSceneHud.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/FactionColors.hpp"
#include "game/Scenes/BattleHudLook.hpp"
#include "game/Scenes/BattleSceneHud.hpp"
#include "game/UI/Battle/HudNumberLabel.hpp"
#include "game/UI/Run/DisplayInventoryNumber.hpp"
#include "game/UI/Run/DisplaySquadNumber.hpp"
#include "game/UI/Run/MCPortaitDetection.hpp"
#include "game/UI/Run/PlayerMenuFreePassIndicator.hpp"

#include <functional>
#include <string>

namespace Vesk {
namespace {

constexpr float BAR_HEIGHT = 60.0f;
constexpr float PORTRAIT_SIZE = 48.0f;
constexpr float GROUP_LEFT = 64.0f;
constexpr float GROUP_WIDTH = 118.0f;
constexpr float CAPTION_TOP = 3.0f;
constexpr float NUMBER_TOP = 25.0f;
constexpr float NUMBER_HEIGHT = 28.0f;
constexpr float PASS_WIDTH = 110.0f;
const engine::Color PASS_COLOR{0.95f, 0.80f, 0.30f, 1.0f};

// What a run counter reads; "-" without a run.
std::function<std::string()> FromRun(std::function<std::string(const Gameplay::Session&)> read)
{
    // GameData is looked up on every call, not when the bar is built, so the bar may be built
    // before there is an instance and does not hold on to an old one. The reader gets a session
    // reference that it should use only during the call.
    return [read = std::move(read)] {
        const auto* data = Core::GameData::Instance();
        return data != nullptr ? read(data->CurrentSession) : std::string("-");
    };
}

// A caption key over a number label; gives the number's text.
engine::ui::Text& CounterGroup(engine::GameObject& bar, int index, const std::string& key)
{
    // Groups start every 118 units from 64, so index 0 is at 64 and index 5 at 654. Text is 8
    // narrower than the group, which keeps neighbours apart, and it stays on one line because the
    // number row begins 22 units under the caption.
    const float x = GROUP_LEFT + static_cast<float>(index) * GROUP_WIDTH;
    CreateHudKeyLabel(bar, key, key, x, CAPTION_TOP, GROUP_WIDTH - 8.0f, BattleHudLook::BODY_FONT_SIZE).Wrap =
        false;
    engine::ui::Text& number =
        CreateHudLabel(bar, key + "_Value", HudTopLeft(x, NUMBER_TOP, GROUP_WIDTH - 8.0f, NUMBER_HEIGHT),
                       BattleHudLook::NUMBER_FONT_SIZE);
    number.Wrap = false;
    return number;
}

// The component goes on the number's own object and is given both the text to write and the
// function that supplies it.
void BindCounter(engine::ui::Text& number, std::function<std::string()> source)
{
    auto& label = number.GetGameObject().AddComponent<UI::HudNumberLabel>();
    label.Label.Reset(&number);
    label.Source = std::move(source);
}

} // namespace

engine::GameObject& BuildWorldMapHud(engine::GameObject& canvas)
{
    // Anchored along the whole top edge, so the width is an offset from the canvas width: on a
    // canvas 1920 wide the bar is 1920 - 266 = 1654. The pivot at the top left keeps the left end
    // fixed and leaves the free room on the right.
    const HudPlacement placement{
        {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {-WORLD_MAP_DIAL_ROOM, BAR_HEIGHT}, {}};
    engine::GameObject& bar = CreateHudPanel(canvas, "WorldMapHud", placement,
                                             Gameplay::FactionColors::Of(Gameplay::UnitType::Blue));

    engine::GameObject& portrait = engine::GameObject::Create("Portrait", &bar);
    // Child positions count from the body, which lies inside the border. Taking the border off the
    // margin of (60 - 48) / 2 = 6 centres the portrait on the bar's full height.
    const float inset = (BAR_HEIGHT - PORTRAIT_SIZE) / 2.0f - BattleHudLook::BORDER_WIDTH;
    PlaceHud(portrait, HudTopLeft(inset, inset, PORTRAIT_SIZE, PORTRAIT_SIZE));
    auto& image = portrait.AddComponent<engine::ui::Image>();
    image.RaycastTarget = false;
    portrait.AddComponent<UI::MCPortaitDetection>()._mcProfile.Reset(&image);

    BindCounter(CounterGroup(bar, 0, "Result_Gold"),
                FromRun([](const Gameplay::Session& run) { return std::to_string(run.Gold.Value()); }));
    // Current and maximum share one label: 7 of 10 reads "7/10".
    BindCounter(CounterGroup(bar, 1, "Hud_LP"), FromRun([](const Gameplay::Session& run) {
                    return std::to_string(run.CurrentLP.Value()) + "/" + std::to_string(run.MaxLP);
                }));
    BindCounter(CounterGroup(bar, 2, "Hud_BP"),
                FromRun([](const Gameplay::Session& run) { return std::to_string(run.CurrentBP.Value()); }));
    BindCounter(CounterGroup(bar, 3, "Hud_Threat"), FromRun([](const Gameplay::Session& run) {
                    return std::to_string(run.ThreatLevel.Value());
                }));
    // These two components are added to the number's object and are given no reference to its
    // text, so they have to stay on that object.
    CounterGroup(bar, 4, "WorldMap_Hud_Bag").GetGameObject().AddComponent<UI::DisplayInventoryNumber>();
    CounterGroup(bar, 5, "WorldMap_Hud_Squad").GetGameObject().AddComponent<UI::DisplaySquadNumber>();

    // The marker sits under the indicator's object, which stays active to show it again.
    engine::GameObject& passSlot = engine::GameObject::Create("FreePassIndicator", &bar);
    // The slot takes the place of a seventh group: 64 + 6 * 118 + 6 = 778. A counter added at
    // index 6 would land on it.
    PlaceHud(passSlot, HudTopLeft(GROUP_LEFT + 6.0f * GROUP_WIDTH, 12.0f, PASS_WIDTH, BAR_HEIGHT - 28.0f));
    engine::GameObject& pass =
        CreateHudPanel(passSlot, "FreePass", {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {}}, PASS_COLOR);
    CreateHudKeyLabel(pass, "Caption", "WorldMap_Hud_FreePass", 4.0f, 2.0f, PASS_WIDTH - 12.0f,
                      BattleHudLook::BODY_FONT_SIZE)
        .Horizontal = engine::text::HorizontalAlignment::Center;
    // The indicator is given the marker's frame, not its body, so the border is shown and hidden
    // together with the caption.
    passSlot.AddComponent<UI::PlayerMenuFreePassIndicator>()._freePassLayoutGroup.Reset(pass.GetParent());
    // Callers get the frame, which is the bar with its border; the body is only its child.
    return *bar.GetParent();
}

} // namespace Vesk
