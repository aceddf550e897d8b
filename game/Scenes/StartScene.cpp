/*
 * Builds the first scene: the service objects, then the fade, then the visible start screen. The
 * save manager and the game data are created first, and the data gets its file values at once,
 * before the rest of the scene exists. The fade and the start screen use separate canvases, with
 * the fade on the higher order.
 */
#include "game/Scenes/StartScene.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Common/AnyKeyToContinue.hpp"
#include "game/Common/SceneFadeCurtain.hpp"
#include "game/Common/SceneTransitionManager.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/AchievementManager.hpp"
#include "game/Game/GameData.hpp"
#include "game/Scenes/GameDataSceneValues.hpp"
#include "game/Scenes/ScreenCanvas.hpp"
#include "game/UI/LocalizedLabel.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

namespace Vesk {

namespace {

// Above every other canvas, so the fade covers whatever scene is below it.
constexpr int FADE_SORTING_ORDER = 1000;

// The curtain object carries the image and its animator, and the canvas carries the transition
// manager. Both components are given the same animator and image, so they act on one fade.
void CreateSceneFade(engine::Scene& scene)
{
    engine::GameObject& canvas = CreateScreenCanvas(scene, "SceneTransitionManager", FADE_SORTING_ORDER);
    // Starts with alpha 0, so the screen below stays visible until a fade runs.
    engine::GameObject& curtain = CreateBackdrop(canvas, "Fade", engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    auto& animator = curtain.AddComponent<engine::anim::Animator>(Common::SceneFadeCurtain::CreateController());
    // The fade keeps its speed when game time is slowed or paused.
    animator.UseUnscaledTime = true;
    auto& look = curtain.AddComponent<Common::SceneFadeCurtain>();
    look.Animator = animator;
    look.Graphic = curtain.GetComponent<engine::ui::Image>();
    auto& manager = canvas.AddComponent<Common::SceneTransitionManager>();
    manager._animator = animator;
    manager._fadeGraphic = look.Graphic;
}

void CreateStartScreen(engine::Scene& scene)
{
    engine::GameObject& canvas = CreateScreenCanvas(scene, START_SCREEN_NAME, 0);
    CreateBackdrop(canvas, "Backdrop", engine::Color(0.06f, 0.05f, 0.09f));
    CreateCentredText(canvas, "GameName", 0.60f, 120.0f, engine::Color(0.95f, 0.80f, 0.45f)).SetText("Kaldrun");
    auto& hint = CreateCentredText(canvas, PRESS_ANY_BUTTON_NAME, 0.30f, 44.0f, engine::Color(1.0f, 1.0f, 1.0f));
    // The hint gets a key and no fixed text, unlike the game name above, so it can follow the
    // language.
    hint.GetGameObject().AddComponent<UI::LocalizedLabel>().Key = "StartScreen_PressAnyButton";
    canvas.AddComponent<Common::AnyKeyToContinue>();
}

} // namespace

void BuildStartScene(engine::Scene& scene)
{
    // The long-lived services, in waking order: every later one reads the save file.
    scene.CreateObject("VeskSaveManager").AddComponent<Common::VeskSaveManager>();
    auto& data = scene.CreateObject("GameData").AddComponent<Core::GameData>();
    GameDataSceneValues::Apply(data, engine::Engine::Current().GetResources());
    auto& localize = scene.CreateObject("VeskLocalizeManager").AddComponent<UI::VeskLocalizeManager>();
    localize.mainFontAsset = engine::l10n::FontAsset{"Main", "Fonts/Main", {}};
    localize.desFontAsset = engine::l10n::FontAsset{"Description", "Fonts/Description", {}};
    // The main and description fallback lists are set separately, so a new language needs an entry
    // in each.
    localize.fallbackFontAsset = {{"en", "Fonts/Latin"}, {"th", "Fonts/Thai"}};
    localize.fallbackDesFontAsset = {{"en", "Fonts/Latin"}, {"th", "Fonts/Thai"}};
    scene.CreateObject("VeskInputManager").AddComponent<Common::VeskInputManager>();
    scene.CreateObject("AchievementManager").AddComponent<Core::AchievementManager>();
    CreateSceneFade(scene);
    CreateStartScreen(scene);
}

} // namespace Vesk
