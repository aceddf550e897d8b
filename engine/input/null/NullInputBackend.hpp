#pragma once

// An input backend with no devices, for headless runs and tests.

#include "engine/input/InputBackend.hpp"

namespace engine::input {

class NullInputBackend final : public InputBackend
{
public:
    bool Poll() override { return true; }
};

} // namespace engine::input
