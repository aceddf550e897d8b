/*
 * Runs the event screen from the offer of choices to the response and the close. SetupGameEvent
 * stores the event, fills the choice buttons and hooks up their clicks; a click locks the choices
 * and leads to ShowResponsePanel, which brings up the resolve button, whose click resolves the
 * event and closes the panel. tmpChoiceIndexList and choiceTextList run side by side, and
 * selectResponseIndex is -1 until a choice is made; UpdateLocalizeText builds its text keys from
 * them. A re-roll pays and then runs the setup again on the same event.
 */
#include "game/UI/Run/GameEventPanel.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskInputCommandInputMatcher.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Common/VeskNavigationComp.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Common/VeskUISelection.hpp"
#include "game/Game/GameData.hpp"
#include "game/UI/Run/EventChoiceOffer.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

namespace Vesk::UI {
namespace {

// Positions of the children under a choice button; reordering them in the scene means changing
// these numbers too.
constexpr int CAPTION_CHILD = 1;
constexpr int REWARD_LABELS_CHILD = 2;

engine::ui::Text* ChildText(const engine::ui::Button& button, int child)
{
    const engine::GameObject* object = button.GetGameObject().GetChild(child);
    return object == nullptr ? nullptr : object->GetComponent<engine::ui::Text>();
}

bool IsAllowedDevice(const engine::input::InputDevice& device)
{
    const Common::VeskInputManager* manager = Common::VeskInputManager::Instance();
    // Without an input manager there is nothing to filter by, so every device counts.
    return manager == nullptr || manager->IsDeviceAllowedForCurrentPlayer(&device);
}

bool WasTabPressed()
{
    const engine::input::InputSystem* input = engine::input::InputSystem::Find();
    const engine::input::Keyboard* keyboard = input != nullptr ? input->CurrentKeyboard() : nullptr;
    return keyboard != nullptr && IsAllowedDevice(*keyboard) &&
           keyboard->WasPressedThisFrame(engine::input::Key::Tab);
}

// The text and the font of the selected locale, which has the localised text's letters.
void SetLocalized(engine::ui::Text& text, const std::string& key)
{
    if (const auto* locale = engine::l10n::Localization::For(engine::Engine::Current()).SelectedLocale()) {
        text.Locale = locale->Code;
    }
    text.SetText(VeskLocalizeManager::Localize(key));
}

} // namespace

void GameEventPanel::OnEnable()
{
    LocalizeUpdater::OnEnable();
    const auto* save = Common::VeskSaveManager::Instance();
    // An unset key reads as 0, so the tutorial keeps appearing on enable until a nonzero value is
    // saved under it.
    if (Tutorial && save != nullptr && save->GetInt(TutorialKey, 0) == 0) {
        Tutorial->SetActive(true);
    }
}

void GameEventPanel::Show()
{
    // Cancels the delayed switch-off left by an earlier close. Without this, a panel shown again
    // within the delay would be deactivated while in use.
    StopSequence(_deactivate);
    if (_window) {
        _window->Show();
    }
}

void GameEventPanel::SetupGameEvent(const Core::GameEventDataConfig& eventData, int overrideSinEvent)
{
    auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return;
    }
    Gameplay::Session& run = data->CurrentSession;
    if (_rerollCost) {
        _rerollCost->SetText(std::to_string(EventChoiceOffer::ReRollPrice(*data)));
    }
    _tempEventData = eventData;
    tmpEventID = eventData.eventID;
    // Both lists are emptied together, because an entry in one belongs to the entry at the same
    // position in the other.
    tmpChoiceIndexList.clear();
    choiceTextList.clear();
    selectResponseIndex = -1;
    // -1 means an ordinary event. Any other value is the sin boss battle's ID, which is stored in
    // the run below; such an event cannot be re-rolled.
    const bool sinBossEvent = overrideSinEvent != -1;
    if (ReRollChoice) {
        ReRollChoice->SetActive(!sinBossEvent);
    }
    if (NPCImage && !eventData.NPCImage.empty()) {
        NPCImage->Sprite = eventData.NPCImage;
    }
    if (CloseButton) {
        CloseButton->SetActive(false);
    }
    if (ResolveButton) {
        SetUiVisibility(ResolveButton->GetGameObject(), false);
    }
    if (sinBossEvent) {
        run.SinBossBattleID = overrideSinEvent;
    }

