#pragma once

// A node that is always a BlackMarket node, whatever its scene value says.

#include "game/Gameplay/Node/NodeBase.hpp"

namespace Vesk::Gameplay {

class BlackMarketNode final : public NodeBase
{
public:
    std::optional<WorldMapNodeType> LegacyNodeTypeOverride() const override { return WorldMapNodeType::BlackMarket; }

protected:
    void LogicFunction() override { ExecuteUnifiedNodeLogic(); }
};

} // namespace Vesk::Gameplay
