#pragma once

// An RGBA colour with float channels in [0, 1].

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct Color
{
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha)
    {}

    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // The squared distance between two colours over the four channels.
    constexpr float SqrDistance(const Color& o) const
    {
        return (r - o.r) * (r - o.r) + (g - o.g) * (g - o.g) + (b - o.b) * (b - o.b) + (a - o.a) * (a - o.a);
    }
    // Equal but for float noise: what a pushed colour is compared with to skip a push.
    constexpr bool Approximately(const Color& o) const { return SqrDistance(o) < 1e-10f; }

    // A colour from 8-bit channels.
    static constexpr Color FromBytes(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                     std::uint8_t alpha = 255)
    {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }
    // A colour from "#RRGGBB" or "#RRGGBBAA"; nothing for any other text.
    static std::optional<Color> FromHex(std::string_view text)
    {
        if ((text.size() != 7 && text.size() != 9) || text.front() != '#') {
            return std::nullopt;
        }
        std::array<std::uint8_t, 4> bytes{0, 0, 0, 255};
        for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
            const char* first = text.data() + 1 + i * 2;
            const auto [end, error] = std::from_chars(first, first + 2, bytes[i], 16);
            if (error != std::errc() || end != first + 2) {
                return std::nullopt;
            }
        }
        return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    static constexpr Color Lerp(const Color& a, const Color& b, float t)
    {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    // A channel as a byte, clamped.
    static constexpr std::uint8_t ToByte(float channel)
    {
        return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
    }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

} // namespace engine
