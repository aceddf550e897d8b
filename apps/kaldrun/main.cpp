// Kaldrun: parses the command line, picks the backends and runs the frame loop.

#include "CommandLine.hpp"

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/FrameDriver.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/resources/Resources.hpp"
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
    if (!options.Headless) {
        engine::Log::Warning("No window backend is built yet; running headless");
    }

    engine::Engine engine;
    // Devices, sound and real-time pacing; headless runs keep the silent, device-less null backends.
    const std::string_view platform = options.Headless ? "null" : "sdl";
    engine.AddService(std::make_unique<engine::input::InputSystem>(
        engine::input::CreateInputBackend(platform),
        engine::input::InputActionSet::Load(engine.GetResources())));
    engine.AddService(
        std::make_unique<engine::audio::AudioSystem>(engine::audio::CreateAudioBackend(platform)));
    Vesk::RegisterGameScenes(engine);
    engine.LoadScene(Vesk::START_SCENE_INDEX);
    engine.ProcessPendingSceneLoad();

    const auto driver = engine::CreateFrameDriver(options.Headless ? "null" : "realtime");
    const std::int64_t frames = driver->Run(engine, {options.Frames});
    engine::Log::Info("Stopped after " + std::to_string(frames) + " frames");
    return 0;
}
