#pragma once

// A scene object that only the Vuror main character's runs keep.

#include "engine/core/Component.hpp"

namespace Vesk::UI {

class HideWhenNotVuror : public engine::Component
{
public:
    static constexpr int VUROR_FACTION = 3;

protected:
    void Start() override;
};

} // namespace Vesk::UI
