#include "game/Camera/BattleVirtualCamera.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/RenderService.hpp"
#include "game/Camera/BattleCameraFraming.hpp"

namespace Vesk::VFX {

bool BattleVirtualCamera::Apply() const
{
    auto* service = engine::render::RenderService::Find();
    const auto* framing = GetGameObject().GetComponent<BattleCameraFraming>();
    if (service == nullptr || framing == nullptr) {
        return false;
    }
    const BattleCameraFraming::Framing view = framing->FrameAt(service->ScreenSize(), framing->CameraDistance);
    engine::render::Camera& camera = service->MainCamera();
    camera.SetPosition(view.Position + GetGameObject().Position());
    camera.SetOrthographicSize(view.OrthographicSize);
    return true;
}

} // namespace Vesk::VFX
