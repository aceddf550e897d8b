#include "engine/physics/ColliderPointerDispatcher.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/PointerReceiver.hpp"

#include <utility>

namespace engine::physics {

ColliderPointerDispatcher::ColliderPointerDispatcher()
    : _screenToWorld([](Vector2 screen) { return screen; }), _source(&ReadInputPointer)
{}

void ColliderPointerDispatcher::OnFrameStage(FrameStage stage)
{
    if (stage == FrameStage::Input) {
        Process(_source());
    }
}

PointerSample ColliderPointerDispatcher::ReadInputPointer()
{
    input::InputSystem* system = input::InputSystem::Find();
    if (system == nullptr) {
        return {};
    }
    if (const input::Touchscreen* screen = system->CurrentTouchscreen();
        screen != nullptr && screen->IsEnabled()) {
        const input::TouchState touch = screen->PrimaryTouch();
        if (touch.Phase != input::TouchPhase::None) {
            const bool down =
                touch.Phase != input::TouchPhase::Ended && touch.Phase != input::TouchPhase::Canceled;
            return {true, touch.Position, down};
        }
    }
    if (const input::Mouse* mouse = system->CurrentMouse(); mouse != nullptr && mouse->IsEnabled()) {
        return {true, mouse->Position(), mouse->Button(input::MouseButton::Left).IsPressed()};
    }
    return {};
}

void ColliderPointerDispatcher::Send(const Ref<Collider2D>& collider, void (PointerReceiver::*message)())
{
    if (!collider) {
        return;
    }
    for (PointerReceiver* receiver : collider->GetGameObject().GetComponents<PointerReceiver>()) {
        (receiver->*message)();
    }
}

void ColliderPointerDispatcher::Process(const PointerSample& sample)
{
    Collider2D* top = nullptr;
    if (sample.Present) {
        if (const auto hit = Physics2D::Raycast(_screenToWorld(sample.ScreenPosition), _layerMask)) {
            top = hit->Collider;
        }
    }
    // Each step re-reads the references: a message may destroy or disable what it was sent to.
    if (_hovered.Get() != top) {
        Send(_hovered, &PointerReceiver::OnMouseExit);
        _hovered.Reset(top);
        Send(_hovered, &PointerReceiver::OnMouseEnter);
    }
    Send(_hovered, &PointerReceiver::OnMouseOver);

    const bool down = sample.Present && sample.Down;
    if (down && !_wasDown) {
        _pressed.Reset(_hovered.Get());
        Send(_pressed, &PointerReceiver::OnMouseDown);
    } else if (down) {
        Send(_pressed, &PointerReceiver::OnMouseDrag);
    } else if (_wasDown) {
        const Ref<Collider2D> pressed = std::exchange(_pressed, nullptr);
        Send(pressed, &PointerReceiver::OnMouseUp);
        if (pressed && pressed.Get() == _hovered.Get()) {
            Send(pressed, &PointerReceiver::OnMouseUpAsButton);
        }
    }
    _wasDown = down;
}

} // namespace engine::physics
