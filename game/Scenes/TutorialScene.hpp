#pragma once

// Builds the tutorial battle: the battle scene set up by its manager with the tutorial's
// fixed decks, Red's two opponents standing on the board, one instruction page per step
// and the marks that point at what a step asks for. It is loaded by name
// (SkipCinemetic::TUTORIAL_SCENE).

namespace engine {
class Scene;
}

namespace Vesk {

void BuildTutorialScene(engine::Scene& scene);

} // namespace Vesk
