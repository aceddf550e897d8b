#pragma once

// Fades and switches off a whole UI subtree: its alpha multiplies every graphic
// below it, and it can make its controls non-interactable and let ray casts pass.

#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
}

namespace engine::ui {

class CanvasGroup : public Component
{
public:
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;

    struct State
    {
        float Alpha = 1.0f;
        bool Interactable = true;
        bool BlocksRaycasts = true;
    };
    // The combined effect of every active group on an object and its parents.
    static State Combined(const GameObject& object);
};

} // namespace engine::ui
