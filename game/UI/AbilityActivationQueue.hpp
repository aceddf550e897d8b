#pragma once

// The battle's ability pop-ups: a ring of pop-up objects, each showing a frame tinted
// with a faction's colour, a portrait and a text. A pop-up that is still shown with the
// same text and the same colours is not repeated; otherwise the next entry of the ring
// is reused, shown or not.

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/Gameplay/BattleEnums.hpp"

#include <string>
#include <vector>

namespace Vesk::UI {

class NotiAbilityActivation;

class AbilityActivationQueue : public engine::Component
{
public:
    // The portrait tint of a sin's pop-up.
    static constexpr engine::Color SinNotificationColor{0.55f, 0.2f, 0.95f, 1.0f};

    // The pop-up objects, set in the scene.
    std::vector<engine::Ref<NotiAbilityActivation>> NotiAbilityActivations;

    // Shows one pop-up in the entry at the cursor and moves the cursor on.
    void AbilityActivated(Gameplay::UnitType faction, const std::string& charImage,
                          const std::string& abiDesc, bool isSin);
    int CurrentIndex() const { return _currentIndex; }

private:
    bool IsShowing(const std::string& abiDesc, const engine::Color& frame, const engine::Color& portrait) const;

    int _currentIndex = 0;
};

} // namespace Vesk::UI
