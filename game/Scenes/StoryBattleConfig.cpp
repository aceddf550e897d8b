/*
 * Merges two sources into one battle config: the shipped decks are always the base, and a loadable
 * saved run takes over the setup. Without game data or a loaded session the shipped config is
 * returned unchanged.
 */
#include "game/Scenes/StoryBattleConfig.hpp"

#include "engine/core/Log.hpp"
#include "game/Game/GameData.hpp"

namespace Vesk {

BattleSceneConfig StoryBattleConfig(const BattleDeckChoice& choice)
{
    auto* data = Core::GameData::Instance();
    if (data == nullptr || !data->CurrentSession.Load()) {
        return ShippedBattleConfig(choice);
    }
    BattleSceneConfig config = ShippedBattleConfig(choice);
    Gameplay::Session& run = data->CurrentSession;
    // The reference writes this fallback into the shared session itself, so it outlasts the call.
    if (run.NextBattleEnemyDeck.Units.empty()) {
        run.NextBattleEnemyDeck = config.RedDeck;
    }
    engine::Log::Info("The saved run was continued: faction " + std::to_string(run.Faction) + ", " +
                      std::to_string(run.CurrentDeckData.Units.size()) + " units, " +
                      std::to_string(run.Items.size()) + " items");
    LeaveSetupToManager(config);
    config.PlayWithAI = true;
    return config;
}

} // namespace Vesk
