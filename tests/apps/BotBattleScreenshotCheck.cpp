// Checks a screenshot of a watched bot battle taken under a virtual X server: Red
// must show face-up cards on at least two tiles besides its headquarters. A Red card
// is told from a Red-dominated empty tile by its parts: the faction frame below the
// picture and the dark attack badge beside it. The same scene built headless says
// where the camera puts each tile and how large a card is.

#include "tests/support/ScreenshotPixels.hpp"
#include "tests/support/VersusSceneShot.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "game/Gameplay/FactionColors.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <string>

namespace {

constexpr int FRAME_TOLERANCE = 24;
// Every channel of the badge, drawn nearly opaque, stays below this.
constexpr int DARK = 80;
constexpr int CARDS_WANTED = 2;
// Points of a card as shares of its width, from the card's centre: the frame strip
// between the picture and the bottom edge, and the attack badge clear of its number.
constexpr engine::Vector2 FRAME_POINT{0.0f, -0.5f};
constexpr engine::Vector2 BADGE_POINT{-0.46f, -0.45f};

int Fail(const std::string& message)
{
    std::fprintf(stderr, "bot battle screenshot check: %s\n", message.c_str());
    return 1;
}

// The width of a board card's frame in world units, or 0 when the scene has no card.
float CardWidth(engine::Engine& engine)
{
    for (auto* shape : engine.FindObjectsOfType<engine::render::ShapeRenderer>(true)) {
        const engine::GameObject* parent = shape->GetGameObject().GetParent();
        const auto* unit = parent == nullptr ? nullptr : parent->GetComponent<Vesk::Gameplay::TileUnit>();
        if (unit != nullptr && !unit->IsBuilding && shape->GetGameObject().GetName() == "CardFrame") {
            return shape->Size.x;
        }
    }
    return 0.0f;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        return Fail("usage: kaldrun_bot_battle_check SHOT.png");
    }
    engine::Engine engine;
    auto& render = test::LoadVersusScene(engine);
    const auto* board = engine.FindObjectOfType<Vesk::Gameplay::TerrainManager>();
    const float card = CardWidth(engine);
    if (board == nullptr || !board->BotHQTerrain || card <= 0.0f) {
        return Fail("the versus scene has no board or no cards");
    }

    SDL_Surface* shot = IMG_Load(argv[1]);
    if (shot == nullptr) {
        return Fail(std::string("cannot read the screenshot: ") + IMG_GetError());
    }
    if (shot->w != test::SHOT_WIDTH || shot->h != test::SHOT_HEIGHT) {
        SDL_FreeSurface(shot);
        return Fail("the screenshot is " + std::to_string(shot->w) + "x" + std::to_string(shot->h));
    }
    const auto red = Vesk::Gameplay::FactionColors::Of(Vesk::Gameplay::UnitType::Red);
    const test::Pixel frameColor{engine::Color::ToByte(red.r), engine::Color::ToByte(red.g),
                                 engine::Color::ToByte(red.b)};
    const auto pixelAt = [&](const engine::GameObject& tile, engine::Vector2 share, test::Pixel& seen) {
        int x = 0;
        int top = 0;
        if (!test::ShotPixelOf(render, tile.Position() + share * card, x, top)) {
            return false;
        }
        seen = test::ReadPixel(shot, x, top);
        return true;
    };
    int redCards = 0;
    for (const auto& tile : board->Terrains()) {
        if (tile.Get() == board->BotHQTerrain.Get()) {
            continue;
        }
        test::Pixel frame{};
        test::Pixel badge{};
        if (pixelAt(tile->GetGameObject(), FRAME_POINT, frame) && pixelAt(tile->GetGameObject(), BADGE_POINT, badge) &&
            test::NearPixel(frame, frameColor, FRAME_TOLERANCE) && badge.r < DARK && badge.g < DARK &&
            badge.b < DARK) {
            ++redCards;
        }
    }
    SDL_FreeSurface(shot);
    if (redCards < CARDS_WANTED) {
        return Fail("Red shows cards on " + std::to_string(redCards) + " tiles besides its headquarters, want " +
                    std::to_string(CARDS_WANTED));
    }
    std::printf("Bot battle screenshot is sound: Red shows cards on %d tiles besides its headquarters\n", redCards);
    return 0;
}
