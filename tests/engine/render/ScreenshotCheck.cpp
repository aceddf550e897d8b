// Draws a hex grid, sprites, a button and English and Thai text with the SDL
// renderer in a window, saves the frame and checks the picture's size and colours.
// CTest runs it under xvfb-run when it is installed.

#include "tests/support/ScreenshotPixels.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

using namespace engine;

// Counts bright pixels in a screen box given from the top-left.
int Bright(SDL_Surface* surface, int x0, int y0, int x1, int y1)
{
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const test::Pixel p = test::ReadPixel(surface, x, y);
            count += p.r > 180 && p.g > 180 && p.b > 180 ? 1 : 0;
        }
    }
    return count;
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "screenshot check: %s\n", message.c_str());
    return 1;
}

void BuildScene()
{
    // Hexes of one unit across, flat-topped, in two rows at 100 px per unit.
    for (int column = 0; column < 5; ++column) {
        for (int row = 0; row < 2; ++row) {
            auto& hex = GameObject::Create("Hex").AddComponent<render::ShapeRenderer>();
            hex.Shape = render::ShapeKind::Hexagon;
            hex.Size = {0.95f, 0.95f};
            hex.Tint = Color::FromBytes(40, 160, 60);
            hex.GetGameObject().SetPosition(
                {-3.0f + column * 0.75f, 1.0f + row * 0.85f + (column % 2) * 0.42f});
        }
    }
    for (const char* unit : {"Gameplay/Units/Knight", "Gameplay/Units/Archer"}) {
        static float x = 1.5f;
        auto& sprite = GameObject::Create(unit).AddComponent<render::SpriteRenderer>();
        sprite.Sprite = unit;
        sprite.SortingOrder = 1;
        sprite.GetGameObject().SetPosition({x, 1.5f});
        x += 1.2f;
    }
    GameObject& root = GameObject::Create("Canvas");
    auto& canvas = root.AddComponent<ui::Canvas>();
    canvas.ReferenceResolution = {800, 600};
    auto add = [&root](const char* name, Vector2 center, Vector2 size) -> GameObject& {
        GameObject& object = GameObject::Create(name, &root);
        ui::RectTransform& rect = ui::RectTransform::Of(object);
        rect.AnchorMin = rect.AnchorMax = {0, 0};
        rect.AnchoredPosition = center;
        rect.SizeDelta = size;
        return object;
    };
    GameObject& button = add("Button", {200, 120}, {240, 70});
    button.AddComponent<ui::Image>().Tint = Color::FromBytes(30, 60, 200);
    button.AddComponent<ui::Button>();
    GameObject& label = add("Label", {200, 120}, {240, 70});
    auto& english = label.AddComponent<ui::Text>();
    english.SetText("Start");
    english.FontSize = 32;
    english.Horizontal = text::HorizontalAlignment::Center;
    english.Vertical = text::VerticalAlignment::Middle;
    auto& thai = add("Thai", {560, 120}, {300, 70}).AddComponent<ui::Text>();
    thai.SetText("ภาษาไทย ทดสอบ");
    thai.FontSize = 32;
    thai.Locale = "th";
}

} // namespace

int main(int argc, char** argv)
{
    const std::string file = argc > 1 ? argv[1] : "kaldrun-screenshot-check.png";
    Engine engine;
    render::RendererOptions options;
    options.Backend = "sdl";
    options.ScreenSize = {800, 600};
    auto& renderer =
        engine.AddService(std::make_unique<render::RenderService>(render::CreateRenderer(options)));
    renderer.MainCamera().SetOrthographicSize(3.0f); // 100 px per unit on 600 px
    BuildScene();
    engine.RunFrame(1.0f / 60.0f);
    renderer.RequestScreenshot(file);
    engine.RunFrame(1.0f / 60.0f);
    if (renderer.ScreenshotResult() != true) {
        return Fail("no screenshot was written");
    }
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr) {
        return Fail(std::string("cannot read the screenshot: ") + IMG_GetError());
    }
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    int failures = 0;
    auto expect = [&failures](bool ok, const std::string& what) {
        if (!ok) {
            std::fprintf(stderr, "screenshot check: %s\n", what.c_str());
            ++failures;
        }
    };
    expect(shot->w == 800 && shot->h == 600, "the picture is not 800 x 600");
    // World (x, y) is at pixel (400 + 100x, 300 - 100y) from the top-left.
    expect(test::NearPixel(test::ReadPixel(shot, 100, 200), {40, 160, 60}, 8), "the first hex is not green");
    expect(test::NearPixel(test::ReadPixel(shot, 5, 595), {0, 0, 0}, 8),
           "the background corner is not black");
    expect(test::NearPixel(test::ReadPixel(shot, 95, 480), {30, 60, 200}, 8), "the button is not blue");
    const test::Pixel knight = test::ReadPixel(shot, 550, 150);
    const test::Pixel archer = test::ReadPixel(shot, 670, 150);
    expect(!test::NearPixel(knight, {0, 0, 0}, 8) && !test::NearPixel(knight, archer, 8),
           "the two placeholder sprites are not distinct colours");
    expect(Bright(shot, 120, 445, 280, 515) > 80, "the English text is not drawn on the button");
    expect(Bright(shot, 410, 445, 710, 515) > 80, "the Thai text is not drawn");
    SDL_FreeSurface(shot);
    return failures == 0 ? 0 : 1;
}
