#pragma once

// Moves its object between a resting world position and the world point under the
// pointer, by an intensity the player sets with the camera sensitivity. The battle
// camera keeps one as its aim point and shifts the resting position as it pans.
// The object moves only in a frame in which something changed. The world is flat,
// so the pointer's world point needs no depth.

#include "engine/core/Component.hpp"
#include "engine/core/Vector2.hpp"

namespace Vesk::UI {

class ObjectFollowMousePosition final : public engine::Component
{
public:
    static constexpr const char* CameraSensitiveKey = "CamSensitive";
    // Seconds of unscaled time between reads of the saved intensity.
    static constexpr float SettingRefreshInterval = 0.25f;

    // The resting position.
    engine::Vector2 constantWorldPosition{};
    // Pointer movement in screen pixels below which nothing moves (negative counts as 0).
    float screenPositionUpdateThreshold = 0.5f;
    // 0 to 1: how far the object moves from the resting position toward the pointer.
    float mousePositionIntensity = 1.0f;

    void SetConstantPosition(engine::Vector2 worldPos);
    void ShiftConstantPosition(engine::Vector2 worldDelta);
    void SetMouseIntensity(float value);

protected:
    void Update() override;

private:
    void RefreshIntensity();
    bool ShouldUpdate(engine::Vector2 mouse) const;

    engine::Vector2 _lastMouseScreenPosition{};
    engine::Vector2 _lastConstantWorldPosition{};
    float _lastAppliedIntensity = -1.0f;
    double _nextSettingRefreshTime = 0.0;
    bool _hasLastMouseScreenPosition = false;
    bool _forceUpdate = true;
};

} // namespace Vesk::UI
