/*
 * Shows rewards one at a time, each passing through opening, a delayed reveal, dismissal and a
 * delayed close. ShowRewardByType opens a reward at once or queues it while _busy is set; Hide
 * starts CloseLater, which frees the panel, opens the next queued reward and then runs the
 * finished one's continuation. _busy covers the whole span from Open to the end of the close, and
 * _closing only the part after dismissal. The delays use unscaled time, so a changed time scale
 * does not stretch them.
 */
#include "game/UI/Run/PanelReward.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Common/VeskUISelection.hpp"
#include "game/Game/GameData.hpp"
#include "game/UI/Cards/ItemShopButton.hpp"
#include "game/UI/Cards/RecruitButton.hpp"

#include <string>

namespace Vesk::UI {
namespace {

// The list's element type must accept nullptr, which stands for an id outside the list; a null
// entry inside it looks the same to the caller.
template <class List>
auto EntryOrNull(const List& list, int id) -> typename List::value_type
{
    if (id < 0 || id >= static_cast<int>(list.size())) {
        return nullptr;
    }
    return list[static_cast<std::size_t>(id)];
}

} // namespace

void PanelReward::OnEnable()
{
    if (auto* data = Core::GameData::Instance()) {
        // The hook holds a Ref instead of a bare this, so it can tell when the panel is gone. In
        // that case the continuation runs at once, and the run does not wait for a dismissal that
        // cannot come.
        const engine::Ref<PanelReward> self(this);
        data->CurrentSession.Screens.RewardPanel = [self](Core::RewardType type, int id, Callback onClosed) {
            if (self) {
                self->ShowRewardByType(type, id, std::move(onClosed));
            } else if (onClosed) {
                onClosed();
            }
        };
    }
}

void PanelReward::OnDisable()
{
    if (auto* data = Core::GameData::Instance()) {
        data->CurrentSession.Screens.RewardPanel = nullptr;
    }
}

void PanelReward::ShowRewardByType(Core::RewardType rewardType, int id, Callback onClosed)
{
    Pending reward{rewardType, id, std::move(onClosed)};
    if (_busy) {
        _waiting.push_back(std::move(reward));
        return;
    }
    Open(reward);
}

void PanelReward::Open(const Pending& reward)
{
    // Stays set even if no card can be shown below: the window still waits for Hide, and the
    // continuation still runs after it.
    _busy = true;
    _closing = false;
    _onClosed = reward.OnClosed;
    if (_window) {
        _window->Show();
    }
    for (auto* holder : {&_panelGainUnit, &_panelGainItem}) {
        if (*holder) {
            (*holder)->SetActive(true);
        }
    }
    // Both cards are hidden whatever the reward type, so a card from the previous reward cannot
    // stay beside the new one.
    if (_itemDisplay) {
        _itemDisplay->Hide(true, false, false);
    }
    if (_unitDisplay) {
        _unitDisplay->Hide(true, false, false);
    }
    if (auto* dismiss = DismissButton.Get()) {
        auto* input = Common::VeskInputManager::Instance();
        // The plain selection is the fallback when there is no input manager or it did not take
        // the selection.
        if (input == nullptr || !input->TrySelectAndWarpCursorForCurrentNavigation(dismiss)) {
            Common::VeskUISelection::TrySelect(dismiss);
        }
    }
    const auto* data = Core::GameData::Instance();
    // The window is up and the dismiss button selected by now, so the player can still close it.
    if (data == nullptr) {
        return;
    }
    const auto warnBadId = [&reward](const char* list) {
        engine::Log::Warning(std::string("[PanelReward] Reward id ") + std::to_string(reward.Id) +
                             " is outside " + list + "; the window shows no card");
    };
    switch (reward.Type) {
    case Core::RewardType::Unit:
        if (const auto unit = EntryOrNull(data->UnitList, reward.Id)) {
            if (_unitDisplay) {
                _unitDisplay->Setup(*unit, true, false);
                _reveal = StartSequence(RevealUnit());
            }
        } else {
            warnBadId("UnitList");
        }
        break;
    case Core::RewardType::ConsumableItem:
    case Core::RewardType::EquipmentItem: {
        const bool consumable = reward.Type == Core::RewardType::ConsumableItem;
        // The two lists may hold different pointer types, so each entry is converted to a common
        // Item pointer for the conditional.
        const std::shared_ptr<Core::Item> item =
            consumable ? std::shared_ptr<Core::Item>(EntryOrNull(data->AvailableConsumable, reward.Id))
                       : std::shared_ptr<Core::Item>(EntryOrNull(data->AvailableEquipment, reward.Id));
        if (item) {
            if (_itemDisplay) {
                _itemDisplay->Setup(item, true);
                _reveal = StartSequence(RevealItem());
            }
        } else {
            warnBadId(consumable ? "AvailableConsumable" : "AvailableEquipment");
        }
        break;
    }
    // Other types open the window without a card and without a warning.
    default:
        break;
    }
}

engine::Sequence PanelReward::RevealUnit()
{
    co_await engine::WaitSeconds(RevealDelaySeconds, engine::Clock::Unscaled);
    // The card is checked again because it may have been destroyed during the wait.
    if (_unitDisplay) {
        _unitDisplay->Show(false, true);
    }
}

engine::Sequence PanelReward::RevealItem()
{
    co_await engine::WaitSeconds(RevealDelaySeconds, engine::Clock::Unscaled);
    if (_itemDisplay) {
        _itemDisplay->Show(false, true);
    }
}

void PanelReward::Hide()
{
    // A second dismissal during the close is ignored, so one reward cannot start two CloseLater
    // sequences.
    if (!_busy || _closing) {
        return;
    }
    _closing = true;
    // A dismissal within the first 1.2 s would otherwise be followed by the card appearing on the
    // closing window.
    StopSequence(_reveal);
    if (_unitDisplay) {
        _unitDisplay->Hide(false, true, true);
    }
    if (_itemDisplay) {
        _itemDisplay->Hide(false, true, false);
    }
    _close = StartSequence(CloseLater());
}

engine::Sequence PanelReward::CloseLater()
{
    // The window hides 1.2 s after the dismissal and the continuation follows 0.25 s later, 1.45 s
    // in all.
    co_await engine::WaitSeconds(HideDelaySeconds, engine::Clock::Unscaled);
    if (_window) {
        _window->Hide();
    }
    co_await engine::WaitSeconds(CallbackDelaySeconds, engine::Clock::Unscaled);
    // Taken out before Open below, which overwrites _onClosed with the next reward's continuation.
    Callback onClosed = std::move(_onClosed);
    _onClosed = nullptr;
    // Cleared before the continuation runs, so with an empty queue a reward it asks for opens at
    // once. Open sets _busy again when one was waiting.
    _busy = false;
    _closing = false;
    // A waiting reward opens before the continuation runs, so one the continuation asks
    // for queues behind the rewards asked for earlier.
    if (!_waiting.empty()) {
        Pending next = std::move(_waiting.front());
        _waiting.pop_front();
        Open(next);
    }
    if (onClosed) {
        onClosed();
    }
}

} // namespace Vesk::UI
