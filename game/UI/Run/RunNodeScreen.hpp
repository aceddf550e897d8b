#pragma once

// The common part of the node screens that hold an item shelf (tavern, blacksmith,
// black market): a window shown with its transition, a close that hides it and
// switches the screen off 0.75 s later on unscaled time, and "Cancel" closing the
// whole screen while its navigation group is the top one. The shelf shares that
// group and closes with the screen, never alone.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/TweenHandle.hpp"

#include <string_view>

namespace engine {
class GameObject;
namespace input {
class InputAction;
}
namespace ui {
class UIWindow;
}
} // namespace engine

namespace Vesk::Common {
class VeskNavigationComp;
}

namespace Vesk::UI {

class ShopPanel;

class RunNodeScreen : public engine::Component
{
public:
    static constexpr float DEACTIVATE_DELAY = 0.75f;

    engine::Ref<engine::ui::UIWindow> _window;
    engine::Ref<Vesk::UI::ShopPanel> ShopPanel;
    engine::Ref<Common::VeskNavigationComp> navigationComp;

    void Show();
    void ClosePanel();

protected:
    // Hands the screen's close to its shelf; derived screens call it first when enabled.
    void OnEnable() override;
    void Start() override;
    void Update() override;

    // Shows the tutorial page while its key reads 0 in the save file.
    static void ShowTutorialOnce(std::string_view key, const engine::Ref<engine::GameObject>& tutorial);

private:
    engine::input::InputAction* _cancelInputAction = nullptr;
    bool _wasTopNavigation = false;
    engine::TweenHandle _deactivate;
};

} // namespace Vesk::UI
