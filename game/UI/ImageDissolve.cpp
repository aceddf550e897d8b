#include "game/UI/ImageDissolve.hpp"

namespace Vesk::UI {

void ImageDissolve::SetEdgeSize(float size)
{
    if (Image.IsAlive()) {
        Image->Tint.b = size;
    }
}

} // namespace Vesk::UI
