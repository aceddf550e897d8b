/*
 * Fills a row of cards with units of one recruit type, sells them and rerolls them for gold.
 * RandomRecruitUnit reuses or rolls the offers, RollOffers writes them to three lists and the slot
 * flags, and ApplyRecruitsToButtons puts them on hidden cards, which RevealCards or the reroll
 * sequence then shows. The lists, _slots and RecruitUnits share one slot index and must keep the
 * same length. Whenever a slot's sold state changes, ReloadNavigation has to follow, because the
 * links and the first selection are computed from it.
 */
#include "game/UI/Run/RecruitPanel.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskInputCommandInputMatcher.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Common/VeskNavigationComp.hpp"
#include "game/Game/GameData.hpp"
#include "game/UI/Cards/RecruitButton.hpp"
#include "game/UI/Run/Offers/OfferPrices.hpp"
#include "game/UI/Run/Offers/OfferPurchase.hpp"

#include <string>

namespace Vesk::UI {
namespace {

// Tints for the blessing icon and text: yellow while the cards show the recruitEvoToID units, grey
// while they show the recruitID ones.
const engine::Color BLESSING_ON{1.0f, 0.92156863f, 0.015686275f, 1.0f};
const engine::Color BLESSING_OFF{0.5f, 0.5f, 0.5f, 1.0f};

std::string RecruitTypeName(Core::RecruitType recruitType)
{
    switch (recruitType) {
    case Core::RecruitType::Tavern: return "Tavern";
    case Core::RecruitType::Church: return "Church";
    case Core::RecruitType::BlackMarket: return "BlackMarket";
    case Core::RecruitType::None: break;
    }
    return "None";
}

// Null when the card or its button is missing; SetInteractable accepts that, so callers can pass
// the result straight on.
engine::ui::Selectable* BuyButtonOf(const engine::Ref<RecruitButton>& card)
{
    return card && card->BuyButton ? card->BuyButton.Get() : nullptr;
}

void SetInteractable(engine::ui::Selectable* selectable, bool interactable)
{
    if (selectable != nullptr) {
        selectable->SetInteractable(interactable);
    }
}

// Filter for the reroll shortcut: with no input manager, every device counts as allowed.
bool IsDeviceAllowed(const engine::input::InputDevice& device)
{
    const Common::VeskInputManager* manager = Common::VeskInputManager::Instance();
    return manager == nullptr || manager->IsDeviceAllowedForCurrentPlayer(&device);
}

} // namespace

// The currency code handed to the card's price display. It has to agree with CurrencyOf, which
// decides what is really paid, or a card would show one currency and take another.
int RecruitPanel::GetCurrencyType(Core::RecruitType recruitType)
{
    switch (recruitType) {
    case Core::RecruitType::Church: return 1;
    case Core::RecruitType::BlackMarket: return 2;
    default: return 0;
    }
}

OfferCurrency RecruitPanel::CurrencyOf(Core::RecruitType recruitType)
{
    switch (recruitType) {
    case Core::RecruitType::Tavern: return OfferCurrency::Gold;
    case Core::RecruitType::Church: return OfferCurrency::BP;
    case Core::RecruitType::BlackMarket: return OfferCurrency::MaxLP;
    case Core::RecruitType::None: break;
    }
    // A panel with no recruit type gets a currency that TryPay refuses without a sound.
    return OfferCurrency::None;
}

int RecruitPanel::PriceOf(int tier, Core::RecruitType recruitType)
{
    switch (recruitType) {
    case Core::RecruitType::Church: return Core::GameData::ReturnRecruitCostWithBP(tier);
    case Core::RecruitType::BlackMarket: return Core::GameData::ReturnRecruitCostWithLP(tier);
    default: break;
    }
    // Only this price needs the game data instance; without one it is 0.
    const auto* data = Core::GameData::Instance();
    return data != nullptr ? data->ReturnRecruitCost(tier) : 0;
}

void RecruitPanel::Start()
{
    if (const engine::input::InputSystem* input = engine::input::InputSystem::Find()) {
        cancelInputAction = input->FindAction("Cancel");
    }
}

void RecruitPanel::OnEnable()
{
    // Show leaves a window that is already open alone, so enabling the panel then only starts the
    // card reveal.
    Show(false);
}

void RecruitPanel::OnDisable()
{
    StopSequence(_reveal);
    // A screen closed mid-reroll keeps the new offers and its reroll button.
    _reroll.Settle();
    // Hidden after Settle, so the next opening starts from hidden cards and reveals them again.
    for (const auto& card : RecruitUnits) {
        if (card) {
            card->Hide(true, false, false);
        }
    }
}

void RecruitPanel::Update()
{
    // Input belongs to the screen on top, so a panel covered by another one neither closes nor
    // rerolls.
    if (!GetGameObject().ActiveInHierarchy() || !IsTopScreen()) {
        return;
    }
    // Cancel is ignored once the window is no longer open, which keeps a second press from
    // starting Hide again. The return after Hide keeps one frame from both closing and rerolling.
    const bool closing = _window && !_window->IsOpen();
    if (!closing && cancelInputAction != nullptr && cancelInputAction->WasPressedThisFrame()) {
        Hide(false);
        return;
    }
    if (CanUseRerollShortcut() &&
        Common::VeskInputCommandInputMatcher::WasWorldMapCommandPressedThisFrame(RerollCommandId, IsDeviceAllowed)) {
        ReRoll();
    }
}

bool RecruitPanel::IsTopScreen() const
{
    const Common::VeskInputManager* manager = Common::VeskInputManager::Instance();
    // With no manager or no navigation component there is nothing to compare, and the panel counts
    // as the top one.
    return manager == nullptr || !navigationComp || manager->IsLastestNavigation(navigationComp.Get());
}

void RecruitPanel::RandomRecruitUnit(Core::RecruitType recruitType)
{
    auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return;
    }
    // A running reroll is finished before the type changes, because its ApplyOffers reads
    // _currentRecruitType to choose the currency on the cards.
    _reroll.Settle();
    ShowRerollPrice();
    _currentRecruitType = recruitType;
    const int nodeId = data->CurrentSession.CurrentNodeID;
    // Returning to the same node with the same type keeps the offers and their sold flags, so
    // bought units do not come back for sale.
    if (!ShouldReuseCachedRecruits(nodeId, recruitType)) {
        RollOffers(recruitType, nodeId);
    }
    ApplyRecruitsToButtons();
    ReloadNavigation();
}

