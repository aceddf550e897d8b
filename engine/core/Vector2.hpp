#pragma once

// A 2D vector for positions, sizes and directions in world and screen space.

#include <cmath>

namespace engine {

struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vector2&) const = default;

    // Component-wise product, as for scales.
    constexpr Vector2 Scaled(Vector2 o) const { return {x * o.x, y * o.y}; }
    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }
    Vector2 Normalized() const
    {
        const float length = Length();
        return length > 1e-6f ? *this / length : Vector2{};
    }
    // The vector turned counter-clockwise by an angle in degrees.
    Vector2 Rotated(float degrees) const
    {
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float c = std::cos(r);
        const float s = std::sin(r);
        return {x * c - y * s, x * s + y * c};
    }

    static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

constexpr Vector2 operator*(float s, Vector2 v)
{
    return v * s;
}

} // namespace engine
