#pragma once

// The blacksmith node's screen: uncursed equipment for gold.

#include "game/UI/Run/RunNodeScreen.hpp"

namespace Vesk::UI {

class BlackSmithPanel final : public RunNodeScreen
{
protected:
    void OnEnable() override;
};

} // namespace Vesk::UI
