#pragma once

// A screen's navigation group: while the panel shows, it sits on the input
// manager's navigation stack and the top group owns the UI selection.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Selectable.hpp"

#include <vector>

namespace Vesk::Common {

class VeskNavigationComp final : public engine::Component
{
public:
    // The page's selectable elements, kept by the page's owner.
    std::vector<engine::Ref<engine::ui::Selectable>> buttonInPage;
    // Selected when the group opens.
    engine::Ref<engine::ui::Selectable> firstSelectButton;
};

} // namespace Vesk::Common