// Needs the game data to exist, which both callers check first. Replaces the three lists and the
// flags together and ends by caching them under the node and type.
void RecruitPanel::RollOffers(Core::RecruitType recruitType, int nodeId)
{
    const auto& data = *Core::GameData::Instance();
    recruitID.clear();
    recruitEvoToID.clear();
    recruitUnitCost.clear();
    // Cleared to zero slots because the loop below adds one flag per card, in step with the lists.
    _slots.Reset(0);
    std::vector<std::shared_ptr<Core::UnitData>> pool;
    for (const auto& unit : data.UnitList) {
        if (unit && unit->RecruitType == recruitType) {
            pool.push_back(unit);
        }
    }
    const int slotCount = static_cast<int>(RecruitUnits.size());
    if (static_cast<int>(pool.size()) < slotCount) {
        engine::Log::Warning(std::string("[RecruitPanel] The ") + RecruitTypeName(recruitType) + " pool holds " +
                             std::to_string(pool.size()) + " units for " + std::to_string(slotCount) +
                             " slots; the other slots show as sold");
    }
    // Each pass adds one entry to all three lists and one flag, so the lengths match the card
    // count that ShouldReuse demands. With 2 units for 4 cards, slots 0 and 1 hold units while 2
    // and 3 get -1 and are marked sold.
    for (int slot = 0; slot < slotCount; ++slot) {
        _slots.AddAvailable();
        if (pool.empty()) {
            // An empty slot: no unit, never buyable.
            recruitID.push_back(-1);
            recruitEvoToID.push_back(-1);
            recruitUnitCost.push_back(0);
            _slots.MarkSold(slot);
            continue;
        }
        const auto pick = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())));
        const auto& unit = *pool[pick];
        recruitID.push_back(unit.ID);
        recruitEvoToID.push_back(unit.EvoToID);
        // The price is fixed at the roll, so the card and the later payment use the same number.
        recruitUnitCost.push_back(PriceOf(static_cast<int>(unit.tier), recruitType));
        // One roll never offers a unit twice.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    CacheRecruits(nodeId, recruitType);
}

bool RecruitPanel::ShouldReuseCachedRecruits(int currentNodeId, Core::RecruitType recruitType) const
{
    // The last two key fields are not used by this panel. They must be the same here as in
    // CacheRecruits, or the keys would never match.
    return _slots.ShouldReuse({currentNodeId, static_cast<int>(recruitType), 0, 0},
                              static_cast<int>(RecruitUnits.size()),
                              {recruitID.size(), recruitEvoToID.size(), recruitUnitCost.size()});
}

