// What the battle scene connects round its camera and look: the reset-view button on
// its canvas, the day and night lighting following the battle's time of day, the fog
// following the zoom, and the unit card's portrait material.

#include "tests/game/support/GameFixture.hpp"

#include "engine/render/RenderService.hpp"
#include "engine/render/null/NullRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/Animation/UnitImageMaterialAnimationController.hpp"
#include "game/Camera/BattleCameraController.hpp"
#include "game/Camera/BattleCameraFraming.hpp"
#include "game/Camera/BattleCameraResetButton.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/Scenes/BattleScene.hpp"
#include "game/Scenes/GameScenes.hpp"
#include "game/Scenes/StartScene.hpp"
#include "game/Scenes/TitleScene.hpp"
#include "game/UI/Battle/HoverUnitInfo.hpp"
#include "game/UI/Cards/RecruitButton.hpp"
#include "game/UI/ImageDissolve.hpp"
#include "game/VFX/EnvironmentShaderController.hpp"

#include <set>

namespace test {
namespace {

using engine::Color;
using engine::Rect;
using engine::render::DrawCommand;
using engine::render::DrawSpace;
using Vesk::Gameplay::GameTime;

constexpr engine::Vector2 WINDOW{1280.0f, 720.0f};
// The shipped night tint, #5F6FA8.
const Color NIGHT = Color::FromBytes(0x5F, 0x6F, 0xA8, 0xFF);

// The local versus battle, started by name and dealt, after its first frames.
class BattleSceneLookTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        StartEngine(true);
        auto renderer = std::make_unique<engine::render::NullRenderer>(WINDOW);
        Render = &Engine().AddService(std::make_unique<engine::render::RenderService>(std::move(renderer)));
        Vesk::RegisterGameScenes(Engine());
        // The start scene runs for a few frames before the battle is loaded over it, in the order
        // a player would meet them.
        for (const char* scene : {Vesk::START_SCENE_NAME, Vesk::VERSUS_BATTLE_SCENE_NAME}) {
            ASSERT_TRUE(Engine().LoadScene(scene));
            Step(3);
        }
        Manager = Engine().FindObjectOfType<Vesk::Gameplay::ViraDuravoGameManager>();
        Camera = Engine().FindObjectOfType<Vesk::VFX::BattleCameraController>();
        ResetButton = Engine().FindObjectOfType<Vesk::VFX::BattleCameraResetButton>();
        // Checked before the next line, which goes through Camera to find the framing below it.
        ASSERT_TRUE(Manager && Camera && ResetButton);
        Framing = Camera->GetGameObject().GetComponentInChildren<Vesk::VFX::BattleCameraFraming>();
        ASSERT_NE(Framing, nullptr);
    }

    // Where a command lands on the screen, in pixels from the bottom-left.
    Rect OnScreen(const DrawCommand& command) const
    {
        // Position is read as the centre of the draw, so half the size is taken off to get the
        // corner. At 50 pixels per unit, a world draw 2 units wide is 100 pixels wide, and centred
        // at pixel 400 it starts at 350. Texts and lines are not passed in here.
        engine::Vector2 centre = command.Position;
        engine::Vector2 size = command.Size;
        if (command.Space == DrawSpace::World) {
            centre = Render->MainCamera().WorldToScreen(centre);
            size = size * Render->MainCamera().PixelsPerUnit();
        }
        const engine::Vector2 corner = centre - size * 0.5f;
        return {corner.x, corner.y, size.x, size.y};
    }

    engine::render::RenderService* Render = nullptr;
    Vesk::Gameplay::ViraDuravoGameManager* Manager = nullptr;
    Vesk::VFX::BattleCameraController* Camera = nullptr;
    Vesk::VFX::BattleCameraFraming* Framing = nullptr;
    Vesk::VFX::BattleCameraResetButton* ResetButton = nullptr;
};

TEST_F(BattleSceneLookTest, TheResetButtonSitsInTheWindowClearOfTheBoardTheHandsAndTheHud)
{
    engine::GameObject& button = ResetButton->GetGameObject();
    ASSERT_NE(button.GetComponent<engine::ui::Button>(), nullptr);
    const Rect place = engine::ui::RectTransform::Of(button).ScreenRect();
    const Rect window{0.0f, 0.0f, WINDOW.x, WINDOW.y};
    // The rectangle's sides run along the axes, so two opposite corners inside the window put all
    // of it inside.
    EXPECT_TRUE(window.Contains({place.x, place.y}));
    EXPECT_TRUE(window.Contains({place.x + place.width, place.y + place.height}));
    // A draw command carries the instance id of the graphic it came from. Collecting the button's
    // ids lets the loop below tell its own draws, which naturally lie on its place, from those
    // that would cover it.
    std::set<std::int64_t> own;
    for (const auto* graphic : button.GetComponentsInChildren<engine::ui::Graphic>(true)) {
        own.insert(graphic->GetInstanceID());
    }
    ASSERT_FALSE(own.empty());
    // Counting the button's own draws keeps the test from passing when the button is not drawn and
    // so nothing could cover it.
    int drawn = 0;
    for (const DrawCommand& command : Render->LastFrame().Commands()) {
        if (own.contains(command.Source)) {
            ++drawn;
            continue;
        }
        // Texts sit on their panels; an invisible veil covers nothing.
        if (command.Kind == engine::render::DrawKind::Text || command.Kind == engine::render::DrawKind::Line ||
            command.Tint.a <= 0.0f) {
            continue;
        }
        EXPECT_FALSE(OnScreen(command).Overlaps(place))
            << "covers " << (command.Space == DrawSpace::World ? "a world " : "a screen ") << "draw of "
            << command.Sprite << " at " << command.Position.x << ", " << command.Position.y;
    }
    EXPECT_GE(drawn, 3) << "its border, its panel and its caption";
}

