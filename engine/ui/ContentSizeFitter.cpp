/*
 * Resizes an object once per call to what its layout group or text prefers, leaving an axis alone
 * when its flag is off.
 */
#include "engine/ui/ContentSizeFitter.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace engine::ui {

void ContentSizeFitter::Fit()
{
    RectTransform& rect = RectTransform::Of(GetGameObject());
    Vector2 preferred = rect.Size();
    // A layout group wins over a text; with neither, the current size is kept.
    if (auto* group = GetGameObject().GetComponent<LayoutGroup>()) {
        preferred = group->PreferredSize();
    } else if (auto* label = GetGameObject().GetComponent<Text>()) {
        preferred = label->PreferredSize();
    }
    const Vector2 current = rect.Size();
    rect.SetSize({FitWidth ? preferred.x : current.x, FitHeight ? preferred.y : current.y});
}

} // namespace engine::ui
