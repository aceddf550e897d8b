// Checks the two pictures of the start screen test: the start screen, and the
// title scene reached by pressing a key. Where the start screen's "Press any
// button" line was, the first picture shows light letters on the dark backdrop and
// the second one something else. It builds the start scene headless to learn where
// that line sits, so a change of layout shows here.

#include "tests/support/ScreenshotPixels.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/render/null/NullRenderer.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Scenes/GameScenes.hpp"
#include "game/Scenes/StartScene.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <string>

namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
constexpr int TOLERANCE = 40;
// Letters cover only part of their line's box.
constexpr double LETTER_SHARE = 0.01;

int Fail(const std::string& message)
{
    std::fprintf(stderr, "start screenshot check: %s\n", message.c_str());
    return 1;
}

bool IsLight(test::Pixel pixel)
{
    return pixel.r > 160 && pixel.g > 160 && pixel.b > 160;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        return Fail("usage: kaldrun_start_check START.png NEXT.png");
    }
    Vesk::Common::VeskSaveManager::Configure(Vesk::Common::SaveConfig::FromEnvironment());
    engine::Engine engine;
    engine.AddService(std::make_unique<engine::render::RenderService>(
        std::make_unique<engine::render::NullRenderer>(engine::Vector2{WIDTH, HEIGHT})));
    Vesk::RegisterGameScenes(engine);
    engine.LoadScene(Vesk::START_SCENE_INDEX);
    engine.ProcessPendingSceneLoad();
    engine.RunFrame(1.0f / 60.0f);
    engine::GameObject* hint = nullptr;
    for (engine::GameObject* root : engine.ActiveScene().RootObjects()) {
        hint = root->GetName() == Vesk::START_SCREEN_NAME ? root->FindChild(Vesk::PRESS_ANY_BUTTON_NAME) : hint;
    }
    if (hint == nullptr) {
        return Fail("the start screen has no hint line");
    }
    const engine::Rect area = engine::ui::RectTransform::Of(*hint).ScreenRect();

    SDL_Surface* start = IMG_Load(argv[1]);
    SDL_Surface* next = IMG_Load(argv[2]);
    if (start == nullptr || next == nullptr) {
        return Fail(std::string("cannot read the screenshots: ") + IMG_GetError());
    }
    int failures = 0;
    for (SDL_Surface* shot : {start, next}) {
        if (shot->w != WIDTH || shot->h != HEIGHT) {
            failures += Fail("a screenshot is " + std::to_string(shot->w) + "x" + std::to_string(shot->h));
        }
    }
    long total = 0, lightAtStart = 0, changed = 0;
    if (failures == 0) {
        // Screen rectangles count rows from the bottom; pictures from the top.
        const int top = HEIGHT - static_cast<int>(area.y + area.height);
        for (int y = std::max(top, 0); y < std::min(top + static_cast<int>(area.height), HEIGHT); ++y) {
            for (int x = std::max(static_cast<int>(area.x), 0);
                 x < std::min(static_cast<int>(area.x + area.width), WIDTH); ++x) {
                const test::Pixel before = test::ReadPixel(start, x, y);
                const test::Pixel after = test::ReadPixel(next, x, y);
                ++total;
                lightAtStart += IsLight(before) ? 1 : 0;
                changed += IsLight(before) && !test::NearPixel(before, after, TOLERANCE) ? 1 : 0;
            }
        }
        if (total == 0 || lightAtStart < LETTER_SHARE * static_cast<double>(total)) {
            failures += Fail("the start screen shows no hint letters (" + std::to_string(lightAtStart) + " of " +
                             std::to_string(total) + " pixels light)");
        } else if (changed < lightAtStart / 2) {
            failures += Fail("the hint is still there after the key (" + std::to_string(changed) + " of " +
                             std::to_string(lightAtStart) + " letter pixels changed)");
        }
    }
    SDL_FreeSurface(start);
    SDL_FreeSurface(next);
    if (failures == 0) {
        std::printf("Start screenshots are sound: %ld of %ld hint letter pixels changed\n", changed, lightAtStart);
    }
    return failures == 0 ? 0 : 1;
}
