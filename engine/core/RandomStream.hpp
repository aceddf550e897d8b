#pragma once

// A xoshiro128** generator with the range helpers the game uses. The algorithm
// and the range arithmetic are fixed, so a seed gives the same draws on every
// build and every machine: online clients rely on that to stay in step.

#include <array>
#include <cstdint>

namespace engine {

class RandomStream
{
public:
    using State = std::array<std::uint32_t, 4>;

    explicit RandomStream(std::uint32_t seed = 0) { Seed(seed); }

    // Restarts the stream from a seed.
    void Seed(std::uint32_t seed);
    // The next raw 32-bit value.
    std::uint32_t NextUInt();
    // A whole number in [min, max); gives min when max <= min.
    int Range(int min, int max);
    // A float in [min, max].
    float Range(float min, float max);
    // A float in [0, 1].
    float Value();

    const State& GetState() const { return _state; }
    void SetState(const State& state) { _state = state; }

private:
    State _state{};
};

} // namespace engine
