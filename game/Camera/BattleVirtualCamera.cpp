#include "game/Camera/BattleVirtualCamera.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/RenderService.hpp"
#include "game/Camera/BattleCameraFraming.hpp"
#include "game/Camera/CameraImpulseListener.hpp"
#include "game/Camera/CameraOffsetExtension.hpp"

namespace Vesk::VFX {

bool BattleVirtualCamera::Apply() const
{
    auto* service = engine::render::RenderService::Find();
    const engine::GameObject& object = GetGameObject();
    const auto* framing = object.GetComponent<BattleCameraFraming>();
    if (service == nullptr || framing == nullptr) {
        return false;
    }
    engine::Vector2 shift = object.Position();
    float distance = framing->CameraDistance;
    if (const auto* offset = object.GetComponent<CameraOffsetExtension>()) {
        // On a view straight down, a dolly toward the board is a shorter framing distance.
        shift += offset->Offset;
        distance -= offset->OffsetZ;
    }
    if (const auto* listener = object.GetComponent<CameraImpulseListener>()) {
        shift += listener->Displacement();
    }
    const BattleCameraFraming::Framing view = framing->FrameAt(service->ScreenSize(), distance);
    engine::render::Camera& camera = service->MainCamera();
    camera.SetPosition(view.Position + shift);
    camera.SetOrthographicSize(view.OrthographicSize);
    // The fog reads how far the camera looks from: zooming out hazes the board.
    service->Lighting().ViewDistance = distance;
    return true;
}

} // namespace Vesk::VFX
