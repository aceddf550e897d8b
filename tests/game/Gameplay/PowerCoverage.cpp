/*
 * Holds one set of keys per kind and builds the key texts, so that the tables that register rows
 * and the tests that look them up spell a key the same way.
 */
#include "tests/game/Gameplay/PowerCoverage.hpp"

#include <map>

namespace test {

std::set<std::string>& CoverageKeys::Of(CoverageKind kind)
{
    // A function-local registry is built before the first table of any file registers.
    static std::map<CoverageKind, std::set<std::string>> keys;
    // A kind that no table registered gets an empty set here.
    return keys[kind];
}

std::string CoverageKeys::AbilityKey(const Vesk::Gameplay::EffectData& fx)
{
    // The effect's Value is not in the key, so records that differ in it alone share a row.
    return "Type " + std::to_string(static_cast<int>(fx.Type)) + " Target " +
           std::to_string(static_cast<int>(fx.TargetType)) + " Result " +
           std::to_string(static_cast<int>(fx.Result)) + " Condition " +
           std::to_string(static_cast<int>(fx.SpecialEffectCondition));
}

std::string CoverageKeys::TagLevelKey(int tag, int level)
{
    return "Tag " + std::to_string(tag) + " Level " + std::to_string(level);
}

} // namespace test
