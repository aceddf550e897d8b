// The run's sins: levels and parameters, experience per path and the sin bosses that come due.

#include "engine/core/Random.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/Session.hpp"

#include <algorithm>

namespace Vesk::Gameplay {

// Returns 0 for a sin the run does not have, a level for which GetSinParam also returns 0.
int Session::GetSinLevel(SinAbility ability) const
{
    for (const Sin& sin : CurrentSins) {
        if (sin.Ability == ability) {
            return sin.Level;
        }
    }
    return 0;
}

// Reads the value from the sin table, not from the run's own sins. Level 1 gives Param, level 2
// gives UpgradedParam, and any other level or an unknown ability gives 0.
int Session::GetSinParam(SinAbility ability, int sinLevel)
{
    const auto sin = GetSinByAbility(ability);
    if (!sin) {
        return 0;
    }
    return sinLevel == 1 ? sin->Param : sinLevel == 2 ? sin->UpgradedParam : 0;
}

// Returns a copy, so changing the result does not alter the table. Missing game data and an
// unknown ability both give an empty result.
std::optional<Sin> Session::GetSinByAbility(SinAbility ability)
{
    const auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return std::nullopt;
    }
    const auto& sins = data->AvailableSin;
    const auto found =
        std::find_if(sins.begin(), sins.end(), [ability](const Sin& sin) { return sin.Ability == ability; });
    return found == sins.end() ? std::nullopt : std::optional<Sin>(*found);
}

// A bad index or an amount of 0 or less is ignored, so experience cannot fall through this method.
void Session::AddSinXP(int sinIndex, int amount)
{
    if (sinIndex < 0 || sinIndex >= static_cast<int>(SinXP.size()) || amount <= 0) {
        return;
    }
    SinXP[static_cast<std::size_t>(sinIndex)] += amount;
    if (HaveAllSin()) {
        Core::GameData::RecordAchievement("11");
    }
}

// An empty list would count as complete, but AddSinXP gets here only after its index check has
// proved the list is not empty.
bool Session::HaveAllSin() const
{
    return std::all_of(SinXP.begin(), SinXP.end(), [](int xp) { return xp != 0; });
}

bool Session::HaveNoSin() const
{
    return std::none_of(SinXP.begin(), SinXP.end(), [](int xp) { return xp == 1; });
}

// Only lengthens the list: existing results stay and the new entries start at 0, not beaten.
void Session::EnsureSinBossFightState()
{
    if (SinBossFight.size() < static_cast<std::size_t>(SIN_COUNT)) {
        SinBossFight.resize(SIN_COUNT, 0);
    }
}

void Session::MarkSinBossBattleDefeated(int sinIndex)
{
    EnsureSinBossFightState();
    if (sinIndex >= 0 && sinIndex < static_cast<int>(SinBossFight.size())) {
        SinBossFight[static_cast<std::size_t>(sinIndex)] = 1;
    }
}

// Picks one sin at random among those whose experience has reached the threshold and whose boss is
// unbeaten. Both outputs stay -1 unless the result is true.
bool Session::TryGetPendingSinBossEvent(int& sinIndex, int& bossEventId)
{
    sinIndex = -1;
    bossEventId = -1;
    const auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return false;
    }
    EnsureSinBossFightState();
    std::vector<int> due;
    for (std::size_t i = 0; i < SinXP.size(); ++i) {
        const bool beaten = i < SinBossFight.size() && SinBossFight[i] == 1;
        if (!beaten && SinXP[i] >= data->SinLevelToMeetBoss) {
            due.push_back(static_cast<int>(i));
        }
    }
    if (due.empty()) {
        return false;
    }
    // The upper bound must be exclusive: with two sins due, the valid positions are 0 and 1.
    const int picked = due[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(due.size())))];
    const auto& events = data->SinBossEventID;
    const int eventId =
        static_cast<std::size_t>(picked) < events.size() ? events[static_cast<std::size_t>(picked)] : -1;
    // Catches the -1 of a sin without an event entry as well as an id outside the event table.
    if (eventId < 0 || eventId >= static_cast<int>(data->AllGameEvent.size())) {
        return false;
    }
    sinIndex = picked;
    bossEventId = eventId;
    return true;
}

} // namespace Vesk::Gameplay
