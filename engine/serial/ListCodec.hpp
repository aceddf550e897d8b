#pragma once

// Encodes and decodes a std::vector<T> in the stored-list format. An element type
// takes part by specialising SerialTraits<T> with its Name, layout Version, Write and
// Read; the reader accepts only the element type it is asked for, so foreign data
// never turns into objects.

#include "engine/serial/ListReader.hpp"
#include "engine/serial/ListWriter.hpp"
#include "engine/serial/SerialError.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::serial {

template <class T>
struct SerialTraits;

template <>
struct SerialTraits<std::int32_t>
{
    static constexpr std::string_view Name = "Int32";
    static constexpr std::uint32_t Version = 1;
    static void Write(ListWriter& writer, std::int32_t value) { writer.WriteInt32(value); }
    static std::int32_t Read(ListReader& reader, std::uint32_t) { return reader.ReadInt32(); }
};

template <>
struct SerialTraits<float>
{
    static constexpr std::string_view Name = "Single";
    static constexpr std::uint32_t Version = 1;
    static void Write(ListWriter& writer, float value) { writer.WriteFloat(value); }
    static float Read(ListReader& reader, std::uint32_t) { return reader.ReadFloat(); }
};

template <>
struct SerialTraits<std::string>
{
    static constexpr std::string_view Name = "String";
    static constexpr std::uint32_t Version = 1;
    static void Write(ListWriter& writer, const std::string& value) { writer.WriteString(value); }
    static std::string Read(ListReader& reader, std::uint32_t) { return reader.ReadString(); }
};

// The name of a list type in messages: "List<Int32>".
template <class T>
std::string ListTypeName()
{
    return "List<" + std::string(SerialTraits<T>::Name) + ">";
}

template <class T>
std::vector<std::uint8_t> EncodeList(const std::vector<T>& list)
{
    ListWriter writer;
    writer.WriteHeader(SerialTraits<T>::Name, SerialTraits<T>::Version,
                       static_cast<std::uint32_t>(list.size()));
    for (const T& element : list) {
        SerialTraits<T>::Write(writer, element);
    }
    return writer.TakeBytes();
}

// The list in the bytes; nothing when they hold a well-formed list of another element
// type. Throws SerialError when the bytes are malformed or of a newer layout.
template <class T>
std::optional<std::vector<T>> DecodeList(std::span<const std::uint8_t> bytes)
{
    ListReader reader(bytes);
    const ListHeader header = reader.ReadHeader();
    if (header.TypeName != SerialTraits<T>::Name) {
        return std::nullopt;
    }
    if (header.LayoutVersion == 0 || header.LayoutVersion > SerialTraits<T>::Version) {
        throw SerialError("unknown layout version " + std::to_string(header.LayoutVersion) + " of " +
                          header.TypeName);
    }
    // Every element takes at least two bytes, so a larger count cannot be honest.
    if (header.Count > reader.Remaining() / 2) {
        throw SerialError("the element count " + std::to_string(header.Count) + " exceeds the data");
    }
    std::vector<T> list;
    list.reserve(header.Count);
    for (std::uint32_t i = 0; i < header.Count; ++i) {
        list.push_back(SerialTraits<T>::Read(reader, header.LayoutVersion));
    }
    reader.ExpectEnd();
    return list;
}

} // namespace engine::serial
