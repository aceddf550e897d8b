#pragma once

// The input fixture with the game's input manager, woken once the devices a test
// added have arrived.

#include "tests/engine/input/InputFixture.hpp"

#include "game/Common/VeskInputManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

namespace test {

class InputManagerFixture : public InputFixture
{
protected:
    // Steps a frame so that the queued devices arrive, then wakes the manager.
    Vesk::Common::VeskInputManager& StartManager()
    {
        Step();
        _manager = &Add<Vesk::Common::VeskInputManager>("InputManager");
        return *_manager;
    }
    template <class T>
    T& Add(const std::string& name)
    {
        return Engine().ActiveScene().CreateObject(name).AddComponent<T>();
    }

    Vesk::Common::VeskInputManager& Manager() { return *_manager; }
    engine::input::InputDevice& Device(int id) { return *Input().FindDevice(id); }

private:
    Vesk::Common::VeskInputManager* _manager = nullptr;
};

} // namespace test
