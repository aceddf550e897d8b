#pragma once

// Reads the stored-list format written by ListWriter. Every read checks the type tag
// and the bytes left, and throws SerialError on anything malformed.

#include "engine/serial/ListWriter.hpp"

#include <cstdint>
#include <span>
#include <string>

namespace engine::serial {

struct ListHeader
{
    std::string TypeName;
    std::uint32_t LayoutVersion = 0;
    std::uint32_t Count = 0;
};

class ListReader
{
public:
    explicit ListReader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    ListHeader ReadHeader();
    std::int32_t ReadInt32();
    float ReadFloat();
    bool ReadBool();
    std::string ReadString();
    // Throws unless everything left is zero bytes.
    void ExpectEnd() const;
    std::size_t Remaining() const { return _bytes.size() - _position; }

private:
    void Need(std::size_t count) const;
    void ExpectTag(ValueTag tag);
    std::uint32_t ReadRaw32();
    std::string ReadRawString();

    std::span<const std::uint8_t> _bytes;
    std::size_t _position = 0;
};

} // namespace engine::serial
