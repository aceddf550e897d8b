#pragma once

// Checks the shipped content: loads every table and reports each skipped row, each
// record whose id is not its list index, and each deck unit or blessed form that names
// no unit. Used by the content test and by "kaldrun --check-content".

#include <string>
#include <vector>

namespace engine {
class Resources;
}

namespace Vesk::Core {

class ContentCheck
{
public:
    // The problems found; empty when the content is sound.
    static std::vector<std::string> Run(const engine::Resources& resources);
};

} // namespace Vesk::Core
