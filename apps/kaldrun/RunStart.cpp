#include "RunStart.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "game/Game/GameData.hpp"

#include <nlohmann/json.hpp>

namespace Vesk {
namespace {

const nlohmann::json* FindCharacter(const nlohmann::json& table, int character)
{
    const auto rows = table.find("Characters");
    if (rows == table.end() || !rows->is_array()) {
        return nullptr;
    }
    for (const nlohmann::json& row : *rows) {
        if (row.is_object() && row.value("Index", -1) == character) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

bool RunStart::NewRun(engine::Engine& engine, int character)
{
    auto* data = Core::GameData::Instance();
    const auto table = engine.GetResources().LoadJson("Data/Characters");
    const nlohmann::json* row = table ? FindCharacter(*table, character) : nullptr;
    const auto decks = row != nullptr ? row->value("StarterDecks", std::vector<int>{}) : std::vector<int>{};
    const int deck = decks.empty() ? -1 : decks.front();
    if (data == nullptr || deck < 0 || deck >= static_cast<int>(data->BattleDeckData.size()) ||
        data->BattleDeckData[static_cast<std::size_t>(deck)] == nullptr) {
        engine::Log::Error("No new run: character " + std::to_string(character) +
                           " or its starter deck is not in the content");
        return false;
    }
    // As character selection does: the run from the starter deck, the calendar at its start, saved.
    Gameplay::Session& run = data->CurrentSession;
    run.SetupSession(*data->BattleDeckData[static_cast<std::size_t>(deck)], row->value("Faction", 0));
    run.ResetRunCalendarToStartDay();
    run.Save("New Run");
    engine::Log::Info("New run: character " + std::to_string(character) + ", faction " +
                      std::to_string(run.Faction) + ", deck " + std::to_string(deck));
    run.GoToWorldMap();
    return true;
}

bool RunStart::Continue()
{
    auto* data = Core::GameData::Instance();
    if (data == nullptr || !data->CurrentSession.Load()) {
        engine::Log::Error("No saved run to continue");
        return false;
    }
    data->CurrentSession.GoToWorldMap();
    return true;
}

} // namespace Vesk
