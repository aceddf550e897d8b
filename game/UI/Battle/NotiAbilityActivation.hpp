#pragma once

// One ability pop-up: a frame in the colour of the side that caused it, a portrait and
// the localised description of what took effect. The pop-up's object is shown by its
// queue and hides itself.

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include <string>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace Vesk::UI {

class NotiAbilityActivation : public engine::Component
{
public:
    engine::Ref<engine::ui::Image> FrameColor;
    engine::Ref<engine::ui::Image> PortraitImage;
    engine::Ref<engine::ui::Text> Description;

    void Setup(const engine::Color& frameColor, const std::string& image, const std::string& desc);
    void Setup(const engine::Color& frameColor, const std::string& image, const std::string& desc,
               const engine::Color& portraitColor);

    // What the pop-up shows now, whether or not its labels are set in the scene.
    bool IsShown() const;
    const std::string& ShownDescription() const { return _desc; }
    const std::string& ShownPortrait() const { return _image; }
    const engine::Color& ShownFrameColor() const { return _frameColor; }
    const engine::Color& ShownPortraitColor() const { return _portraitColor; }

private:
    void FitToDescription();

    // The scene's height, taken on the first setup.
    float _baseHeight = -1.0f;
    engine::Color _frameColor;
    engine::Color _portraitColor;
    std::string _image;
    std::string _desc;
};

} // namespace Vesk::UI
