#pragma once

// The input backend: reads the devices once per frame.

#include <memory>
#include <string_view>

namespace engine::input {

class InputBackend
{
public:
    virtual ~InputBackend() = default;
    // Reads the devices; false once the player asked to close the game.
    virtual bool Poll() = 0;
};

// Builds the backend named "null" (the only one so far); logs and falls back to null for others.
std::unique_ptr<InputBackend> CreateInputBackend(std::string_view backend);

} // namespace engine::input
