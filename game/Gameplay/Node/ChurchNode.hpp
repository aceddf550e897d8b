#pragma once

// A node that is always a Church node, whatever its scene value says.

#include "game/Gameplay/Node/NodeBase.hpp"

namespace Vesk::Gameplay {

class ChurchNode final : public NodeBase
{
public:
    std::optional<WorldMapNodeType> LegacyNodeTypeOverride() const override { return WorldMapNodeType::Church; }

protected:
    void LogicFunction() override { ExecuteUnifiedNodeLogic(); }
};

} // namespace Vesk::Gameplay
