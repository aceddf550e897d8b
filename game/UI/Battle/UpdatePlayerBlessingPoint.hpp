#pragma once

// A label that follows the run's blessing points: it shows the value it starts with and
// every change after, and logs whether points were spent or gained.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/events/Subscription.hpp"

namespace engine::ui {
class Text;
}

namespace Vesk::Gameplay {

class UpdatePlayerBlessingPoint : public engine::Component
{
public:
    engine::Ref<engine::ui::Text> _blessingPointDisplay;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void HandleChange(int oldValue, int newValue);
    void Show(int value);

    engine::Subscription _PlayerBlessingPoint;
};

} // namespace Vesk::Gameplay
