#pragma once

// The ring of buttons around a unit being commanded: the unit's deploy cost, a cancel
// button (back to the tile it was taken from) and a retreat button (back to the hand).
// It only reflects state; its buttons are bound to the battle manager in the scene.

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

namespace Vesk::Gameplay {

class ViraDuravoGameManager;

class CommandRingManager : public engine::Component
{
public:
    // The ring's parts as the scene builds them; any may be missing.
    struct Parts
    {
        engine::ui::Text* DeployCost = nullptr;
        engine::anim::Animator* ButtonAnimator = nullptr;
        engine::ui::Button* Button = nullptr;
        engine::anim::Animator* RetreatButtonAnimator = nullptr;
        engine::ui::Button* RetreatButton = nullptr;
    };

    void Wire(const Parts& parts);
    // Looked up in the scene on first use when not set.
    ViraDuravoGameManager* GetViraDuravoGameManager();
    void SetViraDuravoGameManager(ViraDuravoGameManager* manager) { _viraDuravoGameManager.Reset(manager); }
    void SetDeployCost(int deployCost);
    void DisableCancelButton(bool disable);
    void DisableRetreatButton(bool disable);

protected:
    void OnEnable() override;

private:
    static void Disable(engine::anim::Animator* animator, engine::ui::Button* button, bool disable);

    engine::Ref<engine::ui::Text> _deployCost;
    engine::Ref<engine::anim::Animator> _buttonAnimator;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::anim::Animator> _retreatButtonAnimator;
    engine::Ref<engine::ui::Button> _retreatButton;
    engine::Ref<ViraDuravoGameManager> _viraDuravoGameManager;
};

} // namespace Vesk::Gameplay
