/*
 * Each Update places the object on the line from the resting position to the pointer's world
 * point. The saved intensity is refreshed first, then ShouldUpdate compares pointer, rest and
 * intensity with those last applied, and the object moves only if one differs or a setter forced
 * it. The applied values are stored after the move and serve the next comparison.
 */
#include "game/UI/ObjectFollowMousePosition.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/RenderService.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Common/VeskSaveManager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vesk::UI {

namespace {

// The tolerance grows with the values, about 0.000001 near 1. The tiny lower bound is needed
// because the test is strict: two zeros would otherwise not count as equal.
bool Approximately(float a, float b)
{
    const float tolerance =
        std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

} // namespace

void ObjectFollowMousePosition::SetConstantPosition(engine::Vector2 worldPos)
{
    constantWorldPosition = worldPos;
    // Forces the next move even if the new position is too close to the old one for ShouldUpdate
    // to notice.
    _forceUpdate = true;
}

void ObjectFollowMousePosition::ShiftConstantPosition(engine::Vector2 worldDelta)
{
    constantWorldPosition = constantWorldPosition + worldDelta;
    _forceUpdate = true;
}

void ObjectFollowMousePosition::SetMouseIntensity(float value)
{
    mousePositionIntensity = std::clamp(value, 0.0f, 1.0f);
    _forceUpdate = true;
}

void ObjectFollowMousePosition::Update()
{
    const Common::VeskInputManager* input = Common::VeskInputManager::Instance();
    engine::render::RenderService* render = engine::render::RenderService::Find();
    // Returning here leaves the force flag set, so a change made while the UI is open is applied
    // once it closes.
    if (input == nullptr || render == nullptr || input->GetIsUIActiveInGameplay()) {
        return;
    }
    RefreshIntensity();
    const engine::Vector2 mouse = input->GetMousePos();
    if (!ShouldUpdate(mouse)) {
        return;
    }
    const engine::Vector2 point = render->MainCamera().ScreenToWorld(mouse);
    const float t = std::clamp(mousePositionIntensity, 0.0f, 1.0f);
    const engine::Vector2 rest = constantWorldPosition;
    // With rest at (0, 0), the pointer at (10, 4) and an intensity of 0.25, the object goes to
    // (2.5, 1).
    GetGameObject().SetPosition(rest + (point - rest) * t);
    // Stored only after a move, so slow pointer movement adds up: two steps of 0.3 pixels the same
    // way make 0.6 and pass the default threshold of 0.5.
    _lastMouseScreenPosition = mouse;
    _lastConstantWorldPosition = rest;
    _lastAppliedIntensity = mousePositionIntensity;
    _hasLastMouseScreenPosition = true;
    _forceUpdate = false;
}

void ObjectFollowMousePosition::RefreshIntensity()
{
    const double now = engine::Time::UnscaledTime();
    if (now < _nextSettingRefreshTime) {
        return;
    }
    // Set before the manager is looked up, so a missing save manager also waits out the interval,
    // with the intensity unchanged.
    _nextSettingRefreshTime = now + SettingRefreshInterval;
    if (const Common::VeskSaveManager* save = Common::VeskSaveManager::Instance()) {
        mousePositionIntensity =
            std::clamp(save->GetFloat(CameraSensitiveKey, mousePositionIntensity), 0.0f, 1.0f);
    }
}

bool ObjectFollowMousePosition::ShouldUpdate(engine::Vector2 mouse) const
{
    if (_forceUpdate) {
        return true;
    }
    const float threshold = std::max(screenPositionUpdateThreshold, 0.0f);
    const bool sameIntensity = Approximately(mousePositionIntensity, _lastAppliedIntensity);
    // Squared lengths avoid a square root; 1e-10 stands for a distance of 0.00001 world units.
    const bool sameRest = (constantWorldPosition - _lastConstantWorldPosition).SqrLength() < 1e-10f;
    // Until a first position has been stored the pointer never counts as still. The comparison
    // includes equality, so a threshold of 0 still lets an unmoved pointer rest.
    const bool pointerStill = _hasLastMouseScreenPosition &&
                              (mouse - _lastMouseScreenPosition).SqrLength() <= threshold * threshold;
    return !(sameIntensity && sameRest && pointerStill);
}

} // namespace Vesk::UI
