#pragma once

// The story battle's config: a saved run is continued as the title's Continue does,
// and the battle manager sets the fight up from it; without one, the shipped decks.

#include "game/Scenes/BattleScene.hpp"

namespace Vesk {

// Loads the saved run when "HaveSaved" is 1. A run that names no enemy deck fights the
// chosen shipped Red deck.
BattleSceneConfig StoryBattleConfig(const BattleDeckChoice& choice);

} // namespace Vesk
