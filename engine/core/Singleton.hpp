#pragma once

// The long-lived service pattern: the first component of type T to wake becomes
// T::Instance() and is kept across scene loads; a later duplicate removes its own
// object and never runs its set-up. Derived classes put their set-up in
// AwakeInstance, which runs only on the instance.

#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

template <class T>
class Singleton : public Component
{
public:
    // The live instance, or null.
    static T* Instance() { return _instance.Get(); }
    static bool HasInstance() { return _instance.IsAlive(); }

protected:
    void Awake() final
    {
        if (_instance.IsAlive() && _instance.Get() != this) {
            _isDuplicate = true;
            Engine::Current().Destroy(GetGameObject());
            return;
        }
        _instance = Ref<T>(static_cast<T*>(this));
        Engine::Current().DontDestroyOnLoad(GetGameObject());
        AwakeInstance();
    }

    // Set-up that runs only on the instance, in place of Awake.
    virtual void AwakeInstance() {}
    // True for a duplicate that is removing itself.
    bool IsDuplicate() const { return _isDuplicate; }

private:
    static inline Ref<T> _instance;
    bool _isDuplicate = false;
};

} // namespace engine
