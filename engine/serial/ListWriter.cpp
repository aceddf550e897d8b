#include "engine/serial/ListWriter.hpp"

#include <bit>

namespace engine::serial {

void ListWriter::WriteRaw32(std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        _bytes.push_back(static_cast<std::uint8_t>(value >> static_cast<unsigned>(shift)));
    }
}

void ListWriter::WriteRawString(std::string_view value)
{
    WriteRaw32(static_cast<std::uint32_t>(value.size()));
    _bytes.insert(_bytes.end(), value.begin(), value.end());
}

void ListWriter::WriteInt32(std::int32_t value)
{
    _bytes.push_back(static_cast<std::uint8_t>(ValueTag::Int32));
    WriteRaw32(static_cast<std::uint32_t>(value));
}

void ListWriter::WriteFloat(float value)
{
    _bytes.push_back(static_cast<std::uint8_t>(ValueTag::Float));
    WriteRaw32(std::bit_cast<std::uint32_t>(value));
}

void ListWriter::WriteBool(bool value)
{
    _bytes.push_back(static_cast<std::uint8_t>(ValueTag::Bool));
    _bytes.push_back(value ? 1 : 0);
}

void ListWriter::WriteString(std::string_view value)
{
    _bytes.push_back(static_cast<std::uint8_t>(ValueTag::String));
    WriteRawString(value);
}

void ListWriter::WriteHeader(std::string_view typeName, std::uint32_t layoutVersion, std::uint32_t count)
{
    _bytes.insert(_bytes.end(), {'K', 'D', 'L', FORMAT_VERSION});
    WriteRawString(typeName);
    WriteRaw32(layoutVersion);
    WriteRaw32(count);
}

} // namespace engine::serial
