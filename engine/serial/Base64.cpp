#include "engine/serial/Base64.hpp"

#include <array>

namespace engine::serial {
namespace {

constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> MakeTable()
{
    std::array<int, 256> table{};
    for (int& entry : table) {
        entry = -1;
    }
    for (std::size_t i = 0; i < ALPHABET.size(); ++i) {
        table[static_cast<unsigned char>(ALPHABET[i])] = static_cast<int>(i);
    }
    return table;
}

constexpr std::array<int, 256> DECODE = MakeTable();

} // namespace

std::string Base64::Encode(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        std::uint32_t chunk = static_cast<std::uint32_t>(bytes[i]) << 16U;
        if (left > 1) {
            chunk |= static_cast<std::uint32_t>(bytes[i + 1]) << 8U;
        }
        if (left > 2) {
            chunk |= bytes[i + 2];
        }
        text.push_back(ALPHABET[(chunk >> 18U) & 63U]);
        text.push_back(ALPHABET[(chunk >> 12U) & 63U]);
        text.push_back(left > 1 ? ALPHABET[(chunk >> 6U) & 63U] : '=');
        text.push_back(left > 2 ? ALPHABET[chunk & 63U] : '=');
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text)
{
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int padding = 0;
        std::uint32_t chunk = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            if (c == '=' && last && k >= 2) {
                ++padding;
                chunk <<= 6U;
                continue;
            }
            const int value = DECODE[static_cast<unsigned char>(c)];
            if (value < 0 || padding > 0) {
                return std::nullopt;
            }
            chunk = (chunk << 6U) | static_cast<std::uint32_t>(value);
        }
        bytes.push_back(static_cast<std::uint8_t>(chunk >> 16U));
        if (padding < 2) {
            bytes.push_back(static_cast<std::uint8_t>(chunk >> 8U));
        }
        if (padding < 1) {
            bytes.push_back(static_cast<std::uint8_t>(chunk));
        }
    }
    return bytes;
}

} // namespace engine::serial
