#pragma once

// The pointer messages a component gets for the collider on its object. A game
// component inherits this next to Component and overrides what it needs.

namespace engine::physics {

class PointerReceiver
{
public:
    virtual ~PointerReceiver() = default;
    // The pointer came over the collider.
    virtual void OnMouseEnter() {}
    // Every frame the pointer is over the collider.
    virtual void OnMouseOver() {}
    // The button went down over the collider.
    virtual void OnMouseDown() {}
    // Every later frame the button stays down after going down over the collider, wherever the pointer is.
    virtual void OnMouseDrag() {}
    // The button went up after going down over the collider.
    virtual void OnMouseUp() {}
    // The button went up over the collider it went down over.
    virtual void OnMouseUpAsButton() {}
    // The pointer left the collider.
    virtual void OnMouseExit() {}
};

} // namespace engine::physics
