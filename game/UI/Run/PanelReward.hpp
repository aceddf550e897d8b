#pragma once

// Reveals a reward the run has already been given: a unit or an item card fades in on a
// window, and the caller's continuation runs once the player has dismissed it. Rewards
// asked for while one shows wait their turn, so every continuation runs once, in order.
// While in the scene it is the run's reward screen.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/sequence/Sequence.hpp"
#include "engine/sequence/SequenceHandle.hpp"
#include "game/Game/EventEnums.hpp"

#include <deque>
#include <functional>

namespace engine {
class GameObject;
namespace ui {
class Button;
class UIWindow;
} // namespace ui
} // namespace engine

namespace Vesk::UI {

class ItemShopButton;
class RecruitButton;

class PanelReward final : public engine::Component
{
public:
    using Callback = std::function<void()>;

    static constexpr float RevealDelaySeconds = 1.2f;
    static constexpr float HideDelaySeconds = 1.2f;
    static constexpr float CallbackDelaySeconds = 0.25f;

    engine::Ref<engine::ui::UIWindow> _window;
    engine::Ref<engine::GameObject> _panelGainUnit;
    engine::Ref<RecruitButton> _unitDisplay;
    engine::Ref<engine::GameObject> _panelGainItem;
    engine::Ref<ItemShopButton> _itemDisplay;
    // Selected for the keyboard and gamepad whenever a reward opens.
    engine::Ref<engine::ui::Button> DismissButton;

    // The id indexes UnitList, AvailableConsumable or AvailableEquipment by the type.
    void ShowRewardByType(Core::RewardType rewardType, int id, Callback onClosed);
    // Bound to the dismiss control; a reward not yet revealed stays hidden.
    void Hide();
    // A reward shows or is closing.
    bool IsBusy() const { return _busy; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pending
    {
        Core::RewardType Type = Core::RewardType::None;
        int Id = 0;
        Callback OnClosed;
    };

    void Open(const Pending& reward);
    engine::Sequence RevealUnit();
    engine::Sequence RevealItem();
    engine::Sequence CloseLater();

    Callback _onClosed;
    std::deque<Pending> _waiting;
    bool _busy = false;
    bool _closing = false;
    engine::SequenceHandle _reveal;
    engine::SequenceHandle _close;
};

} // namespace Vesk::UI
