// Kaldrun: parses the command line, picks the backends and runs the frame loop.

#include "CommandLine.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/null/NullFrameDriver.hpp"
#include "engine/resources/Resources.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/ContentCheck.hpp"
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
    if (options.CheckContent) {
        const auto problems =
            Vesk::Core::ContentCheck::Run(engine::Resources(engine::Resources::FindDefaultRoot()));
        for (const std::string& problem : problems) {
            std::cerr << "content: " << problem << "\n";
        }
        std::cout << (problems.empty() ? "Content is sound\n" : "Content has problems\n");
        return problems.empty() ? 0 : 1;
    }
    Vesk::Common::SaveConfig save = Vesk::Common::SaveConfig::FromEnvironment();
    save.FilePath = options.SaveFile;
    if (!options.SavePassphrase.empty()) {
        save.Passphrase = options.SavePassphrase;
    }
    Vesk::Common::VeskSaveManager::Configure(std::move(save));
    if (!options.Headless) {
        engine::Log::Warning("No window backend is built yet; running headless");
    }

    engine::Engine engine;
    Vesk::RegisterGameScenes(engine);
    engine.LoadScene(Vesk::START_SCENE_INDEX);
    engine.ProcessPendingSceneLoad();

    engine::NullFrameDriver driver;
    const std::int64_t frames = driver.Run(engine, {options.Frames});
    engine::Log::Info("Stopped after " + std::to_string(frames) + " frames");
    return 0;
}
