#include "engine/core/RandomStream.hpp"

namespace engine {
namespace {

std::uint32_t Rotl(std::uint32_t x, int k)
{
    return (x << k) | (x >> (32 - k));
}

// splitmix32 spreads a small seed over the whole state, so seeds 1 and 2 differ at once.
std::uint32_t SplitMix(std::uint32_t& x)
{
    std::uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

} // namespace

void RandomStream::Seed(std::uint32_t seed)
{
    std::uint32_t x = seed;
    for (auto& word : _state) {
        word = SplitMix(x);
    }
    if ((_state[0] | _state[1] | _state[2] | _state[3]) == 0) {
        _state[0] = 1;
    }
}

std::uint32_t RandomStream::NextUInt()
{
    const std::uint32_t result = Rotl(_state[1] * 5u, 7) * 9u;
    const std::uint32_t t = _state[1] << 9;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 11);
    return result;
}

int RandomStream::Range(int min, int max)
{
    if (max <= min) {
        return min;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t draw = NextUInt();
    while (draw >= limit) {
        draw = NextUInt();
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

float RandomStream::Value()
{
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 1 reachable.
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1u);
}

float RandomStream::Range(float min, float max)
{
    return min + (max - min) * Value();
}

} // namespace engine
