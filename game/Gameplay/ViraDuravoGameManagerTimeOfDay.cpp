// The battle's time of day with its lighting, and the sin hooks the battle rules
// share: kill counters, and the tracked Envy and Sloth units of each side.

#include "game/Game/GameData.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/UI/Map/WorldMapTimeManager.hpp"

#include <algorithm>

namespace Vesk::Gameplay {

namespace {

// Both ids of a pair stand for the same sin, and the hooks below accept either one.
constexpr int SLOTH_ID_1 = 122;
constexpr int SLOTH_ID_2 = 123;
constexpr int ENVY_ID_1 = 124;
constexpr int ENVY_ID_2 = 125;

bool IsSlothId(int id)
{
    return id == SLOTH_ID_1 || id == SLOTH_ID_2;
}

bool IsEnvyId(int id)
{
    return id == ENVY_ID_1 || id == ENVY_ID_2;
}

// Adding one relies on GameTime being consecutive with LateNight last; from there the day wraps
// round to Morning.
GameTime NextTime(GameTime time)
{
    return time == GameTime::LateNight ? GameTime::Morning
                                       : static_cast<GameTime>(static_cast<int>(time) + 1);
}

} // namespace

// The time has to be set first, because the light is worked out from the current time.
void ViraDuravoGameManager::SetupGameTime(GameTime globalTime)
{
    SetGameTime(globalTime);
    UpdateLight();
}

void ViraDuravoGameManager::ProgressTime()
{
    auto* data = Core::GameData::Instance();
    // Only a story battle has a run whose calendar moves with the battle.
    if (data != nullptr && data->StoryMode && !TestVersusMode) {
        data->CurrentSession.ProgressGameTime();
    }
    // The next time follows from the battle's own clock, not from the session's.
    SetupGameTime(NextTime(_currentGameTime));
}

// Jumps straight to the given time and forces the dial to match. In a story battle the session's
// time is overwritten rather than advanced.
void ViraDuravoGameManager::InstantChangeTime(GameTime time)
{
    auto* data = Core::GameData::Instance();
    if (data != nullptr && data->StoryMode && !TestVersusMode) {
        data->CurrentSession.CurrentGameTime = time;
    }
    SetupGameTime(time);
    if (TimeOfDayDial) {
        TimeOfDayDial->ForceSetTimeOfDay(time);
    }
}

// A shift of 0 is full day and 1 is full night, with nothing in between.
void ViraDuravoGameManager::UpdateLight()
{
    _lightTimeShift = IsCurrentTimeDaytime() ? 0.0f : 1.0f;
}

void ViraDuravoGameManager::ForceUpdateLight()
{
    UpdateLight();
    if (IsCurrentTimeDaytime()) {
        // The opposite trigger is cleared first, so that day and night are not both requested.
        _lightingAnimator.ResetTrigger("ForceNight");
        _lightingAnimator.SetTrigger("ForceDay");
    } else {
        _lightingAnimator.ResetTrigger("ForceDay");
        _lightingAnimator.SetTrigger("ForceNight");
    }
}

// Kills count towards WrathfulExecutionCount even without the sin, so earlier kills help once a
// side has it. With a parameter of 3, the third kill arms the execution and the count restarts at
// 0.
void ViraDuravoGameManager::AddKillingSpree(UnitType type)
{
    if (type != UnitType::Blue && type != UnitType::Red) {
        return;
    }
    // The faction's enum value less one is the array index, so 1 maps to 0 and 2 to 1.
    const auto side = static_cast<std::size_t>(static_cast<int>(type) - 1);
    AddTo(KillingSpree[side], 1);
    AddTo(WrathfulExecutionCount[side], 1);
    if (HaveSin(type, SinAbility::WrathfulExecution) > 0 &&
        WrathfulExecutionCount[side]->Value() >= SinParam(type, SinAbility::WrathfulExecution)) {
        _wrathfulExecution[side] = true;
        WrathfulExecutionCount[side]->SetValue(0);
    }
}

// Tracks each drawn Envy unit once per faction, clearing out destroyed ones on the way.
void ViraDuravoGameManager::HandleOnDrawACard(TileUnit& drawUnit, UnitType faction)
{
    if (!IsEnvyId(drawUnit.Data().ID)) {
        return;
    }
    auto& tracked = tmpEnvyUnit[faction];
    std::erase_if(tracked, [](const auto& ref) { return !ref; });
    if (std::none_of(tracked.begin(), tracked.end(),
                     [&](const auto& ref) { return ref.Get() == &drawUnit; })) {
        tracked.emplace_back(&drawUnit);
    }
}

void ViraDuravoGameManager::HandleOnUnitDeploy(TileUnit& deployUnit, UnitType /*faction*/)
{
    if (IsSlothId(deployUnit.Data().ID)) {
        TrackSlothUnit(deployUnit);
    }
}

// Removal goes by id, not by unit: passing 124 drops every tracked 124 of that faction and leaves
// the 125s. Ids of neither sin change nothing.
void ViraDuravoGameManager::CheckToRemoveTmpUnit(int unitID, UnitType faction)
{
    auto& map = IsSlothId(unitID) ? tmpSlothUnit : tmpEnvyUnit;
    if (!IsSlothId(unitID) && !IsEnvyId(unitID)) {
        return;
    }
    const auto it = map.find(faction);
    if (it != map.end()) {
        std::erase_if(it->second, [unitID](const auto& ref) { return !ref || ref->Data().ID == unitID; });
    }
}

// The list may still hold Refs to destroyed units, so a non-empty list is not enough.
bool ViraDuravoGameManager::IsEnvyTracked(UnitType faction) const
{
    const auto it = tmpEnvyUnit.find(faction);
    return it != tmpEnvyUnit.end() && std::any_of(it->second.begin(), it->second.end(),
                                                  [](const auto& ref) { return ref.Get() != nullptr; });
}

// Applies to the tracked units of every faction. The bonuses add to those already given, so
// repeated calls build up.
void ViraDuravoGameManager::ActiveEnvyAbility(int addHp, int addAtk)
{
    for (auto& [faction, units] : tmpEnvyUnit) {
        for (const auto& ref : units) {
            TileUnit* unit = ref.Get();
            if (unit == nullptr) {
                continue;
            }
            unit->SetPermanentAbiBonusHP(unit->PermanentAbiBonusHP() + addHp);
            unit->SetPermanentAbiBonusPower(unit->PermanentAbiBonusPower() + addAtk);
            if (addHp > 0 || addAtk > 0) {
                unit->StatChange(true);
            }
            unit->UpdateUnitParameter(false);
        }
    }
}

} // namespace Vesk::Gameplay
