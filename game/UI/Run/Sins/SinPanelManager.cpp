/*
 * Lists sins as cards in a window and runs the confessions made there. Opening fills the cards,
 * shows the window, wires the focus and resets the scroll, in that order, since each step relies
 * on the one before. A confess click removes the sin at once, and a delayed refresh then rebuilds
 * the cards, the panel button's visibility and the focus. The list is worked out afresh from the
 * game data and the battle manager whenever it is needed, so no copy of it has to be kept up to
 * date.
 */
#include "game/UI/Run/Sins/SinPanelManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Common/VeskNavigationComp.hpp"
#include "game/Common/VeskUISelection.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/UI/Cards/ItemPanel.hpp"
#include "game/UI/Run/Sins/SinDisplay.hpp"
#include "game/UI/Run/Sins/SinLevelManager.hpp"
#include "game/UI/Run/Sins/SinPanelBattle.hpp"
#include "game/UI/Run/Sins/SinPanelList.hpp"

#include <algorithm>
#include <string>

namespace Vesk::UI {

namespace {

// The battle manager's answers to the panel.
class ManagerSinBattle final : public SinPanelBattle
{
public:
    explicit ManagerSinBattle(const Gameplay::ViraDuravoGameManager& manager) : _manager(manager) {}
    int RedSinLevel(Gameplay::SinAbility ability) const override
    {
        return _manager.HaveSin(Gameplay::UnitType::Red, ability);
    }
    const std::vector<Gameplay::Sin>& BlueSins() const override { return _manager.BlueSins(); }

private:
    // Only a reference is held, so the adapter must not outlive the manager; GetSinsToDisplay
    // builds one on the stack for a single call.
    const Gameplay::ViraDuravoGameManager& _manager;
};

// Looked up on each call rather than cached; null is taken to mean that no battle is on.
const Gameplay::ViraDuravoGameManager* BattleManager()
{
    return engine::Engine::Current().FindObjectOfType<Gameplay::ViraDuravoGameManager>(true);
}

} // namespace

void SinPanelManager::Start()
{
    RefreshAvailability();
    AutoResolveCloseButton();
    ItemPanel::ResolveScrollReferences(
        {scrollRect, viewportRectTransform, contentRectTransform, _lastSelected, _selectedRectTransform},
        SearchRoot(), {});
}

void SinPanelManager::Update()
{
    if (IsOpen()) {
        ItemPanel::FollowSelection(
            {scrollRect, viewportRectTransform, contentRectTransform, _lastSelected, _selectedRectTransform},
            SearchRoot(), closeButton.Get(), &SinCardRectOf);
    }
}

engine::GameObject& SinPanelManager::SearchRoot()
{
    return _window ? _window->GetGameObject() : GetGameObject();
}

engine::GameObject& SinPanelManager::GetPanelButtonRoot()
{
    // Without a separate button root, RefreshAvailability switches this component's own object on
    // and off.
    return _panelButtonRoot ? *_panelButtonRoot : GetGameObject();
}

bool SinPanelManager::IsOpen() const
{
    return _window && _window->IsOpen();
}

void SinPanelManager::CloseSinPanel()
{
    if (IsOpen()) {
        _window->Hide();
    }
}

std::vector<Gameplay::Sin> SinPanelManager::GetCurrentSessionSins()
{
    const auto* data = Core::GameData::Instance();
    return data != nullptr ? data->CurrentSession.CurrentSins : std::vector<Gameplay::Sin>{};
}

std::vector<Gameplay::Sin> SinPanelManager::GetSinsToDisplay() const
{
    const auto* data = Core::GameData::Instance();
    const std::vector<Gameplay::Sin> none;
    const auto* manager = BattleManager();
    if (manager == nullptr) {
        // Outside a battle the catalogue is not read, so an empty one will do.
        return SinPanelList::SinsToDisplay(SinPanelType, GetCurrentSessionSins(), none, nullptr);
    }
    const ManagerSinBattle battle(*manager);
    return SinPanelList::SinsToDisplay(SinPanelType, GetCurrentSessionSins(),
                                       data != nullptr ? data->AvailableSin : none, &battle);
}

bool SinPanelManager::HasAnySinToDisplay() const
{
    return !GetSinsToDisplay().empty();
}

void SinPanelManager::RefreshAvailability()
{
    // Outside a battle the button stays visible even when the list is empty, so CanOpenSinPanel
    // can still answer false while the button is shown.
    GetPanelButtonRoot().SetActive(BattleManager() == nullptr || HasAnySinToDisplay());
}

bool SinPanelManager::CanOpenSinPanel()
{
    RefreshAvailability();
    return HasAnySinToDisplay();
}

engine::ui::RectTransform* SinPanelManager::SinCardRectOf(engine::GameObject& selected)
{
    // The selected object is usually a button inside a card; climbing to the card keeps its whole
    // rectangle in view, not just the button. Outside a card the parent's rectangle is used, and a
    // root object gives null.
    if (auto* card = selected.GetComponentInParent<SinDisplay>()) {
        return &engine::ui::RectTransform::Of(card->GetGameObject());
    }
    engine::GameObject* parent = selected.GetParent();
    return parent != nullptr ? &engine::ui::RectTransform::Of(*parent) : nullptr;
}

void SinPanelManager::ReloadSinAbility()
{
    const auto sins = GetSinsToDisplay();
    // Cards are added but not removed: with 3 cards and 5 sins two more are made, and a later list
    // of 4 leaves one card switched off.
    while (_sinDisplays.size() < sins.size() && MakeCard) {
        SinDisplay* made = MakeCard();
        if (made == nullptr) {
            engine::Log::Warning("[SinPanelManager] The card template made no card; " +
                                 std::to_string(sins.size() - _sinDisplays.size()) + " sins are not shown");
            // Trying again would loop forever if the template kept failing, so the sins that fit
            // are shown without the rest.
            break;
        }
        _sinDisplays.emplace_back(made);
    }
    if (_sinDisplays.empty()) {
        return;
    }
    // All cards go off first, so those beyond the end of the new list do not keep showing an old
    // sin.
    for (const auto& card : _sinDisplays) {
        if (card) {
            card->GetGameObject().SetActive(false);
        }
    }
    // The old subscriptions go before new ones are made; otherwise a reused card would collect one
    // per reload and a click would be handled several times.
    _confessClicks.clear();
    auto slot = _sinDisplays.begin();
    for (const Gameplay::Sin& sin : sins) {
        // Slots whose card is unset or gone are passed over, so they do not use up a sin.
        slot = std::find_if(slot, _sinDisplays.end(),
                            [](const engine::Ref<SinDisplay>& card) { return bool(card); });
        if (slot == _sinDisplays.end()) {
            break;
        }
        SinDisplay& card = **slot;
        ++slot;
        card.Setup(sin, true);
        if (SinPanelType == UI::SinPanelType::Confession && card.ConfessButton) {
            // The handler checks both references when clicked, so it does nothing once the panel
            // or the card is gone.
            const engine::Ref<SinPanelManager> self(this);
            const engine::Ref<SinDisplay> cardRef(&card);
            _confessClicks.push_back(card.ConfessButton->Clicked.Subscribe([self, cardRef] {
                if (self && cardRef) {
                    self->HandleConfess(*cardRef);
                }
            }));
            card.SetupConfessPrice(sin.Level);
        }
        card.GetGameObject().SetActive(true);
        // An earlier confession may have faded this card out; the instant show brings it back.
        card.Show(true, false);
    }
}

void SinPanelManager::AutoResolveCloseButton()
{
    if (!closeButton && _window) {
        closeButton.Reset(ItemPanel::FindCloseButton(_window->GetGameObject()));
    }
}

std::vector<engine::ui::Selectable*> SinPanelManager::CollectActiveConfessButtonsAndWireNavigation()
{
    std::vector<engine::ui::Selectable*> buttons;
    if (SinPanelType == UI::SinPanelType::Confession) {
        for (const auto& card : _sinDisplays) {
            // Spare cards are inactive and a card just confessed has its button disabled, so
            // neither can take the focus. Other panel types leave the list empty.
            if (card && card->GetGameObject().ActiveInHierarchy() && card->ConfessButton &&
                card->ConfessButton->GetGameObject().ActiveInHierarchy() &&
                card->ConfessButton->Interactable()) {
                buttons.push_back(card->ConfessButton.Get());
            }
        }
    }
    if (!buttons.empty()) {
        ItemPanel::WireGridNavigation(buttons, _gridColumns);
    }
    // The close button is reached by pointer or by cancel, never by moving off the grid.
    if (closeButton) {
        closeButton->Navigation = engine::ui::NavigationMode::None;
    }
    std::vector<engine::GameObject*> objects;
    for (auto* button : buttons) {
        objects.push_back(&button->GetGameObject());
    }
    ItemPanel::ResolveScrollReferences(
        {scrollRect, viewportRectTransform, contentRectTransform, _lastSelected, _selectedRectTransform},
        SearchRoot(), objects);
    return buttons;
}

void SinPanelManager::HandFirstSelection(engine::ui::Selectable* first)
{
    if (_window) {
        for (auto* navigation :
             _window->GetGameObject().GetComponentsInChildren<Common::VeskNavigationComp>(true)) {
            // Each navigation component in the window gets the same first button, which is null
            // when there is neither a confess button nor a close button. Its own scroll area is
            // replaced only if the panel has one.
            navigation->firstSelectButton.Reset(first);
            if (scrollRect) {
                navigation->scrollRect = scrollRect;
            }
            navigation->RequestSelectFirstButton();
        }
    }
}

engine::ui::Selectable* SinPanelManager::PrepareNavigation()
{
    // Tried again here because a close button missing at Start may be present by now; one already
    // set is kept.
    AutoResolveCloseButton();
    const auto buttons = CollectActiveConfessButtonsAndWireNavigation();
    engine::ui::Selectable* first = !buttons.empty() ? buttons.front() : closeButton.Get();
    HandFirstSelection(first);
    return first;
}

void SinPanelManager::SelectButtonForCurrentNavigation(engine::ui::Selectable* selectable)
{
    if (selectable == nullptr) {
        return;
    }
    auto* input = Common::VeskInputManager::Instance();
    // The input manager gets the first try, as it may also have to move the cursor; plain
    // selection follows when there is no manager or it declines.
    if (input == nullptr || !input->TrySelectAndWarpCursorForCurrentNavigation(selectable)) {
        Common::VeskUISelection::TrySelect(selectable);
    }
}

void SinPanelManager::OpenSinPanel()
{
    ReloadSinAbility();
    // A window without the level display (the battle's) skips that step.
    if (_window) {
        if (auto* levels = _window->GetGameObject().GetComponent<SinLevelManager>()) {
            levels->LoadSinXP();
        }
    }
    // Shown first: a window that starts hidden has no confess button active in the scene before.
    if (_window) {
        _window->Show();
    }
    engine::ui::Selectable* first = PrepareNavigation();
    _lastSelected.Reset();
    if (contentRectTransform) {
        for (auto* layout :
             contentRectTransform->GetGameObject().GetComponentsInChildren<engine::ui::LayoutGroup>(true)) {
            // Arranged now, so that the scroll position below is applied to the layout of the new
            // cards and not to that of the previous opening.
            layout->Arrange();
        }
    }
    if (scrollRect) {
        scrollRect->SetNormalizedPosition({0.0f, 1.0f});
    }
    SelectButtonForCurrentNavigation(first);
}

void SinPanelManager::HandleConfess(SinDisplay& sinDisplay)
{
    if (!sinDisplay.GetGameObject().ActiveInHierarchy()) {
        return;
    }
    if (sinDisplay.ConfessButton) {
        // Disabled before anything else, so a second click during the fade does not get through;
        // the flag in Remove guards the payment as well.
        sinDisplay.ConfessButton->SetInteractable(false);
    }
    // The BP and the removal are saved here, before the fade and the delay, so closing the window
    // in the meantime loses nothing.
    sinDisplay.Remove();
    sinDisplay.Hide(false, false);
    const engine::Ref<SinPanelManager> self(this);
    // Rebuilding at once would reuse the card for another sin before its fade could be seen. The
    // unscaled clock keeps the delay at one real second even when game time is slowed or paused.
    engine::Engine::Current().Tweens().DelayedCall(
        GetGameObject(), REFRESH_AFTER_CONFESSION_SECONDS,
        [self] {
            if (self) {
                // The cards are rebuilt first because the focus step collects its buttons from
                // them; the confessed card's disabled button would otherwise leave the focus with
                // nothing to return to.
                self->ReloadSinAbility();
                self->RefreshAvailability();
                self->RefreshConfessionNavigationSelection();
            }
        },
        engine::Clock::Unscaled);
}

void SinPanelManager::RefreshConfessionNavigationSelection()
{
    // With the last sin confessed no button is left, and the focus moves to the close button.
    SelectButtonForCurrentNavigation(PrepareNavigation());
}

} // namespace Vesk::UI
