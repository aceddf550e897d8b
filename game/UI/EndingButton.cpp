#include "game/UI/EndingButton.hpp"

#include "engine/ui/Image.hpp"

namespace Vesk::UI {

void EndingButton::SetImageState(const std::string& image, const std::string& /*lore*/)
{
    if (_image) {
        _image->Sprite = image;
    }
}

} // namespace Vesk::UI
