#pragma once

// Integers read from JSON that nobody vouches for (a save file, a content table, a peer):
// a number wider than the target would wrap into a small one, so it reads as nothing.

#include <concepts>
#include <cstdint>
#include <optional>
#include <utility>

namespace engine {

// The JSON integer when T holds it; nothing for a float, a text, a boolean or a wider number.
// Json is any nlohmann basic_json (plain or ordered).
template <std::integral T, class Json>
std::optional<T> JsonToInteger(const Json& value)
{
    if (value.is_number_unsigned()) {
        const auto number = value.template get<std::uint64_t>();
        return std::in_range<T>(number) ? std::optional<T>(static_cast<T>(number)) : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto number = value.template get<std::int64_t>();
        return std::in_range<T>(number) ? std::optional<T>(static_cast<T>(number)) : std::nullopt;
    }
    return std::nullopt;
}

template <class Json>
std::optional<std::int32_t> JsonToInt32(const Json& value)
{
    return JsonToInteger<std::int32_t>(value);
}

} // namespace engine