TEST_F(BattleSceneLookTest, TheResetButtonBringsAMovedCameraBackAndStopsAFocusOnTheWay)
{
    // The controller's position and the zoom distance are what the reset has to restore, and the
    // rendered view and size are what the player sees of them. All four are kept to compare at the
    // end.
    const engine::Vector2 root = Camera->GetGameObject().Position();
    const float distance = Framing->CameraDistance;
    const engine::Vector2 view = Render->MainCamera().Position();
    const float size = Render->MainCamera().OrthographicSize();
    // Three things are disturbed at once: the root is moved, the zoom goes to its farthest, and a
    // focus pulls towards another point. From +3, -2 to -4, +4 that is a way of -7, +6, so a focus
    // left running would draw the camera off again after the reset.
    Camera->GetGameObject().SetPosition(root + engine::Vector2{3.0f, -2.0f});
    Framing->CameraDistance = Camera->GetTuning().MaxZoomDistance;
    Camera->FocusOnWorldPosition(root + engine::Vector2{-4.0f, 4.0f}, false);
    Step(2);
    // If the view had not moved, the checks after the reset would prove nothing.
    ASSERT_NE(Render->MainCamera().Position().x, view.x) << "the view moved before the reset";

    ResetButton->GetGameObject().GetComponent<engine::ui::Button>()->Press();
    // The root and the distance must come back to the same float value, while the rendered view,
    // which has 60 frames to settle, is allowed a small tolerance.
    Step(60);
    EXPECT_FLOAT_EQ(Camera->GetGameObject().Position().x, root.x);
    EXPECT_FLOAT_EQ(Camera->GetGameObject().Position().y, root.y);
    EXPECT_FLOAT_EQ(Framing->CameraDistance, distance);
    EXPECT_NEAR(Render->MainCamera().Position().x, view.x, 1e-4f);
    EXPECT_NEAR(Render->MainCamera().Position().y, view.y, 1e-4f);
    EXPECT_NEAR(Render->MainCamera().OrthographicSize(), size, 1e-4f);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0);
}

TEST_F(BattleSceneLookTest, TheWorldsLightFollowsTheTimeOfDayAndLeavesWithTheScene)
{
    auto* environment = Engine().FindObjectOfType<Vesk::VFX::EnvironmentShaderController>();
    ASSERT_NE(environment, nullptr);
    // Forcing the light gives a known start at full day, with no blend still under way from the
    // scene's opening.
    Manager->InstantChangeTime(GameTime::Morning);
    Manager->ForceUpdateLight();
    Step();
    EXPECT_FLOAT_EQ(environment->blendingFactor, 0.0f) << "a forced light jumps to the day";
    EXPECT_TRUE(Render->Lighting().Tint.Approximately(Color::White()));

    // Dusk: night comes over a few frames, not at once, and then stays.
    Manager->InstantChangeTime(GameTime::Night);
    // After 6 frames the blend must lie strictly between day and night, and after 186 it must have
    // arrived. A blend time outside those limits fails here.
    Step(6);
    EXPECT_GT(environment->blendingFactor, 0.0f);
    EXPECT_LT(environment->blendingFactor, 1.0f);
    Step(180);
    EXPECT_FLOAT_EQ(environment->blendingFactor, 1.0f);
    EXPECT_TRUE(Render->Lighting().Tint.Approximately(NIGHT));
    const DrawCommand* hex = nullptr;
    for (const DrawCommand& command : Render->LastFrame().Commands()) {
        // A hexagon in world space is a tile of the board, while one in screen space would belong
        // to the interface. The night tint has 95 of red against 168 of blue, which is why blue
        // must be the stronger below.
        if (command.Kind == engine::render::DrawKind::Hexagon && command.Space == DrawSpace::World) {
            hex = &command;
            break;
        }
    }
    ASSERT_NE(hex, nullptr);
    EXPECT_LT(hex->Tint.r, hex->Tint.b) << "the board is drawn in the night's blue";

    // Dawn by the calendar, and a forced day light at once.
    Manager->ProgressTime();
    // Three steps of the calendar lead from night to day. The assertion after them guards that
    // count should the times of day change.
    Manager->ProgressTime();
    Manager->ProgressTime();
    ASSERT_TRUE(Manager->IsCurrentTimeDaytime());
    Step(6);
    EXPECT_LT(environment->blendingFactor, 1.0f);
    EXPECT_GT(environment->blendingFactor, 0.0f);
    // The forced update has to finish the blend that is still running, not wait for it.
    Manager->ForceUpdateLight();
    Step();
    EXPECT_FLOAT_EQ(environment->blendingFactor, 0.0f);

    // Night is forced and confirmed right before the scene changes, so the white light found on
    // the title can only come from leaving the battle.
    Manager->InstantChangeTime(GameTime::Night);
    Manager->ForceUpdateLight();
    Step();
    EXPECT_TRUE(Render->Lighting().Tint.Approximately(NIGHT));
    ASSERT_TRUE(Engine().LoadScene(Vesk::TITLE_SCENE_INDEX));
    Step();
    EXPECT_TRUE(Render->Lighting().Tint.Approximately(Color::White()));
    EXPECT_FALSE(Render->Lighting().Fog) << "the title has no battle haze";
}