    const std::vector<int> picked = EventChoiceOffer::PickChoices(eventData, run, sinBossEvent);
    _choiceClicks.clear();
    _choiceClicks.resize(ChoiceButtons.size());
    for (std::size_t index = 0; index < ChoiceButtons.size(); ++index) {
        if (ChoiceButtons[index]) {
            // Has to come before SetupChoiceButton: making a button visible also makes it
            // interactable, which would undo the lock on a choice the run cannot take.
            SetChoiceButtonVisibility(*ChoiceButtons[index], index < picked.size());
        }
    }
    // Bounded by both lists: 3 picked choices on a screen with 2 buttons set up only the first 2.
    for (std::size_t index = 0; index < picked.size() && index < ChoiceButtons.size(); ++index) {
        SetupChoiceButton(index, picked[index]);
    }
    if (BGImage && !eventData.BGImage.empty()) {
        BGImage->Sprite = eventData.BGImage;
    }
    // Comes after the buttons are set up, since the captions are read from the lists they fill.
    UpdateLocalizeText();
    engine::Log::Info(std::string("[GameEventPanel] Event ") + tmpEventID + " shows " +
                      std::to_string(tmpChoiceIndexList.size()) + " choices");
    // Choices the run cannot take are shown but not interactable, so they do not count here. If
    // every offered choice is like that, the close button is brought up.
    if (ResolveFirstVisibleChoiceButton() != nullptr) {
        SelectFirstChoiceButtonForCurrentNavigation();
        return;
    }
    // A dead end: no choice can be taken, so the close button is the way on.
    if (CloseButton) {
        CloseButton->SetActive(true);
        SelectButtonForCurrentNavigation(CloseButton->GetComponentInChildren<engine::ui::Button>(true));
    }
}

void GameEventPanel::SetupChoiceButton(std::size_t buttonIndex, int choiceIndex)
{
    engine::ui::Button* button = ChoiceButtons[buttonIndex].Get();
    if (button == nullptr) {
        return;
    }
    // Held by value, because the click handlers outlive this call and a re-roll replaces the
    // stored event.
    const Core::Consequence consequence =
        _tempEventData->Choices[static_cast<std::size_t>(choiceIndex)].Consequence;
    // Counted from 1 to match the text keys: choice 2 of the event is stored as 3 and its caption
    // key ends in _3.
    tmpChoiceIndexList.push_back(choiceIndex + 1);
    // Added even when the caption is missing, so that the two lists stay the same length; the
    // empty entry is skipped when texts are set.
    choiceTextList.emplace_back(ChildText(*button, CAPTION_CHILD));

    if (const engine::GameObject* labels = button->GetGameObject().GetChild(REWARD_LABELS_CHILD)) {
        const std::vector<engine::GameObject*> children = labels->Children();
        for (std::size_t j = 0; j < children.size(); ++j) {
            // Labels without a reward text are blanked and hidden: 4 labels and 2 texts leave the
            // last 2 off. This also clears what an earlier set of choices wrote there.
            const bool used = j < consequence.RewardText.size();
            if (auto* text = children[j]->GetComponent<engine::ui::Text>()) {
                text->SetText(used ? consequence.RewardText[j] : std::string());
            }
            children[j]->SetActive(used);
        }
    }
    const auto* data = Core::GameData::Instance();
    button->SetInteractable(data != nullptr && EventChoiceOffer::CanTake(consequence, data->CurrentSession));

    const int index = static_cast<int>(buttonIndex);
    auto& clicks = _choiceClicks[buttonIndex];
    // One click has three handlers: this one gives the choice to the run, the next locks the
    // buttons and the last shows the response. The game data is looked up at the click and not
    // captured.
    clicks.push_back(button->Clicked.Subscribe([consequence] {
        if (auto* game = Core::GameData::Instance()) {
            game->CurrentSession.SelectEventChoice(consequence);
        }
    }));
    clicks.push_back(button->Clicked.Subscribe([this, consequence] { SelectChoice(consequence); }));
    clicks.push_back(button->Clicked.Subscribe([this, index] { ShowResponsePanel(index); }));
}

