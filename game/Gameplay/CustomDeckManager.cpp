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

} // namespace

bool CustomDeckManager::CanUseWindowTransition(engine::GameObject& target)
{
    return target.GetComponent<engine::ui::UIWindow>() != nullptr &&
           target.GetComponent<engine::ui::CanvasGroup>() != nullptr;
}

void CustomDeckManager::SetWindowShown(engine::GameObject* target, bool shown, Transition transition)
{
    if (target == nullptr) {
        return;
    }
    const bool instant = transition == Transition::Instant;
    if (CanUseWindowTransition(*target)) {
        try {
            engine::ui::UIWindow& window = *target->GetComponent<engine::ui::UIWindow>();
            // An instant hide wakes the object first so the window resets its fade and scale even when it
            // was already off; an animated hide leaves an inactive window as it is.
            if (shown || instant) {
                target->SetActive(true);
            }
            if (shown) {
                instant ? window.ShowInstant() : window.Show();
            } else {
                instant ? window.HideInstant() : window.Hide();
            }
            return;
        } catch (const engine::MissingObjectError& error) {
            engine::Log::Warning(std::string("A window transition failed (") + error.what() +
                                 "); the panel is shown or hidden directly");
        }
    }
    target->SetActive(shown);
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
    SetWindowShown(_customDeckSelectionPanel.Get(), true, Transition::Instant);
    SetWindowShown(_unitPanel.Get(), false, Transition::Instant);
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
    SetWindowShown(_customDeckSelectionPanel.Get(), false, Transition::Animated);
    SetWindowShown(_unitPanel.Get(), true, Transition::Animated);
    if (CustomUnitManager) {
        CustomUnitManager->SetBlessedUnitCount(BlessedUnitCount());
        CustomUnitManager->LoadAddedUnit(data->CustomDeck[static_cast<std::size_t>(cDeckID)]);
    }
}

void CustomDeckManager::Hide()
{
    SetWindowShown(&GetGameObject(), false, Transition::Animated);
    engine::Engine::Current().Tweens().DelayedCall(
        *this, CLOSE_RESET_SECONDS,
        [this] {
            ApplySelectionStateInstant();
            GetGameObject().SetActive(false);
        },
        engine::Clock::Unscaled);
}

} // namespace Vesk::Gameplay
