#pragma once

// One unit definition, one row of the units table: its ids, text keys, tags, rank,
// stats, six sides, single ability, blessed form and recruit place. The game data's
// unit list holds the only instances; a battle that changes a unit clones it first.

#include "game/Game/ContentEnums.hpp"
#include "game/Gameplay/BattleEnums.hpp"
#include "game/Gameplay/EffectData.hpp"

#include <optional>
#include <string>
#include <vector>

namespace Vesk::Core {

struct UnitData
{
    int WikiID = 0;
    int ID = 0;
    std::string Name;
    std::string RealName;
    std::string Description;
    std::string Lore;
    std::vector<UnitTag> Tags;
    std::string ResourcePath;
    std::string PortraitPath;
    UnitTier tier = UnitTier::Follower;
    int HP = 1;
    int Attack = 0;
    std::vector<Gameplay::SideType> Side;
    std::optional<Gameplay::EffectData> Effect;
    int EvoToID = 0;
    Core::RecruitType RecruitType = RecruitType::None;
    int UnitCondition = 0;

    // A deep copy: new tag and side lists and a cloned ability.
    UnitData Clone() const { return *this; }
    // The localisation key of the unlock hint; empty when the unit has none.
    std::string UnlockConditionKey() const;
};

} // namespace Vesk::Core
