#include "game/UI/Battle/NotiAbilityActivation.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace Vesk::UI {

void NotiAbilityActivation::Setup(const engine::Color& frameColor, const std::string& image,
                                  const std::string& desc)
{
    Setup(frameColor, image, desc, engine::Color::White());
}

void NotiAbilityActivation::Setup(const engine::Color& frameColor, const std::string& image,
                                  const std::string& desc, const engine::Color& portraitColor)
{
    _frameColor = frameColor;
    _portraitColor = portraitColor;
    _image = image;
    _desc = desc;
    if (auto* frame = FrameColor.Get()) {
        frame->Tint = frameColor;
    }
    if (auto* portrait = PortraitImage.Get()) {
        portrait->Sprite = image;
        portrait->Tint = portraitColor;
    }
    if (auto* description = Description.Get()) {
        description->SetText(desc);
    }
}

bool NotiAbilityActivation::IsShown() const
{
    return GetGameObject().ActiveInHierarchy();
}

} // namespace Vesk::UI
