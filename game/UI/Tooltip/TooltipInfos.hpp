#pragma once

// One keyword a link tooltip can explain: the link id, the text shown as it stands and
// a picture for layouts that show one.

#include <string>

namespace Vesk::UI {

struct TooltipInfos
{
    std::string Keyword;
    std::string Description;
    std::string Image;
};

} // namespace Vesk::UI