TEST_F(BattleSceneLookTest, TheFogReadsTheCamerasDistanceSoZoomingOutHazesTheBoard)
{
    // Gives the tint of the first world hexagon in the frame, the same place in the draw order
    // each time. Without a hexagon it gives white for each zoom, and the check that the far zoom
    // differs would fail.
    const auto firstHexTint = [this] {
        for (const DrawCommand& command : Render->LastFrame().Commands()) {
            if (command.Kind == engine::render::DrawKind::Hexagon && command.Space == DrawSpace::World) {
                return command.Tint;
            }
        }
        return Color::White();
    };
    Step();
    EXPECT_FLOAT_EQ(Render->Lighting().ViewDistance, Framing->CameraDistance);
    // The tint at the opening zoom is the measure for the other two: the farthest zoom must differ
    // from it, and the reference distance must bring it back exactly.
    const Color clear = firstHexTint();
    Framing->CameraDistance = Camera->GetTuning().MaxZoomDistance;
    Step();
    EXPECT_FLOAT_EQ(Render->Lighting().ViewDistance, Camera->GetTuning().MaxZoomDistance);
    EXPECT_NE(firstHexTint(), clear) << "the farthest zoom hazes the board";
    Framing->CameraDistance = Vesk::VFX::BattleCameraFraming::REFERENCE_DISTANCE;
    Step();
    EXPECT_EQ(firstHexTint(), clear) << "the initial zoom is clear";
}

TEST_F(BattleSceneLookTest, TheInfoPanelsCardDrawsItsPortraitLitAsASilhouetteAndGreyed)
{
    Vesk::UI::RecruitButton* card = Manager->HoverUnitInfo->_currentUnit.Get();
    ASSERT_NE(card, nullptr);
    const auto& units = Vesk::Core::GameData::Instance()->UnitList;
    ASSERT_FALSE(units.empty());
    // The card is filled and its panel opened by hand, since no unit is hovered in this test and
    // the portrait would otherwise not be on the screen.
    card->Setup(*units.front(), false, false);
    Manager->HoverUnitInfo->_unitDisplayPanel->SetActive(true);
    engine::ui::Image& portrait = *card->_image->Image;
    auto* look = portrait.GetGameObject().GetComponent<Vesk::Animation::UnitImageMaterialAnimationController>();
    ASSERT_NE(look, nullptr);
    // The hand's cards show the same pictures in the world; the card's is on the screen.
    const auto drawnPortrait = [&]() -> const DrawCommand* {
        // Stepping first brings what was just set on the card into the frame that is searched. The
        // pointer returned leads into that frame, so it is fetched anew after each change. A null
        // means the portrait was not drawn.
        Step();
        for (const DrawCommand& command : Render->LastFrame().Commands()) {
            if (command.Space == DrawSpace::Screen && command.Sprite == portrait.Sprite) {
                return &command;
            }
        }
        return nullptr;
    };
    const DrawCommand* drawn = drawnPortrait();
    ASSERT_NE(drawn, nullptr);
    EXPECT_FLOAT_EQ(drawn->Silhouette, 0.0f);
    // The dissolve edge the colour carries does not tint the picture.
    EXPECT_TRUE(drawn->Tint.Approximately(Color::White()));

    // The image state switches between the lit picture, silhouette 0, and the dark shape,
    // silhouette 1.
    card->SetImageState(false);
    drawn = drawnPortrait();
    ASSERT_NE(drawn, nullptr);
    EXPECT_FLOAT_EQ(drawn->Silhouette, 1.0f);

    // The card is lit again before the other effects are set, so this also checks that the
    // silhouette goes away. The two amounts differ, 1 and 0.5, so a mix-up between greyscale and
    // dissolve would show.
    card->SetImageState(true);
    look->GreyscaleAmount = 1.0f;
    look->DissolveAmount = 0.5f;
    drawn = drawnPortrait();
    ASSERT_NE(drawn, nullptr);
    EXPECT_FLOAT_EQ(drawn->Silhouette, 0.0f);
    EXPECT_FLOAT_EQ(drawn->Greyscale, 1.0f);
    EXPECT_FLOAT_EQ(drawn->Dissolve, 0.5f);
}

} // namespace
} // namespace test
