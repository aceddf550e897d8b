#pragma once

// The level-up marker: kept only while the main character has the experience for its next level.

#include "engine/core/Component.hpp"

namespace Vesk::UI {

class ShowWhenLevelUpReady : public engine::Component
{
protected:
    void Start() override;
};

} // namespace Vesk::UI
