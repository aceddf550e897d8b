#pragma once

// Checked reads of the members of one room message, on the server and on the
// client alike: neither side trusts what the wire brings. A member of the wrong
// type, out of range, or missing without a fallback marks the whole message bad
// and writes one "[ROOM]" warning for it; later reads of that message log nothing.
// A failed read of an object or list gives an empty one, so reads can go on
// without checks until the caller asks Ok().

#include "engine/core/Vector2.hpp"
#include "engine/net/NetTypes.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace engine::net {

// Rooms never hold more players than this, whatever a request asks.
constexpr int MAX_ROOM_PLAYERS = 16;
// Names, texts and ids in room messages are at most this long.
constexpr std::size_t MAX_TEXT_LENGTH = 256;
constexpr int MAX_INT = std::numeric_limits<int>::max();

namespace detail {

// A finite number that T can hold: converting a larger one is undefined.
template <class T>
bool IsFloatOf(const NetValue& value)
{
    if (!value.is_number()) {
        return false;
    }
    const double number = value.get<double>();
    return std::isfinite(number) && std::abs(number) <= static_cast<double>(std::numeric_limits<T>::max());
}

} // namespace detail

class MessageReader
{
public:
    // from names the sender in the log line: "connection 3", "the server".
    explicit MessageReader(std::string from) : _from(std::move(from)) {}

    // An int member from min to max; when absent, the fallback if there is one.
    std::optional<int> Int(const NetValue& object, const char* key, int min, int max,
                           std::optional<int> fallback = std::nullopt);
    std::optional<bool> Bool(const NetValue& object, const char* key,
                             std::optional<bool> fallback = std::nullopt);
    // A finite number that a float holds.
    std::optional<float> Float(const NetValue& object, const char* key);
    // A text member of at most MAX_TEXT_LENGTH characters.
    std::optional<std::string> Text(const NetValue& object, const char* key,
                                    std::optional<std::string> fallback = std::nullopt);
    // A list of two numbers.
    std::optional<Vector2> Position(const NetValue& object, const char* key);
    // An object member; an absent optional one reads as an empty object.
    const NetValue& Object(const NetValue& object, const char* key, bool optional = false);
    const NetValue& Array(const NetValue& object, const char* key);

    // Marks the message bad for a reason of the caller's own.
    void Reject(const std::string& reason);
    bool Ok() const { return !_rejected; }

private:
    // The member, or null when it is absent (rejected unless it may be) or object is not an object.
    const NetValue* Member(const NetValue& object, const char* key, bool mayBeAbsent);
    // An object or list member, or an empty one of that type.
    const NetValue& Part(const NetValue& object, const char* key, bool optional, NetValue::value_t type,
                         const char* kind);

    std::string _from;
    bool _rejected = false;
};

} // namespace engine::net
