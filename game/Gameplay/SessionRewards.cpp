/*
 * Pays rewards along two paths: one queued before a battle and paid on the map once the battle
 * confirmed it, and an event choice resolved at once. Both share the resource, item and marriage
 * helpers. EventResolve applies counters immediately and turns screens, a marriage and a battle
 * into queued steps. Each step receives a continue action that starts the next, so screens open
 * one after another. The queue, its running flag and the delay handle have to be reset together.
 */
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/Session.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Vesk::Gameplay {
namespace {

using Core::RewardType;

constexpr int VALORIEN_FACTION = 0;

// One row of the marriage table: the main character's new id as a base form and as a blessed
// form (0 keeps it), the units inserted in order at their deck indices, and the free pass.
struct MarriageRow
{
    int BaseFormMain = 0;
    int BlessedFormMain = 0;
    std::vector<std::pair<int, int>> Inserts;
    bool GivesFreePass = false;
};

// Built once, on the first call. Marriage ids start at 1, so id 3 is the third row, at index 2.
const std::array<MarriageRow, 12>& MarriageTable()
{
    static const std::array<MarriageRow, 12> table = {{
        {0, 0, {{25, 1}}, false},
        {0, 0, {{42, 1}}, false},
        {94, 95, {{92, 1}, {26, 2}, {28, 2}}, false},
        {82, 83, {{102, 1}}, true},
        {0, 0, {{44, 1}}, false},
        {134, 135, {{50, 1}}, false},
        {0, 0, {{58, 1}}, false},
        {0, 0, {{136, 1}}, false},
        {138, 139, {{140, 1}}, false},
        {0, 0, {{148, 1}}, false},
        {0, 0, {{150, 1}}, false},
        {144, 145, {}, false},
    }};
    return table;
}

// The sin-path index of a sin reward's value (either sign), or nothing with a warning.
std::optional<int> SinIndexOf(int value)
{
    // Both 3 and -3 give index 2, while 0 and anything beyond 7 either way are refused. Testing
    // the range first also keeps std::abs away from the smallest int, whose absolute value does
    // not fit.
    if ((value >= 1 && value <= Session::SIN_COUNT) || (value <= -1 && value >= -Session::SIN_COUNT)) {
        return std::abs(value) - 1;
    }
    engine::Log::Warning(std::string("Sin reward ") + std::to_string(value) +
                         " names no sin path; no sin picker opens");
    return std::nullopt;
}

// The table entry at the index, or null with a warning naming the table.
template <class Entry>
std::shared_ptr<Entry> EntryAt(const std::vector<std::shared_ptr<Entry>>& table, int index,
                               const char* tableName)
{
    if (index >= 0 && index < static_cast<int>(table.size()) &&
        table[static_cast<std::size_t>(index)] != nullptr) {
        return table[static_cast<std::size_t>(index)];
    }
    engine::Log::Warning(std::string("Reward item ") + std::to_string(index) + " is outside " + tableName +
                         "; nothing was paid");
    return nullptr;
}

// A gained item: the shared consumable, or a clone of the equipment with its own state.
std::shared_ptr<Core::Item> RewardItem(RewardType type, int index)
{
    const auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return nullptr;
    }
    if (type == RewardType::ConsumableItem) {
        return EntryAt(data->AvailableConsumable, index, "AvailableConsumable");
    }
    const auto equipment = EntryAt(data->AvailableEquipment, index, "AvailableEquipment");
    // The clone keeps changes to a gained piece of equipment from reaching the shared table entry.
    return equipment == nullptr ? nullptr : equipment->Clone();
}

// Gold, max LP and BP, which an event and a reward after battle pay alike; false for other types.
bool AddToResource(Session& run, RewardType type, int value)
{
    switch (type) {
    case RewardType::Gold:
        run.Gold.SetValue(run.Gold.Value() + value);
        return true;
    case RewardType::Hp:
        // Goes through SetupMaxLP, so current life is also reset to the new maximum, even when the
        // value is negative.
        run.SetupMaxLP(value);
        return true;
    case RewardType::Bp:
        run.CurrentBP.SetValue(run.CurrentBP.Value() + value);
        return true;
    default:
        return false;
    }
}

} // namespace

