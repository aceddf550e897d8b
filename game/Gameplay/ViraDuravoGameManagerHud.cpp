// The battle manager's side of the HUD panels: which main-character buttons show and
// answer, the remembered open or closed ability panel, the information windows and the
// threat tooltip. Every missing scene object is skipped without a word.

#include "game/Gameplay/ViraDuravoGameManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskNavigationComp.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/SinBattleManager.hpp"
#include "game/UI/Battle/InventoryUI.hpp"
#include "game/UI/Run/Sins/SinPanelManager.hpp"

namespace Vesk::Gameplay {

// Decides which battle HUD buttons, panels and information windows show, answer or close. The
// synergy and spell parts hang on GetCurrentMainCharacterFaction: its value selects the button,
// and that choice drives the matching panel and window. Turn changes come in through
// UpdateMainCharacterPanelTurnState, which hides both panels or brings back the state last chosen.
// That state is a shared preference, written by the toggles and kept while the panels are hidden.
// Ability windows are looked up through cached references, while the threat and sin windows are
// searched for anew on each call.
void ViraDuravoGameManager::WireSinStrips(SinBattleManager* blueSins, SinBattleManager* redSins)
{
    _blueSinManager.Reset(blueSins);
    _redSinManager.Reset(redSins);
}

void ViraDuravoGameManager::ConfigurePassiveBattlePanels()
{
    MarkNavigationAsPassive(SynergyPanel.Get());
    MarkNavigationAsPassive(SpellPanel.Get());
    if (engine::ui::UIWindow* threat = FindThreatLevelInfoWindow()) {
        MarkNavigationAsPassive(&threat->GetGameObject());
    }
    if (UI::InventoryUI* inventory = _inventoryUI.Get()) {
        inventory->SetAllowGameplayInputWhileOpen(true);
    }
}

void ViraDuravoGameManager::HookUpMainCharacterButtons()
{
    // Replacing the tokens drops the earlier listeners, so each button is bound once.
    _mainCharacterButtonClicks.clear();
    const std::pair<engine::GameObject*, void (ViraDuravoGameManager::*)()> bindings[] = {
        {SynergyButton.Get(), &ViraDuravoGameManager::ToggleSynergyPanel},
        {SpellButton.Get(), &ViraDuravoGameManager::ToggleSpellPanel},
    };
    // Plain copies: clang 14 cannot capture a structured binding.
    for (const auto& entry : bindings) {
        engine::GameObject* object = entry.first;
        const auto toggle = entry.second;
        auto* button = object == nullptr ? nullptr : object->GetComponentInChildren<engine::ui::Button>(true);
        if (button != nullptr) {
            // The callback holds a raw this. The token is kept in a member, so the listener goes
            // away with the manager.
            _mainCharacterButtonClicks.push_back(button->Clicked.Subscribe([this, toggle] { (this->*toggle)(); }));
        }
    }
}

void ViraDuravoGameManager::RefreshBattleInfoButtons()
{
    RefreshInventoryButtonVisibility();
    RefreshMainCharacterButtonsVisibility();
}

bool ViraDuravoGameManager::ShouldShowInventoryButton() const
{
    const auto* data = Core::GameData::Instance();
    return !IsTutorialScene && data != nullptr && data->StoryMode && data->HaveSession &&
           !data->CurrentSession.Items.empty();
}

// Takes the assigned root, else the button's parent, else the button itself. The result is null
// only when there is neither a root nor a button.
engine::GameObject* ViraDuravoGameManager::GetInventoryButtonRoot() const
{
    if (engine::GameObject* root = _inventoryButtonRoot.Get()) {
        return root;
    }
    engine::GameObject* button = InventoryButton.Get();
    return button != nullptr && button->GetParent() != nullptr ? button->GetParent() : button;
}

void ViraDuravoGameManager::RefreshInventoryButtonVisibility()
{
    if (InventoryButton.Get() == nullptr) {
        return;
    }
    const bool shown = ShouldShowInventoryButton();
    GetInventoryButtonRoot()->SetActive(shown);
    SetMainCharacterButtonInteractable(InventoryButton.Get(), shown);
    // The panel must not stay open once its button is gone.
    if (!shown) {
        ForceOpenInventoryPanel(false);
    }
}

void ViraDuravoGameManager::RefreshMainCharacterButtonsVisibility()
{
    if (engine::GameObject* button = SynergyButton.Get()) {
        button->SetActive(ShouldShowSynergyButton());
    }
    if (engine::GameObject* button = SpellButton.Get()) {
        button->SetActive(ShouldShowSpellButton());
    }
    // A visible button does not answer by itself: that also depends on the turn, so it is set
    // separately.
    UpdateMainCharacterButtonsInteractable(ShouldEnableMainCharacterTurnUI());
}

// Components on inactive children are covered too, so a panel that is still closed is ready before
// it first opens.
void ViraDuravoGameManager::MarkNavigationAsPassive(engine::GameObject* root)
{
    if (root == nullptr) {
        return;
    }
    for (auto* navigation : root->GetComponentsInChildren<Common::VeskNavigationComp>(true)) {
        navigation->SetAllowGameplayInputWhileActive(true);
    }
}

// A window needs both the right name and a descendant with the tooltip's name, so a namesake
// without the tooltip is passed over.
engine::ui::UIWindow* ViraDuravoGameManager::FindThreatLevelInfoWindow() const
{
    for (auto* window : engine::Engine::Current().FindObjectsOfType<engine::ui::UIWindow>(true)) {
        engine::GameObject& object = window->GetGameObject();
        if (object.GetName() == ThreatLevelWindowName && FindChildByName(object, ThreatLevelTooltipName)) {
            return window;
        }
    }
    return nullptr;
}

// Returns -1 when there is no faction to go by: outside story mode or without a session. Debug
// mode is checked before the session, so the test faction works without one.
int ViraDuravoGameManager::GetCurrentMainCharacterFaction() const
{
    const auto* data = Core::GameData::Instance();
    if (data == nullptr || !data->StoryMode) {
        return -1;
    }
    if (data->isDebugMode) {
        return TestMainCharacterFaction;
    }
    return data->HaveSession ? data->CurrentSession.Faction : -1;
}

bool ViraDuravoGameManager::ShouldShowSynergyButton() const
{
    return GetCurrentMainCharacterFaction() == MAIN_CHARACTER_SYNERGY_FACTION;
}

bool ViraDuravoGameManager::ShouldShowSpellButton() const
{
    return GetCurrentMainCharacterFaction() == MAIN_CHARACTER_SPELL_FACTION;
}

// The main character's controls answer only in story mode and only while turn index 0 is current.
bool ViraDuravoGameManager::ShouldEnableMainCharacterTurnUI() const
{
    const auto* data = Core::GameData::Instance();
    return data != nullptr && data->StoryMode && m_currentPlayerTurnIndex == 0;
}

// The faction is checked here as well, so passing true still leaves the other faction's button
// locked.
void ViraDuravoGameManager::UpdateMainCharacterButtonsInteractable(bool on)
{
    SetMainCharacterButtonInteractable(SynergyButton.Get(), on && ShouldShowSynergyButton());
    SetMainCharacterButtonInteractable(SpellButton.Get(), on && ShouldShowSpellButton());
}

void ViraDuravoGameManager::SetMainCharacterButtonInteractable(engine::GameObject* button, bool interactable)
{
    if (auto* live = button == nullptr ? nullptr : button->GetComponentInChildren<engine::ui::Button>(true)) {
        live->SetInteractable(interactable);
    }
}

// A click flips the panel and stores the result as the preference, so a panel the player closes
// stays closed on the next turn. Nothing changes during an item drag or when this panel's button
// should not show.
void ViraDuravoGameManager::TogglePanelByButton(engine::GameObject* panel, bool shown)
{
    if (IsDraggingItem || panel == nullptr || !shown) {
        return;
    }
    panel->SetActive(!panel->ActiveSelf());
    SetMainCharacterAbilityPanelPreference(panel->ActiveSelf());
}

void ViraDuravoGameManager::ToggleSynergyPanel()
{
    TogglePanelByButton(SynergyPanel.Get(), ShouldShowSynergyButton());
}

void ViraDuravoGameManager::ToggleSpellPanel()
{
    TogglePanelByButton(SpellPanel.Get(), ShouldShowSpellButton());
}

void ViraDuravoGameManager::SetMainCharacterAbilityPanelPreference(bool preferredOpen)
{
    _mainCharacterAbilityPanelPreferredOpen = preferredOpen;
    _mainCharacterAbilityPanelPreferenceInitialized = true;
}

// Hiding the panels leaves the preference alone. The first call with true sets it to open if no
// toggle came before. If the player then closes the panel, a later false and true pair keeps it
// closed.
void ViraDuravoGameManager::UpdateMainCharacterPanelTurnState(bool on)
{
    UpdateMainCharacterButtonsInteractable(on);
    if (!on) {
        HideMainCharacterAbilityPanels();
        return;
    }
    if (!_mainCharacterAbilityPanelPreferenceInitialized) {
        SetMainCharacterAbilityPanelPreference(true);
    }
    ApplyMainCharacterAbilityPanelPreference();
}

void ViraDuravoGameManager::HideMainCharacterAbilityPanels()
{
    for (engine::GameObject* panel : {SynergyPanel.Get(), SpellPanel.Get()}) {
        if (panel != nullptr) {
            panel->SetActive(false);
        }
    }
}

// Both panels are set each time, so the one that does not match the faction is closed even if it
// was left open.
void ViraDuravoGameManager::ApplyMainCharacterAbilityPanelPreference()
{
    const bool synergy = ShouldShowSynergyButton();
    const bool spell = !synergy && ShouldShowSpellButton();
    if (engine::GameObject* panel = SynergyPanel.Get()) {
        panel->SetActive(synergy && _mainCharacterAbilityPanelPreferredOpen);
    }
    if (engine::GameObject* panel = SpellPanel.Get()) {
        panel->SetActive(spell && _mainCharacterAbilityPanelPreferredOpen);
    }
}

// Checks the turn itself, because the two toggles it calls do not.
void ViraDuravoGameManager::ToggleMainCharacterAbilityPanel()
{
    if (!ShouldEnableMainCharacterTurnUI()) {
        return;
    }
    if (ShouldShowSynergyButton()) {
        ToggleSynergyPanel();
    } else if (ShouldShowSpellButton()) {
        ToggleSpellPanel();
    }
}

// Searches the scene only when the cached reference is dead, and takes the first window with that
// name, inactive ones included. A miss is not stored, so a window created later is still found.
engine::ui::UIWindow* ViraDuravoGameManager::ResolveAbilityInfoWindow(const char* name,
                                                                      engine::Ref<engine::ui::UIWindow>& cache)
{
    if (engine::ui::UIWindow* cached = cache.Get()) {
        return cached;
    }
    for (auto* window : engine::Engine::Current().FindObjectsOfType<engine::ui::UIWindow>(true)) {
        if (window->GetGameObject().GetName() == name) {
            cache.Reset(window);
            return window;
        }
    }
    return nullptr;
}

void ViraDuravoGameManager::OpenMainCharacterAbilityInfoWindow()
{
    if (!ShouldEnableMainCharacterTurnUI()) {
        return;
    }
    engine::ui::UIWindow* window = nullptr;
    if (ShouldShowSynergyButton()) {
        window = ResolveAbilityInfoWindow(SynergyInfoWindowName, _synergyInfoWindow);
    } else if (ShouldShowSpellButton()) {
        window = ResolveAbilityInfoWindow(SpellInfoWindowName, _spellInfoWindow);
    }
    if (window != nullptr && !window->IsOpen()) {
        window->Show();
    }
}

bool ViraDuravoGameManager::IsAbilityInfoWindowOpen(const char* name, engine::Ref<engine::ui::UIWindow>& cache)
{
    const engine::ui::UIWindow* window = ResolveAbilityInfoWindow(name, cache);
    return window != nullptr && window->IsOpen();
}

bool ViraDuravoGameManager::TryCloseOpenAbilityInfoWindow(const char* name, engine::Ref<engine::ui::UIWindow>& cache)
{
    if (!IsAbilityInfoWindowOpen(name, cache)) {
        return false;
    }
    // The check above has just resolved the window through this same cache, so the reference is
    // live here.
    cache->Hide();
    return true;
}

// Closes at most one window per call: once the synergy window is closed, the spell window is not
// tried.
bool ViraDuravoGameManager::TryCloseOpenMainCharacterAbilityInfoWindow()
{
    return TryCloseOpenAbilityInfoWindow(SynergyInfoWindowName, _synergyInfoWindow) ||
           TryCloseOpenAbilityInfoWindow(SpellInfoWindowName, _spellInfoWindow);
}

bool ViraDuravoGameManager::HasOpenMainCharacterAbilityInfoWindow()
{
    return IsAbilityInfoWindowOpen(SynergyInfoWindowName, _synergyInfoWindow) ||
           IsAbilityInfoWindowOpen(SpellInfoWindowName, _spellInfoWindow);
}

namespace {

// The first open sin window of the scene, inactive ones included.
UI::SinPanelManager* OpenSinPanel()
{
    for (auto* panel : engine::Engine::Current().FindObjectsOfType<UI::SinPanelManager>(true)) {
        if (panel->IsOpen()) {
            return panel;
        }
    }
    return nullptr;
}

} // namespace

// Ability windows come before the sin window and one call closes a single panel, so an open spell
// window and an open sin window take two calls. The result tells whether something was open to
// close.
bool ViraDuravoGameManager::TryCloseOpenBattlePanel()
{
    if (TryCloseOpenMainCharacterAbilityInfoWindow()) {
        return true;
    }
    UI::SinPanelManager* sins = OpenSinPanel();
    if (sins != nullptr) {
        sins->CloseSinPanel();
    }
    return sins != nullptr;
}

// Looks at the same windows as TryCloseOpenBattlePanel, so a panel kind added to one has to be
// added to the other.
bool ViraDuravoGameManager::HasOpenBattlePanel()
{
    return HasOpenMainCharacterAbilityInfoWindow() || OpenSinPanel() != nullptr;
}

void ViraDuravoGameManager::ToggleThreatLevelInfo()
{
    engine::ui::UIWindow* window = IsDraggingItem ? nullptr : FindThreatLevelInfoWindow();
    if (window == nullptr) {
        return;
    }
    // Marked again on each call, so a window that was not yet there when
    // ConfigurePassiveBattlePanels ran is covered too.
    MarkNavigationAsPassive(&window->GetGameObject());
    window->Toggle();
}

// Searches depth first: a child's whole subtree comes before its next sibling, and the first match
// wins. The root's own name is not tested.
engine::GameObject* ViraDuravoGameManager::FindChildByName(engine::GameObject& root, const std::string& name)
{
    for (engine::GameObject* child : root.Children()) {
        if (child->GetName() == name) {
            return child;
        }
        if (engine::GameObject* found = FindChildByName(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace Vesk::Gameplay
