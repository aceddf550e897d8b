/*
 * Builds the dial panel from a disc, two text lines with a caption and an icon, then gives these
 * widgets to a WorldMapTimeManager on the panel's body. The layout is worked out from the
 * placement's width, so one builder serves panels of different sizes. The world map's version only
 * supplies a fixed size and a corner.
 */
#include "game/Scenes/WorldMapSceneDial.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Gameplay/Session.hpp"
#include "game/Scenes/BattleSceneHud.hpp"
#include "game/UI/Map/TimeDialFace.hpp"
#include "game/UI/Map/WorldMapTimeManager.hpp"

#include <string>

namespace Vesk {
namespace {

constexpr engine::Vector2 MAP_DIAL_SIZE{250.0f, 96.0f};
constexpr float MARGIN = 8.0f;
constexpr float DISC = 76.0f;
constexpr float ICON = 28.0f;
const engine::Color BORDER{0.55f, 0.58f, 0.65f, 1.0f};
const engine::Color DISC_COLOR{0.16f, 0.19f, 0.26f, 1.0f};

// The list index is the difficulty itself, so the loop starts at 0 and includes MAX_DIFFICULTY,
// giving MAX_DIFFICULTY + 1 entries.
std::vector<std::string> DifficultySprites()
{
    std::vector<std::string> sprites;
    for (int difficulty = 0; difficulty <= Gameplay::Session::MAX_DIFFICULTY; ++difficulty) {
        sprites.push_back("Gameplay/Icons/Difficulty/" + std::to_string(difficulty));
    }
    return sprites;
}

} // namespace

Gameplay::WorldMapTimeManager& BuildTimeOfDayDial(engine::GameObject& parent, const HudPlacement& placement)
{
    engine::GameObject& body = CreateHudPanel(parent, "TimeOfDayDial", placement, BORDER);
    engine::GameObject& disc = engine::GameObject::Create("Dial", &body);
    PlaceHud(disc, {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {DISC, DISC}, {MARGIN, 0.0f}});
    auto& face = disc.AddComponent<UI::TimeDialFace>();
    face.Tint = DISC_COLOR;
    face.RaycastTarget = false;

    const float textLeft = DISC + 2.0f * MARGIN;
    // Keeps the caption and the day clear of the icon. At the map's width of 250 the text starts
    // at 76 + 16 = 92 and is 250 - 92 - 28 - 24 = 106 wide, ending at 198, before the icon at 214.
    const float textWidth = placement.Size.x - textLeft - ICON - 3.0f * MARGIN;
    CreateHudKeyLabel(body, "DayCaption", "Hud_Day", textLeft, MARGIN, textWidth,
                      BattleHudLook::BODY_FONT_SIZE);
    engine::ui::Text& day =
        CreateHudLabel(body, "Day", HudTopLeft(textLeft, MARGIN + 30.0f, textWidth, 28.0f),
                       BattleHudLook::NUMBER_FONT_SIZE + 4.0f);

    engine::GameObject& icon = engine::GameObject::Create("DifficultyIcon", &body);
    PlaceHud(icon, {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {ICON, ICON}, {-MARGIN, -MARGIN}});
    auto& iconImage = icon.AddComponent<engine::ui::Image>();
    iconImage.RaycastTarget = false;
    // This line lies below the icon, so it may run on to the right margin: 150 wide on the map
    // instead of 106.
    engine::ui::Text& difficulty = CreateHudLabel(
        body, "Difficulty", HudTopLeft(textLeft, MARGIN + 62.0f, placement.Size.x - textLeft - MARGIN, 22.0f),
        BattleHudLook::BODY_FONT_SIZE);
    // With no locale selected the label keeps its default. The code is copied once, while
    // building.
    if (const auto* locale = engine::l10n::Localization::For(engine::Engine::Current()).SelectedLocale()) {
        difficulty.Locale = locale->Code;
    }

    auto& dial = body.AddComponent<Gameplay::WorldMapTimeManager>();
    dial._difficultySprites = DifficultySprites();
    dial._difficultyIcon.Reset(&iconImage);
    dial._difficultyText.Reset(&difficulty);
    dial._dateTimeText.Reset(&day);
    dial._rectTransform.Reset(&disc);
    return dial;
}

Gameplay::WorldMapTimeManager& BuildWorldMapDial(engine::GameObject& canvas)
{
    const engine::Vector2 topRight{1.0f, 1.0f};
    // Both anchors and the pivot are the top right corner, so the negative offsets move the panel
    // 8 inwards on each axis.
    return BuildTimeOfDayDial(canvas, {topRight, topRight, topRight, MAP_DIAL_SIZE, {-MARGIN, -MARGIN}});
}

} // namespace Vesk
