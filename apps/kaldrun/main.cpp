// Kaldrun: parses the command line, picks the backends and runs the frame loop.

#include "CommandLine.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/null/NullFrameDriver.hpp"
#include "engine/render/RenderService.hpp"
#include "game/Scenes/GameScenes.hpp"

#include <iostream>

int main(int argc, char** argv)
{
    const Vesk::CommandLine options =
        Vesk::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (options.Error) {
        std::cerr << "kaldrun: " << *options.Error << "\n" << Vesk::CommandLine::Usage();
        return 2;
    }
    if (options.Help) {
        std::cout << Vesk::CommandLine::Usage();
        return 0;
    }
    if (options.Version) {
        std::cout << "Kaldrun " << KALDRUN_VERSION << "\n";
        return 0;
    }
    engine::Engine engine;
    engine::render::RendererOptions display;
    display.Backend = options.Headless ? "null" : "sdl";
    auto& renderer = engine.AddService(
        std::make_unique<engine::render::RenderService>(engine::render::CreateRenderer(display)));
    Vesk::RegisterGameScenes(engine);
    engine.LoadScene(Vesk::START_SCENE_INDEX);
    engine.ProcessPendingSceneLoad();

    engine::NullFrameDriver driver;
    std::int64_t frames = 0;
    if (!options.Screenshot.empty()) {
        // The frame before the last is run first, so the screenshot is of frame N.
        frames = driver.Run(engine, {options.Frames - 1});
        renderer.RequestScreenshot(options.Screenshot);
        frames += driver.Run(engine, {1});
    } else {
        frames = driver.Run(engine, {options.Frames});
    }
    engine::Log::Info("Stopped after " + std::to_string(frames) + " frames");
    return renderer.ScreenshotResult() == false ? 1 : 0;
}
