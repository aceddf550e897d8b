#pragma once

// The two random streams. Random is the gameplay stream: seeded by the game and
// drawn only by rules, so seeded battles and online clients repeat exactly; each
// engine has its own, so two clients in one process draw apart. CosmeticRandom
// serves presentation (shakes, dissolve offsets) and never disturbs the gameplay
// stream.

#include "engine/core/RandomStream.hpp"

namespace engine {

class Random
{
public:
    static void InitState(std::uint32_t seed) { Stream().Seed(seed); }
    static int Range(int min, int max) { return Stream().Range(min, max); }
    static float Range(float min, float max) { return Stream().Range(min, max); }
    static float Value() { return Stream().Value(); }
    static RandomStream::State GetState() { return Stream().GetState(); }
    static void SetState(const RandomStream::State& state) { Stream().SetState(state); }

    // The current engine's gameplay stream (a shared one outside any engine).
    static RandomStream& Stream();
};

class CosmeticRandom
{
public:
    static void InitState(std::uint32_t seed) { Stream().Seed(seed); }
    static int Range(int min, int max) { return Stream().Range(min, max); }
    static float Range(float min, float max) { return Stream().Range(min, max); }
    static float Value() { return Stream().Value(); }

    static RandomStream& Stream();
};

} // namespace engine