void RecruitPanel::CacheRecruits(int currentNodeId, Core::RecruitType recruitType)
{
    _slots.Cache({currentNodeId, static_cast<int>(recruitType), 0, 0});
}

void RecruitPanel::InvalidateRecruitCache()
{
    _slots.Invalidate();
}

void RecruitPanel::ClearCachedRecruits()
{
    _slots.Invalidate();
}

std::shared_ptr<Core::UnitData> RecruitPanel::GetDisplayedUnit(int index) const
{
    // Both lists are checked because the blessing flag chooses which one is read.
    if (index < 0 || index >= static_cast<int>(recruitID.size()) ||
        index >= static_cast<int>(recruitEvoToID.size())) {
        return nullptr;
    }
    const int id = (_isToggleBlessing ? recruitEvoToID : recruitID)[static_cast<std::size_t>(index)];
    const auto* data = Core::GameData::Instance();
    // The -1 of an empty slot ends here, as does any id outside UnitList.
    if (data == nullptr || id < 0 || id >= static_cast<int>(data->UnitList.size())) {
        return nullptr;
    }
    return data->UnitList[static_cast<std::size_t>(id)];
}

// The slot must be a valid index into RecruitUnits. If it has no unit to display, the card keeps
// what it last showed.
void RecruitPanel::SetupCard(int slot)
{
    const auto& card = RecruitUnits[static_cast<std::size_t>(slot)];
    if (!card) {
        return;
    }
    if (const auto unit = GetDisplayedUnit(slot)) {
        card->Setup(*unit, true, false);
    }
}

// Writes the price, unit and buy button state to each card and leaves them all hidden; revealing
// them is a separate step. It also serves reused offers, where it switches the buttons of sold
// slots off again.
void RecruitPanel::ApplyRecruitsToButtons()
{
    for (int slot = 0; slot < static_cast<int>(RecruitUnits.size()); ++slot) {
        const auto& card = RecruitUnits[static_cast<std::size_t>(slot)];
        if (!card) {
            continue;
        }
        // Before the first roll the cost list is empty, and the cards then keep their price text.
        if (slot < static_cast<int>(recruitUnitCost.size())) {
            card->SetupPrice(recruitUnitCost[static_cast<std::size_t>(slot)], GetCurrencyType(_currentRecruitType));
        }
        SetupCard(slot);
        SetInteractable(BuyButtonOf(card), IsSlotAvailable(slot));
        card->Hide(true, false, false);
    }
}

void RecruitPanel::MarkSlotAsSold(int slot)
{
    _slots.MarkSold(slot);
    if (slot >= 0 && slot < static_cast<int>(RecruitUnits.size())) {
        SetInteractable(BuyButtonOf(RecruitUnits[static_cast<std::size_t>(slot)]), false);
    }
}

void RecruitPanel::Recruit(int slot)
{
    auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return;
    }
    Gameplay::Session& run = data->CurrentSession;
    // The list length is tested as well because the slot indexes recruitID after payment. The cost
    // list needs no test of its own, as RollOffers fills both together.
    const bool available = IsSlotAvailable(slot) && slot < static_cast<int>(recruitID.size());
    OfferPurchase::Request request;
    request.SlotAvailable = available;
    request.Held = static_cast<int>(run.CurrentDeckData.GetAllUnit().size());
    request.Capacity = run.CurrentSquadSize.Value();
    request.FullKey = SQUAD_FULL_KEY;
    request.Currency = CurrencyOf(_currentRecruitType);
    // The 0 only avoids reading the list with a bad index; TryPay refuses an unavailable slot
    // before it looks at the price.
    request.Price = available ? recruitUnitCost[static_cast<std::size_t>(slot)] : 0;
    const auto result = OfferPurchase::TryPay(request, run);
    OfferPurchase::Present(result);
    if (!result.Bought) {
        // A refusal keeps the selection where the player left it.
        if (request.Currency == OfferCurrency::None) {
            ReloadNavigation();
        }
        return;
    }
    // The base form joins, whatever the view shows.
    run.CurrentDeckData.AddUnit(recruitID[static_cast<std::size_t>(slot)], true);
    if (const auto& card = RecruitUnits[static_cast<std::size_t>(slot)]) {
        card->Hide(false, true, true);
    }
    // Marked before the links are rebuilt, or the selection could land on the card just bought.
    // After slot 1 of 0..2 is sold, 0 and 2 link to each other.
    MarkSlotAsSold(slot);
    ReloadNavigation();
}

