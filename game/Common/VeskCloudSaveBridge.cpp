/*
 * Returns the live bridge or adds one to the active scene, which needs a current engine.
 */
#include "game/Common/VeskCloudSaveBridge.hpp"

namespace Vesk::Common {

VeskCloudSaveBridge& VeskCloudSaveBridge::Instance()
{
    if (auto* existing = engine::Singleton<VeskCloudSaveBridge>::Instance()) {
        return *existing;
    }
    auto& object = engine::Engine::Current().ActiveScene().CreateObject("VeskCloudSaveBridge");
    return object.AddComponent<VeskCloudSaveBridge>();
}

} // namespace Vesk::Common
