#pragma once

// A unit's current and new form side by side, with their codex stats.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace Vesk::UI {

class RecruitButton;

class GainNewFormPanel : public engine::Component
{
public:
    engine::Ref<RecruitButton> _currentForm;
    engine::Ref<RecruitButton> _newForm;

    // The index is not used: the panel only shows the two forms.
    void SetupTransformPanel(int oldId, int newId, int index);
};

} // namespace Vesk::UI
