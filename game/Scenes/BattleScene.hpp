#pragma once

// Builds a battle scene: the battle manager, the board with its tiles from the board
// layout, the tag synergies from the synergy file, both headquarters, each side's card
// manager with its piles and the unit cards of its deck, and the ability pop-up queue.

#include "game/Gameplay/BattleEnums.hpp"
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
// The story battle is loaded by build index, local versus by name.
inline constexpr const char* STORY_BATTLE_SCENE_NAME = "StoryBattle";
inline constexpr int STORY_BATTLE_SCENE_INDEX = 3;
inline constexpr const char* VERSUS_BATTLE_SCENE_NAME = "ViraDurAvo";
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
    // The manager sets the battle up from the game data when it starts, as a versus start
    // does: it spawns the decks and places the locations itself.
    bool SetupOnStart = false;
    // A bot plays Red; story and tutorial battles keep this, a versus set-up decides itself.
    bool PlayWithAI = false;
};

// The shipped decks (rows of the battle deck table) a battle starts from when the run
// or the versus pick names none.
struct BattleDeckChoice
{
    int BlueDeck = 47;
    int RedDeck = 48;
    Gameplay::BattleType Type = Gameplay::BattleType::Fight;
    // Local versus takes the decks the two players picked, when they picked any.
    bool Versus = false;
};

// A battle config from the game data: the picked versus decks or the run's deck where
// there are some, else the chosen shipped decks. A missing row logs and leaves that deck empty.
BattleSceneConfig ShippedBattleConfig(const BattleDeckChoice& choice);

// The manager's own set-up spawns the decks once the scene starts; cards the scene built
// as well would be doubles.
void LeaveSetupToManager(BattleSceneConfig& config);

// The local versus battle as the versus start leaves it: not a story battle, the picked
// decks or else the chosen shipped ones, set up by the manager once the scene starts.
BattleSceneConfig VersusBattleConfig(const BattleDeckChoice& choice);

// Builds the battle into the scene; logs and builds no board when the layout is missing.
void BuildBattleScene(engine::Scene& scene, const BattleSceneConfig& config);

} // namespace Vesk
