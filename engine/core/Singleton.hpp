#pragma once

// The long-lived service pattern: the first component of type T to wake becomes
// T::Instance() and is kept across scene loads; a later duplicate removes its own
// object and never runs its set-up. Derived classes put their set-up in
// AwakeInstance, which runs only on the instance. Each engine keeps its own
// instances, so two game clients can share one process.

#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Ref.hpp"

#include <typeindex>

namespace engine {

template <class T>
class Singleton : public Component
{
public:
    // The live instance of the current engine, or null.
    static T* Instance()
    {
        if (!Engine::HasCurrent()) {
            return nullptr;
        }
        return static_cast<T*>(Engine::Current().SingletonSlot(typeid(T)).Get());
    }
    static bool HasInstance() { return Instance() != nullptr; }

protected:
    void Awake() final
    {
        Ref<Component>& slot = Engine::Current().SingletonSlot(typeid(T));
        if (slot.IsAlive() && slot.Get() != this) {
            _isDuplicate = true;
            Engine::Current().Destroy(GetGameObject());
            return;
        }
        slot = Ref<Component>(this);
        Engine::Current().DontDestroyOnLoad(GetGameObject());
        AwakeInstance();
    }

    // Set-up that runs only on the instance, in place of Awake.
    virtual void AwakeInstance() {}
    // True for a duplicate that is removing itself.
    bool IsDuplicate() const { return _isDuplicate; }

private:
    bool _isDuplicate = false;
};

} // namespace engine
