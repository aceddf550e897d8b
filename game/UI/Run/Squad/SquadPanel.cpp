/*
 * Lists units as cards and rebuilds the whole list on each opening. OpenSquadPanel gathers the
 * units from the deck or, through HolderPiles, from a battle pile, fills the cards, sets up their
 * buttons, links these for the gamepad and then shows the window. Remove and bless presses come
 * back through the subscriptions in _cardClicks. A removal locks the remove buttons and opens the
 * panel again after a short delay, while a blessing is handed to the blessing panel with the ids
 * kept in the session.
 */
#include "game/UI/Run/Squad/SquadPanel.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/HandDeck/DemoScript.hpp"
#include "game/UI/Cards/ItemPanel.hpp"
#include "game/UI/Cards/RecruitButton.hpp"
#include "game/UI/Run/Squad/BlessingPanel.hpp"
#include "game/UI/Run/Squad/SquadGridLinks.hpp"
#include "game/UI/Run/Squad/SquadPanelList.hpp"
#include "game/UI/Run/Squad/SquadPanelPiles.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

#include <algorithm>
#include <cctype>
#include <string>

namespace Vesk::UI {

namespace {

// The piles of the battle's card manager of a side, else of the scene's fallback holder.
class HolderPiles final : public SquadPanelPiles
{
public:
    HolderPiles(const Gameplay::ViraDuravoGameManager* manager, const Gameplay::DemoScript* fallback)
        : _manager(manager), _fallback(fallback)
    {
    }

    std::optional<std::vector<Core::UnitData>> Pile(int playerIndex, bool discard) const override
    {
        const Gameplay::DemoScript* holder = Holder(playerIndex);
        if (holder == nullptr) {
            // No holder gives nullopt, while a holder with no pile or no cards gives an empty
            // list.
            return std::nullopt;
        }
        std::vector<Core::UnitData> units;
        const Gameplay::CardsPile* pile = discard ? holder->discard.Get() : holder->deck.Get();
        if (pile != nullptr) {
            for (engine::GameObject* card : pile->Cards()) {
                // Cards without a TileUnit are left out, so the list can be shorter than the pile.
                if (const auto* unit = card != nullptr ? card->GetComponent<Gameplay::TileUnit>() : nullptr) {
                    units.push_back(unit->Data());
                }
            }
        }
        return units;
    }

private:
    const Gameplay::DemoScript* Holder(int playerIndex) const
    {
        if (_manager != nullptr) {
            const auto& managers = _manager->DeckManager();
            // A side beyond the manager's list, or one whose entry is unset, uses the fallback
            // holder.
            if (playerIndex < static_cast<int>(managers.size()) && managers[static_cast<std::size_t>(playerIndex)]) {
                return managers[static_cast<std::size_t>(playerIndex)].Get();
            }
        }
        return _fallback;
    }