Session::~Session()
{
    // The delayed call captures this session, so it must not fire after the session is gone.
    _eventResolveDelay.Kill();
}

void Session::SetupRewardAfterBattle(Core::RewardType rewardAfterBattle, int rewardID)
{
    RewardTypeInQueue = rewardAfterBattle;
    RewardValueInQueue = rewardID;
}

void Session::VerificationBattleReward(bool pass)
{
    // A failed battle empties the queue and clears the confirmation; a passed one just sets the
    // flag and leaves payment to the arrival on the map.
    if (!pass) {
        SetupRewardAfterBattle(RewardType::None, -1);
    }
    VerifiedBattleReward = pass;
}

void Session::CheckAndGainRewardAfterBattle()
{
    // Cleared before the early return, so every arrival resets it, with or without a reward.
    BattleBegin = false;
    if (!VerifiedBattleReward || RewardTypeInQueue == RewardType::None) {
        return;
    }
    const int value = RewardValueInQueue;
    switch (RewardTypeInQueue) {
    case RewardType::Marriage:
        // For any other main character, or one already married, nothing is paid, but the reward is
        // still removed from the queue below.
        if (Faction == VALORIEN_FACTION && Marriage <= 0) {
            MarriageResult(value, nullptr);
        }
        break;
    case RewardType::FreePass:
        FreePass = 1;
        break;
    case RewardType::Unit:
        // The null action means nothing waits for this screen: the unit joins the deck and the run
        // is saved without regard to when it closes.
        Screens.ShowReward(RewardType::Unit, value, nullptr);
        CurrentDeckData.AddUnit(value, false);
        break;
    case RewardType::Crown:
        TempCrownReward += value;
        break;
    case RewardType::ConsumableItem:
    case RewardType::EquipmentItem:
        // An index outside the table gives null, so neither a screen nor an item appears; the
        // queue is still cleared afterwards.
        if (auto item = RewardItem(RewardTypeInQueue, value)) {
            Screens.ShowReward(RewardTypeInQueue, value, nullptr);
            Items.push_back(std::move(item));
        }
        break;
    case RewardType::Sin:
        if (const auto index = SinIndexOf(value)) {
            Screens.OpenSinPicker(*index, nullptr);
        }
        break;
    default:
        // Threat and the battle types are paid only by an event's choice.
        AddToResource(*this, RewardTypeInQueue, value);
        break;
    }
    // The queue is emptied before saving, so the run is not saved with a reward that was already
    // paid.
    VerifiedBattleReward = false;
    SetupRewardAfterBattle(RewardType::None, -1);
    Save("CheckAndGainRewardAfterBattle");
}

