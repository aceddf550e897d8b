#pragma once

// Sends pointer messages to the colliders under the pointer, once per frame at
// FrameStage::Input (add it after the input service so it reads this frame's
// pointer). The top collider under the pointer is hovered; messages go to every
// PointerReceiver on its object, in this order within a frame: exit (old),
// enter (new), over, down, drag, up, up-as-button.
//
// The pointer comes from a source function (by default the input service: the
// primary touch while one is in progress, else the mouse and its left button)
// and is turned into a world point by a screen-to-world function (by default
// the identity; the app sets the camera's).

#include "engine/core/EngineService.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PointerSample.hpp"

#include <functional>

namespace engine::physics {

class PointerReceiver;

class ColliderPointerDispatcher final : public EngineService
{
public:
    using ScreenToWorld = std::function<Vector2(Vector2)>;
    using PointerSource = std::function<PointerSample()>;

    ColliderPointerDispatcher();

    void SetScreenToWorld(ScreenToWorld convert) { _screenToWorld = std::move(convert); }
    void SetPointerSource(PointerSource source) { _source = std::move(source); }
    // Only colliders on these layers take pointer messages.
    void SetLayerMask(unsigned mask) { _layerMask = mask; }

    void OnFrameStage(FrameStage stage) override;
    // Runs one frame of messages for a pointer sample.
    void Process(const PointerSample& sample);

    Collider2D* Hovered() const { return _hovered.Get(); }
    Collider2D* Pressed() const { return _pressed.Get(); }

    // The input service's pointer: the primary touch in progress, else the mouse.
    static PointerSample ReadInputPointer();

private:
    static void Send(const Ref<Collider2D>& collider, void (PointerReceiver::*message)());

    ScreenToWorld _screenToWorld;
    PointerSource _source;
    unsigned _layerMask = Physics2D::ALL_LAYERS;
    Ref<Collider2D> _hovered;
    Ref<Collider2D> _pressed;
    bool _wasDown = false;
};

} // namespace engine::physics
