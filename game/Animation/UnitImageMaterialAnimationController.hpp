#pragma once

// The unit look of a UI image (intro portraits, card pictures), written into the
// image's material itself: an image that must look different from others sharing
// its material is given its own copy first, then RefreshMaterialReference().

#include "engine/core/Ref.hpp"
#include "engine/render/Material.hpp"
#include "engine/ui/Image.hpp"
#include "game/Animation/UnitMaterialAnimationController.hpp"

#include <memory>

namespace Vesk::Animation {

class UnitImageMaterialAnimationController : public UnitMaterialAnimationController
{
public:
    // Takes the image on this object and its current material again.
    void RefreshMaterialReference();

protected:
    void Start() override { RefreshMaterialReference(); }
    bool HasTarget() override { return _mat != nullptr; }
    void Push() override { WriteValues(_mat->Properties); }

private:
    engine::Ref<engine::ui::Image> _image;
    std::shared_ptr<engine::render::Material> _mat;
};

} // namespace Vesk::Animation
