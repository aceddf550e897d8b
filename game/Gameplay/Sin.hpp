#pragma once

// A sin taken in a run: its path, ability, level (1, or 2 when upgraded) and the
// ability's parameters. Two sins are the same sin when their abilities are equal,
// whatever else differs; the empty sin (ability None) therefore means "none found".

#include "game/Gameplay/SinEnums.hpp"

#include <functional>
#include <string>

namespace Vesk::Gameplay {

struct Sin
{
    int ID = 0;
    Gameplay::SinPath SinPath = SinPath::None;
    std::string SinName;
    std::string SinDescription;
    std::string SinDescription2;
    SinAbility Ability = SinAbility::None;
    int Level = 0;
    int Param = 0;
    int UpgradedParam = 0;
    bool Countable = false;

    // Equal exactly when the abilities are equal.
    bool Equals(const Sin& other) const { return Ability == other.Ability; }
    bool operator==(const Sin& other) const { return Equals(other); }
    // The hash of the ability.
    std::size_t GetHashCode() const { return std::hash<int>()(static_cast<int>(Ability)); }
};

} // namespace Vesk::Gameplay

template <>
struct std::hash<Vesk::Gameplay::Sin>
{
    std::size_t operator()(const Vesk::Gameplay::Sin& sin) const { return sin.GetHashCode(); }
};
