#pragma once

// A behaviour attached to a game object. The engine calls the life-cycle hooks in
// this order: Awake when the component first becomes part of an active object,
// OnEnable each time it becomes active and enabled, Start once before its first
// Update, Update and LateUpdate every frame, OnDisable when it stops being active
// and enabled, and OnDestroy when it is destroyed at the end of a frame.

#include "engine/core/Object.hpp"
#include "engine/sequence/Sequence.hpp"
#include "engine/sequence/SequenceHandle.hpp"

namespace engine {

class Engine;
class GameObject;

class Component : public Object
{
public:
    Component() = default;
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    // The component's own enabled flag.
    bool IsEnabled() const { return _enabled; }
    // Turns the component on or off; OnEnable and OnDisable follow when its object is active.
    void SetEnabled(bool enabled);
    // True when the component is enabled on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return _enableCalled; }

    // Starts a sequence owned by this component; it stops when the component is
    // destroyed or its object is deactivated.
    SequenceHandle StartSequence(Sequence sequence);
    // Stops one sequence started by this component.
    void StopSequence(SequenceHandle& handle);
    // Stops every sequence this component owns.
    void StopAllSequences();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Engine;
    friend class GameObject;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableCalled = false;
    bool _started = false;
    bool _destroyed = false;
    bool _constructing = false;
    bool _registered = false;
    std::size_t _registryIndex = 0;
};

} // namespace engine
