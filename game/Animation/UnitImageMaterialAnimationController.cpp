#include "game/Animation/UnitImageMaterialAnimationController.hpp"

#include "engine/core/GameObject.hpp"

namespace Vesk::Animation {

void UnitImageMaterialAnimationController::RefreshMaterialReference()
{
    _image.Reset(GetGameObject().GetComponent<engine::ui::Image>());
    auto material = _image ? _image->Material : nullptr;
    if (material != _mat) {
        // A material new to this controller has none of its values yet.
        ForgetPush();
    }
    _mat = std::move(material);
}

} // namespace Vesk::Animation
