#pragma once

// A four-component vector for shader values.

namespace engine::render {

struct Vector4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr bool operator==(const Vector4&) const = default;
};

} // namespace engine::render
