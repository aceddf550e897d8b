/*
 * Stores the values of an ability pop-up, copies them to whichever widgets are set, then fits the
 * frame's height to the description. The stored copies are written first and without conditions,
 * so the Shown getters answer even when a widget is absent.
 */
#include "game/UI/Battle/NotiAbilityActivation.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <algorithm>

namespace Vesk::UI {

void NotiAbilityActivation::Setup(const engine::Color& frameColor, const std::string& image,
                                  const std::string& desc)
{
    // White serves as the portrait tint when the caller gives none.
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
    // Must follow SetText, because the fit measures the label's new text.
    FitToDescription();
}

void NotiAbilityActivation::FitToDescription()
{
    auto* description = Description.Get();
    if (description == nullptr) {
        return;
    }
    auto& frame = engine::ui::RectTransform::Of(GetGameObject());
    const engine::Vector2 size = frame.Size();
    // A negative value means not taken yet. Later calls keep the first height as the minimum, so a
    // short text after a long one does not go below it.
    if (_baseHeight < 0.0f) {
        _baseHeight = size.y;
    }
    // The frame keeps the room it leaves around the label; the label wraps at its own width.
    const float around = size.y - description->Rect().Size().y;
    // With a frame of 100 and a label of 60, 40 lies around the label; a text that needs 90 gives
    // 130, one that needs 30 gives 70 and stays at 100.
    frame.SetSize({size.x, std::max(_baseHeight, description->PreferredSize().y + around)});
}

bool NotiAbilityActivation::IsShown() const
{
    return GetGameObject().ActiveInHierarchy();
}

} // namespace Vesk::UI