bool RecruitPanel::CanUseRerollShortcut() const
{
    return GetGameObject().ActiveInHierarchy() && rerollButton && rerollButton->GetGameObject().ActiveInHierarchy() &&
           rerollButton->Interactable();
}

void RecruitPanel::ReRoll()
{
    auto* data = Core::GameData::Instance();
    // The button's state doubles as the lock: it is off while a reroll plays, so neither a click
    // nor the shortcut can pay for a second one.
    if (data == nullptr || !rerollButton || !rerollButton->Interactable()) {
        return;
    }
    Gameplay::Session& run = data->CurrentSession;
    // Comes from the same function as the price label, so label and payment follow one rule.
    const int price = OfferPrices::CurrentReRoll(*data);
    if (run.Gold.Value() < price) {
        // The fields mean not bought, this notification, sound on, negative sound.
        OfferPurchase::Present({false, OfferPurchase::NO_GOLD_KEY, true, false});
        return;
    }
    run.Gold.SetValue(run.Gold.Value() - price);
    rerollButton->SetInteractable(false);
    // RollOffers caches the new offers under the same node and type, so reopening the panel here
    // shows them and not the old ones.
    ClearCachedRecruits();
    RollOffers(_currentRecruitType, run.CurrentNodeID);
    // An inactive panel skips the timed sequence: the offers go straight on the cards and the
    // button comes back at once.
    if (!GetGameObject().ActiveInHierarchy()) {
        ApplyRecruitsToButtons();
        ReloadNavigation();
        rerollButton->SetInteractable(true);
        return;
    }
    OfferReroll::Steps steps;
    steps.SlotCount = static_cast<int>(RecruitUnits.size());
    steps.WaitAfterHide = REROLL_WAIT_AFTER_HIDE;
    steps.HideCard = [this](int slot) {
        if (const auto& card = RecruitUnits[static_cast<std::size_t>(slot)]) {
            // The old card cannot buy the new offer while it fades.
            SetInteractable(BuyButtonOf(card), false);
            card->Hide(false, false, false);
        }
    };
    steps.OnHidden = [] {
        if (auto* gameData = Core::GameData::Instance()) {
            gameData->PlayUISFX(true);
        }
    };
    // The flags already belong to the new offers since the roll, so the links are rebuilt only
    // now, when the cards match them.
    steps.ApplyOffers = [this] {
        ApplyRecruitsToButtons();
        ReloadNavigation();
    };
    // Slots that a short pool left empty are marked sold, so their cards stay hidden.
    steps.IsUnsold = [this](int slot) { return IsSlotAvailable(slot); };
    steps.RevealCard = [this](int slot) {
        if (const auto& card = RecruitUnits[static_cast<std::size_t>(slot)]) {
            card->Show(false, true);
        }
    };
    // Runs at the end of the sequence or from Settle, so closing the panel part-way also unlocks
    // the button.
    steps.Finish = [this] {
        if (rerollButton) {
            rerollButton->SetInteractable(true);
        }
    };
    _reroll.Start(*this, std::move(steps));
}

void RecruitPanel::ToggleBlessingView()
{
    _isToggleBlessing = !_isToggleBlessing;
    // The control is held as a general selectable; if it is not a Toggle, only the flag, the tint
    // and the cards change.
    if (auto* toggle = dynamic_cast<engine::ui::Toggle*>(blessingToggle.Get())) {
        // Written without notifying, so putting the state back does not raise the toggle's own
        // change event.
        toggle->SetIsOnWithoutNotify(_isToggleBlessing);
    }
    TintBlessing();
    for (int slot = 0; slot < static_cast<int>(RecruitUnits.size()); ++slot) {
        // Sold cards are skipped because they are hidden and have nothing left to offer.
        if (IsSlotAvailable(slot)) {
            SetupCard(slot);
        }
    }
}

void RecruitPanel::TintBlessing()
{
    const engine::Color& tint = _isToggleBlessing ? BLESSING_ON : BLESSING_OFF;
    if (_blessingIcon) {
        _blessingIcon->Tint = tint;
    }
    if (_blessingTMP) {
        _blessingTMP->Tint = tint;
    }
}

