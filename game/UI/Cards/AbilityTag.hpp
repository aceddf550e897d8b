#pragma once

// One keyword row under a card or an info panel: the keyword highlighted in bold,
// then its explanation.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include <string>

namespace engine::ui {
class Text;
}

namespace Vesk::Gameplay {

class AbilityTag : public engine::Component
{
public:
    engine::Ref<engine::ui::Text> _abilityExplain;

    // Both texts are already localised; the explanation carries its own separator.
    void Setup(const std::string& keyword, const std::string& desc);
};

} // namespace Vesk::Gameplay
