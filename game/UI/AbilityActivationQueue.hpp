#pragma once

// The battle's ability pop-ups: a fixed ring of slots, each showing a frame tinted
// with a faction's colour, a portrait and a text. A pop-up that already shows the
// same text with the same colours is not repeated.

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "game/Gameplay/BattleEnums.hpp"

#include <string>
#include <vector>

namespace Vesk::UI {

class AbilityActivationQueue : public engine::Component
{
public:
    struct Slot
    {
        engine::Color FrameColor;
        engine::Color PortraitColor;
        std::string Portrait;
        std::string Text;
        bool Visible = false;
    };

    static constexpr int DEFAULT_SLOTS = 4;
    engine::Color SinColor{0.85f, 0.2f, 0.85f, 1.0f};

    explicit AbilityActivationQueue(int slots = DEFAULT_SLOTS)
        : _slots(static_cast<std::size_t>(slots > 0 ? slots : 1))
    {}

    // Shows one pop-up in the slot at the cursor and moves the cursor on.
    void AbilityActivated(Gameplay::UnitType faction, const std::string& charImage,
                          const std::string& abiDesc, bool isSin);
    const std::vector<Slot>& Slots() const { return _slots; }
    int CurrentIndex() const { return _currentIndex; }

private:
    std::vector<Slot> _slots;
    int _currentIndex = 0;
};

} // namespace Vesk::UI
