#pragma once

// Registers every scene of the game with the engine, by name and build index.

namespace engine {
class Engine;
}

namespace Vesk {

// Build index of the start screen, the first scene loaded.
inline constexpr int START_SCENE_INDEX = 0;

void RegisterGameScenes(engine::Engine& engine);

} // namespace Vesk
