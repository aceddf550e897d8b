// Checks a screenshot of a battle played by hand under a virtual X server: for each
// TILE:SIDE argument, a unit card covers the centre of that tile, and for SIDE blue or
// red the tile shows that side's colour above and below the card (a deployed unit's
// tile takes its side's colour; "card" checks the card alone). It builds the versus
// scene headless to learn where the camera puts each tile.

#include "tests/support/ScreenshotPixels.hpp"
#include "tests/support/VersusSceneShot.hpp"

#include "engine/core/GameObject.hpp"
#include "game/Gameplay/FactionColors.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <optional>
#include <string>

namespace {

using Vesk::Gameplay::UnitType;

constexpr int TOLERANCE = 10;
// Between the card's edge and the hexagon's corner, in world units from the tile's centre.
constexpr float TILE_SAMPLE_OFFSET = 0.85f;

struct Check
{
    int Tile = 0;
    UnitType Side = UnitType::None;
};

std::optional<Check> ParseCheck(const std::string& text)
{
    const auto colon = text.find(':');
    if (colon == std::string::npos || colon == 0) {
        return std::nullopt;
    }
    Check check;
    try {
        check.Tile = std::stoi(text.substr(0, colon));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const std::string side = text.substr(colon + 1);
    if (side == "blue") {
        check.Side = UnitType::Blue;
    } else if (side == "red") {
        check.Side = UnitType::Red;
    } else if (side != "card") {
        return std::nullopt;
    }
    return check;
}

test::Pixel Expected(const engine::Color& color)
{
    return {engine::Color::ToByte(color.r), engine::Color::ToByte(color.g), engine::Color::ToByte(color.b)};
}

std::string Describe(const test::Pixel& pixel)
{
    return std::to_string(pixel.r) + "," + std::to_string(pixel.g) + "," + std::to_string(pixel.b);
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "play screenshot check: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        return Fail("usage: kaldrun_play_check SHOT.png TILE:blue|red|card...");
    }
    engine::Engine engine;
    auto& render = test::LoadVersusScene(engine);
    const auto* board = engine.FindObjectOfType<Vesk::Gameplay::TerrainManager>();
    if (board == nullptr) {
        return Fail("the versus scene has no board");
    }
    SDL_Surface* shot = IMG_Load(argv[1]);
    if (shot == nullptr) {
        return Fail(std::string("cannot read the screenshot: ") + IMG_GetError());
    }
    int failures = 0;
    const auto pixelAt = [&](engine::Vector2 world, test::Pixel& pixel) {
        int x = 0;
        int top = 0;
        if (!test::ShotPixelOf(render, world, x, top) || x >= shot->w || top >= shot->h) {
            return false;
        }
        pixel = test::ReadPixel(shot, x, top);
        return true;
    };
    for (int i = 2; i < argc; ++i) {
        const auto check = ParseCheck(argv[i]);
        const auto& tiles = board->Terrains();
        if (!check || check->Tile < 0 || check->Tile >= static_cast<int>(tiles.size())) {
            failures += Fail(std::string("\"") + argv[i] + "\" names no tile and side");
            continue;
        }
        const engine::Vector2 centre = tiles[static_cast<std::size_t>(check->Tile)]->GetGameObject().Position();
        const std::string name = "tile " + std::to_string(check->Tile);
        test::Pixel seen;
        test::Pixel around;
        if (!pixelAt(centre, seen) || !pixelAt(centre - engine::Vector2{0.0f, TILE_SAMPLE_OFFSET}, around)) {
            failures += Fail(name + " lies off the screen");
            continue;
        }
        // The card's picture, not the tile's own colour, fills the centre.
        if (test::NearPixel(seen, around, TOLERANCE)) {
            failures += Fail(name + " shows no card at its centre (" + Describe(seen) + ")");
        }
        if (check->Side == UnitType::None) {
            continue;
        }
        const test::Pixel want = Expected(Vesk::Gameplay::FactionColors::Of(check->Side));
        for (const float dy : {TILE_SAMPLE_OFFSET, -TILE_SAMPLE_OFFSET}) {
            if (!pixelAt(centre + engine::Vector2{0.0f, dy}, seen) || !test::NearPixel(seen, want, TOLERANCE)) {
                failures += Fail(name + " shows " + Describe(seen) + " beside its card instead of " + Describe(want));
            }
        }
    }
    SDL_FreeSurface(shot);
    if (failures == 0) {
        std::printf("Play screenshot is sound\n");
    }
    return failures == 0 ? 0 : 1;
}