void RecruitPanel::ShowRerollPrice()
{
    const auto* data = Core::GameData::Instance();
    if (_rerollCost && data != nullptr) {
        _rerollCost->SetText(std::to_string(OfferPrices::CurrentReRoll(*data)));
    }
}

// Rebuilds the links between cards and controls from the sold flags and chooses what is selected
// first. Call it after the flags and the cards are up to date.
void RecruitPanel::ReloadNavigation()
{
    const OfferLinks links = _slots.Links();
    // Turns a slot link into a control. A link to the close button, or to a slot with no card,
    // gives the close button; a card without a buy button gives null.
    const auto target = [this](const OfferLink& link) -> engine::ui::Selectable* {
        if (link.IsClose() || link.Slot >= static_cast<int>(RecruitUnits.size())) {
            return closeButton.Get();
        }
        return BuyButtonOf(RecruitUnits[static_cast<std::size_t>(link.Slot)]);
    };
    // Bounded by both counts because the link lists have one entry per flag, and there are no
    // flags before the first roll.
    for (int slot = 0; slot < static_cast<int>(RecruitUnits.size()) && slot < _slots.Count(); ++slot) {
        if (auto* buy = BuyButtonOf(RecruitUnits[static_cast<std::size_t>(slot)])) {
            buy->SelectOnLeft.Reset(target(links.Left[static_cast<std::size_t>(slot)]));
            buy->SelectOnRight.Reset(target(links.Right[static_cast<std::size_t>(slot)]));
        }
    }
    // With slot 0 sold and slot 1 unsold this is card 1's button, and the controls above and below
    // the row lead to it.
    engine::ui::Selectable* first = links.FirstUnsold ? target(OfferLink{*links.FirstUnsold}) : nullptr;
    // With every card sold the controls point at each other.
    engine::ui::Selectable* down = first != nullptr ? first : rerollButton.Get();
    if (blessingToggle) {
        blessingToggle->SelectOnDown.Reset(down);
    }
    if (closeButton) {
        closeButton->SelectOnDown.Reset(down);
    }
    if (rerollButton) {
        rerollButton->SelectOnUp.Reset(first != nullptr ? first : blessingToggle.Get());
    }
    if (navigationComp) {
        navigationComp->firstSelectButton.Reset(first != nullptr ? first : closeButton.Get());
        // An inactive panel only stores its first button and does not pull the selection away from
        // the screen in use.
        if (GetGameObject().ActiveInHierarchy()) {
            navigationComp->RequestSelectFirstButton();
        }
    }
}

void RecruitPanel::Show(bool isInstant)
{
    // A reveal left over from an earlier call is stopped before a new one starts.
    StopSequence(_reveal);
    if (!_window) {
        GetGameObject().SetActive(true);
    } else if (!_window->IsOpen() || !GetGameObject().ActiveSelf()) {
        isInstant ? _window->ShowInstant() : _window->Show();
    }
    // Checked after the window call, which may have activated the object. An instant show starts
    // no reveal, so the cards stay as they are.
    if (!isInstant && GetGameObject().ActiveInHierarchy()) {
        _reveal = StartSequence(RevealCards(FADE_SECONDS));
    }
}

engine::Sequence RecruitPanel::RevealCards(float delay)
{
    // The first card waits for the window's fade, then the rest follow at 0.2 s steps: three
    // unsold cards appear 0, 0.2 and 0.4 s after it.
    co_await engine::WaitSeconds(delay, engine::Clock::Unscaled);
    for (int slot = 0; slot < static_cast<int>(RecruitUnits.size()); ++slot) {
        const auto& card = RecruitUnits[static_cast<std::size_t>(slot)];
        // Tested when each card's turn comes, so one sold during the reveal is not shown again.
        if (!card || !IsSlotAvailable(slot)) {
            continue;
        }
        card->Show(false, true);
        co_await engine::WaitSeconds(OfferReroll::CARD_INTERVAL, engine::Clock::Unscaled);
    }
}

void RecruitPanel::Hide(bool isInstant)
{
    // Stops further cards from appearing while the window closes. A running reroll is left alone
    // here; OnDisable settles it.
    StopSequence(_reveal);
    for (const auto& card : RecruitUnits) {
        if (card) {
            card->SetEdgeSize(false);
        }
    }
    if (!_window) {
        GetGameObject().SetActive(false);
    } else {
        isInstant ? _window->HideInstant() : _window->Hide();
    }
}

} // namespace Vesk::UI