    // Both pointers are borrowed; the object is meant to live only for the call that collects the
    // units.
    const Gameplay::ViraDuravoGameManager* _manager;
    const Gameplay::DemoScript* _fallback;
};

Gameplay::ViraDuravoGameManager* BattleManager()
{
    return engine::Engine::Current().FindObjectOfType<Gameplay::ViraDuravoGameManager>(true);
}

std::string Lowered(std::string text)
{
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The squad card's rectangle is its button's parent.
engine::ui::RectTransform* ParentRectOf(engine::GameObject& selected)
{
    engine::GameObject* parent = selected.GetParent();
    return parent != nullptr ? &engine::ui::RectTransform::Of(*parent) : nullptr;
}

} // namespace

void SquadPanel::Start()
{
    // Looked up once; with a battle manager in the scene, Update leaves the scroll position alone.
    _useBattleCommandShortcuts = BattleManager() != nullptr;
    if (!closeButton && _window) {
        closeButton.Reset(ItemPanel::FindCloseButton(_window->GetGameObject()));
    }
    ItemPanel::ResolveScrollReferences(
        {scrollRect, viewportRectTransform, contentRectTransform, lastSelected, selectedRectTransform}, SearchRoot(),
        {});
}

void SquadPanel::Update()
{
    if (_useBattleCommandShortcuts || !closeButton || !IsOpen()) {
        return;
    }
    ItemPanel::FollowSelection(
        {scrollRect, viewportRectTransform, contentRectTransform, lastSelected, selectedRectTransform}, SearchRoot(),
        closeButton.Get(), &ParentRectOf);
}

engine::GameObject& SquadPanel::SearchRoot()
{
    return _window ? _window->GetGameObject() : GetGameObject();
}

bool SquadPanel::IsOpen() const
{
    return _window && _window->IsOpen();
}

void SquadPanel::CloseSquadPanel()
{
    if (IsOpen()) {
        _window->Hide();
    }
}

bool SquadPanel::CanOpenFromWorldMapShortcut() const
{
    // Needs at least one card or a way to make one, since the window would otherwise have nothing
    // to show units on.
    return SquadPanelType == UI::SquadPanelType::Regular && _window &&
           (!_unitRecruitButtons.empty() || MakeCard);
}

void SquadPanel::ResolveTargetCard()
{
    if (!_targetCard) {
        _targetCard.Reset(engine::Engine::Current().FindObjectOfType<Gameplay::DemoScript>(true));
    }
}

void SquadPanel::ResolveHeaderText()
{
    // A header that is set or was found before is kept, so the search through the window's texts
    // is not repeated.
    if (_headerText || !_window) {
        return;
    }
    const auto texts = _window->GetGameObject().GetComponentsInChildren<engine::ui::Text>(true);
    auto found = std::find_if(texts.begin(), texts.end(),
                              [](const engine::ui::Text* text) { return text->GetGameObject().GetName() == "TMP_Header"; });
    if (found == texts.end()) {
        // Without an exact match, the first text whose object name contains "header" in any letter
        // case is taken.
        found = std::find_if(texts.begin(), texts.end(), [](const engine::ui::Text* text) {
            return Lowered(text->GetGameObject().GetName()).find("header") != std::string::npos;
        });
    }
    if (found != texts.end()) {
        _headerText.Reset(*found);
    }
}

void SquadPanel::UpdateHeaderText()
{
    // The other types keep the header text they already have.
    if (!SquadPanelList::IsPile(SquadPanelType)) {
        return;
    }
    ResolveHeaderText();
    if (_headerText) {
        _headerText->SetText(VeskLocalizeManager::Localize(
            SquadPanelList::IsDiscard(SquadPanelType) ? "GameplayUI_DiscardPile" : "GameplayUI_DeckPile"));
    }
}

void SquadPanel::EnsureCards(std::size_t count)
{
    // New cards stay in the list for later openings: with 12 cards and 14 units MakeCard is called
    // twice. A null result ends the loop, which could otherwise run forever.
    while (_unitRecruitButtons.size() < count && MakeCard) {
        RecruitButton* made = MakeCard();
        if (made == nullptr) {
            break;
        }
        _unitRecruitButtons.emplace_back(made);
    }
    if (_unitRecruitButtons.size() < count) {
        engine::Log::Warning("[SquadPanel] " + std::to_string(count) + " units but only " +
                             std::to_string(_unitRecruitButtons.size()) + " cards; the rest are not shown");
    }
}

void SquadPanel::OpenSquadPanel()
{
    engine::Log::Info("Open Recruit Panel");
    if (!_window) {
        return;
    }
    UpdateHeaderText();
    // State of the previous opening goes first, because ConfigureButtonState appends to these
    // lists and sets the first selection only while it is empty.
    tmpFirstSelectable.Reset();
    lastSelected.Reset();
    activeRecuitButtons.clear();
    _cardClicks.clear();

    auto* data = Core::GameData::Instance();
    // Stays empty for the squad types when there is no game data; the window then opens without
    // cards.
    std::vector<SquadPanelList::Entry> units;
    if (SquadPanelList::IsPile(SquadPanelType)) {
        ResolveTargetCard();
        const HolderPiles piles(BattleManager(), _targetCard.Get());
        units = SquadPanelList::UnitsToShow(SquadPanelType, {}, &piles);
    } else if (data != nullptr) {
        units = SquadPanelList::UnitsToShow(SquadPanelType, data->CurrentSession.CurrentDeckData.Units, nullptr);
    }
    EnsureCards(units.size());
    // All cards are switched off before the needed ones come back on, so with 8 cards and 5 units
    // the last 3 stay hidden.
    for (const auto& card : _unitRecruitButtons) {
        if (card) {
            card->ResetCanvasGroup();
            card->GetGameObject().SetActive(false);
        }
    }
    engine::Log::Info("_unitRecruitButtons " + std::to_string(_unitRecruitButtons.size()));
    engine::Log::Info("showUnit " + std::to_string(units.size()));

    auto next = units.begin();
    for (const auto& slot : _unitRecruitButtons) {
        if (next == units.end()) {
            break;
        }
        // An empty slot is passed over without advancing next, so its unit goes to the following
        // card instead of being lost.
        if (!slot) {
            continue;
        }
        RecruitButton& card = *slot;
        card.Setup(next->Unit, false, false);
        // Comes after Setup, since the blessing branch reads EvoToID from the card.
        ConfigureButtonState(card, next->DeckIndex);
        card.GetGameObject().SetActive(true);
        card.Show(true, false);
        ++next;
    }
    // Waits for the loop to end, because the links need the complete button list and its final
    // visibility.
    WireNavigation();
    if (contentRectTransform) {
        for (auto* layout :
             contentRectTransform->GetGameObject().GetComponentsInChildren<engine::ui::LayoutGroup>(true)) {
            layout->Arrange();
        }
    }
    if (scrollRect) {
        scrollRect->SetNormalizedPosition({0.0f, 1.0f});
    }
    _window->Show();
    // Squad and pile types without card controls have no first button, so the selection falls to
    // the close button.
    engine::ui::Selectable* first = tmpFirstSelectable ? tmpFirstSelectable.Get() : closeButton.Get();
    ItemPanel::HandFirstSelection(_window->GetGameObject(), scrollRect, first);
    ItemPanel::SelectFirst(first);
}

void SquadPanel::ConfigureButtonState(RecruitButton& card, int deckIndex)
{
    const engine::Ref<SquadPanel> self(this);
    const engine::Ref<RecruitButton> cardRef(&card);
    if (card.BuyButton) {
        // All three controls start hidden because cards are reused; the branches below turn back
        // on what the panel's type calls for.
        card.BuyButton->GetGameObject().SetActive(false);
    }
    if (card.EnhanceButton) {
        card.EnhanceButton->GetGameObject().SetActive(false);
    }
    if (card.RemoveButton) {
        card.RemoveButton->GetGameObject().SetActive(false);
    }
    if (SquadPanelType == UI::SquadPanelType::SaleOrRemove && card.RemoveButton) {
        engine::ui::Button& remove = *card.RemoveButton;
        // Removes handlers left on a reused card, so one press does not remove a unit twice.
        remove.Clicked.Clear();
        card.DeckIndex = deckIndex;
        // The main unit leads the deck and cannot be removed.
        const bool removable = deckIndex > 0;
        remove.GetGameObject().SetActive(removable);
        remove.SetInteractable(removable);
        const auto* data = Core::GameData::Instance();
        card.SetupSalePrice(data != nullptr &&
                            data->CurrentSession.GetSinLevel(Gameplay::SinAbility::SlaveRansom) > 0);
        if (removable) {
            _cardClicks.push_back(remove.Clicked.Subscribe([self, cardRef] {
                // The unit leaves the deck before the panel schedules its rebuild. Both references
                // are tested at the time of the press, as either object may be gone by then.
                if (cardRef) {
                    cardRef->RemoveUnit();
                }
                if (self) {
                    self->Remove();
                }
            }));
            if (!tmpFirstSelectable) {
                tmpFirstSelectable.Reset(&remove);
            }
        }
        // The hidden button of the main unit is added too, so that list positions match card
        // positions in the grid.
        activeRecuitButtons.emplace_back(&remove);
    }
    if (SquadPanelType == UI::SquadPanelType::Blessing && card.EnhanceButton) {
        engine::ui::Button& enhance = *card.EnhanceButton;
        const bool blessable = card.EvoToID != 0;
        if (blessable) {
            // Cleared before ToggleEnhanceButton, so anything that call attaches to the button is
            // kept.
            enhance.Clicked.Clear();
        }
        card.ToggleEnhanceButton(blessable, deckIndex);
        if (blessable) {
            _cardClicks.push_back(enhance.Clicked.Subscribe([self] {
                if (self) {
                    self->Enhance();
                }
            }));
            if (!tmpFirstSelectable) {
                tmpFirstSelectable.Reset(&enhance);
            }
        }
        activeRecuitButtons.emplace_back(&enhance);
    }
}

void SquadPanel::WireNavigation()
{
    // Same length and order as activeRecuitButtons, so the computed indices can be used on that
    // list directly.
    std::vector<bool> shown;
    for (const auto& button : activeRecuitButtons) {
        shown.push_back(button && button->GetGameObject().ActiveSelf());
    }
    const auto links = SquadGridLinks::Compute(shown, GRID_COLUMNS);
    const auto at = [this](int index) {
        return index >= 0 ? activeRecuitButtons[static_cast<std::size_t>(index)]
                          : engine::Ref<engine::ui::Selectable>();
    };
    for (std::size_t index = 0; index < activeRecuitButtons.size(); ++index) {
        if (!activeRecuitButtons[index]) {
            continue;
        }
        engine::ui::Selectable& button = *activeRecuitButtons[index];
        // Explicit mode makes the four links below decide the moves. With the main unit's button
        // hidden at 0, button 4 goes up to 1, while button 3 has no link upward.
        button.Navigation = engine::ui::NavigationMode::Explicit;
        button.SelectOnUp = at(links[index].Up);
        button.SelectOnDown = at(links[index].Down);
        button.SelectOnLeft = at(links[index].Left);
        button.SelectOnRight = at(links[index].Right);
    }
    DisableCloseButtonNavigation();
}

void SquadPanel::DisableCloseButtonNavigation()
{
    // Looked up here as well as in Start, so an opening that comes before Start also finds the
    // button.
    if (!closeButton && _window) {
        closeButton.Reset(ItemPanel::FindCloseButton(_window->GetGameObject()));
    }
    // The close button is reached by pointer or by cancel, never by moving off the grid.
    if (closeButton) {
        closeButton->Navigation = engine::ui::NavigationMode::None;
    }
}

void SquadPanel::Enhance()
{
    const auto* data = Core::GameData::Instance();
    if (!BlessingPanel || data == nullptr) {
        engine::Log::Warning("[SquadPanel] No blessing screen to open");
        return;
    }
    // The ids and the deck place are read from the session, so they must be stored there before
    // this handler runs.
    const Gameplay::Session& run = data->CurrentSession;
    BlessingPanel->SetupBlessingPanel(run.CurrentBlessingID, run.CurrentBlessedID, run.CurrentBlessingDeckID);
}

void SquadPanel::SetAllRemoveButtonsInteractable(bool interactable)
{
    for (const auto& card : _unitRecruitButtons) {
        if (card && card->RemoveButton) {
            card->RemoveButton->SetInteractable(interactable);
        }
    }
}

void SquadPanel::Remove()
{
    // Until the rebuild, cards keep their old DeckIndex: after unit 2 is removed, the unit from
    // place 3 is at 2 while its card still says 3. Locking the buttons keeps a second press from
    // using such an index; ConfigureButtonState unlocks them again.
    SetAllRemoveButtonsInteractable(false);
    _isRemoving = true;
    const engine::Ref<SquadPanel> self(this);
    // The delay also lets the click handler return before OpenSquadPanel clears the subscription
    // that holds it. Unscaled time keeps the wait the same when game time is slowed or stopped.
    engine::Engine::Current().Tweens().DelayedCall(
        GetGameObject(), REBUILD_AFTER_REMOVAL_SECONDS,
        [self] {
            if (self) {
                engine::Log::Info("RemoveUnitSequenceB");
                self->OpenSquadPanel();
                self->_isRemoving = false;
            }
        },
        engine::Clock::Unscaled);
}

} // namespace Vesk::UI
