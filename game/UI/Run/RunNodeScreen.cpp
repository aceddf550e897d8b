#include "game/UI/Run/RunNodeScreen.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/UI/Run/ShopPanel.hpp"

namespace Vesk::UI {

void RunNodeScreen::OnEnable()
{
    if (ShopPanel) {
        // The close button and "Cancel" on the shelf close this whole screen.
        ShopPanel->CloseScreen = [this] { ClosePanel(); };
    }
}

void RunNodeScreen::Start()
{
    if (const engine::input::InputSystem* input = engine::input::InputSystem::Find()) {
        _cancelInputAction = input->FindAction("Cancel");
    }
}

void RunNodeScreen::Update()
{
    const auto* manager = Common::VeskInputManager::Instance();
    const bool wasTop = _wasTopNavigation;
    _wasTopNavigation = manager != nullptr && navigationComp && manager->IsLastestNavigation(navigationComp.Get());
    // A window above that the same "Cancel" closed earlier in this frame leaves this screen on top;
    // only a screen that was already on top answers.
    if (_cancelInputAction == nullptr || !_cancelInputAction->WasPressedThisFrame() || !wasTop ||
        !_wasTopNavigation || (_window && !_window->IsOpen())) {
        return;
    }
    ClosePanel();
}

void RunNodeScreen::Show()
{
    _deactivate.Kill();
    if (_window) {
        _window->Show();
    }
}

void RunNodeScreen::ClosePanel()
{
    if (_window) {
        _window->Hide();
    }
    engine::Ref<engine::GameObject> screen(&GetGameObject());
    _deactivate = engine::Engine::Current().Tweens().DelayedCall(
        GetGameObject(), DEACTIVATE_DELAY,
        [screen] {
            if (screen) {
                screen->SetActive(false);
            }
        },
        engine::Clock::Unscaled);
}

void RunNodeScreen::ShowTutorialOnce(std::string_view key, const engine::Ref<engine::GameObject>& tutorial)
{
    const auto* save = Common::VeskSaveManager::Instance();
    if (tutorial && save != nullptr && save->GetInt(key, 0) == 0) {
        tutorial->SetActive(true);
    }
}

} // namespace Vesk::UI
