#pragma once

// A node that is always a Event node, whatever its scene value says.

#include "game/Gameplay/Node/NodeBase.hpp"

namespace Vesk::Gameplay {

class EventNode final : public NodeBase
{
public:
    std::optional<WorldMapNodeType> LegacyNodeTypeOverride() const override { return WorldMapNodeType::Event; }

protected:
    void LogicFunction() override { ExecuteUnifiedNodeLogic(); }
};

} // namespace Vesk::Gameplay
