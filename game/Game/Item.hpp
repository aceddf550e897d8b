#pragma once

// The base of the consumable and equipment records: the row's id, text keys, picture,
// price, two parameters and the availability flag.

#include <string>

namespace Vesk::Core {

class Item
{
public:
    virtual ~Item() = default;

    int ID = 0;
    std::string Name;
    std::string Description;
    // The picture shown for the item; the resource path the renderer loads.
    std::string Icon;
    std::string ResourcePath;
    int cost = 0;
    int Param = 0;
    int SubParam = 0;
    bool Available = false;
};

} // namespace Vesk::Core
