#pragma once

// A node that is always a Treasure node, whatever its scene value says.

#include "game/Gameplay/Node/NodeBase.hpp"

namespace Vesk::Gameplay {

class TreasureNode final : public NodeBase
{
public:
    std::optional<WorldMapNodeType> LegacyNodeTypeOverride() const override { return WorldMapNodeType::Treasure; }

protected:
    void LogicFunction() override { ExecuteUnifiedNodeLogic(); }
};

} // namespace Vesk::Gameplay
