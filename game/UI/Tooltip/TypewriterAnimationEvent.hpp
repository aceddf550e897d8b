#pragma once

// Lets an animation start the disappearing effect of one of several typewriter texts.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include <vector>

namespace engine::ui {
class Typewriter;
}

namespace Vesk::UI {

class TypewriterAnimationEvent : public engine::Component
{
public:
    std::vector<engine::Ref<engine::ui::Typewriter>> typewriters;

    void StartDisappearing(int index);
};

} // namespace Vesk::UI
