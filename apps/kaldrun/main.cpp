// Kaldrun: parses the command line, picks the backends and runs the frame loop.

#include "BattleStateLine.hpp"
#include "BotBattleRunner.hpp"
#include "CommandLine.hpp"
#include "DrawListWriter.hpp"
#include "RunStart.hpp"

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/FrameDriver.hpp"
#include "engine/core/FrameStats.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/games/GamesService.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/physics/ColliderPointerDispatcher.hpp"
#include "engine/prefs/PrefsBackend.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/UiInputModule.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/ContentCheck.hpp"
#include "game/Scenes/BattleScene.hpp"
#include "game/Scenes/GameScenes.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

#include <fstream>
#include <iostream>
#include <sstream>

namespace {

std::vector<Vesk::BotMatchup> BotMatchups(const Vesk::CommandLine& options)
{
    using Vesk::BotPlayer;
    if (!options.Matchup.empty()) {
        return {*Vesk::BotBattleRunner::ParseMatchup(options.Matchup)};
    }
    return {{BotPlayer::Hard, BotPlayer::Easy}, {BotPlayer::Hard, BotPlayer::Random}};
}

void PrintBotBattles(const Vesk::CommandLine& options)
{
    // A thousand battles' info lines would bury the tallies; warnings and errors still show.
    engine::Log::SetConsoleShowsInfo(false);
    for (const Vesk::BotMatchup& matchup : BotMatchups(options)) {
        std::cout << Vesk::BotBattleRunner::Report(Vesk::BotBattleRunner::Run(
                         matchup, static_cast<int>(options.BotBattles), options.BotSeed))
                  << "\n";
    }
}

// Selects the locale as the options menu does, keeping it in the save file.
bool SelectLocale(engine::Engine& engine, const std::string& code)
{
    if (!engine::l10n::Localization::For(engine).SelectLocale(code)) {
        engine::Log::Error("The locale \"" + code + "\" is not one of the game's");
        return false;
    }
    if (auto* save = Vesk::Common::VeskSaveManager::Instance()) {
        save->SetString(Vesk::UI::VeskLocalizeManager::SAVE_KEY, code);
        save->Save();
    }
    return true;
}

} // namespace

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
    if (options.BotBattles > 0) {
        // Bot battles measure the bots; they leave the player's save alone.
        save.MakeBackend = [] { return engine::prefs::CreatePrefsBackend(engine::prefs::PrefsBackendKind::Null, {}); };
    }
    // Unlocks are kept beside the save, so that another save file has its own.
    const auto unlocks = save.ResolveFilePath().parent_path() / "achievements.txt";
    Vesk::Common::VeskSaveManager::Configure(std::move(save));
    if (options.BotBattles > 0 && !options.Watch) {
        PrintBotBattles(options);
        return 0;
    }

    engine::FrameStats frameStats;
    engine::Engine engine;
    if (options.FrameStats) {
        engine.SetFrameStats(&frameStats);
    }
    // A window, devices, sound and real-time pacing; headless runs keep the null backends.
    const std::string_view platform = options.Headless ? "null" : "sdl";
    auto& input = engine.AddService(std::make_unique<engine::input::InputSystem>(
        engine::input::CreateInputBackend(platform),
        engine::input::InputActionSet::Load(engine.GetResources())));
    if (!options.InputScript.empty()) {
        std::ifstream file(options.InputScript, std::ios::binary);
        if (!file) {
            engine::Log::Error("The input script \"" + options.InputScript + "\" could not be read");
            return 1;
        }
        std::ostringstream text;
        text << file.rdbuf();
        input.PlayScript(engine::input::InputScript::Parse(text.str()));
    }
    engine.AddService(std::make_unique<engine::ui::UiInputModule>());
    engine.AddService(
        std::make_unique<engine::games::GamesService>(engine::games::CreateGamesBackend(platform, unlocks)));
    engine.AddService(
        std::make_unique<engine::audio::AudioSystem>(engine::audio::CreateAudioBackend(platform)));
    engine::render::RendererOptions display;
    display.Backend = std::string(platform);
    auto& renderer = engine.AddService(
        std::make_unique<engine::render::RenderService>(engine::render::CreateRenderer(display)));
    auto* drawLists = options.DrawLists ? &engine.AddService(std::make_unique<Vesk::DrawListWriter>(renderer)) : nullptr;
    const auto requestShot = [&renderer, drawLists](const std::string& file) {
        renderer.RequestScreenshot(file);
        if (drawLists != nullptr) {
            drawLists->ScreenshotRequested(file);
        }
    };
    const auto scriptShots = input.ScreenshotRequested.Subscribe(requestShot);
    Vesk::BattleStateLine stateLine;
    const auto scriptStates = input.StateRequested.Subscribe(
        [&stateLine](const std::string& name) { engine::Log::Info(stateLine.Describe(name)); });
    // Pointer messages for colliders see the world through the main camera.
    auto& colliders = engine.AddService(std::make_unique<engine::physics::ColliderPointerDispatcher>());
    colliders.SetScreenToWorld(
        [&renderer](engine::Vector2 screen) { return renderer.MainCamera().ScreenToWorld(screen); });

    Vesk::RegisterGameScenes(engine);
    // Scripted runs read which scene they reached from the log.
    const auto loads = engine.SceneLoaded.Subscribe(
        [](engine::Scene& scene) { engine::Log::Info("Scene \"" + scene.GetName() + "\" loaded"); });
    engine.LoadScene(Vesk::START_SCENE_INDEX);
    engine.ProcessPendingSceneLoad();

    // Screenshots and fixed frame counts are for scripted runs: step fixed frames.
    const bool scripted = options.Headless || !options.Screenshot.empty() || !options.InputScript.empty();
    const auto driver = engine::CreateFrameDriver(scripted ? "null" : "realtime", options.FastForward);
    // A limit of 0 would run for ever, so a spent budget runs nothing.
    const auto runFrames = [&](std::int64_t count) { return count > 0 ? driver->Run(engine, {count}) : 0; };
    std::int64_t frames = 0;
    if (options.Watch) {
        frames = runFrames(1);
        if (!engine.LoadScene(Vesk::VERSUS_BATTLE_SCENE_NAME)) {
            return 1;
        }
        engine.ProcessPendingSceneLoad();
        Vesk::BotBattleRunner::Start(engine, BotMatchups(options).front(), options.BotSeed);
    }
    if (!options.Scene.empty() || !options.Locale.empty() || options.NewRun >= 0 || options.Continue) {
        // The start scene's services read the content in their first frame; the named scene follows.
        frames = runFrames(1);
        if (!options.Locale.empty() && !SelectLocale(engine, options.Locale)) {
            return 1;
        }
        if (!options.Scene.empty() && !engine.LoadScene(options.Scene)) {
            return 1;
        }
        if ((options.NewRun >= 0 && !Vesk::RunStart::NewRun(engine, options.NewRun)) ||
            (options.Continue && !Vesk::RunStart::Continue())) {
            return 1;
        }
        engine.ProcessPendingSceneLoad();
    }
    if (!options.Screenshot.empty()) {
        // The frame before the last is run first, so the screenshot is of frame N.
        frames += runFrames(options.Frames - frames - 1);
        requestShot(options.Screenshot);
        frames += driver->Run(engine, {1});
    } else if (options.Frames == 0) {
        frames += driver->Run(engine, {0});
    } else {
        frames += runFrames(options.Frames - frames);
    }
    engine::Log::Info("Stopped after " + std::to_string(frames) + " frames");
    if (options.FrameStats) {
        std::cout << frameStats.Report();
    }
    if (options.Watch) {
        PrintBotBattles(options);
    }
    return renderer.ScreenshotResult() == false ? 1 : 0;
}
