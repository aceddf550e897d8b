#include "engine/core/Random.hpp"

#include "engine/core/Engine.hpp"

namespace engine {

RandomStream& Random::Stream()
{
    if (Engine::HasCurrent()) {
        return Engine::Current().GameplayRandom();
    }
    static RandomStream outsideAnyEngine(0);
    return outsideAnyEngine;
}

RandomStream& CosmeticRandom::Stream()
{
    static RandomStream stream(0x5EED);
    return stream;
}

} // namespace engine
