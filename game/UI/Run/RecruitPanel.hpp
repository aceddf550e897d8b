#pragma once

// The screen on which the run's squad grows: one unit offer per card, paid in gold at
// the tavern, BP at the church and max LP at the black market. The offers of a node and
// kind are cached while the player stays there; a reroll draws new ones for gold; the
// blessing view shows every card's blessed form, but what is bought is the base form.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/sequence/Sequence.hpp"
#include "engine/sequence/SequenceHandle.hpp"
#include "game/Game/ContentEnums.hpp"
#include "game/UI/Run/Offers/OfferCurrency.hpp"
#include "game/UI/Run/Offers/OfferReroll.hpp"
#include "game/UI/Run/Offers/OfferSlots.hpp"

#include <memory>
#include <vector>

namespace engine {
namespace input {
class InputAction;
}
namespace ui {
class Graphic;
class Selectable;
class Text;
class UIWindow;
} // namespace ui
} // namespace engine

namespace Vesk::Core {
struct UnitData;
}

namespace Vesk::Common {
class VeskNavigationComp;
}

namespace Vesk::UI {

class RecruitButton;

class RecruitPanel final : public engine::Component
{
public:
    static constexpr const char* RerollCommandId = "reroll";
    static constexpr const char* SQUAD_FULL_KEY = "Notification_SquadFull";
    static constexpr float REROLL_WAIT_AFTER_HIDE = 1.0f;
    // The screen's fade; the cards appear once it is done.
    static constexpr float FADE_SECONDS = 1.0f;

    engine::Ref<engine::ui::Text> _rerollCost;
    std::vector<engine::Ref<RecruitButton>> RecruitUnits;
    // Per slot: the offered base form, its blessed form and the price in the current currency.
    std::vector<int> recruitID;
    std::vector<int> recruitEvoToID;
    std::vector<int> recruitUnitCost;
    engine::Ref<engine::ui::Selectable> blessingToggle;
    engine::Ref<engine::ui::Selectable> rerollButton;
    engine::Ref<engine::ui::Selectable> closeButton;
    engine::Ref<Common::VeskNavigationComp> navigationComp;
    engine::Ref<engine::ui::Graphic> _blessingIcon;
    engine::Ref<engine::ui::Text> _blessingTMP;
    // Fades the screen; without one the screen switches at once.
    engine::Ref<engine::ui::UIWindow> _window;

    // Rolls or restores the offers of the current node for the kind.
    void RandomRecruitUnit(Core::RecruitType recruitType);
    void Recruit(int slot);
    // Pays and rolls at once; only the cards' hide and reveal are timed.
    void ReRoll();
    void ToggleBlessingView();
    void InvalidateRecruitCache();
    void ClearCachedRecruits();
    void Show(bool isInstant);
    void Hide(bool isInstant);
    bool IsSlotAvailable(int slot) const { return _slots.IsSlotAvailable(slot); }
    void MarkSlotAsSold(int slot);
    // The unit a slot shows: its blessed form in blessing view, else its base form; null for an empty slot.
    std::shared_ptr<Core::UnitData> GetDisplayedUnit(int index) const;
    bool ShouldReuseCachedRecruits(int currentNodeId, Core::RecruitType recruitType) const;
    void CacheRecruits(int currentNodeId, Core::RecruitType recruitType);
    void ApplyRecruitsToButtons();
    void ReloadNavigation();
    bool CanUseRerollShortcut() const;

    bool IsToggleBlessing() const { return _isToggleBlessing; }
    Core::RecruitType CurrentRecruitType() const { return _currentRecruitType; }
    bool IsRerolling() const { return _reroll.IsPending(); }
    // The card's currency code: 1 BP at the church, 2 max LP at the black market, else 0 gold.
    static int GetCurrencyType(Core::RecruitType recruitType);
    static OfferCurrency CurrencyOf(Core::RecruitType recruitType);
    // The price of a unit of the tier in the kind's currency.
    static int PriceOf(int tier, Core::RecruitType recruitType);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Draws new offers into the per-slot lists; the cards are not touched.
    void RollOffers(Core::RecruitType recruitType, int nodeId);
    void SetupCard(int slot);
    void ShowRerollPrice();
    void TintBlessing();
    // True while no other navigation group is above this screen's.
    bool IsTopScreen() const;
    engine::Sequence RevealCards(float delay);

    OfferSlots _slots;
    OfferReroll _reroll;
    bool _isToggleBlessing = false;
    Core::RecruitType _currentRecruitType = Core::RecruitType::None;
    engine::input::InputAction* cancelInputAction = nullptr;
    engine::SequenceHandle _reveal;
};

} // namespace Vesk::UI
