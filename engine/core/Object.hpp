#pragma once

// The base of every engine object (game objects and components). An object has a
// name and an instance id, and a shared life record that weak references read,
// so a reference can tell when its target has been destroyed.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

namespace detail {
struct Life
{
    bool Alive = true;
};
} // namespace detail

class Object
{
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // Unique for the process; never reused.
    std::int64_t GetInstanceID() const { return _instanceId; }
    // False once the object has been destroyed (at the end of the frame of its Destroy).
    bool IsAlive() const { return _life->Alive; }
    // True between a Destroy call and the end of that frame.
    bool IsDestroyPending() const { return _destroyPending; }

    const std::shared_ptr<const detail::Life>& LifeRecord() const { return _lifeView; }

protected:
    void MarkDead() { _life->Alive = false; }
    void MarkDestroyPending() { _destroyPending = true; }

private:
    friend class Engine;

    std::string _name;
    std::int64_t _instanceId;
    std::shared_ptr<detail::Life> _life;
    std::shared_ptr<const detail::Life> _lifeView;
    bool _destroyPending = false;
};

} // namespace engine
