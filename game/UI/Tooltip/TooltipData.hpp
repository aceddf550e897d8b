#pragma once

// The terms a hover tooltip looks for in its element's text, each with the string-table
// key of its explanation at the same index. Made with the scene and shared by its tooltips.

#include <string>
#include <vector>

namespace Vesk::UI {

struct TooltipData
{
    std::vector<std::string> detectionTexts;
    std::vector<std::string> replacementTexts;
};

} // namespace Vesk::UI