void Session::MarriageResult(int marriageID, const std::function<void()>& onRewardClosed)
{
    const auto& table = MarriageTable();
    int shownUnit = -1;
    // An id outside 1 to 12 changes no units, but the event, the achievement and the marriage
    // count below still happen.
    if (marriageID >= 1 && marriageID <= static_cast<int>(table.size())) {
        const MarriageRow& row = table[static_cast<std::size_t>(marriageID - 1)];
        if (row.BaseFormMain != 0) {
            const auto* data = Core::GameData::Instance();
            const auto main = data != nullptr && !CurrentDeckData.Units.empty()
                                  ? data->FindUnit(CurrentDeckData.Units.front())
                                  : nullptr;
            // A main unit that can still evolve is the base form. In row 3 it becomes 94,
            // otherwise 95, and then 92 is added at index 1 and 26 and 28 each at index 2. A main
            // unit that cannot be found counts as blessed.
            const bool baseForm = main != nullptr && main->EvoToID != 0;
            shownUnit = baseForm ? row.BaseFormMain : row.BlessedFormMain;
            // The old main character must be looked up before this, since its form decides the new
            // id.
            CurrentDeckData.RemoveMainCharacter();
            CurrentDeckData.AddUnitAtIndex(shownUnit, 0, false);
        }
        for (const auto& [unit, index] : row.Inserts) {
            CurrentDeckData.AddUnitAtIndex(unit, index, false);
            // Squad size grows with each inserted unit; replacing the main character leaves it
            // unchanged.
            CurrentSquadSize.SetValue(CurrentSquadSize.Value() + 1);
        }
        if (row.GivesFreePass) {
            FreePass = 1;
        }
        if (shownUnit < 0) {
            // Reached when the main character is kept. Each such row must insert at least one
            // unit, because front() on an empty list is undefined; the row without inserts
            // replaces the main character.
            shownUnit = row.Inserts.front().first;
        }
    }
    Screens.MainCharacterChanged.Raise();
    Core::GameData::RecordAchievement("12");
    // Counted before the close action runs, so later steps already see the run as married.
    ++Marriage;
    // Shown last: without a reward screen the close action runs at once and the queue goes on.
    if (shownUnit >= 0) {
        Screens.ShowReward(RewardType::Unit, shownUnit, onRewardClosed);
    } else if (onRewardClosed) {
        onRewardClosed();
    }
}

void Session::SelectEventChoice(const Core::Consequence& consequence)
{
    _currentConsequence = consequence;
}

void Session::EventResolve()
{
    // A local copy keeps the choice fixed while this method works, even if another choice is
    // selected meanwhile.
    const Core::Consequence c = _currentConsequence;
    // Steps left from an earlier choice are dropped. The delay is killed too, as its old call
    // would otherwise start the new queue early.
    _eventResolveQueue.clear();
    _eventResolveDelay.Kill();
    _isEventResolveQueueRunning = false;

    auto* data = Core::GameData::Instance();
    const auto applyCounter = [&](RewardType type, int value, bool isLoss) {
        if (type == RewardType::ThreatLevel) {
            // Threat stops at 0: a threat of 2 with a value of -5 gives 0.
            ThreatLevel.SetValue(std::max(0, ThreatLevel.Value() + value));
        } else if (type == RewardType::Crown && data != nullptr) {
            const int total = data->Crown.Value() + value;
            // The value is added for losses as well, so a loss has to be negative to take crowns
            // away. The total is held at 0 for losses alone.
            data->Crown.SetValue(isLoss ? std::max(0, total) : total);
            if (auto* save = Common::VeskSaveManager::Instance()) {
                save->SetInt("CROWN", data->Crown.Value());
            }
        } else {
            AddToResource(*this, type, value);
        }
    };
    // Gain goes before loss because of the floor at 0: with 2 crowns, +5 and then -6 leaves 1,
    // whereas the reverse order would stop at 0 and end at 5.
    applyCounter(c.Gain, c.GainValue, false);
    applyCounter(c.Lost, c.LostValue, true);

    if (c.Gain == RewardType::Marriage && Faction == VALORIEN_FACTION && Marriage <= 0) {
        const int marriageID = c.GainValue;
        EnqueueEventResolveStep(
            [this, marriageID](std::function<void()> onContinue) { MarriageResult(marriageID, onContinue); });
    } else if (c.Gain == RewardType::FreePass) {
        FreePass = 1;
    }

    if (c.Gain == RewardType::Unit) {
        // Just the screen waits in the queue; the unit joins the deck immediately.
        EnqueuePanelReward(RewardType::Unit, c.GainValue);
        CurrentDeckData.AddUnit(c.GainValue, c.ConsequenceBattleMob == nullptr);
    } else if (c.Gain == RewardType::ConsumableItem || c.Gain == RewardType::EquipmentItem) {
        // The item is looked up first, so a bad index queues no screen for something that was not
        // gained.
        if (auto item = RewardItem(c.Gain, c.GainValue)) {
            EnqueuePanelReward(c.Gain, c.GainValue);
            Items.push_back(std::move(item));
        }
    }

    if (c.Lost == RewardType::Unit) {
        CurrentDeckData.RemoveUnit(c.LostValue);
    }

    // A sin named as the loss is offered in the picker as well.
    const int sinValue = c.Gain == RewardType::Sin   ? c.GainValue
                         : c.Lost == RewardType::Sin ? c.LostValue
                                                     : 0;
    if (c.Gain == RewardType::Sin || c.Lost == RewardType::Sin) {
        if (const auto index = SinIndexOf(sinValue)) {
            EnqueueSinPicker(*index);
        }
    }

    if (c.Lost == RewardType::Fight || c.Lost == RewardType::Battle) {
        BattleBegin = true;
        const auto battleType = c.Lost == RewardType::Fight ? BattleType::Fight : BattleType::Battle;
        // The enemy deck is copied because the step runs later, possibly after the consequence has
        // changed. Without one the enemy is an empty deck.
        const DeckData enemy = c.ConsequenceBattleMob != nullptr ? *c.ConsequenceBattleMob : DeckData{};
        const RewardType reward = c.RewardAfterBattle;
        const int rewardValue = c.GainValueRewardAfterBattle;
        // Queued after all other steps, since SetupFight loads the battle scene and the reward
        // screens have to be finished by then.
        EnqueueEventResolveStep(
            [this, battleType, enemy, reward, rewardValue](std::function<void()> onContinue) {
                SetupFight(battleType, enemy, DeckData{}, false, reward, rewardValue, true);
                // Continuing finds the queue empty, which clears the running flag.
                onContinue();
            });
    } else {
        Save("EventResolve");
    }
    StartEventResolveQueue();
}

