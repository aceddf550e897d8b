/*
 * Turns touch events into a list of touch states and mirrors one of those touches into three
 * controls. BeginFrame has to run before a frame's events: it drops finished touches and clears
 * the per-frame deltas, which OnEvent then builds up again. Every accepted event, and every reset,
 * ends in UpdatePrimaryControls, so the controls follow the list.
 */
#include "engine/input/Touchscreen.hpp"

#include <algorithm>

namespace engine::input {
namespace {

bool IsFinished(TouchPhase phase)
{
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

} // namespace

Touchscreen::Touchscreen(int id, DeviceDescription description) : InputDevice(id, std::move(description))
{
    _press = &AddControl("primaryTouch/press", ControlType::Button);
    _position = &AddControl("primaryTouch/position", ControlType::Vector);
    _delta = &AddControl("primaryTouch/delta", ControlType::Vector);
}

TouchState Touchscreen::PrimaryTouch() const
{
    if (_hasPrimary) {
        for (const TouchState& touch : _touches) {
            if (touch.Id == _primaryId) {
                return touch;
            }
        }
    }
    return {};
}

TouchState* Touchscreen::FindTouch(int touchId)
{
    const auto found =
        std::find_if(_touches.begin(), _touches.end(), [&](const auto& t) { return t.Id == touchId; });
    return found == _touches.end() ? nullptr : &*found;
}

void Touchscreen::BeginFrame()
{
    InputDevice::BeginFrame();
    // Erasing comes before the loop below, which would otherwise overwrite the Ended and Canceled
    // phases that mark a touch for removal.
    std::erase_if(_touches, [](const TouchState& touch) { return IsFinished(touch.Phase); });
    for (TouchState& touch : _touches) {
        touch.Phase = TouchPhase::Stationary;
        touch.Delta = {};
    }
    // The role does not pass to another finger that is still down; the next touch to begin takes
    // it.
    if (_hasPrimary && FindTouch(_primaryId) == nullptr) {
        _hasPrimary = false;
    }
    _delta->SetValue(Vector2{});
}

bool Touchscreen::OnEvent(const InputEvent& event)
{
    if (event.Type != InputEventType::Touch) {
        return false;
    }
    TouchState* touch = FindTouch(event.TouchId);
    if (event.Phase == TouchPhase::Began) {
        if (touch != nullptr && !IsFinished(touch->Phase)) {
            return false; // a second begin for a live touch is noise
        }
        // A finger that ended and began again within one frame reuses its entry, so an id stays
        // unique in the list.
        if (touch != nullptr) {
            *touch = {};
        } else {
            touch = &_touches.emplace_back();
        }
        touch->Id = event.TouchId;
        touch->Phase = TouchPhase::Began;
        touch->Position = touch->StartPosition = event.Position;
        if (!_hasPrimary) {
            _hasPrimary = true;
            _primaryId = event.TouchId;
        }
    } else {
        if (touch == nullptr || IsFinished(touch->Phase)) {
            return false; // moves and ends of unknown touches are dropped
        }
        // Deltas add up over a frame: moves from x 10 to 13 and then to 18 leave a delta of 8.
        touch->Delta += event.Position - touch->Position;
        touch->Position = event.Position;
        // A move in the frame a touch began leaves it Began, so readers still see the start; an
        // end or cancel does replace it.
        if (event.Phase != TouchPhase::Moved || touch->Phase != TouchPhase::Began) {
            touch->Phase = event.Phase == TouchPhase::Stationary ? touch->Phase : event.Phase;
        }
    }
    UpdatePrimaryControls();
    return true;
}

void Touchscreen::UpdatePrimaryControls()
{
    const TouchState primary = PrimaryTouch();
    const bool down = primary.Phase != TouchPhase::None && !IsFinished(primary.Phase);
    // A touch that just ended still sets its last position and delta, while press is already
    // released.
    if (primary.Phase != TouchPhase::None) {
        _position->SetValue(primary.Position);
        _delta->SetValue(primary.Delta);
    }
    _press->SetPressed(down);
}

void Touchscreen::ResetState()
{
    for (TouchState& touch : _touches) {
        if (!IsFinished(touch.Phase)) {
            touch.Phase = TouchPhase::Canceled;
        }
    }
    UpdatePrimaryControls();
}

} // namespace engine::input
