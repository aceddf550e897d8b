#include "engine/core/Object.hpp"

namespace engine {
namespace {
std::int64_t g_nextInstanceId = 1;
}

Object::Object() : _instanceId(g_nextInstanceId++), _life(std::make_shared<detail::Life>()), _lifeView(_life)
{}

Object::~Object()
{
    _life->Alive = false;
}

} // namespace engine
