#pragma once

// The black market node's screen: cursed equipment for max LP. Its node also rolls the
// black market's recruit offers, opened from a button wired in the scene.

#include "game/UI/Run/RunNodeScreen.hpp"

namespace Vesk::UI {

class BlackMarketPanel final : public RunNodeScreen
{
public:
    static constexpr std::string_view TUTORIAL_KEY = "BlackMarket";

    engine::Ref<engine::GameObject> Tutorial;

protected:
    void OnEnable() override;
};

} // namespace Vesk::UI
