#pragma once

// Turns stored lists into save-file text and back (Base64 of the stored-list format),
// and small text helpers the save keys share.

#include "engine/serial/Base64.hpp"
#include "engine/serial/ListCodec.hpp"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Vesk::Common {

// A stored list that could not be read back.
class DeserializeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class VeskUtils
{
public:
    // The Base64 text of the list in the stored-list format.
    template <class T>
    static std::string ObjectToStr(const std::vector<T>& saveMe)
    {
        return engine::serial::Base64::Encode(engine::serial::EncodeList(saveMe));
    }

    // The list in the text; nothing for an empty text or a list of another type.
    // Throws DeserializeError when the text is not a readable list.
    template <class T>
    static std::optional<std::vector<T>> StrToObject(std::string_view data)
    {
        if (data.empty()) {
            return std::nullopt;
        }
        const std::string typeName = engine::serial::ListTypeName<T>();
        const auto bytes = engine::serial::Base64::Decode(data);
        if (!bytes) {
            throw DeserializeError("Error deserializing type " + typeName + ": the text is not valid Base64");
        }
        try {
            return engine::serial::DecodeList<T>(*bytes);
        } catch (const engine::serial::SerialError& error) {
            throw DeserializeError(
                "Serialization error while deserializing type " + typeName + ": " + error.what() +
                ". The saved data may be corrupted or incompatible with the current version.");
        }
    }

    // An optionally signed decimal 32-bit integer with blanks around it allowed; nothing otherwise.
    static std::optional<std::int32_t> TryParseInt(std::string_view text);
    // Splits at every occurrence of the separator; empty pieces are kept.
    static std::vector<std::string_view> Split(std::string_view text, char separator);
    // The ids written as decimals and joined by the separator, none after the last.
    static std::string JoinInts(const std::vector<std::int32_t>& ids, char separator);
    // The text without leading and trailing blanks.
    static std::string_view Trim(std::string_view text);
};

} // namespace Vesk::Common
