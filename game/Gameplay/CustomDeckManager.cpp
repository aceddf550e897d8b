#include "game/Gameplay/CustomDeckManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/MissingObjectError.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Game/GameData.hpp"
#include "game/UI/CustomDeckPanel.hpp"
#include "game/UI/CustomUnitManager.hpp"

namespace Vesk::Gameplay {
namespace {

constexpr float CLOSE_RESET_SECONDS = 1.0f;

// Runs a window transition, or the plain fallback when the window cannot do it.
template <class Transition, class Fallback>
void WithWindow(engine::GameObject* target, Transition transition, Fallback fallback)
{
    if (target == nullptr) {
        return;
    }
    if (!CustomDeckManager::CanUseWindowTransition(*target)) {
        fallback(*target);
        return;
    }
    try {
        transition(*target->GetComponent<engine::ui::UIWindow>());
    } catch (const engine::MissingObjectError& error) {
        engine::Log::Warning(std::string("A window transition failed (") + error.what() +
                             "); the panel is shown or hidden directly");
        fallback(*target);
    }
}

} // namespace

bool CustomDeckManager::CanUseWindowTransition(engine::GameObject& target)
{
    return target.GetComponent<engine::ui::UIWindow>() != nullptr &&
           target.GetComponent<engine::ui::CanvasGroup>() != nullptr;
}

void CustomDeckManager::ShowWindow(engine::GameObject* target)
{
    WithWindow(
        target,
        [](engine::ui::UIWindow& window) {
            window.GetGameObject().SetActive(true);
            window.Show();
        },
        [](engine::GameObject& object) { object.SetActive(true); });
}

void CustomDeckManager::HideWindow(engine::GameObject* target)
{
    WithWindow(
        target, [](engine::ui::UIWindow& window) { window.Hide(); },
        [](engine::GameObject& object) { object.SetActive(false); });
}

void CustomDeckManager::ForceShowWindow(engine::GameObject* target)
{
    WithWindow(
        target,
        [](engine::ui::UIWindow& window) {
            window.GetGameObject().SetActive(true);
            window.ShowInstant();
        },
        [](engine::GameObject& object) { object.SetActive(true); });
}

void CustomDeckManager::ForceHideWindow(engine::GameObject* target)
{
    WithWindow(
        target,
        [](engine::ui::UIWindow& window) {
            window.GetGameObject().SetActive(true);
            window.HideInstant();
        },
        [](engine::GameObject& object) { object.SetActive(false); });
}

void CustomDeckManager::OnEnable()
{
    if (CustomUnitManager) {
        CustomUnitManager->SetBlessedUnitCount(BlessedUnitCount());
    }
    ApplySelectionStateInstant();
    LoadCustomDeckSelection();
}

void CustomDeckManager::ApplySelectionStateInstant()
{
    ForceShowWindow(_customDeckSelectionPanel.Get());
    ForceHideWindow(_unitPanel.Get());
}

void CustomDeckManager::LoadCustomDeckSelection()
{
    Core::GameData* data = Core::GameData::Instance();
    if (data == nullptr) {
        return;
    }
    for (std::size_t n = 0; n < data->CustomDeck.size() && n < _customDeck.size(); ++n) {
        UI::CustomDeckPanel* box = _customDeck[n].Get();
        if (box == nullptr) {
            continue;
        }
        const DeckData& deck = data->CustomDeck[n];
        if (deck.Units.empty()) {
            box->SetEmptyBox(static_cast<int>(n) + 1);
        } else {
            box->SetBox(deck, static_cast<int>(n) + 1);
        }
    }
}

void CustomDeckManager::SelectCustomDeckToEdit(int cDeckID)
{
    Core::GameData* data = Core::GameData::Instance();
    if (data == nullptr) {
        return;
    }
    if (cDeckID < 0 || cDeckID >= static_cast<int>(data->CustomDeck.size())) {
        engine::Log::Warning("Custom deck slot " + std::to_string(cDeckID) + " does not exist");
        return;
    }
    data->CurrentCustomDeckSelectID = cDeckID;
    HideWindow(_customDeckSelectionPanel.Get());
    ShowWindow(_unitPanel.Get());
    if (CustomUnitManager) {
        CustomUnitManager->SetBlessedUnitCount(BlessedUnitCount());
        CustomUnitManager->LoadAddedUnit(data->CustomDeck[static_cast<std::size_t>(cDeckID)]);
    }
}

void CustomDeckManager::Hide()
{
    HideWindow(&GetGameObject());
    engine::Engine::Current().Tweens().DelayedCall(
        *this, CLOSE_RESET_SECONDS,
        [this] {
            ApplySelectionStateInstant();
            GetGameObject().SetActive(false);
        },
        engine::Clock::Unscaled);
}

} // namespace Vesk::Gameplay
