#pragma once

// A scene-set group of node types whose slots may trade node definitions when a world's
// layout is dealt.

#include "game/Gameplay/Node/WorldMapNodeType.hpp"

#include <string>
#include <vector>

namespace Vesk::Core {

struct WorldMapNodeShuffleGroup
{
    // A label only.
    std::string GroupName = "Group";
    bool Enabled = true;
    std::vector<Gameplay::WorldMapNodeType> NodeTypes;
};

} // namespace Vesk::Core
