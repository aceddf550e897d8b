#pragma once

// Shows its marker while the run holds a free sea crossing. The marker is a child, so
// hiding it leaves this component running.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include <optional>

namespace engine {
class GameObject;
}

namespace Vesk::UI {

class PlayerMenuFreePassIndicator final : public engine::Component
{
public:
    engine::Ref<engine::GameObject> _freePassLayoutGroup;

    // Shows or hides the marker; unforced, only when the visibility changed since the last call.
    void RefreshVisibility(bool forceRefresh);

protected:
    void Awake() override { RefreshVisibility(true); }
    void OnEnable() override { RefreshVisibility(true); }
    void Update() override { RefreshVisibility(false); }

private:
    std::optional<bool> _lastVisibleState;
};

} // namespace Vesk::UI
