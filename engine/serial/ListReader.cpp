#include "engine/serial/ListReader.hpp"

#include "engine/serial/SerialError.hpp"

#include <bit>

namespace engine::serial {

void ListReader::Need(std::size_t count) const
{
    if (Remaining() < count) {
        throw SerialError("the data ends early");
    }
}

std::uint32_t ListReader::ReadRaw32()
{
    Need(4);
    std::uint32_t value = 0;
    for (unsigned shift = 0; shift < 32; shift += 8) {
        value |= static_cast<std::uint32_t>(_bytes[_position++]) << shift;
    }
    return value;
}

std::string ListReader::ReadRawString()
{
    const std::uint32_t length = ReadRaw32();
    Need(length);
    std::string value(reinterpret_cast<const char*>(_bytes.data() + _position), length);
    _position += length;
    return value;
}

void ListReader::ExpectTag(ValueTag tag)
{
    Need(1);
    if (_bytes[_position] != static_cast<std::uint8_t>(tag)) {
        throw SerialError("unexpected value tag " + std::to_string(_bytes[_position]) + " at byte " +
                          std::to_string(_position));
    }
    ++_position;
}

ListHeader ListReader::ReadHeader()
{
    Need(4);
    if (_bytes[0] != 'K' || _bytes[1] != 'D' || _bytes[2] != 'L') {
        throw SerialError("not a stored list");
    }
    if (_bytes[3] != FORMAT_VERSION) {
        throw SerialError("unknown list format version " + std::to_string(_bytes[3]));
    }
    _position = 4;
    ListHeader header;
    header.TypeName = ReadRawString();
    header.LayoutVersion = ReadRaw32();
    header.Count = ReadRaw32();
    return header;
}

std::int32_t ListReader::ReadInt32()
{
    ExpectTag(ValueTag::Int32);
    return static_cast<std::int32_t>(ReadRaw32());
}

float ListReader::ReadFloat()
{
    ExpectTag(ValueTag::Float);
    return std::bit_cast<float>(ReadRaw32());
}

bool ListReader::ReadBool()
{
    ExpectTag(ValueTag::Bool);
    Need(1);
    const std::uint8_t value = _bytes[_position++];
    if (value > 1) {
        throw SerialError("a boolean holds " + std::to_string(value));
    }
    return value == 1;
}

std::string ListReader::ReadString()
{
    ExpectTag(ValueTag::String);
    return ReadRawString();
}

void ListReader::ExpectEnd() const
{
    for (std::size_t i = _position; i < _bytes.size(); ++i) {
        if (_bytes[i] != 0) {
            throw SerialError("unexpected bytes after the list");
        }
    }
}

} // namespace engine::serial
