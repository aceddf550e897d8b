#pragma once

// One tag's synergy configuration: the count each of the four levels needs and the
// value it pays. A threshold of 0 or less turns its level off.

#include "game/Game/ContentEnums.hpp"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace Vesk::Gameplay {

struct SynergyLevelData
{
    Core::UnitTag Tag = Core::UnitTag::None;
    int Level1Threshold = -1;
    int Level2Threshold = -1;
    int Level3Threshold = -1;
    int Level4Threshold = -1;
    int Level1Value = -1;
    int Level2Value = -1;
    int Level3Value = -1;
    int Level4Value = -1;
    // The synergy's description key shown on its widget.
    std::string AbilityDesc;

    // The highest level whose positive threshold the count reaches, 0 to 4.
    int GetLevel(int count) const;
    // The value paid at a level 1 to 4; 0 for any other level.
    int GetValue(int level) const;
    // The positive thresholds among levels 1 to 3: the pips a widget shows.
    int GetMaxLevel() const;

    // One entry of the synergy file; nothing when the tag is not a synergy tag, a threshold
    // or value is missing or not a 32-bit integer, or the description is not text.
    static std::optional<SynergyLevelData> FromJson(const nlohmann::json& entry);
};

} // namespace Vesk::Gameplay
