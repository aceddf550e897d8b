#include "engine/net/MessageReader.hpp"

#include "engine/core/JsonInt.hpp"
#include "engine/core/Log.hpp"

namespace engine::net {
namespace {

const NetValue& Empty(NetValue::value_t type)
{
    static const NetValue emptyObject = NetValue::object();
    static const NetValue emptyArray = NetValue::array();
    return type == NetValue::value_t::object ? emptyObject : emptyArray;
}

} // namespace

void MessageReader::Reject(const std::string& reason)
{
    if (!_rejected) {
        _rejected = true;
        Log::Warning("[ROOM] Ignored a malformed message from " + _from + ": " + reason);
    }
}

const NetValue* MessageReader::Member(const NetValue& object, const char* key, bool mayBeAbsent)
{
    if (!object.is_object()) {
        Reject(std::string("expected an object holding ") + key);
        return nullptr;
    }
    const auto found = object.find(key);
    if (found == object.end()) {
        if (!mayBeAbsent) {
            Reject(std::string(key) + " is missing");
        }
        return nullptr;
    }
    return &*found;
}

std::optional<int> MessageReader::Int(const NetValue& object, const char* key, int min, int max,
                                      std::optional<int> fallback)
{
    const NetValue* value = Member(object, key, fallback.has_value());
    if (value == nullptr) {
        return Ok() ? fallback : std::nullopt;
    }
    if (const auto number = JsonToInteger<int>(*value); number && *number >= min && *number <= max) {
        return number;
    }
    Reject(std::string(key) + " is not an integer from " + std::to_string(min) + " to " +
           std::to_string(max));
    return std::nullopt;
}

std::optional<bool> MessageReader::Bool(const NetValue& object, const char* key, std::optional<bool> fallback)
{
    const NetValue* value = Member(object, key, fallback.has_value());
    if (value == nullptr) {
        return Ok() ? fallback : std::nullopt;
    }
    if (value->is_boolean()) {
        return value->get<bool>();
    }
    Reject(std::string(key) + " is not true or false");
    return std::nullopt;
}

std::optional<float> MessageReader::Float(const NetValue& object, const char* key)
{
    const NetValue* value = Member(object, key, false);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (detail::IsFloatOf<float>(*value)) {
        return value->get<float>();
    }
    Reject(std::string(key) + " is not a number");
    return std::nullopt;
}

std::optional<std::string> MessageReader::Text(const NetValue& object, const char* key,
                                               std::optional<std::string> fallback)
{
    const NetValue* value = Member(object, key, fallback.has_value());
    if (value == nullptr) {
        return Ok() ? fallback : std::nullopt;
    }
    if (value->is_string() && value->get_ref<const std::string&>().size() <= MAX_TEXT_LENGTH) {
        return value->get<std::string>();
    }
    Reject(std::string(key) + " is not a text of at most " + std::to_string(MAX_TEXT_LENGTH) + " characters");
    return std::nullopt;
}

std::optional<Vector2> MessageReader::Position(const NetValue& object, const char* key)
{
    const NetValue* value = Member(object, key, false);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_array() && value->size() == 2 && detail::IsFloatOf<float>((*value)[0]) &&
        detail::IsFloatOf<float>((*value)[1])) {
        return Vector2{(*value)[0].get<float>(), (*value)[1].get<float>()};
    }
    Reject(std::string(key) + " is not a list of two numbers");
    return std::nullopt;
}

const NetValue& MessageReader::Object(const NetValue& object, const char* key, bool optional)
{
    return Part(object, key, optional, NetValue::value_t::object, "an object");
}

const NetValue& MessageReader::Array(const NetValue& object, const char* key)
{
    return Part(object, key, false, NetValue::value_t::array, "a list");
}

const NetValue& MessageReader::Part(const NetValue& object, const char* key, bool optional,
                                    NetValue::value_t type, const char* kind)
{
    const NetValue* value = Member(object, key, optional);
    if (value != nullptr && value->type() != type) {
        Reject(std::string(key) + " is not " + kind);
        value = nullptr;
    }
    return value != nullptr ? *value : Empty(type);
}

} // namespace engine::net