void GameEventPanel::SelectChoice(const Core::Consequence& consequence)
{
    _selectedConsequence = consequence;
    // Locks the whole row, so that a second choice cannot be clicked after the first.
    for (const auto& button : ChoiceButtons) {
        if (button) {
            button->SetInteractable(false);
        }
    }
}

void GameEventPanel::ShowResponsePanel(int selectResponseIndexIn)
{
    // This is the button's position, not the choice's number, and it must be set before the texts
    // are refreshed, as it switches the description to the response. It also ends re-rolling for
    // this event.
    selectResponseIndex = selectResponseIndexIn;
    UpdateLocalizeText();
    for (const auto& button : ChoiceButtons) {
        if (button) {
            SetChoiceButtonVisibility(*button, false);
        }
    }
    // The same resolve button serves every event, so the earlier handlers are let go before new
    // ones are added.
    _resolveClicks.clear();
    if (ResolveButton) {
        SetUiVisibility(ResolveButton->GetGameObject(), true);
        _resolveClicks.push_back(ResolveButton->Clicked.Subscribe([] {
            if (auto* data = Core::GameData::Instance()) {
                data->CurrentSession.EventResolve();
            }
        }));
        _resolveClicks.push_back(ResolveButton->Clicked.Subscribe([this] { ClosePanel(); }));
    }
    if (CloseButton) {
        CloseButton->SetActive(true);
    }
    SelectResolveButtonForCurrentNavigation();
}

void GameEventPanel::ClosePanel()
{
    // The node is saved as played only if no battle has begun.
    if (auto* data = Core::GameData::Instance(); data != nullptr && !data->CurrentSession.BattleBegin) {
        data->CurrentSession.SaveNodePlayed("Close Event Panel");
    }
    if (CloseButton) {
        CloseButton->SetActive(false);
    }
    if (_window) {
        _window->Hide();
    }
    // The window hides now but the object stays active for the delay. The handle is kept so that
    // Show can stop the sequence.
    _deactivate = StartSequence(DeactivateLater());
}

engine::Sequence GameEventPanel::DeactivateLater()
{
    // Runs on unscaled time, so a paused or slowed game does not hold it up.
    co_await engine::WaitSeconds(DeactivateDelaySeconds, engine::Clock::Unscaled);
    GetGameObject().SetActive(false);
}

bool GameEventPanel::IsReRollUsable() const
{
    // Re-rolling is open only while the choices are: the window is open, no response is picked, an
    // event is set up and the re-roll object is active, which the setup turns off for a sin boss
    // event.
    if (!_window || !_window->IsOpen() || selectResponseIndex >= 0 || !_tempEventData || !ReRollChoice ||
        !ReRollChoice->ActiveInHierarchy()) {
        return false;
    }
    const auto* button = ReRollChoice->GetComponentInChildren<engine::ui::Button>(true);
    // A re-roll object without a button can still be used from the keyboard or a gamepad.
    return button == nullptr || button->Interactable();
}

void GameEventPanel::ReRollEventChoice()
{
    auto* data = Core::GameData::Instance();
    if (data == nullptr || !IsReRollUsable()) {
        return;
    }
    if (!EventChoiceOffer::PayReRoll(*data)) {
        data->PlayUISFX(false);
        return;
    }
    // A copy: the setup replaces the stored event.
    const Core::GameEventDataConfig event = *_tempEventData;
    // Runs after the payment, so the label shows the next price. -1 is right here because sin boss
    // events have their re-roll object switched off.
    SetupGameEvent(event, -1);
    data->PlayUISFX(true);
}

void GameEventPanel::Update()
{
    if (IsReRollUsable() && (Common::VeskInputCommandInputMatcher::WasWorldMapCommandPressedThisFrame(
                                 RerollCommandId, IsAllowedDevice) ||
                             WasTabPressed())) {
        ReRollEventChoice();
    }
}

