#pragma once

// Standard Base64 (RFC 4648 alphabet, "=" padding) for storing bytes in text values.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::serial {

class Base64
{
public:
    static std::string Encode(const std::vector<std::uint8_t>& bytes);
    // Nothing when the text is not well-formed Base64.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

} // namespace engine::serial
