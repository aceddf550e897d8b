#pragma once

// Builds a battle scene: the battle manager, the board with its tiles from the board
// layout, both headquarters, each side's card manager with its piles and the unit
// cards of its deck, and the ability pop-up queue.

#include "game/Gameplay/BoardLayout.hpp"
#include "game/Gameplay/DeckData.hpp"
#include "game/Gameplay/Enums/TerrainData.hpp"

#include <optional>
#include <vector>

namespace engine {
class Scene;
}

namespace Vesk {

inline constexpr const char* BATTLE_BOARD_RESOURCE = "Data/Board";
inline constexpr const char* BATTLE_LOCATIONS_RESOURCE = "Data/Locations";

struct BattleSceneConfig
{
    Gameplay::DeckData BlueDeck;
    Gameplay::DeckData RedDeck;
    // The board; empty reads the shipped layout.
    std::optional<Gameplay::BoardLayout> Layout;
    // Location definitions by type; empty reads the shipped ones.
    std::vector<Gameplay::TerrainData> Locations;
    int StartLP = 30;
    int BattleType = 0;
};

// Builds the battle into the scene; logs and builds no board when the layout is missing.
void BuildBattleScene(engine::Scene& scene, const BattleSceneConfig& config);

} // namespace Vesk
