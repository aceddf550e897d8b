// Checks a screenshot of the local versus battle taken by the game under a virtual
// X server: the picture's size, and the faction colour at the centre of each
// headquarters tile. It builds the same scene headless to learn where the camera
// puts those tiles, so a change of board, framing or look shows here.

#include "tests/support/ScreenshotPixels.hpp"
#include "tests/support/VersusSceneShot.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "game/Gameplay/FactionColors.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TerrainTileView.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int TOLERANCE = 10;

test::Pixel Expected(const engine::Color& color)
{
    return {engine::Color::ToByte(color.r), engine::Color::ToByte(color.g), engine::Color::ToByte(color.b)};
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "board screenshot check: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        return Fail("usage: kaldrun_board_check SHOT.png");
    }
    engine::Engine engine;
    auto& render = test::LoadVersusScene(engine);
    const auto* board = engine.FindObjectOfType<Vesk::Gameplay::TerrainManager>();
    if (board == nullptr || !board->PlayerHQTerrain || !board->BotHQTerrain) {
        return Fail("the versus scene has no board");
    }

    SDL_Surface* shot = IMG_Load(argv[1]);
    if (shot == nullptr) {
        return Fail(std::string("cannot read the screenshot: ") + IMG_GetError());
    }
    int failures = 0;
    if (shot->w != test::SHOT_WIDTH || shot->h != test::SHOT_HEIGHT) {
        failures += Fail("the screenshot is " + std::to_string(shot->w) + "x" + std::to_string(shot->h));
    }
    using Vesk::Gameplay::UnitType;
    const std::pair<const Vesk::Gameplay::TerrainTile*, UnitType> checks[] = {
        {board->PlayerHQTerrain.Get(), UnitType::Blue}, {board->BotHQTerrain.Get(), UnitType::Red}};
    for (const auto& [tile, faction] : checks) {
        int x = 0;
        int top = 0;
        if (!test::ShotPixelOf(render, tile->GetGameObject().Position(), x, top) || x >= shot->w || top >= shot->h) {
            failures += Fail("a headquarters tile lies off the screen");
            continue;
        }
        const test::Pixel seen = test::ReadPixel(shot, x, top);
        const test::Pixel want = Expected(Vesk::Gameplay::FactionColors::Of(faction));
        if (!test::NearPixel(seen, want, TOLERANCE)) {
            failures += Fail("headquarters tile at " + std::to_string(x) + "," + std::to_string(top) +
                             " shows " + std::to_string(seen.r) + "," + std::to_string(seen.g) + "," +
                             std::to_string(seen.b) + " instead of " + std::to_string(want.r) + "," +
                             std::to_string(want.g) + "," + std::to_string(want.b));
        }
    }
    SDL_FreeSurface(shot);
    if (failures == 0) {
        std::printf("Board screenshot is sound\n");
    }
    return failures == 0 ? 0 : 1;
}
