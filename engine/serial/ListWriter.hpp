#pragma once

// Writes the stored-list format: the header "KDL" and format version 1, the element
// type's name and layout version, the element count, then the elements, each value
// preceded by a one-byte type tag. Little-endian, no padding.

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::serial {

enum class ValueTag : std::uint8_t
{
    Int32 = 1,
    Float = 2,
    Bool = 3,
    String = 4
};

inline constexpr std::uint8_t FORMAT_VERSION = 1;

class ListWriter
{
public:
    void WriteInt32(std::int32_t value);
    void WriteFloat(float value);
    void WriteBool(bool value);
    void WriteString(std::string_view value);
    // The header of a list of count elements of the named type.
    void WriteHeader(std::string_view typeName, std::uint32_t layoutVersion, std::uint32_t count);

    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }
    std::vector<std::uint8_t> TakeBytes() { return std::move(_bytes); }

private:
    void WriteRaw32(std::uint32_t value);
    void WriteRawString(std::string_view value);

    std::vector<std::uint8_t> _bytes;
};

} // namespace engine::serial
