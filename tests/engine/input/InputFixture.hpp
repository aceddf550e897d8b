#pragma once

// An engine with the input service on the scriptable null backend and the
// game's bindings file.

#include "tests/support/EngineFixture.hpp"

#include "engine/input/InputSystem.hpp"
#include "engine/input/null/NullInputBackend.hpp"
#include "engine/resources/Resources.hpp"

namespace test {

class InputFixture : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        auto backend = std::make_unique<engine::input::NullInputBackend>();
        _backend = backend.get();
        _input = &Engine().AddService(std::make_unique<engine::input::InputSystem>(
            std::move(backend), engine::input::InputActionSet::Load(Engine().GetResources())));
    }

    engine::input::NullInputBackend& Backend() { return *_backend; }
    engine::input::InputSystem& Input() { return *_input; }
    engine::input::InputAction& Action(std::string_view name)
    {
        engine::input::InputAction* action = _input->FindAction(name);
        EXPECT_NE(action, nullptr) << name;
        return *action;
    }
    // Queues events for the next frame and steps it.
    void StepWith(std::initializer_list<engine::input::InputEvent> events)
    {
        for (const auto& event : events) {
            _backend->Queue(event);
        }
        Step();
    }

private:
    engine::input::NullInputBackend* _backend = nullptr;
    engine::input::InputSystem* _input = nullptr;
};

} // namespace test
