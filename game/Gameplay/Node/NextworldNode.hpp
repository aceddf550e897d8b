#pragma once

// A node that is always a NextWorld node, whatever its scene value says.

#include "game/Gameplay/Node/NodeBase.hpp"

namespace Vesk::Gameplay {

class NextworldNode final : public NodeBase
{
public:
    std::optional<WorldMapNodeType> LegacyNodeTypeOverride() const override { return WorldMapNodeType::NextWorld; }

protected:
    void LogicFunction() override { ExecuteUnifiedNodeLogic(); }
};

} // namespace Vesk::Gameplay