void Session::EnqueueEventResolveStep(EventResolveStep step)
{
    // An empty step is dropped, because calling it later would throw and stop the queue.
    if (step) {
        _eventResolveQueue.push_back(std::move(step));
    }
}

void Session::EnqueuePanelReward(Core::RewardType rewardType, int rewardID)
{
    EnqueueEventResolveStep([this, rewardType, rewardID](std::function<void()> onContinue) {
        Screens.ShowReward(rewardType, rewardID, onContinue);
    });
}

void Session::EnqueueSinPicker(int sinIndex)
{
    EnqueueEventResolveStep(
        [this, sinIndex](std::function<void()> onContinue) { Screens.OpenSinPicker(sinIndex, onContinue); });
}

void Session::StartEventResolveQueue()
{
    // Calling this during a run does nothing; steps added meanwhile are reached by the run already
    // under way.
    if (_eventResolveQueue.empty() || _isEventResolveQueueRunning) {
        return;
    }
    _isEventResolveQueueRunning = true;
    // Without an engine there is no tween clock to wait on, so the first step runs inside this
    // call.
    if (!engine::Engine::HasCurrent()) {
        ProcessNextEventResolveStep();
        return;
    }
    // The handle is kept so that a new EventResolve or the destructor can cancel the start.
    // Unscaled time lets the delay pass even while game time is slowed or stopped.
    _eventResolveDelay = engine::Engine::Current().Tweens().DelayedCall(
        EVENT_RESOLVE_START_DELAY, [this] { ProcessNextEventResolveStep(); }, engine::Clock::Unscaled);
}

void Session::ProcessNextEventResolveStep()
{
    if (_eventResolveQueue.empty()) {
        _isEventResolveQueueRunning = false;
        return;
    }
    // Taken off the queue before it runs, because a step may continue at once and re-enter this
    // method; the same step would otherwise run again.
    EventResolveStep step = std::move(_eventResolveQueue.front());
    _eventResolveQueue.pop_front();
    // A screen that closes twice advances the queue once.
    auto continued = std::make_shared<bool>(false);
    step([this, continued] {
        if (!*continued) {
            *continued = true;
            // With several steps that finish at once, these calls nest until a screen waits or the
            // queue is empty.
            ProcessNextEventResolveStep();
        }
    });
}

} // namespace Vesk::Gameplay
