/*
 * Picks which of an event's choices are shown, tells whether the run can take one, and prices and
 * charges re-rolls. The functions keep nothing themselves: the re-roll count lives in the session
 * and the crowns in the game data, and PayReRoll changes both, so the price rises with each paid
 * re-roll.
 */
#include "game/UI/Run/EventChoiceOffer.hpp"

#include "engine/core/Random.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/GameData.hpp"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace Vesk::UI {

using Core::RewardType;

bool EventChoiceOffer::IsMarriageChoice(const Core::Consequence& consequence)
{
    return consequence.Gain == RewardType::Marriage || consequence.RewardAfterBattle == RewardType::Marriage;
}

bool EventChoiceOffer::HasEffect(const Core::Consequence& consequence)
{
    return consequence.Gain != RewardType::None || consequence.Lost != RewardType::None ||
           consequence.RewardAfterBattle != RewardType::None;
}

std::vector<int> EventChoiceOffer::PickChoices(const Core::GameEventDataConfig& event,
                                               const Gameplay::Session& run, bool sinBossEvent)
{
    if (sinBossEvent) {
        return {0};
    }
    // Only the Valorien main character (faction 0) can marry.
    const bool canMarry = run.Faction == 0;
    std::vector<std::pair<float, int>> keyed;
    for (int index = 0; index < Core::GameEventDataConfig::CHOICE_COUNT; ++index) {
        const Core::Consequence& consequence = event.Choices[static_cast<std::size_t>(index)].Consequence;
        if (HasEffect(consequence) && (canMarry || !IsMarriageChoice(consequence))) {
            // A random key per allowed choice makes the sort below a shuffle: keys 0.7, 0.2 and
            // 0.5 for choices 0, 1 and 2 give the order 1, 2, 0. Filtered choices draw no number,
            // so the count of draws depends on the event and the run.
            keyed.emplace_back(engine::Random::Value(), index);
        }
    }
    std::ranges::stable_sort(keyed, {}, &std::pair<float, int>::first);
    std::vector<int> picked;
    for (const auto& [key, index] : keyed) {
        if (static_cast<int>(picked.size()) == MAX_OFFERED) {
            break;
        }
        picked.push_back(index);
    }
    return picked;
}

bool EventChoiceOffer::CanTake(const Core::Consequence& consequence, const Gameplay::Session& run)
{
    if (IsMarriageChoice(consequence) && !run.CanReceiveMarriageReward()) {
        return false;
    }
    // A loss is stored as a negative number; zero or more means there is nothing to pay.
    if (consequence.LostValue >= 0) {
        return true;
    }
    const int cost = std::abs(consequence.LostValue);
    switch (consequence.Lost) {
    case RewardType::Gold:
        return run.Gold.Value() >= cost;
    case RewardType::Bp:
        return run.CurrentBP.Value() >= cost;
    case RewardType::Hp:
        // Measured against the maximum and strictly below it: with a MaxLP of 30, a loss of 29 can
        // be taken and 30 cannot.
        return cost < run.MaxLP;
    default:
        return true;
    }
}

int EventChoiceOffer::ReRollPrice(const Core::GameData& data)
{
    // With a cost of 5 the prices run 0, 5, 10, as the count starts from the re-rolls already
    // paid.
    return data.CurrentSession.EventReRollCount * data.EventReRollCost;
}

bool EventChoiceOffer::PayReRoll(Core::GameData& data)
{
    // Read before the count goes up, or the player would be charged for the re-roll after this
    // one.
    const int price = ReRollPrice(data);
    if (data.Crown.Value() < price) {
        return false;
    }
    data.Crown.SetValue(data.Crown.Value() - price);
    ++data.CurrentSession.EventReRollCount;
    Gameplay::Session::SaveInt("_EventReRollCount", data.CurrentSession.EventReRollCount);
    if (auto* save = Common::VeskSaveManager::Instance()) {
        save->SetInt("CROWN", data.Crown.Value());
        save->Save();
    }
    return true;
}

} // namespace Vesk::UI
