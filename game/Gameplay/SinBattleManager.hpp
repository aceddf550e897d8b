#pragma once

// The sin strip of one side on the battle screen: one icon per sin the side holds,
// in list order, filled once when the battle is set up.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/Gameplay/BattleEnums.hpp"
#include "game/Gameplay/Sin.hpp"

#include <vector>

namespace Vesk::Gameplay {

class SimCounterManager;

class SinBattleManager : public engine::Component
{
public:
    static constexpr const char* SIN_ICON_FOLDER = "Gameplay/Icons/SinIcons/";

    // The icons of the strip, set by the scene.
    std::vector<engine::Ref<SimCounterManager>> _sinBuff;

    // Fills one icon per sin; extra icons keep their state, extra sins are not shown.
    void Setup(const std::vector<Sin>& sins, UnitType faction);
};

} // namespace Vesk::Gameplay
