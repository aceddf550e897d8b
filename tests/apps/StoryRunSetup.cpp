// Writes a save holding a story run for the story-battle screenshots, through the game's
// own classes: the main character of a Data/Characters row, its first starter deck, two
// consumables and an equipment, and optionally the Thai locale.
//
//   kaldrun_story_run SAVE_FILE CHARACTER_INDEX [LOCALE]

#include "tests/support/VersusSceneShot.hpp"

#include "engine/resources/Resources.hpp"
#include "game/Game/GameData.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <filesystem>
#include <string>

namespace {

int Fail(const std::string& message)
{
    std::fprintf(stderr, "story run set-up: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        return Fail("usage: kaldrun_story_run SAVE_FILE CHARACTER_INDEX [LOCALE]");
    }
    const std::filesystem::path file = argv[1];
    std::filesystem::create_directories(file.parent_path());
    // A fresh file each run, so an earlier run's keys cannot leak into this one.
    std::filesystem::remove(file);
    Vesk::Common::SaveConfig config = Vesk::Common::SaveConfig::FromEnvironment();
    config.FilePath = file.string();
    Vesk::Common::VeskSaveManager::Configure(config);

    engine::Engine engine;
    constexpr float FRAME = 1.0f / 60.0f;
    Vesk::RegisterGameScenes(engine);
    engine.LoadScene(Vesk::START_SCENE_INDEX);
    engine.ProcessPendingSceneLoad();
    engine.RunFrame(FRAME);
    auto* data = Vesk::Core::GameData::Instance();
    auto* save = Vesk::Common::VeskSaveManager::Instance();
    const auto characters = engine.GetResources().LoadJson("Data/Characters");
    if (data == nullptr || save == nullptr || !characters) {
        return Fail("the start scene gave no game data, save manager or character table");
    }
    const int index = std::stoi(argv[2]);
    const nlohmann::json* character = nullptr;
    for (const nlohmann::json& row : characters->at("Characters")) {
        if (row.value("Index", -1) == index) {
            character = &row;
        }
    }
    if (character == nullptr) {
        return Fail("no character " + std::to_string(index));
    }
    const int deck = character->at("StarterDecks").at(0).get<int>();
    if (deck < 0 || deck >= static_cast<int>(data->BattleDeckData.size()) ||
        data->BattleDeckData[static_cast<std::size_t>(deck)] == nullptr || data->AvailableConsumable.size() < 2 ||
        data->AvailableEquipment.empty()) {
        return Fail("the content lacks the starter deck or the items");
    }
    auto& run = data->CurrentSession;
    run.Faction = character->at("Faction").get<int>();
    run.CurrentDeckData = *data->BattleDeckData[static_cast<std::size_t>(deck)];
    run.CurrentBP.SetValue(2);
    run.ThreatLevel.SetValue(1);
    run.Items = {data->AvailableConsumable[0], data->AvailableConsumable[1], data->AvailableEquipment[0]->Clone()};
    if (argc > 3) {
        save->SetString(Vesk::UI::VeskLocalizeManager::SAVE_KEY, argv[3]);
    }
    run.Save("StoryRunSetup");
    std::printf("Story run saved: character %d, faction %d, deck %d, %zu items\n", index, run.Faction, deck,
                run.Items.size());
    return 0;
}
