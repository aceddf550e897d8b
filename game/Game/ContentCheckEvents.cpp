/*
 * Checks that what event choices pay or cost names something that exists. Each choice has three
 * pairs of type and value (gain, loss, reward after battle) that go through ValueProblem; a text
 * from it is reported with the event and choice, and no text means the pair passes. The sin boss
 * events are then checked against the events read.
 */
#include "game/Game/ContentCheck.hpp"
#include "game/Game/ContentCheckData.hpp"

#include <optional>
#include <string>
#include <utility>

namespace Vesk::Core {
namespace {

// The message in ValueProblem spells out "1 to 12", so it has to change along with these two
// limits.
constexpr int FIRST_MARRIAGE = 1;
constexpr int LAST_MARRIAGE = 12;

// The problem with one paid value of a choice, or nothing when the value names what its type needs.
std::optional<std::string> ValueProblem(const ContentCheckData& data, RewardType type, int value)
{
    // Items are named by list position: with 20 entries, 0 to 19 pass.
    const auto outside = [value](std::size_t count) {
        return value < 0 || static_cast<std::size_t>(value) >= count;
    };
    switch (type) {
    case RewardType::Marriage:
        if (value < FIRST_MARRIAGE || value > LAST_MARRIAGE) {
            return "marriage " + std::to_string(value) + ", which is no marriage (1 to 12)";
        }
        break;
    case RewardType::Unit:
        // Looked up by id, not by position, so a skipped row does not shift the result.
        if (!data.Unit(value)) {
            return "unit " + std::to_string(value) + ", which is no unit";
        }
        break;
    case RewardType::ConsumableItem:
        if (outside(data.Lists.AvailableConsumable.size())) {
            return "consumable " + std::to_string(value) + ", which is no available consumable";
        }
        break;
    case RewardType::EquipmentItem:
        if (outside(data.Lists.AvailableEquipment.size())) {
            return "equipment " + std::to_string(value) + ", which is no available equipment";
        }
        break;
    // Amounts, battles and sin paths are not looked up here and pass with any value.
    default:
        break;
    }
    return std::nullopt;
}

} // namespace

void ContentCheck::CheckEvents(ContentCheckData& data)
{
    for (const auto& event : data.Events) {
        for (std::size_t i = 0; i < event.Choices.size(); ++i) {
            const Consequence& consequence = event.Choices[i].Consequence;
            const std::pair<RewardType, int> paid[] = {
                {consequence.Gain, consequence.GainValue},
                {consequence.Lost, consequence.LostValue},
                {consequence.RewardAfterBattle, consequence.GainValueRewardAfterBattle}};
            for (const auto& [type, value] : paid) {
                if (const auto problem = ValueProblem(data, type, value)) {
                    data.Report("EventData: event " + event.eventID + " choice " + std::to_string(i + 1) +
                                " names " + *problem);
                }
            }
        }
    }
    for (int id : ContentCheckData::IntList(data.Sins, "SinBossEventID")) {
        // The id is a position in the event list, not an eventID: with 40 events, 39 is the last
        // that passes.
        if (id < 0 || static_cast<std::size_t>(id) >= data.Events.size()) {
            data.Report("Data/Sins.json: the sin boss event " + std::to_string(id) + " is no event");
        }
    }
}

} // namespace Vesk::Core