void GameEventPanel::UpdateLocalizeText()
{
    if (!EventName) {
        return;
    }
    SetLocalized(*EventName, std::string("Event_Name_") + tmpEventID);
    if (EventContext) {
        std::string key = std::string("Event_Description_") + tmpEventID;
        const auto picked = static_cast<std::size_t>(selectResponseIndex);
        // The sign is tested first, as -1 turns into a huge number in the cast. With choices
        // listed as 3, 1, 2 and event ID 7, a click on the second button gives Event_Respond_7_1;
        // before any click the description is used.
        if (selectResponseIndex >= 0 && picked < tmpChoiceIndexList.size()) {
            key =
                std::string("Event_Respond_") + tmpEventID + "_" + std::to_string(tmpChoiceIndexList[picked]);
        }
        SetLocalized(*EventContext, key);
    }
    for (std::size_t index = 0; index < choiceTextList.size(); ++index) {
        if (choiceTextList[index]) {
            SetLocalized(*choiceTextList[index], std::string("Event_Choice_") + tmpEventID + "_" +
                                                     std::to_string(tmpChoiceIndexList[index]));
        }
    }
}

bool GameEventPanel::IsMarriageChoice(const Core::Consequence& consequence)
{
    return EventChoiceOffer::IsMarriageChoice(consequence);
}

void GameEventPanel::SetChoiceButtonVisibility(engine::ui::Button& button, bool visible)
{
    button.SetInteractable(visible);
    SetUiVisibility(button.GetGameObject(), visible);
}

void GameEventPanel::SetUiVisibility(engine::GameObject& object, bool visible)
{
    // Hiding works through the canvas group and not the active flag, so even an object about to be
    // hidden is switched on. It then has zero alpha and takes no clicks.
    if (!object.ActiveSelf()) {
        object.SetActive(true);
    }
    auto* group = object.GetComponent<engine::ui::CanvasGroup>();
    if (group == nullptr) {
        group = &object.AddComponent<engine::ui::CanvasGroup>();
    }
    group->Alpha = visible ? 1.0f : 0.0f;
    group->Interactable = visible;
    group->BlocksRaycasts = visible;
    // Overwrites the state of every selectable underneath, inactive ones included, so any finer
    // lock has to be set after this call.
    for (auto* selectable : object.GetComponentsInChildren<engine::ui::Selectable>(true)) {
        selectable->SetInteractable(visible);
    }
}

bool GameEventPanel::IsUiVisible(const engine::GameObject* object)
{
    if (object == nullptr) {
        return false;
    }
    const auto* group = object->GetComponent<engine::ui::CanvasGroup>();
    // An object with no canvas group has never been hidden by SetUiVisibility, so it counts as
    // visible.
    return group == nullptr || group->Alpha > 0.0f;
}

engine::ui::Button* GameEventPanel::ResolveFirstVisibleChoiceButton() const
{
    for (const auto& button : ChoiceButtons) {
        // Hidden buttons remain active in the scene, so the active flag alone would not rule them
        // out; the alpha is checked too.
        if (button && button->GetGameObject().ActiveInHierarchy() && button->Interactable() &&
            IsUiVisible(&button->GetGameObject())) {
            return button.Get();
        }
    }
    return nullptr;
}

void GameEventPanel::SelectButtonForCurrentNavigation(engine::ui::Button* button)
{
    if (button == nullptr) {
        return;
    }
    const engine::GameObject& root = _window ? _window->GetGameObject() : GetGameObject();
    if (auto* navigation = root.GetComponentInChildren<Common::VeskNavigationComp>(true)) {
        // The navigation component is told as well, so its own first selection agrees with the
        // button selected below.
        navigation->firstSelectButton.Reset(button);
        navigation->RequestSelectFirstButton();
    }
    auto* manager = Common::VeskInputManager::Instance();
    // Plain selection is the fallback when there is no input manager or it declines to select the
    // button.
    if (manager == nullptr || !manager->TrySelectAndWarpCursorForCurrentNavigation(button)) {
        Common::VeskUISelection::TrySelect(button);
    }
}

void GameEventPanel::SelectFirstChoiceButtonForCurrentNavigation()
{
    // May pass null when no choice can be taken; the callee then leaves the selection alone.
    SelectButtonForCurrentNavigation(ResolveFirstVisibleChoiceButton());
}

void GameEventPanel::SelectResolveButtonForCurrentNavigation()
{
    SelectButtonForCurrentNavigation(ResolveButton.Get());
}

} // namespace Vesk::UI
