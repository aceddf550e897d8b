#include "engine/core/Random.hpp"

namespace engine {

RandomStream& Random::Stream()
{
    static RandomStream stream(0);
    return stream;
}

RandomStream& CosmeticRandom::Stream()
{
    static RandomStream stream(0x5EED);
    return stream;
}

} // namespace engine
