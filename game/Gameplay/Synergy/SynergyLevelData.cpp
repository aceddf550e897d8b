/*
 * Turns one entry of the synergy configuration into a range-checked record, then answers which
 * level a count reaches and what that level pays. FromJson reads each number through ReadInt and
 * gives up on the first bad one, so a caller gets a complete record or nothing. GetLevel maps a
 * count to a level and GetValue maps that level to its value.
 */
#include "game/Gameplay/Synergy/SynergyLevelData.hpp"

#include <limits>
#include <nlohmann/json.hpp>

namespace Vesk::Gameplay {

namespace {

constexpr int FIRST_TAG = static_cast<int>(Core::UnitTag::Valorien);
constexpr int LAST_TAG = static_cast<int>(Core::UnitTag::Fairy);

bool ReadInt(const nlohmann::json& entry, const char* key, int& into)
{
    const auto it = entry.find(key);
    if (it == entry.end() || !it->is_number_integer()) {
        return false;
    }
    // The JSON parser stores non-negative integers as unsigned, so these are compared as unsigned
    // before narrowing; 4294967297 is refused here instead of wrapping to 1.
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return false;
        }
        into = static_cast<int>(value);
        return true;
    }
    const auto value = it->get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return false;
    }
    into = static_cast<int>(value);
    return true;
}

} // namespace

// Tests run from the top, so the first hit is the highest: with thresholds 2, 4, 6 and -1, a count
// of 5 misses 6, meets 4 and gives level 2.
int SynergyLevelData::GetLevel(int count) const
{
    if (Level4Threshold > 0 && count >= Level4Threshold) {
        return 4;
    }
    if (Level3Threshold > 0 && count >= Level3Threshold) {
        return 3;
    }
    if (Level2Threshold > 0 && count >= Level2Threshold) {
        return 2;
    }
    if (Level1Threshold > 0 && count >= Level1Threshold) {
        return 1;
    }
    return 0;
}

int SynergyLevelData::GetValue(int level) const
{
    switch (level) {
    case 1:
        return Level1Value;
    case 2:
        return Level2Value;
    case 3:
        return Level3Value;
    case 4:
        return Level4Value;
    default:
        return 0;
    }
}

int SynergyLevelData::GetMaxLevel() const
{
    return (Level1Threshold > 0 ? 1 : 0) + (Level2Threshold > 0 ? 1 : 0) + (Level3Threshold > 0 ? 1 : 0);
}

std::optional<SynergyLevelData> SynergyLevelData::FromJson(const nlohmann::json& entry)
{
    SynergyLevelData data;
    int tag = 0;
    if (!entry.is_object() || !ReadInt(entry, "Tag", tag) || tag < FIRST_TAG || tag > LAST_TAG) {
        return std::nullopt;
    }
    data.Tag = static_cast<Core::UnitTag>(tag);
    const std::pair<const char*, int*> fields[] = {
        {"Level1Threshold", &data.Level1Threshold}, {"Level2Threshold", &data.Level2Threshold},
        {"Level3Threshold", &data.Level3Threshold}, {"Level4Threshold", &data.Level4Threshold},
        {"Level1Value", &data.Level1Value},         {"Level2Value", &data.Level2Value},
        {"Level3Value", &data.Level3Value},         {"Level4Value", &data.Level4Value},
    };
    // The defaults of -1 never stand in for a missing key: one failed read drops the whole record,
    // while an explicit -1 is accepted.
    for (const auto& [key, field] : fields) {
        if (!ReadInt(entry, key, *field)) {
            return std::nullopt;
        }
    }
    // The description alone is optional; without the key it stays empty.
    if (const auto desc = entry.find("AbilityDesc"); desc != entry.end()) {
        if (!desc->is_string()) {
            return std::nullopt;
        }
        data.AbilityDesc = desc->get<std::string>();
    }
    return data;
}

} // namespace Vesk::Gameplay
